#pragma once

#include "app/Prelude.h"
#include "app/core/UndoHistory.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/avatar/Diz.h"
#include "engine/reactive/ReactiveProperty.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fashion {
class Coordinate;
class FaceAdjustItem;
class Wearing;
} // namespace fashion

namespace master {
class ClientItemMst;
} // namespace master

namespace item_type_enum {
enum ItemType : int;
} // namespace item_type_enum

namespace Verant::Pomlet {

class AvatarItem;

/// The avatar being dressed: it owns a rig already on screen and its own copy of the rig's outfit, and applies every
/// change to both. It decides what a choice puts on or takes off, keeps to the wearing limits, keeps the body
/// covered with the default clothes (shown, never written into the outfit), keeps the face's colours and part
/// offsets, and keeps up to ten earlier outfits for undo. The dressing scene, the shop's try-on and the tutorial use
/// it.
class DressupHom final : public Object {
public:
    using ItemType = ::item_type_enum::ItemType;
    /// Finds the master row of an id, or null.
    using ItemMasterLookup = std::function<const ::master::ClientItemMst*(const std::string&)>;

    /// The file under which the messages it returns are looked up.
    static constexpr std::string_view FileName = "DressupHom";
    static constexpr int kMaxUndoCount = 10;
    static constexpr std::string_view AccessoryLimitMessage = "アクセサリは8個まで装着できます";

    /// The rig must already wear `coordinate`; the model takes a copy and owns the rig from now on.
    DressupHom(Ref<Diz> hom, const ::fashion::Coordinate& coordinate, std::string orderInLayerName = "",
               int orderInLayer = 0);
    ~DressupHom() override;

    /// Destroys the rig.
    void Dispose();

    /// The refusal message of a type that cannot be taken off or whose list is full; empty for others.
    static std::string_view ErrorMessage(ItemType type);

    const Ref<Diz>& GetHom() const { return entity; }
    /// Null once the rig is gone.
    Node* RootObject() const;
    const ::fashion::Coordinate& Coordinate() const { return *coordinate; }
    const ::fashion::Wearing& wearing() const;
    const ReactiveProperty<bool>& EmptyFashionNotice() const { return emptyFashionNotice; }
    const ReactiveProperty<int>& UndoCountNotice() const { return coordHistory.Count(); }

    /// Applies a choice from the closet: puts the item on, or takes it off when it is worn. Yields "" on success, or
    /// the message to show when the choice is refused, in which case nothing changed. Nothing for a null row.
    Task<std::string> UpdateItem(const ::master::ClientItemMst* master, bool isNeedReplaceItem = false);
    /// Wears all the fashion of `update` and keeps the current face.
    Task<std::string> UpdateFashionCoordinate(::fashion::Wearing update);
    /// The fashion of a reset: hair, tops, bottoms, one-piece and shoes emptied, which the avatar fills with its own
    /// defaults where it must wear something.
    static ::fashion::Wearing ResetWearing();
    /// Wears a whole outfit: fashion, face parts, colours and offsets. A face id without a master row is skipped.
    Task<std::string> UpdateFullCoordinate(::fashion::Coordinate update, ItemMasterLookup getItemMaster);
    /// Takes over the same outfit with its entries filed into their proper lists, as the server keeps it.
    void AdoptFiledCoordinate(const ::fashion::Coordinate& filed);
    /// Whether the rig shows an item with this id, default clothes included.
    bool IsEquip(std::string_view id) const;

    /// The colour variants of the worn face item of a type; empty when it has none.
    const std::vector<std::vector<Color>>& GetColorSpecify(ItemType type) const;
    /// -1 for a type without a colour.
    int GetColorIndex(ItemType type) const;
    void SetColorIndex(ItemType type, int colorIndex);
    /// The offsets of the eyes, eyebrows, nose, mouth or cheeks; null for other types.
    const ::fashion::FaceAdjustItem* GetFaceInfo(ItemType type) const;
    /// Clamps each value to [-1, 1], stores it and moves the part.
    void SetPartsPosition(ItemType type, float x, float y, float scale);
    /// For items that take on the main creature's colours.
    void UpdatePomletColor(const std::vector<Color>& colors);

    /// Keeps a copy of the outfit for undo; the oldest beyond ten is dropped.
    void PushHistory();
    /// The newest copy, removed; nothing when there is none.
    std::optional<::fashion::Coordinate> PopHistory();
    /// Tells both values to their observers again, even unchanged.
    void NotifyStatus();

    void PlayAnimation(Diz::AnimationTypeExtend animation, float blendTime, bool loop, Callback<> onFinish = nullptr);
    /// Plays once, then goes back to idling.
    void PlayAnimationOneShot(Diz::AnimationTypeExtend animation);
    void PlayAnimationOneShot(const std::string& clipPath);
    std::vector<std::string> GetAnimationPaths(const std::vector<Diz::AnimationTypeExtend>& types) const;
    void SetPosition(Vec3 position);
    Vec3 GetPosition() const;
    void SetScale(float scale);
    float GetScale() const;
    void SetDirection(AvatarDef::Direction direction);
    AvatarDef::Direction GetDirection() const;
    void PauseSpringBones();
    void ResumeSpringBones();
    void SetOrderInLayer(int order);

    /// Developer views: shows an item on the rig without changing the outfit, and takes one off.
    Task<> AttachDebug(std::string id);
    void DetachDebug(std::string_view id);

private:
    struct Change {
        ItemType type;
        std::string id;
    };

    static Task<std::string> Done(std::string message);
    Task<std::string> ApplySelection(ItemType type, std::string id);
    Task<> ChangeItems(Change attach, std::vector<Change> detach);
    void QueueDefaultItems(std::vector<Change>& queue) const;
    void CheckHideUnderWear();
    void UpdateColorIndex(ItemType type);
    void UpdateEmptyFashionNotice();
    void ApplyOrder(Node& target) const;
    void ApplyFaceOffsets();
    static ItemType ParseItemType(const AvatarItem& item);

    Ref<Diz> entity;
    std::string orderInLayerName;
    int orderInLayer = 0;
    std::unique_ptr<::fashion::Coordinate> coordinate;
    std::map<ItemType, std::vector<std::vector<Color>>> colorSpecify;
    ReactiveProperty<bool> emptyFashionNotice{false};
    UndoHistory<::fashion::Coordinate, kMaxUndoCount> coordHistory;
};

} // namespace Verant::Pomlet
