/*
 * Turns a choice of item, a whole outfit or a colour or offset edit into matching changes of two
 * states: the stored outfit in `coordinate` and the rig in `entity`. A single choice runs through
 * `ApplySelection`, which decides what is refused or displaced, and then `ChangeItems`, which
 * edits the outfit, loads the new items together and swaps them on the rig. `UpdateFullCoordinate`
 * builds on the same paths, fashion first and face parts after. Default clothes are worked out
 * from the outfit's empty slots and reach only the rig. Loading suspends, so the outfit is ahead
 * of the rig until the loads end, and `entity` is tested again afterwards.
 */
#include "app/dressup/DressupHom.h"

#include "app/core/items/ItemTypeExtension.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/UserFashionModel.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/color/ColorTransFlag.h"
#include "app/rigs/item/AvatarItem.h"
#include "engine/async/Wait.h"
#include "engine/render/Sortable.h"
#include "enum/item_type.pb.h"
#include "fashion/fashion.pb.h"
#include "master/item_master.pb.h"

#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <array>

namespace Verant::Pomlet {

namespace {

namespace Fashion = FashionProtoExteinsion;
using ::item_type_enum::ItemType;

// The refusal texts in `ErrorMessage` and `AccessoryLimitMessage` spell out 3 and 8 as well, so a
// limit and its text have to change together.
constexpr int LayeredLimit = 3;
constexpr int AccessoryLimit = 8;
constexpr float AnimationBlend = 0.1f;

/// The face types that carry a colour, in the order they are re-applied after a whole outfit is worn.
constexpr std::array<ItemType, 5> ColoredFaceTypes{::item_type_enum::EYE, ::item_type_enum::EYE_BROW,
                                                   ::item_type_enum::FACE, ::item_type_enum::MOUTH,
                                                   ::item_type_enum::CHEEK};

// Decides which worn items refuse to come off: types 1 to 99 can be replaced but not removed,
// while 0 and 100 fall outside the range.
bool IsFaceType(ItemType type)
{
    return type >= 1 && type <= 99;
}

/// The single slot of a type, created when the outfit lacks it; null for a layered type.
::fashion::WearingItem* MutableSlot(::fashion::Wearing& wearing, ItemType type)
{
    switch (type) {
    case ::item_type_enum::FACE:
        // The FACE type is kept in the field called shape, here and in `FaceId`.
        return wearing.mutable_shape();
    case ::item_type_enum::EYE:
        return wearing.mutable_eye();
    case ::item_type_enum::EYE_BROW:
        return wearing.mutable_eyebrow();
    case ::item_type_enum::NOSE:
        return wearing.mutable_nose();
    case ::item_type_enum::MOUTH:
        return wearing.mutable_mouth();
    case ::item_type_enum::CHEEK:
        return wearing.mutable_cheek();
    case ::item_type_enum::FRONT_HAIR:
        return wearing.mutable_front_hair();
    case ::item_type_enum::BACK_HAIR:
        return wearing.mutable_back_hair();
    case ::item_type_enum::TOPS:
        return wearing.mutable_tops();
    case ::item_type_enum::BOTTOMS:
        return wearing.mutable_bottoms();
    case ::item_type_enum::ONEPIECE:
        return wearing.mutable_onepiece();
    case ::item_type_enum::SHOES:
        return wearing.mutable_shoes();
    default:
        return nullptr;
    }
}

// Counts what is worn in the list a layered type shares. Types without a list of their own fall to
// the accessories list, so two different accessory types count towards one total.
int LayerCount(const ::fashion::Wearing& wearing, ItemType type)
{
    switch (type) {
    case ::item_type_enum::OUTER:
        return wearing.outers_size();
    case ::item_type_enum::INNER:
        return wearing.inners_size();
    case ::item_type_enum::ACCESSORY_HAIR:
        return wearing.hair_accessories_size();
    case ::item_type_enum::ACCESSORY_SKIN:
        return wearing.skins_size();
    default:
        return wearing.accessories_size();
    }
}

void PutOn(::fashion::Wearing& wearing, ItemType type, const std::string& id)
{
    if (!ItemTypeExtension::IsLayering(type))
        MutableSlot(wearing, type); // The outfit may come without the slot; wearing it must still work.
    Fashion::PutOn(wearing, type, id);
}

// Whatever is not listed reads the cheek slot, so callers must pass one of the six face types. The
// result refers into the outfit itself and is only good until that slot changes; copy it to keep
// it.
const std::string& FaceId(const ::fashion::Wearing& wearing, ItemType type)
{
    switch (type) {
    case ::item_type_enum::FACE:
        return wearing.shape().id();
    case ::item_type_enum::EYE:
        return wearing.eye().id();
    case ::item_type_enum::EYE_BROW:
        return wearing.eyebrow().id();
    case ::item_type_enum::NOSE:
        return wearing.nose().id();
    case ::item_type_enum::MOUTH:
        return wearing.mouth().id();
    default:
        return wearing.cheek().id();
    }
}

constexpr std::array<ItemType, 6> FaceSlots{::item_type_enum::FACE, ::item_type_enum::EYE,   ::item_type_enum::EYE_BROW,
                                            ::item_type_enum::NOSE, ::item_type_enum::MOUTH, ::item_type_enum::CHEEK};

/// The defaults that cover an empty slot: hair always, tops and bottoms only without a one-piece.
std::vector<std::pair<ItemType, std::string>> MissingDefaults(const ::fashion::Wearing& wearing)
{
    // With a one-piece on and both hair slots empty, the result is front and back hair only.
    // Without the one-piece and with tops worn, bottoms would be added too. A type that has no
    // default id adds nothing.
    std::vector<std::pair<ItemType, std::string>> defaults;
    const auto add = [&](ItemType type, const std::string& worn) {
        if (std::string id = UserFashionModel::DefaultFashionItem(type); worn.empty() && !id.empty())
            defaults.emplace_back(type, std::move(id));
    };
    add(::item_type_enum::FRONT_HAIR, wearing.front_hair().id());
    add(::item_type_enum::BACK_HAIR, wearing.back_hair().id());
    if (wearing.onepiece().id().empty()) {
        add(::item_type_enum::TOPS, wearing.tops().id());
        add(::item_type_enum::BOTTOMS, wearing.bottoms().id());
    }
    return defaults;
}

// Yields null when the loader gives no task or no item, and both batch loads skip a null entry.
// The callers switch the item on themselves just before attaching it.
Task<Ref<AvatarItem>> LoadInactive(std::string id)
{
    auto load = ZizIviriza::LoadItemAsync(std::move(id), false);
    co_return load ? co_await *load : nullptr;
}

} // namespace

DressupHom::DressupHom(Ref<Diz> hom, const ::fashion::Coordinate& wearingNow, std::string layerName, int order)
    : entity(std::move(hom)),
      orderInLayerName(std::move(layerName)),
      coordinate(std::make_unique<::fashion::Coordinate>(wearingNow))
{
    const ::fashion::Wearing& worn = coordinate->wearing();
    // Maps worn ids back to face types, to recognise which attached items are coloured face parts.
    // If two slots hold the same id, `emplace` keeps the first type in the order of
    // `ColoredFaceTypes`.
    std::map<std::string, ItemType, std::less<>> faceTypes;
    for (ItemType type : ColoredFaceTypes)
        faceTypes.emplace(FaceId(worn, type), type);
    if (entity) {
        for (const Ref<AvatarItem>& item : entity->AttachItemList()) {
            const auto found = faceTypes.find(item->ItemId());
            if (found == faceTypes.end())
                continue;
            // The rig arrives already dressed, so the variant tables are gathered here; without
            // them `GetColorIndex` would read the plain palette index for a part that has
            // variants.
            if (const Ref<ColorTransFlag> flag = item->GetColorTransFlag())
                colorSpecify[found->second] = flag->ColorSpecify();
        }
    }
    SetOrderInLayer(order);
}

// Defined here because the header only declares Coordinate, and `unique_ptr` needs the full type
// to delete it. Destroying the rig's node is left to `Dispose`.
DressupHom::~DressupHom() = default;

void DressupHom::Dispose()
{
    if (entity)
        entity->GetNode().Destroy();
}

std::string_view DressupHom::ErrorMessage(ItemType type)
{
    switch (type) {
    case ::item_type_enum::EYE:
        return "アイメイクは外せません";
    case ::item_type_enum::MOUTH:
        return "リップは外せません";
    case ::item_type_enum::CHEEK:
        return "チークは外せません";
    case ::item_type_enum::EYE_BROW:
        return "アイブロウは外せません";
    case ::item_type_enum::NOSE:
        return "ノーズは外せません";
    case ::item_type_enum::FACE:
        return "フェイスは外せません";
    case ::item_type_enum::INNER:
        return "インナーは3個まで装着できます";
    case ::item_type_enum::OUTER:
        return "アウターは3個まで装着できます";
    case ::item_type_enum::ACCESSORY_SKIN:
        return "メイクは3個まで装着できます";
    case ::item_type_enum::ACCESSORY_HAIR:
        return "エクステは3個まで装着できます";
    default:
        return {};
    }
}

Node* DressupHom::RootObject() const
{
    return entity ? &entity->RootObject() : nullptr;
}

const ::fashion::Wearing& DressupHom::wearing() const
{
    return coordinate->wearing();
}

// Copies the type and id out of the row before any loading starts, so the row need not outlive the
// call.
Task<std::string> DressupHom::UpdateItem(const ::master::ClientItemMst* master, bool)
{
    if (!master)
        return Done("");
    return ApplySelection(master->type(), master->id());
}

// Wraps a finished message as a task, which lets `UpdateItem` return one without being a
// coroutine.
Task<std::string> DressupHom::Done(std::string message)
{
    co_return message;
}

Task<std::string> DressupHom::ApplySelection(ItemType type, std::string id)
{
    ::fashion::Wearing& worn = *coordinate->mutable_wearing();
    // Asks the outfit, not the rig. A default top shown merely as cover is therefore not worn
    // here, and choosing it puts it on and writes it into the outfit.
    if (Fashion::IsEquipped(worn, id)) {
        if (IsFaceType(type))
            co_return std::string(ErrorMessage(type));
        // An empty attach means nothing is put on; `ChangeItems` then only removes the item and
        // adds whatever default the gap calls for.
        co_await ChangeItems({}, {{type, id}});
        co_return "";
    }
    if (!ItemTypeExtension::IsLayering(type)) {
        // A single-slot type displaces its present item, and a one-piece excludes tops and bottoms
        // both ways. Choosing a one-piece over tops without bottoms lists the old one-piece, the
        // tops and the bottoms; the entries with empty ids are passed over in `ChangeItems`.
        std::vector<Change> detach{{type, Fashion::ToId(worn, type)}};
        if (type == ::item_type_enum::TOPS || type == ::item_type_enum::BOTTOMS) {
            detach.push_back({::item_type_enum::ONEPIECE, worn.onepiece().id()});
        } else if (type == ::item_type_enum::ONEPIECE) {
            detach.push_back({::item_type_enum::TOPS, worn.tops().id()});
            detach.push_back({::item_type_enum::BOTTOMS, worn.bottoms().id()});
        }
        co_await ChangeItems({type, std::move(id)}, std::move(detach));
        co_return "";
    }
    const bool sharedAccessory = type != ::item_type_enum::OUTER && type != ::item_type_enum::INNER &&
                                 type != ::item_type_enum::ACCESSORY_HAIR && type != ::item_type_enum::ACCESSORY_SKIN;
    // The count is taken before the new item goes on, so it must still be below the limit: with
    // two outers a third is accepted, with three the choice is refused. The refusal returns before
    // anything has been changed.
    if (LayerCount(worn, type) >= (sharedAccessory ? AccessoryLimit : LayeredLimit))
        co_return std::string(sharedAccessory ? AccessoryLimitMessage : ErrorMessage(type));
    co_await ChangeItems({type, std::move(id)}, {});
    co_return "";
}

void DressupHom::QueueDefaultItems(std::vector<Change>& queue) const
{
    // A default the rig already shows is left out, so it is neither loaded nor attached a second
    // time.
    for (auto& [type, id] : MissingDefaults(coordinate->wearing()))
        if (!IsEquip(id))
            queue.push_back({type, std::move(id)});
}

// Carries out a decision already made by `ApplySelection`, without checking limits or conflicts
// itself. The outfit is edited before the first suspension and the rig after the last, so a second
// choice made during a load is judged against the new outfit.
Task<> DressupHom::ChangeItems(Change attach, std::vector<Change> detach)
{
    ::fashion::Wearing& worn = *coordinate->mutable_wearing();
    std::vector<std::string> takenOff;
    for (const Change& change : detach) {
        if (change.id.empty())
            continue;
        Fashion::TakeOff(worn, change.type, change.id);
        takenOff.push_back(change.id);
    }
    std::vector<Change> queue;
    if (!attach.id.empty()) {
        PutOn(worn, attach.type, attach.id);
        queue.push_back(attach);
    }
    // Must follow the edits above, since the defaults depend on which slots are empty now: taking
    // off a one-piece can call for both tops and bottoms.
    QueueDefaultItems(queue);

    std::vector<Task<Ref<AvatarItem>>> loads;
    loads.reserve(queue.size());
    for (const Change& change : queue)
        loads.push_back(LoadInactive(change.id));
    // `loaded` is read with the same index as `queue`, so nothing may be added to or removed from
    // `queue` once the loads are built.
    const std::vector<Ref<AvatarItem>> loaded = co_await WhenAll(std::move(loads));
    // The rig may have gone while the items loaded; the outfit edits made above stay.
    if (!entity)
        co_return;

    // Old items come off only now, after the loads, so the avatar keeps them on screen during the
    // wait.
    for (const std::string& id : takenOff)
        entity->DetachItem(id);
    for (std::size_t index = 0; index < queue.size(); ++index) {
        const Ref<AvatarItem>& item = loaded[index];
        if (!item)
            continue;
        item->SetActive(true);
        // The new item takes the order last given to `SetOrderInLayer`, because that call reached
        // only what was attached at the time.
        if (const Ref<Node> root = item->RootObject())
            ApplyOrder(*root);
        entity->AttachItem(item);
        const ItemType type = queue[index].type;
        if (ItemTypeExtension::TryParseAvatarColorType(type)) {
            // Every coloured face type gets the table of the part now worn, so that an item with variants that
            // follows one without them is coloured by its variants, as a rig built from the outfit would be.
            const Ref<ColorTransFlag> flag = item->GetColorTransFlag();
            colorSpecify[type] = flag ? flag->ColorSpecify() : std::vector<std::vector<Color>>{};
        }
        // Has to come after the table is replaced, as the table decides whether the part is
        // coloured from a variant or from the plain palette.
        UpdateColorIndex(type);
    }
    UpdateEmptyFashionNotice();
    // Runs once everything is attached, because the flags it asks the rig for depend on the items
    // now worn.
    CheckHideUnderWear();
    entity->UpdateFaceColors();
}

Task<std::string> DressupHom::UpdateFashionCoordinate(::fashion::Wearing update)
{
    ::fashion::Wearing& worn = *coordinate->mutable_wearing();
    *update.mutable_shape() = worn.shape();
    *update.mutable_eye() = worn.eye();
    *update.mutable_eyebrow() = worn.eyebrow();
    *update.mutable_nose() = worn.nose();
    *update.mutable_mouth() = worn.mouth();
    *update.mutable_cheek() = worn.cheek();
    // The six face slots of the incoming outfit were just overwritten with the current ones, so
    // this swap changes the fashion and leaves the face alone.
    worn.Swap(&update);

    std::vector<std::string> ids = Fashion::ToFashionIds(worn);
    // Defaults join the list to load but not the outfit. No `IsEquip` test is needed here, unlike
    // in `QueueDefaultItems`, since every item that is not a face part is detached below, defaults
    // included.
    for (auto& [type, id] : MissingDefaults(worn))
        ids.push_back(std::move(id));
    std::vector<Task<Ref<AvatarItem>>> loads;
    loads.reserve(ids.size());
    for (const std::string& id : ids)
        loads.push_back(LoadInactive(id));
    const std::vector<Ref<AvatarItem>> loaded = co_await WhenAll(std::move(loads));
    if (!entity)
        co_return "";

    const std::vector<std::string> faceIds = Fashion::ToFaceItemIds(coordinate->wearing());
    // A copy of the list, so detaching does not disturb the walk. It goes from the last attached
    // to the first and keeps only items whose ids are in the outfit's face slots.
    const std::vector<Ref<AvatarItem>> current = entity->AttachItemList();
    for (auto item = current.rbegin(); item != current.rend(); ++item)
        if (std::ranges::find(faceIds, (*item)->ItemId()) == faceIds.end())
            entity->DetachItem(*item);
    for (const Ref<AvatarItem>& item : loaded) {
        if (!item)
            continue;
        item->SetActive(true);
        entity->AttachItem(item);
    }
    UpdateEmptyFashionNotice();
    CheckHideUnderWear();
    co_return "";
}

// Applies an outfit in stages: fashion, then the stored colours and offsets, then the changed face
// parts, and last the colours, offsets and drawing order of the whole rig. Both messages and
// outfits are compared up front, so wearing an equal outfit loads nothing.
Task<std::string> DressupHom::UpdateFullCoordinate(::fashion::Coordinate update, ItemMasterLookup getItemMaster)
{
    if (!entity)
        co_return "not created entity";
    if (google::protobuf::util::MessageDifferencer::Equals(update, *coordinate))
        co_return "";

    // Only parts that differ go through `UpdateItem`. An id already worn would be read as a
    // request to take the part off, and refused.
    std::vector<std::string> changedFaces;
    for (ItemType type : FaceSlots)
        if (const std::string& id = FaceId(update.wearing(), type); id != FaceId(coordinate->wearing(), type))
            changedFaces.push_back(id);

    // Leaves the face as it is. The parts follow once the new colour indices are stored, so that
    // `UpdateColorIndex` paints each new part from those.
    co_await UpdateFashionCoordinate(update.wearing());
    coordinate->mutable_face_adjust()->Swap(update.mutable_face_adjust());
    coordinate->mutable_color()->Swap(update.mutable_color());
    coordinate->mutable_expandcolor()->Swap(update.mutable_expandcolor());
    if (!update.has_face_adjust())
        coordinate->clear_face_adjust();
    if (!update.has_color())
        coordinate->clear_color();
    if (!update.has_expandcolor())
        coordinate->clear_expandcolor();

    std::vector<Task<std::string>> faces;
    // Without a lookup function no face part is changed, though fashion, colours and offsets still
    // are.
    for (const std::string& id : changedFaces)
        if (const ::master::ClientItemMst* master = getItemMaster ? getItemMaster(id) : nullptr)
            faces.push_back(UpdateItem(master));
    co_await WhenAll(std::move(faces));
    if (!entity)
        co_return "";

    // A part that kept its id may still have a new colour index, so all five coloured types are
    // painted again, not just the changed ones.
    for (ItemType type : ColoredFaceTypes)
        UpdateColorIndex(type);
    entity->UpdateFaceColors();
    const ::fashion::FaceAdjustInfo& face = coordinate->face_adjust();
    SetPartsPosition(::item_type_enum::EYE, face.eye().position_x(), face.eye().position_y(), face.eye().scale());
    for (ItemType type :
         {::item_type_enum::EYE_BROW, ::item_type_enum::NOSE, ::item_type_enum::MOUTH, ::item_type_enum::CHEEK}) {
        // `GetItem` gives null for types without offsets, so this list may hold only types that
        // have them. Their scale is stored as 1; `ApplyFaceOffsets` passes a scale to the rig for
        // the eyes alone.
        const ::fashion::FaceAdjustItem* part = Fashion::GetItem(coordinate->face_adjust(), type);
        SetPartsPosition(type, part->position_x(), part->position_y(), 1);
    }
    // `UpdateFashionCoordinate` attaches its items without ordering them, so the order is set over
    // the whole rig here.
    SetOrderInLayer(orderInLayer);
    co_return "";
}

// Replaces the stored outfit only. The rig is not touched, so `filed` must describe what it
// already shows.
void DressupHom::AdoptFiledCoordinate(const ::fashion::Coordinate& filed)
{
    *coordinate = filed;
}

// Asks the rig, while `Fashion::IsEquipped` asks the outfit; the two differ for default clothes
// and for items shown by `AttachDebug`.
bool DressupHom::IsEquip(std::string_view id) const
{
    return entity && std::ranges::any_of(entity->AttachItemList(),
                                         [&](const Ref<AvatarItem>& item) { return item->ItemId() == id; });
}

const std::vector<std::vector<Color>>& DressupHom::GetColorSpecify(ItemType type) const
{
    // A shared empty table lets the method return a reference for types that have no entry.
    static const std::vector<std::vector<Color>> none;
    const auto found = colorSpecify.find(type);
    return found == colorSpecify.end() ? none : found->second;
}

// Reads one of two stored indices: `color` for a part without variants, `expandcolor` for one with
// them. A variant index outside the table reads as 0, so with four variants a stored 6 or -1 gives
// 0, left over perhaps from a part with more variants.
int DressupHom::GetColorIndex(ItemType type) const
{
    const auto colorType = ItemTypeExtension::TryParseAvatarColorType(type);
    if (!colorType)
        return -1;
    const auto& table = GetColorSpecify(type);
    if (table.empty())
        return Fashion::GetColorIndex(coordinate->color(), *colorType);
    const int index = Fashion::GetColorIndex(coordinate->expandcolor(), *colorType);
    return index < 0 || index >= static_cast<int>(table.size()) ? 0 : index;
}

// Writes to the store that `GetColorIndex` reads for the same part, so both must choose by the
// same test of the table. The outfit is updated even without a rig.
void DressupHom::SetColorIndex(ItemType type, int colorIndex)
{
    const auto colorType = ItemTypeExtension::TryParseAvatarColorType(type);
    if (!colorType)
        return;
    const auto& table = GetColorSpecify(type);
    if (table.empty()) {
        Fashion::SetColorIndex(*coordinate->mutable_color(), *colorType, colorIndex);
        if (entity)
            entity->SetColorIndex(*colorType, colorIndex);
        return;
    }
    Fashion::SetColorIndex(*coordinate->mutable_expandcolor(), *colorType, colorIndex);
    // The range test guards the table lookup; an index outside it is stored but paints nothing.
    if (entity && colorIndex >= 0 && colorIndex < static_cast<int>(table.size()))
        entity->SetColor(*colorType, table[colorIndex]);
}

void DressupHom::UpdateColorIndex(ItemType type)
{
    const auto colorType = ItemTypeExtension::TryParseAvatarColorType(type);
    if (!colorType || !entity)
        return;
    const auto& table = GetColorSpecify(type);
    if (table.empty())
        entity->SetColorIndex(*colorType, Fashion::GetColorIndex(coordinate->color(), *colorType));
    else
        entity->SetColor(*colorType, table[GetColorIndex(type)]);
}

const ::fashion::FaceAdjustItem* DressupHom::GetFaceInfo(ItemType type) const
{
    return Fashion::GetItem(coordinate->face_adjust(), type);
}

void DressupHom::SetPartsPosition(ItemType type, float x, float y, float scale)
{
    if (!entity)
        return;
    // A drag to x = 1.4 is stored as 1, and the rig then gets its values from the outfit, so the
    // two hold the same clamped numbers.
    Fashion::SetItemValue(*coordinate->mutable_face_adjust(), type, std::clamp(x, -1.0f, 1.0f),
                          std::clamp(y, -1.0f, 1.0f), std::clamp(scale, -1.0f, 1.0f));
    ApplyFaceOffsets();
}

// Sends every offset again, not just the one that changed. It uses `entity` untested, so the
// caller must have checked it.
void DressupHom::ApplyFaceOffsets()
{
    const ::fashion::FaceAdjustInfo& face = coordinate->face_adjust();
    entity->SetCustomEyePositionX(face.eye().position_x());
    entity->SetCustomEyePositionY(face.eye().position_y());
    entity->SetCustomEyeScale(face.eye().scale());
    entity->SetCustomEybPositionX(face.eye_brow().position_x());
    entity->SetCustomEybPositionY(face.eye_brow().position_y());
    entity->SetCustomNosePositionX(face.nose().position_x());
    entity->SetCustomNosePositionY(face.nose().position_y());
    entity->SetCustomMouthPositionX(face.mouth().position_x());
    entity->SetCustomMouthPositionY(face.mouth().position_y());
    entity->SetCustomCheekPositionX(face.cheek().position_x());
    entity->SetCustomCheekPositionY(face.cheek().position_y());
}

// These colours go to the rig alone and are not stored in the outfit, so the undo copies do not
// carry them.
void DressupHom::UpdatePomletColor(const std::vector<Color>& colors)
{
    if (entity)
        entity->SetColor(AvatarDef::ColorType::MAINPOMLET, colors);
}

// Removes the default top or bottom when the rig reports a worn item that hides it. It works on
// the rig only, and the caller must have checked `entity`.
void DressupHom::CheckHideUnderWear()
{
    if (entity->ExistFashionFlag(ExternalFashionFlag::k_HIDE_UNDER_WEAR_TOP))
        entity->DetachItem(UserFashionModel::DefaultFashionItem(::item_type_enum::TOPS));
    if (entity->ExistFashionFlag(ExternalFashionFlag::k_HIDE_UNDER_WEAR_BTM))
        entity->DetachItem(UserFashionModel::DefaultFashionItem(::item_type_enum::BOTTOMS));
}

void DressupHom::UpdateEmptyFashionNotice()
{
    const std::vector<std::string> ids = Fashion::ToFashionIds(coordinate->wearing());
    // Judged from the outfit's ids, so an avatar covered only by default clothes still counts as
    // empty. A list with no ids at all gives true as well.
    emptyFashionNotice.SetValue(std::ranges::all_of(ids, [](const std::string& id) { return id.empty(); }));
}

::fashion::Wearing DressupHom::ResetWearing()
{
    ::fashion::Wearing bare;
    // Calling the mutable accessors makes each slot present but with an empty id. Layered lists
    // start out empty, and the face needs no slots because `UpdateFashionCoordinate` fills them
    // from the current outfit.
    bare.mutable_front_hair();
    bare.mutable_back_hair();
    bare.mutable_tops();
    bare.mutable_bottoms();
    bare.mutable_onepiece();
    bare.mutable_shoes();
    return bare;
}

void DressupHom::PushHistory()
{
    // Stores a full copy, so later edits to the outfit leave the saved one as it was.
    coordHistory.Push(*coordinate);
}

std::optional<::fashion::Coordinate> DressupHom::PopHistory()
{
    return coordHistory.Pop();
}

// The forced notification reaches observers even when the value is the same, for example after a
// view has just been opened on an unchanged outfit.
void DressupHom::NotifyStatus()
{
    coordHistory.NotifyCount();
    const std::vector<std::string> ids = Fashion::ToFashionIds(coordinate->wearing());
    emptyFashionNotice.SetValueAndForceNotify(
        std::ranges::all_of(ids, [](const std::string& id) { return id.empty(); }));
}

// With no rig or no animation nothing plays and `onFinish` is not called, so callers must not
// depend on it to go on.
void DressupHom::PlayAnimation(Diz::AnimationTypeExtend animation, float blendTime, bool loop, Callback<> onFinish)
{
    if (entity && entity->Animation())
        entity->Animation()->Play(animation, blendTime, loop, std::move(onFinish));
}

void DressupHom::PlayAnimationOneShot(Diz::AnimationTypeExtend animation)
{
    PlayAnimation(animation, AnimationBlend, false,
                  {this, [this] { PlayAnimation(Diz::AnimationTypeExtend::Idle1, AnimationBlend, true); }});
}

void DressupHom::PlayAnimationOneShot(const std::string& clipPath)
{
    // A clip given by path starts with no blend, while the return to idle uses the usual 0.1.
    if (entity && entity->Animation())
        entity->Animation()->Play(
            clipPath, 0, false,
            {this, [this] { PlayAnimation(Diz::AnimationTypeExtend::Idle1, AnimationBlend, true); }});
}

std::vector<std::string> DressupHom::GetAnimationPaths(const std::vector<Diz::AnimationTypeExtend>& types) const
{
    return entity && entity->Animation() ? entity->Animation()->GetAnimationPaths(types) : std::vector<std::string>{};
}

void DressupHom::SetPosition(Vec3 position)
{
    if (entity)
        entity->SetPosition(position);
}

Vec3 DressupHom::GetPosition() const
{
    // Without a rig the getters fall back to neutral values: the origin here, a scale of 1, and
    // facing right and down.
    return entity ? entity->GetPosition() : Vec3{0};
}

void DressupHom::SetScale(float scale)
{
    if (entity)
        entity->SetScale(scale);
}

float DressupHom::GetScale() const
{
    return entity ? entity->GetScale() : 1;
}

void DressupHom::SetDirection(AvatarDef::Direction direction)
{
    if (entity)
        entity->SetDirection(direction);
}

AvatarDef::Direction DressupHom::GetDirection() const
{
    return entity ? entity->GetDirection() : AvatarDef::Direction::RIGHT_DOWN;
}

void DressupHom::PauseSpringBones()
{
    if (entity)
        entity->PauseSpringBones();
}

void DressupHom::ResumeSpringBones()
{
    if (entity)
        entity->ResumeSpringBones();
}

void DressupHom::SetOrderInLayer(int order)
{
    // Remembered even when there is no rig or `ApplyOrder` declines it, since items attached later
    // read it.
    orderInLayer = order;
    if (entity)
        ApplyOrder(entity->RootObject());
}

void DressupHom::ApplyOrder(Node& target) const
{
    // A non-zero order without a layer is only remembered: the rig keeps the order the factory gave it.
    if (orderInLayer != 0 && orderInLayerName.empty())
        return;
    // Only order 0 gets here without a layer name, and it uses the default layer. Order 5 with no
    // name has already returned.
    const SortingLayer layer = orderInLayerName.empty() ? SortingLayer() : SortingLayer(orderInLayerName);
    // Inactive children are included, so parts switched on later already have the right order.
    // Sorting groups are passed over and keep their own.
    for (const Ref<Sortable>& sortable : target.GetAllInChildren<Sortable>(Search::IncludeInactive)) {
        if (sortable.As<SortingGroup>())
            continue;
        sortable->SetSortingLayer(layer);
        sortable->SetSortingOrder(orderInLayer);
    }
}

Task<> DressupHom::AttachDebug(std::string id)
{
    // An item the rig already shows is left alone, which avoids attaching it twice.
    if (id.empty() || IsEquip(id))
        co_return;
    auto load = ZizIviriza::LoadItemAsync(id, true);
    const Ref<AvatarItem> item = load ? co_await *load : nullptr;
    if (!item || !entity)
        co_return;
    const ItemType kind = ParseItemType(*item);
    // Takes the outfit's own part of the same kind off the rig so that the two do not overlap. The
    // outfit keeps its id, and an item of no recognised kind is simply added on top.
    if (kind != ::item_type_enum::ITEM_TYPE_NONE)
        entity->DetachItem(FaceId(coordinate->wearing(), kind));
    entity->AttachItem(item);
    UpdateColorIndex(kind);
}

void DressupHom::DetachDebug(std::string_view id)
{
    if (!id.empty() && entity)
        entity->DetachItem(id);
}

// Infers the kind of face part from the names of its bones under one fixed direction, as the item
// is loaded by id without its master row. An item without that node counts as no face part.
DressupHom::ItemType DressupHom::ParseItemType(const AvatarItem& item)
{
    const Ref<Node> root = item.RootObject();
    const Ref<Node> bones = root ? root->Find("bone/right_down") : nullptr;
    if (!bones)
        return ::item_type_enum::ITEM_TYPE_NONE;
    // The eyebrow bones are "b_EYB_L" and "b_EYB_R"; they are tested before the eyes' shorter prefix.
    static constexpr std::array<std::pair<std::string_view, ItemType>, 7> Prefixes{{
        {"b_EYB", ::item_type_enum::EYE_BROW},
        {"b_EYE", ::item_type_enum::EYE},
        {"b_MT", ::item_type_enum::MOUTH},
        {"b_NS", ::item_type_enum::NOSE},
        {"b_CK", ::item_type_enum::CHEEK},
        {"b_Frame", ::item_type_enum::ITEM_TYPE_NONE},
        {"b_F", ::item_type_enum::FACE},
    }};
    // Prefixes form the outer loop, so their order decides and not that of the bones: children
    // "b_F_1" and "b_EYE_L" give EYE. "b_Frame" must stay before "b_F", which it also starts with,
    // or a frame bone would be taken for a face.
    for (const auto& [prefix, type] : Prefixes)
        for (const Ref<Node>& child : bones->Children())
            if (child->Name().starts_with(prefix))
                return type;
    return ::item_type_enum::ITEM_TYPE_NONE;
}

} // namespace Verant::Pomlet
