/*
 * Counts logins on a new player's bonus calendars and checks which cell each calendar reaches and
 * what it gives. Days pass by moving the stored day of the last login back, not by changing a
 * clock. A test therefore logs in or sets that day first, shifts it with ADayLater, and logs in
 * again to see the calendars move.
 */
#include "loginbonus/loginbonus.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/loginbonus.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SignedInTest.h"

#include <algorithm>

namespace Verant::Pomlet {
namespace {

/// A new player's calendars, counted at each login.
class LoginbonusServiceTest : public SignedInTest {
protected:
    ::loginbonus::UserLogboInfo Login(const std::string& id)
    {
        // The call handles all calendars at once and this picks one record from the reply. A
        // calendar that is missing gives an empty record, whose cell number is 0, so the checks
        // fail instead of reading past the end.
        const auto reply = Await(logins.ProcessingUserLogboInfoList({}).Response());
        const auto& records = reply->user_logbo_info();
        const auto found = std::ranges::find(records, id, &::loginbonus::UserLogboInfo::mst_logbo_id);
        return found == records.end() ? ::loginbonus::UserLogboInfo() : *found;
    }

    int Stock(const std::string& itemId)
    {
        const auto items = sandbox.State<stored::Inventory>().items();
        const auto found = std::ranges::find(items, itemId, &::item::UserItem::id);
        return found == items.end() ? 0 : found->stock();
    }

    /// Makes the last counted login yesterday's.
    void ADayLater()
    {
        // With a stored last day of 100 this leaves 99, so the next login counts as the first of a
        // new day. It moves the day by one from whatever is stored, so the last login must have
        // been counted today.
        sandbox.EditPlayer([](Sandbox::Player player) {
            auto& days = player.State<stored::LoginBonusDays>();
            days.set_last_day(days.last_day() - 1);
        });
    }

    ::loginbonus::LoginbonusClient logins{invoker};
};

TEST_F(LoginbonusServiceTest, TheFirstLoginOfAGameDayMovesOnAndGivesTheCellOnce)
{
    // Taken before the first login, because a new account may already hold some of the item.
    const int apples = Stock("8000-1-001-FO");
    auto welcome = Login("LOGBO_WELCOME");
    EXPECT_EQ(welcome.current_cell_no(), 1);
    ASSERT_EQ(welcome.cell_item_id_size(), 1);
    EXPECT_EQ(welcome.cell_item_id(0), "8000-1-001-FO");
    EXPECT_EQ(Stock("8000-1-001-FO"), apples + 3);

    // Again the same day: the same record, nothing more given.
    welcome = Login("LOGBO_WELCOME");
    EXPECT_EQ(welcome.current_cell_no(), 1);
    EXPECT_EQ(Stock("8000-1-001-FO"), apples + 3);

    ADayLater();
    welcome = Login("LOGBO_WELCOME");
    EXPECT_EQ(welcome.current_cell_no(), 2);
    ASSERT_EQ(welcome.cell_item_id_size(), 1);
    EXPECT_EQ(welcome.cell_item_id(0), "9100-0-002-CU");
}

// A calendar that began after the player's last login starts on its first day, not its second.
TEST_F(LoginbonusServiceTest, ACalendarThatBeganSinceTheLastLoginGivesItsFirstDay)
{
    // The last login counted came long before the calendar's first day.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::LoginBonusDays>().set_last_day(1); });
    const auto spring = Login("LOGBO_SPRING");
    EXPECT_EQ(spring.current_cell_no(), 1);
    ASSERT_EQ(spring.cell_item_id_size(), 1);
    EXPECT_EQ(spring.cell_item_id(0), "8000-1-000-FO");

    ADayLater();
    EXPECT_EQ(Login("LOGBO_SPRING").current_cell_no(), 2);
}

TEST_F(LoginbonusServiceTest, ACalendarStopsOnItsLastDayAndTheEverydayOneStartsOver)
{
    // This login creates the records that the edit below changes; without it there might be none
    // to put on their last day.
    Login("LOGBO_WELCOME");
    sandbox.EditPlayer([](Sandbox::Player player) {
        // Puts the daily calendar on cell 30 and the others on cell 7, the last cells of the two
        // calendars checked below.
        for (auto& record : *player.State<::loginbonus::UserLogboInfoListReply>().mutable_user_logbo_info())
            record.set_current_cell_no(record.mst_logbo_id() == "LOGBO_DAILY" ? 30 : 7);
    });
    ADayLater();
    const auto welcome = Login("LOGBO_WELCOME");
    // The welcome calendar stays on 7 and gives nothing, while the daily one goes from 30 back to
    // 1 and gives that cell's item.
    EXPECT_EQ(welcome.current_cell_no(), 7);
    EXPECT_EQ(welcome.cell_item_id_size(), 0);
    // A second login on the same day does not count again; it returns the record as the login just
    // before left it.
    const auto daily = Login("LOGBO_DAILY");
    EXPECT_EQ(daily.current_cell_no(), 1);
    EXPECT_EQ(daily.cell_item_id_size(), 1);
}

TEST_F(LoginbonusServiceTest, OnlyACalendarOfDatesTellsItsDoors)
{
    ::loginbonus::ReqDateDesignatedLogboInfo request;
    request.set_mst_logbo_id("LOGBO_WELCOME");
    EXPECT_ANY_THROW(Await(logins.GetUserDateDesignatedLogboHistory(request).Response()));
}

} // namespace
} // namespace Verant::Pomlet
