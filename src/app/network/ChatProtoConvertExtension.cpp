/*
 * Copies the chat server's messages field by field into the game's own types. A whole coordinate
 * is built from the top down, each part by the `Convert` overload that its source type selects, to
 * the single items and color channels. No state is kept between calls, and the sources are only
 * read. A separate function flattens what an avatar wears into one list, which stays in the chat
 * server's types.
 */
#include "app/network/ChatProtoConvertExtension.h"

#include "chatgen1/chatuser/chatuser.pb.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "common/common.pb.h"
#include "common/common_pomlet.pb.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"

namespace Verant::Pomlet::ChatProtoConvertExtension {

namespace {

// Appends without clearing: three items added to a target that holds two leave five. An overload
// for a new item type must be declared above this template, as the header's are, because later
// ones are looked for only in the namespaces of the arguments.
template<typename Target, typename Source>
void ConvertAll(const google::protobuf::RepeatedPtrField<Source>& source,
                google::protobuf::RepeatedPtrField<Target>& target)
{
    for (const Source& item : source)
        *target.Add() = Convert(item);
}

} // namespace

::fashion::Coordinate Convert(const ::chatuser::Coordinate& source)
{
    ::fashion::Coordinate target;
    *target.mutable_wearing() = Convert(source.wearing());
    *target.mutable_face_adjust() = Convert(source.face_adjust());
    *target.mutable_color() = Convert(source.color());
    *target.mutable_expandcolor() = Convert(source.expandcolor());
    // An absent part reads as its default instance, while `mutable_` creates the part in the
    // result. `has_wearing()` is therefore true here even when the source had none.
    return target;
}

::fashion::ColorInfo Convert(const ::chatuser::ColorInfo& source)
{
    ::fashion::ColorInfo target;
    // An index that the source lacks is stored as the field's default and cannot be told from one
    // sent with that value.
    target.set_body_index(source.body_index());
    target.set_eye_index(source.eye_index());
    target.set_eye_brow_index(source.eye_brow_index());
    target.set_mouth_index(source.mouth_index());
    target.set_cheek_index(source.cheek_index());
    return target;
}

::fashion::Wearing Convert(const ::chatuser::Wearing& source)
{
    ::fashion::Wearing target;
    *target.mutable_shape() = Convert(source.shape());
    *target.mutable_eye() = Convert(source.eye());
    *target.mutable_eyebrow() = Convert(source.eyebrow());
    *target.mutable_nose() = Convert(source.nose());
    *target.mutable_mouth() = Convert(source.mouth());
    *target.mutable_cheek() = Convert(source.cheek());
    *target.mutable_front_hair() = Convert(source.front_hair());
    *target.mutable_back_hair() = Convert(source.back_hair());
    *target.mutable_tops() = Convert(source.tops());
    *target.mutable_bottoms() = Convert(source.bottoms());
    *target.mutable_onepiece() = Convert(source.onepiece());
    *target.mutable_shoes() = Convert(source.shoes());
    // Lists get no placeholders: an empty list stays empty. An item with an empty id is still
    // carried over, as nothing is filtered here.
    ConvertAll(source.inners(), *target.mutable_inners());
    ConvertAll(source.outers(), *target.mutable_outers());
    ConvertAll(source.accessories(), *target.mutable_accessories());
    ConvertAll(source.skins(), *target.mutable_skins());
    ConvertAll(source.hair_accessories(), *target.mutable_hair_accessories());
    return target;
}

::fashion::WearingItem Convert(const ::chatuser::WearingItem& source)
{
    ::fashion::WearingItem target;
    // An empty id is passed on as it stands, since that is how an empty slot is recognised.
    target.set_id(source.id());
    target.set_order(source.order());
    return target;
}

::fashion::FaceAdjustInfo Convert(const ::chatuser::FaceAdjustInfo& source)
{
    ::fashion::FaceAdjustInfo target;
    *target.mutable_eye() = Convert(source.eye());
    *target.mutable_eye_brow() = Convert(source.eye_brow());
    *target.mutable_nose() = Convert(source.nose());
    *target.mutable_mouth() = Convert(source.mouth());
    *target.mutable_cheek() = Convert(source.cheek());
    return target;
}

::fashion::FaceAdjustItem Convert(const ::chatuser::FaceAdjustItem& source)
{
    ::fashion::FaceAdjustItem target;
    // No range check or scaling takes place; a part that was missing arrives with the fields'
    // default values.
    target.set_position_x(source.position_x());
    target.set_position_y(source.position_y());
    target.set_scale(source.scale());
    return target;
}

::common::PomletColor Convert(const ::chatuser::PomletColor& source)
{
    ::common::PomletColor target;
    *target.mutable_base_color() = Convert(source.base_color());
    *target.mutable_sub_color_1() = Convert(source.sub_color_1());
    *target.mutable_sub_color_2() = Convert(source.sub_color_2());
    // Both sub colors are present in the result, a missing one with default channels.
    return target;
}

::common::ProtoColor Convert(const ::chatuser::ProtoColor& source)
{
    ::common::ProtoColor target;
    // The cast wraps and does not clamp: 255 stays 255, while -2 becomes 4294967294.
    target.set_red(static_cast<std::uint32_t>(source.red()));
    target.set_green(static_cast<std::uint32_t>(source.green()));
    target.set_blue(static_cast<std::uint32_t>(source.blue()));
    target.set_alpha(static_cast<std::uint32_t>(source.alpha()));
    return target;
}

::island::IslandEquipItem Convert(const ::roadmap::IslandEquipItem& source)
{
    ::island::IslandEquipItem target;
    target.set_position(source.position());
    target.set_item_id(source.item_id());
    // Creates an empty offset, so `has_offset()` is true, without reading the source's own.
    target.mutable_offset();
    return target;
}

::island::IslandItemOffset Convert(const ::roadmap::IslandItemOffset& /*source*/)
{
    return {};
}

std::vector<::chatuser::WearingItem> ConvertWearingItemList(const ::chatuser::Coordinate& coordinate)
{
    // Without a wearing this is the default instance: no slot is present, the lists are empty, and
    // so is the result.
    const ::chatuser::Wearing& wearing = coordinate.wearing();
    std::vector<::chatuser::WearingItem> items;
    // An absent slot and one with an empty id both count as nothing worn. The item is copied, so
    // the list may outlive the coordinate.
    const auto addSlot = [&](bool present, const ::chatuser::WearingItem& item) {
        if (present && !item.id().empty())
            items.push_back(item);
    };
    addSlot(wearing.has_bottoms(), wearing.bottoms());
    addSlot(wearing.has_cheek(), wearing.cheek());
    addSlot(wearing.has_eye(), wearing.eye());
    addSlot(wearing.has_eyebrow(), wearing.eyebrow());
    addSlot(wearing.has_mouth(), wearing.mouth());
    addSlot(wearing.has_nose(), wearing.nose());
    addSlot(wearing.has_onepiece(), wearing.onepiece());
    addSlot(wearing.has_shape(), wearing.shape());
    addSlot(wearing.has_shoes(), wearing.shoes());
    addSlot(wearing.has_tops(), wearing.tops());
    addSlot(wearing.has_back_hair(), wearing.back_hair());
    addSlot(wearing.has_front_hair(), wearing.front_hair());
    // Pointers are listed because a braced list of the fields themselves would copy each of them.
    for (const auto* list : {&wearing.accessories(), &wearing.inners(), &wearing.outers(), &wearing.skins(),
                             &wearing.hair_accessories()}) {
        // List items have no presence flag, hence `true`; the test for an empty id still applies.
        for (const ::chatuser::WearingItem& item : *list)
            addSlot(true, item);
    }
    // For example, bottoms with an id, tops with an empty id and two accessories give three items:
    // the bottoms, then the accessories.
    return items;
}

} // namespace Verant::Pomlet::ChatProtoConvertExtension
