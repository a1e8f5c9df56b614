/*
 * Turns the authored look of a park's virtual characters into the protobuf messages that carry
 * colours, face adjustments and worn items. Each conversion builds a new message and returns it by
 * value, so the authored structs stay unchanged and can be converted again. Single slots and lists
 * go through two shared helpers, which copy an id and an order without judging them. The worn
 * slots are spelled out separately in the field description, in the conversion and in the
 * collection of resource ids, so a new slot has to be added in all three.
 */
#include "app/park/virtual/ParkVirtualLook.h"

#include "common/common_pomlet.pb.h"
#include "engine/scene/Fields.h"
#include "fashion/fashion.pb.h"

namespace Verant::Pomlet::Park {
namespace {

// Copies both values unconditionally: an item with an empty id still overwrites what the message
// held.
void Fill(::fashion::WearingItem& item, const SerializableWearingItem& authored)
{
    item.set_id(authored.id);
    item.set_order(authored.order);
}

// Adds after whatever the list already holds and keeps the authored sequence; the new elements
// belong to the list. Calling it twice on one list would store the items twice.
void Append(google::protobuf::RepeatedPtrField<::fashion::WearingItem>& list,
            const std::vector<SerializableWearingItem>& authored)
{
    for (const SerializableWearingItem& item : authored)
        Fill(*list.Add(), item);
}

} // namespace

void SerializableWearingItem::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(id, order);
}

::fashion::ColorInfo SerializableHomColorInfo::ToColorInfo() const
{
    ::fashion::ColorInfo info;
    info.set_body_index(bodyIndex);
    info.set_eye_index(eyeIndex);
    info.set_eye_brow_index(eyeBrowIndex);
    info.set_mouth_index(mouthIndex);
    info.set_cheek_index(cheekIndex);
    return info;
}

void SerializableHomColorInfo::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(bodyIndex, eyeIndex, eyeBrowIndex, mouthIndex, cheekIndex);
}

::fashion::FaceAdjustItem SerializableHomFaceAdjustInfo::CreateFaceAdjustItem(Vec2 position, float scale)
{
    ::fashion::FaceAdjustItem item;
    item.set_position_x(position.x);
    item.set_position_y(position.y);
    item.set_scale(scale);
    return item;
}

::fashion::FaceAdjustInfo SerializableHomFaceAdjustInfo::ToFaceAdjustInfo() const
{
    ::fashion::FaceAdjustInfo info;
    *info.mutable_eye() = CreateFaceAdjustItem(eyePosition, eyeScale);
    *info.mutable_eye_brow() = CreateFaceAdjustItem(eyeBrowPosition, 1);
    *info.mutable_nose() = CreateFaceAdjustItem(nosePosition, 1);
    *info.mutable_mouth() = CreateFaceAdjustItem(mouthPosition, 1);
    *info.mutable_cheek() = CreateFaceAdjustItem(cheekPosition, 1);
    return info;
}

void SerializableHomFaceAdjustInfo::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(eyePosition, eyeScale, eyeBrowPosition, nosePosition, mouthPosition, cheekPosition);
}

::fashion::Wearing ParkVirtualHomAttachItems::ToWearing() const
{
    ::fashion::Wearing wearing;
    // Calling a mutable accessor marks the submessage as present, so a reader can't tell an empty
    // slot by its absence and has to look at the id.
    Fill(*wearing.mutable_shape(), shape);
    Fill(*wearing.mutable_eye(), eye);
    Fill(*wearing.mutable_eyebrow(), eyeBrow);
    Fill(*wearing.mutable_nose(), nose);
    Fill(*wearing.mutable_mouth(), mouth);
    Fill(*wearing.mutable_cheek(), cheek);
    Fill(*wearing.mutable_front_hair(), frontHair);
    Fill(*wearing.mutable_back_hair(), backHair);
    Fill(*wearing.mutable_tops(), tops);
    Fill(*wearing.mutable_bottoms(), bottoms);
    Fill(*wearing.mutable_onepiece(), onepiece);
    Fill(*wearing.mutable_shoes(), shoes);
    // Unlike the single slots, an empty vector leaves no trace here: the repeated field simply has
    // no elements.
    Append(*wearing.mutable_inners(), inners);
    Append(*wearing.mutable_outers(), outers);
    Append(*wearing.mutable_accessories(), accessories);
    Append(*wearing.mutable_skins(), skins);
    Append(*wearing.mutable_hair_accessories(), hairAccessories);
    return wearing;
}

std::vector<std::string> ParkVirtualHomAttachItems::ResourceIds() const
{
    std::vector<std::string> ids;
    // Walks pointers so that the items aren't copied into the temporary list. Only empty ids are
    // dropped and duplicates stay: shape "a", an empty eye and two accessories "b" give "a", "b",
    // "b".
    for (const SerializableWearingItem* item :
         {&shape, &eye, &eyeBrow, &nose, &mouth, &cheek, &frontHair, &backHair, &tops, &bottoms, &onepiece, &shoes})
        if (!item->id.empty())
            ids.push_back(item->id);
    for (const auto* list : {&inners, &outers, &accessories, &skins, &hairAccessories})
        for (const SerializableWearingItem& item : *list)
            if (!item.id.empty())
                ids.push_back(item.id);
    return ids;
}

void ParkVirtualHomAttachItems::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(shape, eye, eyeBrow, nose, mouth, cheek, frontHair, backHair, tops, bottoms, onepiece, shoes,
                    inners, outers, accessories, skins, hairAccessories);
}

std::vector<::common::PomletWearingItem> ParkVirtualPomletAttachItems::ToWearingItems() const
{
    std::vector<::common::PomletWearingItem> items;
    // One message comes out per accessory, those with an empty id included, so the final size is
    // known and the vector never reallocates while it fills.
    items.reserve(accessories.size());
    for (const SerializableWearingItem& accessory : accessories) {
        ::common::PomletWearingItem& item = items.emplace_back();
        item.set_id(accessory.id);
        item.set_order(accessory.order);
    }
    return items;
}

void ParkVirtualPomletAttachItems::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(accessories);
}

} // namespace Verant::Pomlet::Park
