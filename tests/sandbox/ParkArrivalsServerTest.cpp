#include "sandbox/state/player.pb.h"
#include "support/Said.h"
#include "support/game/ParkServerTest.h"

#include <nlohmann/json.hpp>

namespace Verant::Pomlet {
namespace {

using Caster = ParkVisitor;

/// What a player's "/init" tells a room of its figures, as the room hears it: where they stand, how big they are, how
/// the avatar holds its creature and which tricks run on them.
class ParkArrivalsServerTest : public ParkServerTest {};

TEST_F(ParkArrivalsServerTest, AnArrivalsRunningTricksAreOnlyThoseItCouldCast)
{
    Caster& caster = SignIn();
    Caster& guest = SignIn();
    const std::string room = EnterGateTogether(caster, guest);
    const auto [heard, casterHears] = JoinInTurn(room, guest, caster);
    const auto sending = caster.Sending();

    // What a cast would refuse (a spell not learnt, a members-first one, no trick at all) is no running trick either.
    const std::string balloon = Trick("trick-balloon", {});
    const nlohmann::ordered_json properties{
        {"homPosition", {{"x", 3}, {"y", 4}, {"z", 0}}},
        {"zodOvodi", {balloon, Trick("trick-ghost", {}), Trick("trick-vox-star", {}), "{}", 42}}};
    Await(sending.Write(Said(room, "/init", properties.dump())));
    const auto init = NextOf(heard, "/init");
    ASSERT_TRUE(init);
    const auto said = nlohmann::json::parse(init->act_m());
    EXPECT_EQ(said["zodOvodi"], nlohmann::json::array({balloon}));
    EXPECT_EQ(said["homPosition"]["y"], 4);
    sending.call->Cancel();
}

TEST_F(ParkArrivalsServerTest, AnAvatarInTheMassFieldSitsInItsOwnSeatsSlotWhateverItsArrivalSays)
{
    Caster& caster = SignIn();
    Caster& guest = SignIn();
    const auto guestSeat = EnterArea(guest, "AREA_001_M");
    const auto casterSeat = EnterArea(caster, "AREA_001_M");
    const std::string room = casterSeat->cr_id();
    ASSERT_EQ(guestSeat->cr_id(), room);
    const auto [heard, casterHears] = JoinInTurn(room, guest, caster);
    const auto sending = caster.Sending();

    const nlohmann::ordered_json properties{
        {"homPosition", {{"x", guestSeat->mass_field_hom_index()}, {"y", 0}, {"z", 0}}},
        {"pomletPosition", {{"x", 7}, {"y", 8}, {"z", 0}}}};
    Await(sending.Write(Said(room, "/init", properties.dump())));
    const auto init = NextOf(heard, "/init");
    ASSERT_TRUE(init);
    const auto said = nlohmann::json::parse(init->act_m());
    EXPECT_EQ(said["homPosition"]["x"], casterSeat->mass_field_hom_index());
    EXPECT_EQ(said["pomletPosition"]["x"], 7) << "its creature walks where it says";

    // The avatar's move keeps to its slot too, and its creature's goes where it says.
    Await(sending.Write(Said(room, "/mov", "hom", {guestSeat->mass_field_hom_index(), 0, 0})));
    const auto move = NextOf(heard, "/mov");
    ASSERT_TRUE(move);
    EXPECT_EQ(move->act_p(0), casterSeat->mass_field_hom_index());
    sending.call->Cancel();
}

TEST_F(ParkArrivalsServerTest, AnArrivalsSizeAndHoldAreOnlyThoseItsTricksGive)
{
    Caster& caster = SignIn();
    Caster& guest = SignIn();
    const std::string room = EnterGateTogether(caster, guest);
    const auto [heard, casterHears] = JoinInTurn(room, guest, caster);
    const auto sending = caster.Sending();
    const nlohmann::ordered_json arrival{{"homScale", "Maximum"},
                                         {"pomletScale", "3"},
                                         {"attachType", "HomHug1"},
                                         {"zodOvodi", nlohmann::json::array()}};
    const auto told = [&] {
        Await(sending.Write(Said(room, "/init", arrival.dump())));
        const auto init = NextOf(heard, "/init");
        return init ? nlohmann::json::parse(init->act_m()) : nlohmann::json();
    };

    // A new player has learnt neither the growing, the shrinking nor the hug.
    const auto unlearnt = told();
    EXPECT_EQ(unlearnt["homScale"], "Default");
    EXPECT_EQ(unlearnt["pomletScale"], "Default");
    EXPECT_EQ(unlearnt["attachType"], "None");

    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::Player(context, caster.mid).State<stored::Profile>().mutable_level()->set_level(7);
    });
    const auto learnt = told();
    EXPECT_EQ(learnt["homScale"], "Maximum");
    EXPECT_EQ(learnt["pomletScale"], "3");
    EXPECT_EQ(learnt["attachType"], "HomHug1");
    sending.call->Cancel();
}

} // namespace
} // namespace Verant::Pomlet
