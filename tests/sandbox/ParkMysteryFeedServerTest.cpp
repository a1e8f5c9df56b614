/*
 * Two signed-in players share one street area, and the food laid for the first is read from its
 * entry reply. Stock counts taken before any pick-up are the baseline. Both then join the room's
 * stream, so the second player's stream shows the relayed pick-up first and its own refusal after.
 */
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/player.pb.h"
#include "support/Said.h"
#include "support/game/ParkServerTest.h"

#include <nlohmann/json.hpp>

namespace Verant::Pomlet {
namespace {

/// The mystery foods that lie in the park's streets for whoever finds them.
class ParkMysteryFeedServerTest : public ParkServerTest {};

TEST_F(ParkMysteryFeedServerTest, AStreetAreaComeIntoAloneHoldsAMysteryFoodForTheFirstToPickItUp)
{
    ParkVisitor& finder = SignIn();
    ParkVisitor& late = SignIn();
    const auto joined = EnterArea(finder, "AREA_001_01");
    ASSERT_EQ(joined->area_state().entrylist_size(), 1);
    // This refers into the reply that joined holds, so joined has to outlive the later uses of
    // feed.
    const auto& feed = joined->area_state().entrylist(0);
    const std::string food = feed.object_entry().item_id();
    const auto laid = nlohmann::json::parse(feed.additinal_json());
    EXPECT_EQ(laid["oj_id"], food);
    EXPECT_EQ(laid["entry_id"], feed.entry_id());
    EXPECT_EQ(laid["qty"], 1);
    EXPECT_TRUE(laid["position"].is_object());
    // A player without the food counts as 0, so the checks compare differences and hold whatever a
    // new player starts with.
    const auto held = [&](const ParkVisitor& player) {
        int stock = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& item : Sandbox::Player(context, player.mid).State<stored::Inventory>().items())
                if (item.id() == food)
                    stock = item.stock();
        });
        return stock;
    };
    const int before = held(finder);
    const int lateBefore = held(late);

    // Whoever comes in while someone sits there finds the same food, not another.
    const auto seen = EnterArea(late, "AREA_001_01");
    ASSERT_EQ(seen->cr_id(), joined->cr_id());
    ASSERT_EQ(seen->area_state().entrylist_size(), 1);
    EXPECT_EQ(seen->area_state().entrylist(0).entry_id(), feed.entry_id());

    const std::string room = joined->cr_id();
    const auto [finderHears, lateHears] = JoinInTurn(room, finder, late);
    const auto picking = finder.Sending();
    // The finder claims 99, but the entry was laid with qty 1: the room hears 1 and the stock
    // grows by 1.
    Await(picking.Write(Said(room, "/obj_pu", feed.entry_id(), {99})));
    EXPECT_EQ(NextOf(lateHears, "/obj_pu")->act_p(0), 1) << "the room hears what the food held";
    EXPECT_EQ(held(finder), before + 1);
    const auto picksLate = late.Sending();
    // Even a claim of the true amount is refused once the entry is taken, and the late player's
    // stock stays at lateBefore.
    Await(picksLate.Write(Said(room, "/obj_pu", feed.entry_id(), {1})));
    EXPECT_EQ(NextOf(lateHears, "/sys")->act_p(0), 90002);
    EXPECT_EQ(held(late), lateBefore);
    picking.call->Cancel();
    picksLate.call->Cancel();
}

} // namespace
} // namespace Verant::Pomlet
