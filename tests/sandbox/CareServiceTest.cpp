/*
 * Runs the sandbox server's care calls (feeding, showering, toilet) and compares each answer with
 * the state the server has stored afterwards. A test first writes the creature's condition, or the
 * food held, straight into the player's stored state, then sends the request, then reads the
 * inventory or the satiation back. The cases within a test share one player, so an apple eaten in
 * one case is missing in the next, and apples are therefore checked as a difference before and
 * after the call.
 */
#include "care/care.client.h"
#include "item/user_item.client.h"
#include "sandbox/Server.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SignedInTest.h"

#include "enum/pomlet_enum.pb.h"

#include <algorithm>
#include <functional>

namespace Verant::Pomlet {
namespace {

constexpr const char* Apple = "8000-1-001-FO";
constexpr const char* LabFood = "8000-1-000-FO";

/// A new player's first creature, with a belly of the case's satiation and five apples of 30 each.
class CareServiceTest : public SignedInTest {
protected:
    // Overwrites the satiation of the first stored creature and hands back its uid, ready for a
    // request. Calling it again resets the same creature, which lets one test run several meals in
    // a row.
    std::string Hungry(int satiation)
    {
        std::string uid;
        sandbox.EditPlayer([&](Sandbox::Player player) {
            auto& pomlet = *player.State<stored::Creatures>().mutable_pomlets(0);
            pomlet.mutable_feed_info()->set_satiation(satiation);
            uid = pomlet.pomlet_uid();
        });
        return uid;
    }

    // Reads the stored inventory anew at each call. An entry with no stock and an entry that is
    // gone both give 0.
    int Apples()
    {
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == Apple)
                return item.stock();
        return 0;
    }

    ::care::CareClient care{invoker};
};

// A meal ends at the food that fills the belly: what follows is not eaten, and a full belly takes nothing.
TEST_F(CareServiceTest, AFullBellyEatsNothingMoreAndKeepsTheFood)
{
    // The apples field is how many the request names, while eaten is how many leave the inventory;
    // the two differ when the belly fills early.
    struct Case {
        int satiation;
        int apples;
        const char* answer;
        int eaten;
        int after;
    };
    // At 30 an apple, 20 rises to 50 and then 80. From 80 the first apple would make 110, is cut
    // off at 100, and the other two are kept. 99 still takes a whole apple for its last point. The
    // order counts: the first case leaves three of the five apples, just as many as the second one
    // names.
    for (const Case& meal : {Case{20, 2, "none", 2, 80}, Case{80, 3, "none", 1, 100}, Case{99, 1, "none", 1, 100},
                             Case{100, 1, "PomletFull", 0, 100}}) {
        SCOPED_TRACE(meal.satiation);
        ::care::FeedRequestParam request;
        request.set_pomlet_uid(Hungry(meal.satiation));
        for (int apple = 0; apple < meal.apples; ++apple)
            request.add_feed_item_id_list(Apple);
        const int before = Apples();
        // RefusalOf gives "none" for a call that went through, so one comparison serves both meals
        // and refusals.
        EXPECT_EQ(RefusalOf(care.Feed(request)), meal.answer);
        EXPECT_EQ(before - Apples(), meal.eaten);
        EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets(0).feed_info().satiation(), meal.after);
    }
}

// Only a creature on the island is cared for: not one in a cage, at the hotel, or away on another player's island.
TEST_F(CareServiceTest, ACreatureAwayFromTheIslandIsNotCaredFor)
{
    struct Case {
        const char* where;
        std::function<void(::pomlet::PomletInfo&)> send;
        const char* answer;
    };
    // The last case changes nothing after the reset and has to succeed, which shows that the
    // refusals before it come from where the creature is.
    const std::vector<Case> cases = {
        {"in a cage", [](auto& pomlet) { pomlet.set_member_status(::pomlet_enum::IN_STORAGE); }, "PomletInStorage"},
        {"at the hotel", [](auto& pomlet) { pomlet.set_at_vox_hotel(true); }, "PomletAtHotel"},
        {"run away", [](auto& pomlet) { pomlet.set_runaway(true); }, "PomletRunaway"},
        {"at home", [](auto&) {}, "none"},
    };
    for (const Case& away : cases) {
        SCOPED_TRACE(away.where);
        std::string uid;
        sandbox.EditPlayer([&](Sandbox::Player player) {
            auto& pomlet = *player.State<stored::Creatures>().mutable_pomlets(1);
            // All cases reuse one creature, so the state left by the case before is cleared before
            // send runs; otherwise the hotel case would still be in the cage. Satiation 0 leaves
            // room for the apple, so that a full belly cannot be the reason for a refusal.
            pomlet.set_member_status(::pomlet_enum::SUB_POMLET_1);
            pomlet.set_at_vox_hotel(false);
            pomlet.set_runaway(false);
            pomlet.mutable_feed_info()->set_satiation(0);
            away.send(pomlet);
            uid = pomlet.pomlet_uid();
        });
        const int apples = Apples();
        ::care::FeedRequestParam meal;
        meal.set_pomlet_uid(uid);
        meal.add_feed_item_id_list(Apple);
        EXPECT_EQ(RefusalOf(care.Feed(meal)), away.answer);
        ::care::ShowerRequestParam wash;
        wash.set_pomlet_uid(uid);
        EXPECT_EQ(RefusalOf(care.Shower(wash)), away.answer);
        ::care::ToiletRequestParam potty;
        potty.set_pomlet_uid(uid);
        EXPECT_EQ(RefusalOf(care.Toilet(potty)), away.answer);
        // The difference spans all three calls: a refused meal costs no apple. The string_view
        // makes this compare the text, as two const char pointers would compare addresses.
        EXPECT_EQ(apples - Apples(), std::string_view(away.answer) == "none" ? 1 : 0);
    }
}

// The lab's daily free food is for other players' creatures: the player's own eat the copies the player holds, as the
// own food list counts them, and leave the free ones alone.
TEST_F(CareServiceTest, TheLabsFreeFoodIsNotSpentOnThePlayersOwnCreature)
{
    ASSERT_EQ(RefusalOf(::useritem::UserItemEntityClient(invoker).GetFreeFeedItemList({})), "none");
    const auto owned = [&] {
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == LabFood)
                return item.stock();
        return 0;
    };
    const auto free = [&] {
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.free_feed())
            if (item.item_id() == LabFood)
                return item.qty();
        return 0;
    };
    const int freeBefore = free();
    // With no free food in store, an unchanged count at the end would prove nothing.
    ASSERT_GT(freeBefore, 0);
    sandbox.EditPlayer([&](Sandbox::Player player) {
        auto& items = *player.State<stored::Inventory>().mutable_items();
        // Whatever the player already holds of this food is removed first, so that the entry added
        // below makes the stock exactly one.
        items.erase(std::remove_if(items.begin(), items.end(), [](const auto& item) { return item.id() == LabFood; }),
                    items.end());
        auto& held = *items.Add();
        held.set_id(LabFood);
        held.set_stock(1);
    });
    ::care::FeedRequestParam meal;
    meal.set_pomlet_uid(Hungry(0));
    meal.add_feed_item_id_list(LabFood);

    const auto fed = Reply(care.Feed(meal));
    ASSERT_EQ(fed->feed_item_list_size(), 1);
    EXPECT_EQ(fed->feed_item_list(0).qty(), 0) << "the reply counts the copies the player holds";
    EXPECT_EQ(owned(), 0);
    EXPECT_EQ(free(), freeBefore);

    // The belly is not emptied again before this second meal, and the answer expected is still the
    // shortage, not PomletFull.
    EXPECT_EQ(RefusalOf(care.Feed(meal)), "FeedShortage") << "with none held, the free ones are not for it";
    EXPECT_EQ(free(), freeBefore);
}

} // namespace
} // namespace Verant::Pomlet
