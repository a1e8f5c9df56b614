/*
 * Checks the sample player and outfit data built for debugging, and how a caller's own values
 * replace parts of it. Both builders take an options struct whose pointer fields tell "not given"
 * from "given but empty": what is not given is filled with sample values, and what is given is
 * taken as it is.
 */
#include "app/debug/GenerateMockInfo.h"

#include "common/common_simpleinfo.pb.h"
#include "fashion/fashion.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

TEST(GenerateMockInfo, APlayerGivenNothingHasOneSampleCreatureAnAvatarAndAMembershipThatNeverEnds)
{
    const ::common::SimpleUserInfo info = GenerateMockInfo::GetSimpleUserInfo();
    EXPECT_EQ(info.mycode(), "testMyCode");
    ASSERT_EQ(info.pomlet_list_size(), 1);
    const ::common::SimplePomletInfo& pomlet = info.pomlet_list(0);
    EXPECT_EQ(pomlet.name(), "testポムレットちゃん");
    EXPECT_EQ(pomlet.period(), 10);
    EXPECT_EQ(pomlet.birth_time(), 1626274800000);
    ASSERT_EQ(pomlet.wearing_items_size(), 1);
    EXPECT_EQ(pomlet.wearing_items(0).id(), "1046-3-011-LF");
    EXPECT_EQ(pomlet.color().sub_color_2().red(), 141u);
    EXPECT_EQ(pomlet.exp().level(), 99);
    EXPECT_EQ(pomlet.size().size(), 4000);
    EXPECT_EQ(info.hom().name(), "testホム太郎");
    EXPECT_EQ(info.tree_item_id(), "1011-1-001-P");
    // The largest signed 64-bit value, so no clock value of that width lies past it.
    EXPECT_EQ(info.vox_member_info().expire_time(), 9223372036854775807);

    // The option is a pointer to this list, so the builder can tell an empty list from none at all
    // and must not put the sample creature in its place.
    const std::vector<::common::SimplePomletInfo> none;
    EXPECT_EQ(GenerateMockInfo::GetSimpleUserInfo({.mycode = "mine", .pomlets = &none}).pomlet_list_size(), 0)
        << "an empty list is given, not missing";
}

TEST(GenerateMockInfo, AGivenOutfitIsKeptAndTheFaceAndColoursAreStillFilled)
{
    ::fashion::Wearing wearing;
    *wearing.mutable_tops() = GenerateMockInfo::WearingItem("9-9-999-F", 1);
    const ::fashion::Coordinate given = GenerateMockInfo::GetHomCoordinate({.wearing = &wearing});
    EXPECT_EQ(given.wearing().tops().id(), "9-9-999-F");
    // The given outfit is taken whole and not merged with the sample one: only the tops were set,
    // so the shape stays unset although the sample below has one.
    EXPECT_FALSE(given.wearing().has_shape());
    EXPECT_EQ(given.face_adjust().cheek().scale(), 1);
    EXPECT_EQ(given.color().eye_brow_index(), 70);
    EXPECT_TRUE(given.has_expandcolor());

    const ::fashion::Coordinate sample = GenerateMockInfo::GetHomCoordinate();
    EXPECT_EQ(sample.wearing().shape().id(), "1001-2-027-F");
    EXPECT_EQ(sample.wearing().tops().order(), 13);
    ASSERT_EQ(sample.wearing().accessories_size(), 2);
    EXPECT_EQ(sample.wearing().accessories(1).id(), "1077-2-019-F");
    EXPECT_EQ(DebugFoodIds::FoodIdArray.back(), "8000-1-040-FO");
}

} // namespace Verant::Pomlet
