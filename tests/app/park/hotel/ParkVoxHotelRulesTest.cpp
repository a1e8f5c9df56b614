/*
 * Checks the hotel's rules that need no screen: shortened names, the length of a stay, unchanged
 * choices, new and limited periods, and line breaks in descriptions. They are called as static
 * functions or through the item data's constructors. Only the test of the periods touches shared
 * state, the server time, which it sets before each question that depends on it and resets at the
 * end.
 */
#include "app/core/TimeUtility.h"
#include "app/park/hotel/ParkVoxHotelContractPopups.h"
#include "app/park/hotel/ParkVoxHotelItemData.h"
#include "app/park/hotel/ParkVoxHotelPomletSelectPopupLayer.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "master/item_master.pb.h"
#include "master/vox_hotel_master.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {
namespace {

TEST(ParkVoxHotelRulesTest, AShortNameNeverCutsACharacterInTwo)
{
    using Data = ParkVoxHotelPomletItemData;
    EXPECT_EQ(Data::ShortName("しずくちゃん1"), "しずくちゃん1") << "seven units stay whole";
    // Eight units are one too many, so the first six stay and dots follow. In the flag's case
    // below, three kana come before a flag of four units, so a cut after six would fall inside it.
    EXPECT_EQ(Data::ShortName("しずくちゃん12"), "しずくちゃん...");
    // The sixth unit begins a pair of surrogates: the cut keeps the whole emoji or none of it.
    const std::string cut = Data::ShortName("あいうえお😀かき");
    EXPECT_TRUE(cut == "あいうえお..." || cut == "あいうえお😀...") << cut;
    // A flag that the cut would split is left out whole.
    EXPECT_EQ(Data::ShortName("しずく🇯🇵ちゃん"), "しずく...");
}

TEST(ParkVoxHotelRulesTest, AStaysTimeCountsWholeDaysAndTheHoursBeyond)
{
    using Popup = ParkVoxHotelConfirmContractDetailsPopupLayer;
    using Stay = std::pair<std::int64_t, std::int64_t>;
    // 47 hours and 59 minutes are one day and 23 hours; the minutes beyond a full hour are
    // dropped, not rounded.
    EXPECT_EQ(Popup::ElapsedDaysAndHours(TimeSpan::FromMinutes(47 * 60 + 59)), (Stay{1, 23}));
    EXPECT_EQ(Popup::ElapsedDaysAndHours(TimeSpan::FromMinutes(59)), (Stay{0, 0}));
    EXPECT_EQ(Popup::ElapsedDaysAndHours(TimeSpan::FromHours(24)), (Stay{1, 0}));
}

TEST(ParkVoxHotelRulesTest, TheSameCreaturesInAnotherOrderAreNoChange)
{
    using Popup = ParkVoxHotelPomletSelectPopupLayer;
    EXPECT_TRUE(Popup::IsUnchanged({"a", "b"}, {"b", "a"}));
    EXPECT_FALSE(Popup::IsUnchanged({"a", "b"}, {"a"}));
    EXPECT_FALSE(Popup::IsUnchanged({"a"}, {}));
}

TEST(ParkVoxHotelRulesTest, AChoiceIsNewForACalendarMonthAndLimitedWhenItEnds)
{
    // The parsed value is used unchecked, so the arguments must form a real date.
    const auto at = [](int year, int month, int day, int hour) {
        return *DateTime::Parse(Format("{0}-{1:02}-{2:02} {3:02}:00", year, month, day, hour), "yyyy-MM-dd HH:mm");
    };
    const std::int64_t januaryThirtyFirst = at(2026, 1, 31, 10).UnixMilliseconds();
    // One month after 31 January 10:00 is 28 February 10:00, as February 2026 has no 31st. At 9:00
    // that day the choice is still new, and at exactly 10:00 no longer.
    TimeUtility::UpdateServerTime(at(2026, 2, 28, 9).UnixMilliseconds());
    EXPECT_TRUE(VoxHotelPeriod::Of(januaryThirtyFirst, 0).isNew);
    TimeUtility::UpdateServerTime(at(2026, 2, 28, 10).UnixMilliseconds());
    EXPECT_FALSE(VoxHotelPeriod::Of(januaryThirtyFirst, 0).isNew) << "the day is clamped to the month's end";
    EXPECT_FALSE(VoxHotelPeriod::Of(0, 0).isNew) << "no start is never new";
    EXPECT_FALSE(VoxHotelPeriod::Of(0, 0).isLimit);
    // Having an end is enough to be limited, even though this one lies before the server time set
    // above.
    EXPECT_TRUE(VoxHotelPeriod::Of(0, januaryThirtyFirst).isLimit);
    // The server time is static and would carry over into later tests. The checks above are
    // EXPECTs, which don't leave the test when they fail, so this line is still reached.
    TimeUtility::Reset();
}

TEST(ParkVoxHotelRulesTest, AFoodsAndATunesDescriptionBreakItsLinesWhereTheMasterWritesThem)
{
    ::master::ClientItemMst item;
    item.set_id("food");
    item.set_name("ごはん");
    // The doubled backslash puts a backslash and the letter n into the text, two characters, which
    // the item data must turn into one real line break.
    item.set_description("あまい\\nくだもの");
    ::master::ClientVoxHotelServiceFoodMaster food;
    food.set_id("food-1");
    food.set_item_id("food");
    ::master::ClientVoxHotelBgmMaster tune;
    tune.set_id("bgm-1");
    EXPECT_EQ(ParkVoxHotelFoodItemData(&food, &item, 1, false, false, false).FoodDiscription, "あまい\nくだもの");
    EXPECT_EQ(ParkVoxHotelBgmItemData(&tune, &item, 1, false, false, false, true).BgmDiscription, "あまい\nくだもの");
}

} // namespace
} // namespace Verant::Pomlet::Park
