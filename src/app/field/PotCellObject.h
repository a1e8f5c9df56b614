#pragma once

#include "app/field/PotObject.h"
#include "engine/animation/Tween.h"

#include <optional>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

namespace AvatarDef {
enum class Direction : std::uint8_t;
}

/// A placed object that stands on a cell and moves: creatures, the avatar and what drops onto the island. It keeps
/// its cell and its order in step with its height, tells the scene when its cell changes, lets a carrier take it
/// along at the carrier's depth, and steps along a ladder of five sizes with short bouncing tweens.
class PotCellObject : public PotObject, public ICellObject {
public:
    enum class ScaleStatusType { Default = 0, Big = 1, Maximum = 2, Small = 3, Minimum = 4 };
    using ScaleStep = std::pair<float, float>;

    static constexpr Vec3 DefaultScale{1, 1, 1};
    static constexpr Vec3 BigScale{1.7f, 1.7f, 1};
    static constexpr Vec3 MaximumScale{3, 3, 1};
    static constexpr Vec3 SmallScale{0.7f, 0.7f, 1};
    static constexpr Vec3 MinimumScale{0.3f, 0.3f, 1};
    /// The smallest side of a touch box on the screen, in pixels.
    static constexpr float TouchSizeMin = 180;

    Engine::Node& Transform() const override { return PotObject::Transform(); }
    ::item_type_enum::ItemType ItemType() const override { return PotObject::ItemType(); }
    int SortOrder() const override { return PotObject::SortOrder(); }
    CellPosition GetCellPosition() const override { return cellPosition; }
    glm::ivec2 Size() const override { return size; }
    int OrderInLayerOffset() const override { return orderInLayerOffset; }
    void SetOrderInLayerOffset(int offset) override { orderInLayerOffset = offset; }

    virtual void SetDirection(AvatarDef::Direction) {}
    /// The order of its height, plus its offset.
    virtual int GetOrderInLayer() const;
    virtual bool SafeActiveSelf() const { return GetNode().IsActiveSelf(); }
    /// Shows or hides what it draws; a creature hides its rig and what goes with it.
    virtual void SetActive(bool active) { GetNode().SetActive(active); }
    virtual bool IsPomlet() const { return false; }
    virtual bool IsHom() const { return false; }
    virtual bool IsRambleMiniPomlet() const { return false; }
    virtual bool IsCareHom() const { return false; }
    virtual bool IsCarePomlet() const { return false; }

    /// Where a change of cell is told: the scene's subject, through a callback that names its owner.
    using Announce = Callback<void(const Ref<ICellObject>&)>;

    using PotObject::Setup;
    void Setup(::item_type_enum::ItemType type, std::string id, std::string layer, glm::ivec2 cell, glm::ivec2 cells,
               Announce updatePosition = {});
    Vec3 GetPosition() const { return GetNode().WorldPosition(); }
    void SetCellPosition(int x, int y, int z = 0);
    /// Moves to a scene position and takes the cell under it.
    void SetPosition(Vec3 position);
    void UpdateCellPosition(int x, int y);
    void RefreshOrderInLayer();

    /// Carries another object, which then draws at this one's depth; none lets the carried one go.
    void SetChildCellObject(const Ref<PotCellObject>& child);
    void SetParentCellObject(const Ref<PotCellObject>& parent) { parentCellObject = parent; }
    Ref<PotCellObject> ParentCellObject() const { return parentCellObject.Lock(); }
    Ref<PotCellObject> ChildCellObject() const { return childCellObject.Lock(); }
    /// True while nothing carries it: it stands on the field by itself.
    bool IsPotCellObjectChild() const { return !parentCellObject; }

    ScaleStatusType ScaleStatus() const { return scaleStatus; }
    void SetScaleStatus(ScaleStatusType status) { scaleStatus = status; }
    void SetDefaultScale() { scaleStatus = ScaleStatusType::Default; }
    /// One step up the ladder; false when it is at the top or already moving.
    bool PlayBigScale(float creatureDefaultScale, const Ref<PotCellObject>& attached = nullptr,
                      Callback<> onComplete = {});
    bool PlaySmallScale(float creatureDefaultScale, const Ref<PotCellObject>& attached = nullptr,
                        Callback<> onComplete = {});
    bool PlayDefaltScale(const Ref<PotCellObject>& attached = nullptr, Callback<> onComplete = {});
    void SetScaleInstant(float creatureDefaultScale, ScaleStatusType status,
                         const Ref<PotCellObject>& attached = nullptr);
    /// The scale of what it shows: a rig's own scale, or its first child's.
    virtual float GetEntityScale() const;
    Engine::Sequence CreateSequence(Vec3 target, const std::vector<ScaleStep>& steps);
    Engine::Sequence CreateHomToPomletScaleTween(float rate);
    Engine::Sequence CreateHomToOriginalScaleTween(float rigScale, float rate, Callback<> playSound = {});
    /// Grows a screen box so that its smaller side is at least the touch size, about its centre.
    static void CalcScaleHitSize(Vec3& min, Vec3& max);

protected:
    /// Hands the rig its own scale back once the avatar has grown back; only the avatar has one.
    virtual void ApplyOriginalRigScale(float) {}

    std::optional<Engine::Tween> tween;

private:
    bool PlayLadder(ScaleStatusType to, Vec3 target, const std::vector<ScaleStep>& steps,
                    const Ref<PotCellObject>& attached, Callback<> onComplete);
    Vec3 CappedMaximum(float creatureDefaultScale) const;
    Vec3 FlooredMinimum(float creatureDefaultScale) const;

    CellPosition cellPosition{0};
    int orderInLayerOffset = 0;
    glm::ivec2 size{0};
    Announce updatePosition;
    Weak<PotCellObject> parentCellObject;
    Weak<PotCellObject> childCellObject;
    ScaleStatusType scaleStatus = ScaleStatusType::Default;
};

} // namespace Verant::Pomlet
