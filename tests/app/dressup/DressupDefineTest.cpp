/*
 * Checks the small value types and helpers of the dressup screen: camera framing, item filter,
 * item types by tab, and the cell that reads its state through static functions.
 */
#include "app/dressup/DisplayItem.h"
#include "enum/item_type.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Dressup {

TEST(DressupDefineTest, AFramingMovesToItsZoomedPlaceOnlyPastHalfZoom)
{
    const Position framing{.position = {0, 2, 0}, .zoomPosition = {4, 6, -2}};
    // Up to half zoom the plain position holds. At 0.75 the way from 0.5 to 1 is half done, so x
    // is 2 between 0 and 4, y is 4 between 2 and 6. Past 1 the zoomed place is kept.
    EXPECT_EQ(framing.GetPosition(0.2f), Vec3(0, 2, 0));
    EXPECT_EQ(framing.GetPosition(0.75f), Vec3(2, 4, -1));
    EXPECT_EQ(framing.GetPosition(1.5f), Vec3(4, 6, -2));
}

TEST(DressupDefineTest, AFilterMatchesPrefixesIgnoringCaseAndABlankOneFiltersNothing)
{
    // A blank filter is not valid, yet it matches: callers that skip the IsValid check still see
    // their items.
    EXPECT_FALSE(FilterParameter{"  "}.IsValid());
    EXPECT_TRUE(FilterParameter{"  "}.Matches("1001-1-023-F"));
    EXPECT_TRUE(FilterParameter{"1001-1"}.Matches("1001-1-023-F"));
    EXPECT_TRUE(FilterParameter{"1001-1-023-f"}.Matches("1001-1-023-F"));
    EXPECT_FALSE(FilterParameter{"1002"}.Matches("1001-1-023-F"));
}

TEST(DressupDefineTest, OnlyTheTypedTabsHaveItemTypes)
{
    for (MainCategory tab : {MainCategory::ALL, MainCategory::WEARING, MainCategory::PERFUME, MainCategory::COORDBOOK,
                             MainCategory::OTHER})
        EXPECT_TRUE(ItemTypesInMainCategory(tab).empty());
    EXPECT_EQ(ItemTypesInMainCategory(MainCategory::CLOTHES).front(), ::item_type_enum::ONEPIECE);
    EXPECT_EQ(ItemTypesInMainCategory(MainCategory::MAKEUP).size(), 6u);
}

TEST(DressupDefineTest, ACellReadsItsCountAndWornStateFromTheScene)
{
    DisplayItem::GetHaveCountFunc = [](const std::string& id) { return HaveCount{id == "a" ? 1 : 0, 2}; };
    DisplayItem::IsEquipedFunc = [](const std::string& id) { return id == "a"; };
    DisplayItem cell{.id = "a"};
    cell.UpdateInfo();
    EXPECT_EQ(cell.haveCount, (HaveCount{1, 2}));
    EXPECT_TRUE(cell.equipped);
    // The functions are static and so shared by all cells; clearing them keeps these lambdas out
    // of later tests. Without them UpdateInfo falls back to zero counts.
    DisplayItem::GetHaveCountFunc = nullptr;
    DisplayItem::IsEquipedFunc = nullptr;
    cell.UpdateInfo();
    EXPECT_EQ(cell.haveCount, (HaveCount{0, 0}));
}

} // namespace Verant::Pomlet::Dressup
