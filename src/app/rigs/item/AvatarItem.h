#pragma once

#include "app/Prelude.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/RigBounds.h"
#include "app/rigs/item/ExternalFashionFlag.h"
#include "app/rigs/item/ItemStash.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Animator;
class Node;
class ParticleSystem;
class SpriteMesh;
} // namespace Engine

namespace Verant::Pomlet {

class ColorTransFlag;
class FashionActFlag;
class ItemSoundController;
class PomletBodyColorExtend;
class RectHolder;

/// One item that a rig wears: a hair style, a top or an accessory on the avatar, or an accessory on a creature. It
/// reads the item's flag components once, when it is made, and then shows and hides the item with a nesting count,
/// sets its animation speed, measures it, and tells the rigs its clip overrides, colour rules, stash rules and sound.
/// The record may outlive its nodes: every operation on a destroyed item does nothing.
class AvatarItem final : public Object {
public:
    /// Takes the freshly made copy of an item template. Throws when its stash rules name a situation twice.
    AvatarItem(const Ref<Node>& item, std::string id);
    ~AvatarItem() override;

    const std::string& ItemId() const { return itemId; }
    /// Empty once the item is destroyed.
    Ref<Node> RootObject() const { return rootObject.Lock(); }
    /// The parts that the rig has moved under its own bones.
    const std::vector<Weak<Node>>& AttachList() const { return attachList; }
    void AddAttachObject(const Ref<Node>& part) { attachList.emplace_back(part); }

    /// Absent when the template has no flag component, which differs from an empty list.
    const std::optional<std::vector<ExternalFashionFlag>>& FashionFlagList() const { return flags; }
    bool HasFlag(ExternalFashionFlag flag) const;
    /// The two hair colours of the flag component; transparent black without one.
    const std::pair<Color, Color>& FashionFlagColors() const { return hairColors; }
    AvatarDef::ItemType ItemType() const { return itemType; }
    AvatarDef::ItemPriority ItemPriority() const { return itemPriority; }
    Ref<ColorTransFlag> GetColorTransFlag() const;
    Ref<FashionActFlag> GetFashionActFlag() const;

    bool IsMainPomletAbsorb() const;
    /// Whether it takes the main creature's colours in its own shades, by HSV rules.
    bool IsPomletHsvBodyColor() const;
    /// The creature's colours turned into the item's shades; unchanged for an item without HSV rules.
    std::array<Color, 3> GetPomletHsvBodyColor(const std::array<Color, 3>& dst) const;
    /// Whether the id ends with "-F", the mark of avatar items.
    bool IsHomItem() const;
    bool Pushed() const { return pushCount > 0; }
    int PushCount() const { return pushCount; }

    /// Hides once more; true when the item is hidden afterwards.
    bool Push();
    /// Undoes one push; true when the count is back at 0 and the item shown.
    bool Pop();
    /// Shows or hides the parts, the meshes and the "mesh" node. A pushed item cannot be shown.
    void SetActive(bool active);
    /// False while pushed; otherwise whether any of its meshes is active itself.
    bool IsActive() const;
    /// Stops its sound and destroys its parts and its root at once.
    void DestroyItem();

    /// Whether some node of the tree is marked to stay visible while a creature is carried.
    bool ContainUnmovedMesh() const;
    /// Shows or hides the marked meshes, or all the others. Hidden meshes are visited too, so that what one call hid
    /// the next can show again.
    void SetActiveUnmovedMeshes(bool active);
    void SetActiveExceptUnmovedMeshes(bool active);

    /// Mirrors the parts that carry an `AsymmetryParam`.
    void SetLeftDirectionParam(bool isLeft);
    /// The item's clip overrides by animation type; null without any.
    const std::map<int, std::string>* GetOverrideAction() const;
    /// The node named "ride_pomlet" where a creature sits on the head gear.
    Ref<Node> GetRideTransform() const { return rideTransform.Lock(); }

    /// The union of its touch rectangles, when it has any.
    std::optional<RigBounds> GetRectBounds();
    /// The union of its meshes' bounds; with none it is (1000, 1000) to (-1000, -1000).
    RigBounds GetMeshBounds(bool includeInactive);

    ItemStashCondition GetStashCondition(ItemStashSituation situation) const;

    void SetAnimationSpeed(float speed);
    void PauseAnimation() { SetAnimationSpeed(0); }
    void ResumeAnimation() { SetAnimationSpeed(1); }
    void SetupSoundEvent(Callback<void(const std::string&)> playSound, Callback<void(const std::string&)> stopSound);

    /// Every sprite mesh of the tree, hidden ones too, taken at first use.
    const std::vector<Weak<SpriteMesh>>& CachedSpriteMeshes();
    /// The touch rectangles that are active at first use.
    const std::vector<Weak<RectHolder>>& CachedRectHolders();

private:
    void ReadFlags(Node& root);
    void SetActiveMarkedMeshes(bool marked, bool active);

    std::vector<Weak<Node>> attachList;
    std::vector<Weak<Animator>> animators;
    std::vector<Weak<ParticleSystem>> particleSystems;
    Weak<Node> rootObject;
    std::optional<std::vector<ExternalFashionFlag>> flags;
    std::pair<Color, Color> hairColors{Color::Clear(), Color::Clear()};
    Weak<FashionActFlag> fashionActFlag;
    Weak<ColorTransFlag> colorTransFlag;
    Weak<PomletBodyColorExtend> pomletBodyColorExtend;
    std::optional<std::map<ItemStashSituation, ItemStashCondition>> stashSituations;
    AvatarDef::ItemType itemType = AvatarDef::ItemType::NORMAL;
    AvatarDef::ItemPriority itemPriority = AvatarDef::ItemPriority::PRI_NORMAL;
    std::string itemId;
    int pushCount = 0;
    Ref<ItemSoundController> itemSoundController;
    std::optional<std::vector<Weak<SpriteMesh>>> cachedSpriteMeshes;
    std::optional<std::vector<Weak<RectHolder>>> cachedRectHolders;
    Weak<Node> rideTransform;
};

} // namespace Verant::Pomlet
