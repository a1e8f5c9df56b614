/*
 * Reads and edits the outfit message of an avatar, which has single slots for the face, hair and
 * main clothes and lists for items worn in layers. Two tables of member pointers describe the
 * slots and lists, so most functions walk these tables instead of naming each field. Every item
 * carries an order number; sorting by it gives the stacking order. PutOn and TakeOff end by
 * renumbering, which keeps the numbers running from 1 without gaps.
 */
#include "app/model/outfit/FashionProtoExteinsion.h"

#include "app/core/items/ItemTypeExtension.h"
#include "engine/core/Error.h"
#include "enum/item_type.pb.h"
#include "fashion/fashion.pb.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace Verant::Pomlet::FashionProtoExteinsion {

namespace {

using ::fashion::Wearing;
using ::fashion::WearingItem;
using Items = google::protobuf::RepeatedPtrField<WearingItem>;

/// A slot that holds one item, with the type that it takes.
struct Slot {
    ItemType type;
    // Presence has to be asked before the other two are used: for an absent slot the getter yields
    // a default item, and the mutable accessor would create the slot.
    bool (Wearing::*has)() const;
    const WearingItem& (Wearing::*get)() const;
    WearingItem* (Wearing::*mutate)();
};

/// A list of items worn over one another.
struct Layer {
    // A repeated field has no presence to ask for; an unused list is simply empty.
    const Items& (Wearing::*get)() const;
    Items* (Wearing::*mutate)();
};

// The order of the rows matters. Indexes 0 to 5 are the face, 6 and 7 the hair and 8 to 11 the
// clothes, and functions below select by these ranges. It also settles which slot comes first when
// two order numbers are equal.
constexpr std::array<Slot, 12> SingleSlots{{
    {::item_type_enum::FACE, &Wearing::has_shape, &Wearing::shape, &Wearing::mutable_shape},
    {::item_type_enum::EYE, &Wearing::has_eye, &Wearing::eye, &Wearing::mutable_eye},
    {::item_type_enum::EYE_BROW, &Wearing::has_eyebrow, &Wearing::eyebrow, &Wearing::mutable_eyebrow},
    {::item_type_enum::NOSE, &Wearing::has_nose, &Wearing::nose, &Wearing::mutable_nose},
    {::item_type_enum::MOUTH, &Wearing::has_mouth, &Wearing::mouth, &Wearing::mutable_mouth},
    {::item_type_enum::CHEEK, &Wearing::has_cheek, &Wearing::cheek, &Wearing::mutable_cheek},
    {::item_type_enum::FRONT_HAIR, &Wearing::has_front_hair, &Wearing::front_hair, &Wearing::mutable_front_hair},
    {::item_type_enum::BACK_HAIR, &Wearing::has_back_hair, &Wearing::back_hair, &Wearing::mutable_back_hair},
    {::item_type_enum::TOPS, &Wearing::has_tops, &Wearing::tops, &Wearing::mutable_tops},
    {::item_type_enum::BOTTOMS, &Wearing::has_bottoms, &Wearing::bottoms, &Wearing::mutable_bottoms},
    {::item_type_enum::ONEPIECE, &Wearing::has_onepiece, &Wearing::onepiece, &Wearing::mutable_onepiece},
    {::item_type_enum::SHOES, &Wearing::has_shoes, &Wearing::shoes, &Wearing::mutable_shoes},
}};

// The index of FRONT_HAIR. Rows before it belong to the face, and BACK_HAIR must follow directly,
// since the clothes are taken to start two rows later.
constexpr std::size_t FirstHairSlot = 6;

/// The order in which the lists are walked.
constexpr std::array<Layer, 5> Layers{{
    {&Wearing::skins, &Wearing::mutable_skins},
    {&Wearing::inners, &Wearing::mutable_inners},
    {&Wearing::outers, &Wearing::mutable_outers},
    {&Wearing::accessories, &Wearing::mutable_accessories},
    {&Wearing::hair_accessories, &Wearing::mutable_hair_accessories},
}};

// Null for a type that is worn in a list or that has no place in the outfit.
const Slot* SlotOf(ItemType type)
{
    const auto found =
        std::find_if(SingleSlots.begin(), SingleSlots.end(), [&](const Slot& slot) { return slot.type == type; });
    return found == SingleSlots.end() ? nullptr : &*found;
}

// Gives the live list inside the message, so changes through the pointer change the outfit. The
// common accessory types all share one list, and a type without a list gives null.
Items* LayerOf(Wearing& wearing, ItemType type)
{
    switch (type) {
    case ::item_type_enum::OUTER:
        return wearing.mutable_outers();
    case ::item_type_enum::INNER:
        return wearing.mutable_inners();
    case ::item_type_enum::ACCESSORY_HAIR:
        return wearing.mutable_hair_accessories();
    case ::item_type_enum::ACCESSORY_SKIN:
        return wearing.mutable_skins();
    default:
        return ItemTypeExtension::IsCommonLayeringAccessory(type) ? wearing.mutable_accessories() : nullptr;
    }
}

/// An absent slot counts as empty.
bool IsWorn(const Wearing& wearing, const Slot& slot)
{
    return (wearing.*slot.has)() && !(wearing.*slot.get)().id().empty();
}

/// The worn items of the given single slots and of every list, in stacking order: pointers into `wearing`, which may
/// be const or not.
template<typename WearingType, typename Select>
auto Stacked(WearingType& wearing, Select isIncluded)
{
    // A const outfit can only be read through the getters, while a mutable one must hand out
    // writable items so that SrotOrder can number them in place.
    constexpr bool isConst = std::is_const_v<WearingType>;
    using Item = std::conditional_t<isConst, const WearingItem, WearingItem>;
    // The pointers hold only as long as no entry is added to or removed from the outfit.
    std::vector<Item*> items;
    for (std::size_t index = 0; index < SingleSlots.size(); ++index) {
        const Slot& slot = SingleSlots[index];
        // An emptied slot is left out and so takes up no number. The entries of the lists are
        // taken without this test, and the caller's filter does not apply to them.
        if (!isIncluded(index) || !IsWorn(wearing, slot))
            continue;
        if constexpr (isConst)
            items.push_back(&(wearing.*slot.get)());
        else
            items.push_back((wearing.*slot.mutate)());
    }
    for (const Layer& layer : Layers) {
        if constexpr (isConst) {
            for (Item& item : (wearing.*layer.get)())
                items.push_back(&item);
        } else {
            for (Item& item : *(wearing.*layer.mutate)())
                items.push_back(&item);
        }
    }
    // Stability keeps items with equal numbers in the order of the walk, slots before lists. Tops
    // with 2, a skin accessory with 1 and an outer with 2 come out as skin accessory, tops, outer.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item* left, const Item* right) { return left->order() < right->order(); });
    return items;
}

std::vector<std::string> IdsOf(const std::vector<const WearingItem*>& items)
{
    std::vector<std::string> ids;
    ids.reserve(items.size());
    for (const WearingItem* item : items)
        ids.push_back(item->id());
    return ids;
}

} // namespace

std::vector<std::string> ToFaceItemIds(const Wearing& wearing)
{
    std::vector<std::string> ids;
    // The ids come in table order, whatever their order numbers, and empty slots leave no gap in
    // the result.
    for (std::size_t index = 0; index < FirstHairSlot; ++index) {
        if (IsWorn(wearing, SingleSlots[index]))
            ids.push_back((wearing.*SingleSlots[index].get)().id());
    }
    return ids;
}

std::vector<std::string> ToFashionItemIdsWithoutHair(const Wearing& wearing)
{
    std::vector<std::string> ids;
    // Starts at 6 + 2 = 8, the tops, and so passes over front and back hair. Hair accessories are
    // still included, through the lists below.
    for (std::size_t index = FirstHairSlot + 2; index < SingleSlots.size(); ++index) {
        if (IsWorn(wearing, SingleSlots[index]))
            ids.push_back((wearing.*SingleSlots[index].get)().id());
    }
    for (const Layer& layer : Layers) {
        for (const WearingItem& item : (wearing.*layer.get)())
            ids.push_back(item.id());
    }
    return ids;
}

std::vector<std::string> ToFashionIds(const Wearing& wearing)
{
    // The filter drops only the face slots; Stacked adds the lists in any case.
    return IdsOf(Stacked(wearing, [](std::size_t index) { return index >= FirstHairSlot; }));
}

std::vector<std::string> ToIds(const Wearing& wearing)
{
    return IdsOf(Stacked(wearing, [](std::size_t) { return true; }));
}

const WearingItem* GetEquipped(const Wearing& wearing, std::string_view id)
{
    // Slots are searched before lists and the first match wins, so for an item worn twice in a
    // list this is the earlier entry. Only presence is tested, so an empty id matches a slot that
    // is present but emptied.
    for (const Slot& slot : SingleSlots) {
        if ((wearing.*slot.has)() && (wearing.*slot.get)().id() == id)
            return &(wearing.*slot.get)();
    }
    for (const Layer& layer : Layers) {
        for (const WearingItem& item : (wearing.*layer.get)()) {
            if (item.id() == id)
                return &item;
        }
    }
    return nullptr;
}

bool IsEquipped(const Wearing& wearing, std::string_view id)
{
    return GetEquipped(wearing, id) != nullptr;
}

ItemType GetType(const Wearing& wearing, std::string_view id)
{
    // A single slot names its type exactly, so the slots are asked first.
    for (const Slot& slot : SingleSlots) {
        if ((wearing.*slot.has)() && (wearing.*slot.get)().id() == id)
            return slot.type;
    }
    const auto holds = [&](const Items& items) {
        return std::any_of(items.begin(), items.end(), [&](const WearingItem& item) { return item.id() == id; });
    };
    // The common accessories share one list of several types, which cannot tell the type.
    if (holds(wearing.skins()))
        return ::item_type_enum::ACCESSORY_SKIN;
    if (holds(wearing.inners()))
        return ::item_type_enum::INNER;
    if (holds(wearing.outers()))
        return ::item_type_enum::OUTER;
    if (holds(wearing.hair_accessories()))
        return ::item_type_enum::ACCESSORY_HAIR;
    // An id among the common accessories ends here just like an id that is not worn at all.
    // IsEquipped tells the two apart.
    return ::item_type_enum::ITEM_TYPE_NONE;
}

std::string ToId(const Wearing& wearing, ItemType type)
{
    // A list may hold several ids, so there would be no single answer.
    if (ItemTypeExtension::IsLayering(type))
        throw Engine::Error("An item of type {0} is worn in a list, not in a slot.", static_cast<int>(type));
    const Slot* slot = SlotOf(type);
    // For a slot that is absent from the message the getter yields a default item, so the id comes
    // back empty without a presence check.
    return slot ? (wearing.*slot->get)().id() : std::string();
}

void PutOn(Wearing& wearing, ItemType type, const std::string& id)
{
    // Counted before anything changes. While the numbers run from 1 without gaps, count + 1 lies
    // above everything worn, so the new item goes on top: with three items worn it gets 4.
    const int order = static_cast<int>(ToIds(wearing).size()) + 1;
    if (const Slot* slot = SlotOf(type)) {
        if ((wearing.*slot->has)()) {
            WearingItem* item = (wearing.*slot->mutate)();
            item->set_id(id);
            item->set_order(order);
        }
    } else if (ItemTypeExtension::IsLayering(type)) {
        if (Items* layer = LayerOf(wearing, type)) {
            // The list is not searched for the id first, so putting on the same item again adds a
            // second entry.
            WearingItem* item = layer->Add();
            item->set_id(id);
            item->set_order(order);
        }
    }
    // Closes the gap left by a replaced item. If the tops held 2 of three items, the new tops get
    // 4 beside 1 and 3, and renumbering makes that 1, 2, 3 with the tops last.
    SrotOrder(wearing);
}

void TakeOff(Wearing& wearing, ItemType type, std::string_view id)
{
    // For a single slot only the id is cleared. The slot itself stays present, which PutOn relies
    // on, since it writes only to a slot that the message has.
    if (ItemTypeExtension::IsLayering(type))
        TakeOffLayering(wearing, type, id);
    else if (const Slot* slot = SlotOf(type); slot && (wearing.*slot->has)())
        (wearing.*slot->mutate)()->clear_id();
    SrotOrder(wearing);
}

// Leaves the order numbers alone; TakeOff renumbers after calling this, and a direct caller gets a
// gap where the item was.
bool TakeOffLayering(Wearing& wearing, ItemType type, std::string_view id)
{
    Items* layer = LayerOf(wearing, type);
    if (!layer)
        return false;
    // Finds the first match in list order, so of an item worn twice the later entry remains.
    const auto found =
        std::find_if(layer->begin(), layer->end(), [&](const WearingItem& item) { return item.id() == id; });
    if (found == layer->end())
        return false;
    layer->erase(found);
    return true;
}

// Needs no type, because it searches the whole outfit. Unlike TakeOff it does not renumber, so the
// remaining items keep their numbers until the next SrotOrder.
void TakeFashionOff(Wearing& wearing, std::string_view id)
{
    // Hair and clothes come off before the face.
    for (std::size_t step = 0; step < SingleSlots.size(); ++step) {
        // Walks the slots in a circle from the hair: steps 0 to 5 give indexes 6 to 11, and steps
        // 6 to 11 wrap round to the face at 0 to 5.
        const Slot& slot = SingleSlots[(FirstHairSlot + step) % SingleSlots.size()];
        if ((wearing.*slot.has)() && (wearing.*slot.get)().id() == id) {
            (wearing.*slot.mutate)()->clear_id();
            return;
        }
    }
    // Reached only when no slot held the id, so an item in a slot is taken before the same id in a
    // list.
    for (const Layer& layer : Layers) {
        Items* items = (wearing.*layer.mutate)();
        const auto found =
            std::find_if(items->begin(), items->end(), [&](const WearingItem& item) { return item.id() == id; });
        if (found != items->end()) {
            items->erase(found);
            return;
        }
    }
}

void SrotOrder(Wearing& wearing)
{
    // Renumbers the very entries of the stacking order, so that an item worn twice keeps both of its places.
    int order = 0;
    // Only the relative order survives: numbers 2, 5, 5 and 9 become 1, 2, 3 and 4, with the two
    // equal ones kept in walk order. Writing the numbers during the loop is harmless to it, since
    // the sorted pointers were gathered beforehand.
    for (WearingItem* item : Stacked(wearing, [](std::size_t) { return true; }))
        item->set_order(++order);
}

// A placement that was never set comes back as a default entry, not as null, so null speaks only
// about the type. The face shape, for instance, has a slot in the outfit but no placement here.
const ::fashion::FaceAdjustItem* GetItem(const ::fashion::FaceAdjustInfo& faceAdjust, ItemType type)
{
    switch (type) {
    case ::item_type_enum::EYE:
        return &faceAdjust.eye();
    case ::item_type_enum::EYE_BROW:
        return &faceAdjust.eye_brow();
    case ::item_type_enum::NOSE:
        return &faceAdjust.nose();
    case ::item_type_enum::MOUTH:
        return &faceAdjust.mouth();
    case ::item_type_enum::CHEEK:
        return &faceAdjust.cheek();
    default:
        return nullptr;
    }
}

void SetItemValue(::fashion::FaceAdjustInfo& faceAdjust, ItemType type, float x, float y, float scale)
{
    ::fashion::FaceAdjustItem* item = nullptr;
    // The mutable accessors create a placement that is not there yet, so they are called only for
    // the matching type, and an unsupported type leaves the message untouched.
    switch (type) {
    case ::item_type_enum::EYE:
        item = faceAdjust.mutable_eye();
        break;
    case ::item_type_enum::EYE_BROW:
        item = faceAdjust.mutable_eye_brow();
        break;
    case ::item_type_enum::NOSE:
        item = faceAdjust.mutable_nose();
        break;
    case ::item_type_enum::MOUTH:
        item = faceAdjust.mutable_mouth();
        break;
    case ::item_type_enum::CHEEK:
        item = faceAdjust.mutable_cheek();
        break;
    default:
        return;
    }
    // All three values are overwritten together; a caller that wants to change one has to pass the
    // current values of the others, which GetItem supplies.
    item->set_position_x(x);
    item->set_position_y(y);
    item->set_scale(scale);
}

int GetColorIndex(const ::fashion::ColorInfo& colorInfo, AvatarDef::ColorType colorType)
{
    // These are the same five colour types that SetColorIndex accepts; a new palette needs a case
    // in both.
    switch (colorType) {
    case AvatarDef::ColorType::BODY:
        return colorInfo.body_index();
    case AvatarDef::ColorType::EYE:
        return colorInfo.eye_index();
    case AvatarDef::ColorType::EYEBROW:
        return colorInfo.eye_brow_index();
    case AvatarDef::ColorType::MOUTH:
        return colorInfo.mouth_index();
    case AvatarDef::ColorType::CHEEK:
        return colorInfo.cheek_index();
    default:
        return -1;
    }
}

// The index is stored as given. The result speaks only about the colour type: false means that
// nothing was written.
bool SetColorIndex(::fashion::ColorInfo& colorInfo, AvatarDef::ColorType colorType, int colorIndex)
{
    switch (colorType) {
    case AvatarDef::ColorType::BODY:
        colorInfo.set_body_index(colorIndex);
        return true;
    case AvatarDef::ColorType::EYE:
        colorInfo.set_eye_index(colorIndex);
        return true;
    case AvatarDef::ColorType::EYEBROW:
        colorInfo.set_eye_brow_index(colorIndex);
        return true;
    case AvatarDef::ColorType::MOUTH:
        colorInfo.set_mouth_index(colorIndex);
        return true;
    case AvatarDef::ColorType::CHEEK:
        colorInfo.set_cheek_index(colorIndex);
        return true;
    default:
        return false;
    }
}

} // namespace Verant::Pomlet::FashionProtoExteinsion
