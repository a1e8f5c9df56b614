/*
 * Checks the conversions from the chat service's messages to the game's own: outfits, colours and
 * island items. The central distinction is between a slot that is absent and one that is present
 * with an empty id. The flat list of worn items drops both kinds, while the converted outfit keeps
 * the empty slot as it is. Fields that must not survive are looked for in the text form of the
 * whole result.
 */
#include "app/network/ChatProtoConvertExtension.h"

#include "chatgen1/chatuser/chatuser.pb.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "common/common.pb.h"
#include "common/common_pomlet.pb.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

namespace {

using namespace ChatProtoConvertExtension;

/// An avatar with a shape, eyes and one accessory; every other single slot is there with an empty id.
chatuser::Coordinate SparseAvatar()
{
    chatuser::Coordinate coordinate;
    chatuser::Wearing& wearing = *coordinate.mutable_wearing();
    // Calling a mutable accessor creates the slot, so each of these counts as present even though
    // its id is empty.
    for (chatuser::WearingItem* slot :
         {wearing.mutable_shape(), wearing.mutable_eye(), wearing.mutable_eyebrow(), wearing.mutable_nose(),
          wearing.mutable_mouth(), wearing.mutable_cheek(), wearing.mutable_front_hair(), wearing.mutable_back_hair(),
          wearing.mutable_tops(), wearing.mutable_bottoms(), wearing.mutable_onepiece(), wearing.mutable_shoes()})
        slot->set_id("");
    wearing.mutable_shape()->set_id("shape-1");
    wearing.mutable_eye()->set_id("eye-2");
    wearing.mutable_eye()->set_order(3);
    wearing.add_accessories()->set_id("ribbon-4");
    // The repeated list gets one entry with an empty id, so empty entries are covered there as
    // well as in the single slots.
    wearing.add_inners()->set_id("");
    coordinate.set_hom_name("Momo");
    return coordinate;
}

// Reduces the items to their ids, so that a comparison covers both the selection and the order.
std::vector<std::string> Ids(const std::vector<chatuser::WearingItem>& items)
{
    std::vector<std::string> ids;
    ids.reserve(items.size());
    for (const auto& item : items)
        ids.push_back(item.id());
    return ids;
}

} // namespace

TEST(ChatProtoConvert, TheWornListSkipsEmptyAndAbsentSlotsInItsOwnOrder)
{
    // The eye comes before the shape although the shape was set first: the order belongs to the
    // conversion, not to the caller.
    EXPECT_EQ(Ids(ConvertWearingItemList(SparseAvatar())), (std::vector<std::string>{"eye-2", "shape-1", "ribbon-4"}));

    chatuser::Coordinate full;
    chatuser::Wearing& wearing = *full.mutable_wearing();
    // The slots are filled in another order than the one expected below. Front hair is set before
    // back hair but listed after it, and the clip, the first repeated item added, comes out last.
    wearing.mutable_front_hair()->set_id("front");
    wearing.mutable_back_hair()->set_id("back");
    wearing.mutable_bottoms()->set_id("bottoms");
    wearing.mutable_tops()->set_id("tops");
    wearing.add_hair_accessories()->set_id("clip");
    wearing.add_inners()->set_id("inner");
    wearing.add_accessories()->set_id("hat");
    wearing.add_skins()->set_id("skin");
    wearing.add_outers()->set_id("coat");
    EXPECT_EQ(Ids(ConvertWearingItemList(full)),
              (std::vector<std::string>{"bottoms", "tops", "back", "front", "hat", "inner", "coat", "skin", "clip"}));
}

TEST(ChatProtoConvert, AnOutfitKeepsEverySlotAndLosesTheName)
{
    chatuser::Coordinate source = SparseAvatar();
    source.mutable_face_adjust()->mutable_eye()->set_scale(0.5f);
    source.mutable_expandcolor()->set_cheek_index(7);

    const fashion::Coordinate target = Convert(source);
    const fashion::Wearing& wearing = target.wearing();
    // An empty slot must still be there after the conversion; an id comparison alone could not
    // tell, since an absent slot reads as an empty id too.
    EXPECT_TRUE(wearing.has_tops());
    EXPECT_EQ(wearing.tops().id(), "");
    EXPECT_EQ(wearing.eye().id(), "eye-2");
    EXPECT_EQ(wearing.eye().order(), 3);
    ASSERT_EQ(wearing.accessories_size(), 1);
    EXPECT_EQ(wearing.accessories(0).id(), "ribbon-4");
    // The inner with the empty id is kept here, whereas the worn list skips it.
    EXPECT_EQ(wearing.inners_size(), 1);
    EXPECT_FLOAT_EQ(target.face_adjust().eye().scale(), 0.5f);
    EXPECT_EQ(target.expandcolor().cheek_index(), 7);
    // The text form shows the set fields, so the name would be found in whichever field it had
    // landed.
    EXPECT_EQ(target.ShortDebugString().find("Momo"), std::string::npos);
}

TEST(ChatProtoConvert, ColourChannelsKeepTheirBits)
{
    chatuser::PomletColor source;
    // The source channel is signed and the target's is unsigned: -1 has all 32 bits set and must
    // arrive as 4294967295, not be clamped to 0.
    source.mutable_base_color()->set_red(-1);
    source.mutable_base_color()->set_green(255);
    source.mutable_sub_color_2()->set_alpha(128);

    const common::PomletColor target = Convert(source);
    EXPECT_EQ(target.base_color().red(), 4294967295U);
    EXPECT_EQ(target.base_color().green(), 255U);
    EXPECT_EQ(target.sub_color_2().alpha(), 128U);
    // The source never set this colour, yet the result carries it as a present message.
    EXPECT_TRUE(target.has_sub_color_1());
}

TEST(ChatProtoConvert, AnIslandItemCarriesOnlyItsPlaceAndId)
{
    roadmap::IslandEquipItem source;
    source.set_position("TREE");
    source.set_item_id("3000-1-001-TR");
    source.set_ar_id("area-2");
    source.set_color_id("#FFAA00");

    const island::IslandEquipItem target = Convert(source);
    EXPECT_EQ(target.position(), "TREE");
    EXPECT_EQ(target.item_id(), "3000-1-001-TR");
    // No offset was set on the source; the conversion adds one, so a reader finds it present.
    EXPECT_TRUE(target.has_offset());
    EXPECT_EQ(target.ShortDebugString().find("area-2"), std::string::npos);
}

} // namespace Verant::Pomlet
