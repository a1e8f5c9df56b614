/*
 * Checks the login bonus rules that need no server: where calendar cells sit, what state and
 * quantity they show, how the configuration is read, and which calendars use the classic scene.
 * Most tests call static functions or small value types with literal input and compare the result.
 * The fixture adds a fixed clock and a small item master for the test that turns protobuf cells
 * into reward data. The hide list test works on a UserPrefs key instead, so it clears that key
 * first.
 */
#include "support/EngineTest.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/localization/LocalizeManager.h"
#include "app/loginbonus/LoginBonusHideStateSaveLoader.h"
#include "app/loginbonus/classic/LoginBonusCalendarCells.h"
#include "app/loginbonus/classic/LoginBonusCalendars.h"
#include "app/loginbonus/classic/LoginBonusScene.h"
#include "app/loginbonus/v2/LogboRewardData.h"
#include "app/loginbonus/v2/LoginBonusController.h"
#include "app/loginbonus/v2/LoginBonusRewardCellLayout.h"
#include "app/loginbonus/v2/LoginBonusV2Handler.h"
#include "app/loginbonus/v2/LoginBonusV2Layer.h"
#include "app/master/items/ItemMasterRepository.h"

#include "loginbonus/loginbonus.pb.h"
#include "master/item_master.pb.h"

#include <google/protobuf/text_format.h>

using namespace Verant::Pomlet;

namespace {

class LoginBonusRulesTest : public EngineTest {
protected:
    LoginBonusRulesTest()
    {
        // The clock is set before any cell is built, so results do not depend on the day the tests
        // run.
        TimeUtility::UpdateServerTime(DateTime(2026, 5, 1, 12, 0).UnixMilliseconds());
        auto reply = MakeShared<::master::ClientItemMstReply>();
        // Four item types are enough for the reward kinds below. The id "missing" is left out of
        // this table on purpose, as one case needs an item the master does not know.
        google::protobuf::TextFormat::ParseFromString(
            R"(checksum: "1" item_list { id: "dd" type: VERERA } item_list { id: "ticket" type: GACHA_TICKET_1_DAY }
               item_list { id: "apple" type: FOOD } item_list { id: "shirt" type: TOPS })",
            reply.Get());
        items->UpdateMaster(reply);
    }

    // Contents are pairs of item id and quantity, added in the given order. An empty list gives a
    // cell without items, which is enough where just the day number is read.
    static ::loginbonus::CellInfo Cell(int number, const std::vector<std::pair<std::string, int>>& contents)
    {
        ::loginbonus::CellInfo cell;
        cell.set_cell_no(number);
        cell.set_cell_type("N");
        for (const auto& [id, count] : contents) {
            auto& item = *cell.add_cel_items();
            item.set_cell_item_id(id);
            item.set_cell_item_count(count);
        }
        return cell;
    }

    Ref<ItemMasterRepository> items = Make<ItemMasterRepository>();
};

// Gives one joint for each laid out cell in cell order, so index 0 is the first day. Places walks
// the same layout, and an index means the same cell in both lists.
std::vector<JointDirection> Joints(const CellGrid& grid)
{
    std::vector<JointDirection> joints;
    const LoginBonusRewardCellLayoutInfo layout(grid, true);
    for (const auto& cell : layout.CellLayouts())
        joints.push_back(cell.GetJointDirection());
    return joints;
}

std::vector<Vec3> Places(const CellGrid& grid)
{
    std::vector<Vec3> places;
    const LoginBonusRewardCellLayoutInfo layout(grid, true);
    for (const auto& cell : layout.CellLayouts())
        places.push_back(cell.CellPosition());
    return places;
}

} // namespace

TEST(LoginBonusLayout, RowsSnakeOrRunAsOnACalendarWithJointsBetweenNeighbours)
{
    using enum JointDirection;
    const CellGrid snake{.columns = 3, .count = 7, .interval = {10, 20}};
    // Seven cells fill rows of 3, 3 and 1. The second row runs right to left, so indexes 2 and 5
    // turn down at opposite ends and the seventh cell lands at x 0. Each row lowers y by 20.
    EXPECT_EQ(Joints(snake), (std::vector{Right, Right, Down, Left, Left, Down, None}));
    EXPECT_EQ(
        Places(snake),
        (std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, -20, 0}, {10, -20, 0}, {0, -20, 0}, {0, -40, 0}}));

    // A centred short row sits under the middle, and the cell before it has no joint.
    CellGrid centred{.columns = 3, .count = 5, .isCentered = true, .interval = {10, 20}};
    EXPECT_EQ(Joints(centred), (std::vector{Right, Right, None, Left, None}));
    // Full rows span x 0 to 20 with the middle at 10, so a row of two sits at 5 and 15. It runs
    // right to left, which puts index 3 at 15. Nothing lies straight below index 2 at x 20, hence
    // its missing joint.
    EXPECT_FLOAT_EQ(Places(centred)[3].x, 15);
    EXPECT_FLOAT_EQ(Places(centred)[4].x, 5);
    centred.omitLastJoint = true;
    centred.isCentered = false;
    // Index 3 leads to the last cell, and omitLastJoint takes away the Left joint it had in the
    // centred grid.
    EXPECT_EQ(Joints(centred)[3], None);

    const CellGrid calendar{.columns = 7, .count = 31, .alignment = CellAlignment::Calendar, .interval = {10, 20}};
    const auto joints = Joints(calendar);
    // Calendar rows all start at the left, so index 6 ends its row without turning down and index
    // 7 heads right again. Index 28 is 4 × 7 and opens the fifth row at x 0; index 30 is in that
    // row, at y -4 × 20.
    EXPECT_EQ(joints[6], None);
    EXPECT_EQ(joints[7], Right);
    EXPECT_FLOAT_EQ(Places(calendar)[28].x, 0);
    EXPECT_FLOAT_EQ(Places(calendar)[30].y, -80);
}

TEST(LoginBonusStatus, CountCellsOpenUpToTodayAndAdventCellsAsTheServerSays)
{
    using enum LogboRewardStatus;
    // The two advent columns differ in the flag passed first to GetAdventLogboItemStatus, true for
    // adventOpened and false for adventClosed.
    struct Case {
        int number;
        bool isHistory;
        LogboRewardStatus count;
        LogboRewardStatus adventOpened;
        LogboRewardStatus adventClosed;
    };
    // Today is day 3 in each row. An unopened advent cell is Missed once its day has passed, but
    // still Unopened on day 3 itself. Day 5 lies ahead, so the count calendar keeps it closed
    // while the advent one follows the flag. With isHistory set, the count calendar shows day 3 as
    // Opened instead of Today.
    for (const Case& row : {Case{2, false, Opened, Opened, Missed}, Case{3, false, Today, Today, Unopened},
                            Case{3, true, Opened, Opened, Unopened}, Case{5, false, Unopened, Opened, Unopened}}) {
        SCOPED_TRACE(row.number);
        EXPECT_EQ(CountLogboRewardData::GetCountLogboItemStatus(row.number, 3, row.isHistory), row.count);
        EXPECT_EQ(AdventLogboRewardData::GetAdventLogboItemStatus(true, row.number, 3, row.isHistory),
                  row.adventOpened);
        EXPECT_EQ(AdventLogboRewardData::GetAdventLogboItemStatus(false, row.number, 3, row.isHistory),
                  row.adventClosed);
    }
}

TEST_F(LoginBonusRulesTest, ACellsQuantityFollowsItsKindAndABoxCountsItsItems)
{
    LocalizeManager::Instance().Initialize();
    struct Case {
        std::vector<std::pair<std::string, int>> contents;
        LoginBonusRewardType type;
        std::string count;
        std::string advent;
    };
    using enum LoginBonusRewardType;
    for (const Case& row :
         {Case{{{"dd", 50}}, Verera, "50dd", "50dd"}, Case{{{"ticket", 2}}, GachaTicket, "2枚", "×2"},
          Case{{{"apple", 3}}, Food, "3個", "×3"}, Case{{{"shirt", 1}}, PresentBox, "1個", "アイテム"},
          Case{{{"missing", 4}}, PresentBox, "4個", "アイテム"},
          Case{{{"apple", 1}, {"dd", 5}}, PresentBox, "2個入り", "2個入り"}}) {
        SCOPED_TRACE(row.count);
        // A known item of type TOPS and an id the master lacks both end up as PresentBox. A cell
        // with two items becomes a box too, and its text counts the entries, 2, and not the
        // quantities, 1 + 5. For a box with one item the advent text drops the quantity.
        const CountLogboRewardData count(*items, Cell(1, row.contents), 1, false);
        const AdventLogboRewardData advent(*items, Cell(1, row.contents), 1, false, true);
        EXPECT_EQ(count.RewardType(), row.type);
        EXPECT_EQ(count.NeedsGeneralThumbnail(), row.type == PresentBox);
        EXPECT_EQ(count.CountText(), row.count);
        EXPECT_EQ(advent.CountText(), row.advent);
    }
    EXPECT_EQ(CountLogboRewardData(*items, Cell(4, {}), 1, false).NumberText(), "4日目");
    EXPECT_EQ(AdventLogboRewardData(*items, Cell(4, {}), 1, false, false).NumberText(), "4");
}

TEST(LoginBonusConfig, TextsAndColoursComeFromTheJsonAndTheToggleHasItsKindsDefault)
{
    // Covers the odd inputs in one go: the empty toggle_text gives way to the Advent default, the
    // colour with three numbers is rejected, and the unknown key does not spoil the rest.
    const LogboConfigTextData texts(
        R"({"attention_text": "a", "toggle_text": "", "attention_color": [255, 0, 0, 255],
            "toggleText_color": [1, 2, 3], "custom_text": ["x", "y"], "unknown": 1})",
        LoginBonusType::Advent);
    EXPECT_EQ(texts.AttentionText, "a");
    EXPECT_EQ(texts.ToggleText, "明日以降表示しない");
    ASSERT_TRUE(texts.AttentionColor);
    // Channels are scaled from 0–255 to 0–1, so 255 reads as 1.
    EXPECT_FLOAT_EQ(texts.AttentionColor->r, 1);
    EXPECT_FLOAT_EQ(texts.AttentionColor->g, 0);
    EXPECT_FALSE(texts.ToggleTextColor);
    EXPECT_EQ(texts.CustomTexts, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(LogboConfigTextData(R"({"toggle_text": "t"})", LoginBonusType::Count).ToggleText, "t");

    // Without a configuration there is nothing to show, the toggle's label included.
    for (const char* none : {"", "not json", "[1, 2]"}) {
        // "[1, 2]" parses as JSON but is not an object, and is treated like text that does not
        // parse.
        const LogboConfigTextData empty(none, LoginBonusType::Count);
        EXPECT_FALSE(empty.AttentionText);
        EXPECT_FALSE(empty.ToggleText);
    }
    // A colour needs exactly four numbers; five are refused just as three were above.
    EXPECT_FALSE(ConvertColorFor({1, 2, 3, 4, 5}));
}

TEST(LoginBonusHideList, HidingAppendsShowingRemovesTheFirstAndTheEmptyEntryStays)
{
    const auto prefs = Make<UserPrefs>("secret");
    // The expected strings are compared whole, so a value left from an earlier run would break
    // them.
    prefs->DeleteKey(LocalSaveKey::HideLoginBonusIds);
    const LoginBonusHideStateSaveLoader hidden(*prefs);
    const auto stored = [&] { return prefs->GetValue<std::string>(LocalSaveKey::HideLoginBonusIds); };
    hidden.Save("A", true);
    // The list is joined with commas and begins with an empty entry, which is where the leading
    // comma comes from.
    EXPECT_EQ(stored(), ",A");
    hidden.Save("B", true);
    hidden.Save("B", true);
    // Hiding B twice stores it once.
    EXPECT_EQ(stored(), ",A,B");
    hidden.Save("A", false);
    // Showing an id that is not in the list changes nothing, so ",A,B" loses only its A.
    hidden.Save("C", false);
    EXPECT_EQ(stored(), ",B");
    EXPECT_TRUE(hidden.Load("B"));
    EXPECT_FALSE(hidden.Load("A"));
}

TEST(LoginBonusScenes, OnlyTheListedCalendarsAndTheBeginnersBundleGoTheOlderWay)
{
    for (const char* classic : {"LBP220701", "LBP231226", "LBP_AC_202312"})
        EXPECT_TRUE(LoginBonusSceneSwitcher::IsClassicLoginBonus(classic)) << classic;
    // "LBP2207011" begins with a listed id, so a comparison by prefix would wrongly accept it.
    for (const char* newer : {"", "LOGBO_WELCOME", "LBP2207011"})
        EXPECT_FALSE(LoginBonusSceneSwitcher::IsClassicLoginBonus(newer)) << newer;
    EXPECT_EQ(LoginBonusModel::InitAssetBundleName("loginbonus/beginner"), "loginbonus/beginner-v2");
    // The "-v2" suffix goes to the exact bundle name, and a longer name passes through unchanged.
    EXPECT_EQ(LoginBonusModel::InitAssetBundleName("loginbonus/beginner2"), "loginbonus/beginner2");
    EXPECT_EQ(LoginBonusSceneExitChecker::ExitWaitLimit(LoginBonusType::Advent), 3.7);
    EXPECT_EQ(LoginBonusSceneExitChecker::ExitWaitLimit(LoginBonusType::Count), 0);
}

TEST(LoginBonusSpacer, SpacersGrowAsTheScreenGetsShorterThanTheCalendar)
{
    constexpr float Reference = 1480.724f;
    // A first argument above Reference gives 0. With 1334 the rate climbs from 0 at a third
    // argument of 1334 to 1 at Reference, and 2000 is held at 1.
    EXPECT_FLOAT_EQ(LoginBonusLayoutSpacer::SpaceRate(1600, Reference, 1500), 0);
    EXPECT_FLOAT_EQ(LoginBonusLayoutSpacer::SpaceRate(1334, Reference, Reference), 1);
    EXPECT_FLOAT_EQ(LoginBonusLayoutSpacer::SpaceRate(1334, Reference, 1334), 0);
    EXPECT_FLOAT_EQ(LoginBonusLayoutSpacer::SpaceRate(1334, Reference, 2000), 1);
}

TEST(LoginBonusClassicCalendars, DaysSnakeOverThreeColumnsAndTheLastOneStandsAlone)
{
    using Limited = LoginBonusLimitedAsset;
    const float x = Limited::kCellPaddingX;
    const float y = Limited::kCellPaddingY;
    // Indexes 0 to 5 snake over two rows. The seventh would fall at x 0 by that rule, but the last
    // day has its own place at x 1.
    const std::vector<Vec3> limited{{0, 0, 0},  {x, 0, 0},  {2 * x, 0, 0}, {2 * x, -y, 0},
                                    {x, -y, 0}, {0, -y, 0}, {1, -2 * y, 0}};
    for (std::size_t day = 0; day < limited.size(); ++day)
        EXPECT_EQ(Limited::CellPosition(day), limited[day]) << day;
    const float nx = LoginBonusNewYearLimitedAsset::kCellPaddingX;
    // Index 7 is the second cell of the third row, which runs left to right again. Index 8 is the
    // one set apart here.
    EXPECT_EQ(LoginBonusNewYearLimitedAsset::CellPosition(7),
              Vec3(nx, -2 * LoginBonusNewYearLimitedAsset::kCellPaddingY, 0));
    EXPECT_EQ(LoginBonusNewYearLimitedAsset::CellPosition(8).x, 1);
    // With four columns index 5 is row 1, column 1, giving (2, -3). These rows do not snake, or x
    // would be 4. Zero columns must give the origin and not divide by zero.
    EXPECT_EQ(LoginBonusAdventLimitedAsset::CellPosition(5, 4, {2, 3}), Vec3(2, -3, 0));
    EXPECT_EQ(LoginBonusAdventLimitedAsset::CellPosition(5, 0, {2, 3}), Vec3(0, 0, 0));
}

TEST(LoginBonusClassicCalendars, TheTemplateIsNamedForTheLanguageAndAdventGiftsByKind)
{
    // The part after the slash names the template, and a name without a slash is used whole.
    // Japanese gets no language suffix.
    EXPECT_EQ(LoginBonusScene::TemplateName("loginbonus/lbp231226", "ja"), "lbp231226");
    EXPECT_EQ(LoginBonusScene::TemplateName("loginbonus/lbp231226", "zh-TW"), "lbp231226.zh-TW");
    EXPECT_EQ(LoginBonusScene::TemplateName("plain", "en"), "plain.en");
    using Gift = LoginBonusAdventLimitedRewardItem::GiftType;
    // The recovery items are split by duration: seven days is Countable, one day a plain Item.
    // TOPS shows that ordinary clothing is an Item as well.
    EXPECT_EQ(LoginBonusAdventLimitedRewardItem::GetGiftType(::item_type_enum::HP_RECOVERY_7_DAY), Gift::Countable);
    EXPECT_EQ(LoginBonusAdventLimitedRewardItem::GetGiftType(::item_type_enum::HP_RECOVERY_1_DAY), Gift::Item);
    EXPECT_EQ(LoginBonusAdventLimitedRewardItem::GetGiftType(::item_type_enum::ZEVOZUZ), Gift::GP);
    EXPECT_EQ(LoginBonusAdventLimitedRewardItem::GetGiftType(::item_type_enum::VERERA), Gift::DD);
    EXPECT_EQ(LoginBonusAdventLimitedRewardItem::GetGiftType(::item_type_enum::TOPS), Gift::Item);
}
