#include "care/care.client.h"
#include "plump/plump.client.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/PlumpRules.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/plump.pb.h"
#include "support/Said.h"
#include "support/game/ParkServerTest.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace Verant::Pomlet {
namespace {

using Caster = ParkVisitor;

::pomlet::PomletInfo GrownCreature(Sandbox::Server& sandbox, std::uint64_t mid);

/// What a room hears of a player's figures: where they stand, how big they are, how the avatar holds its creature,
/// which tricks run on them and what their care shows, as the server knows it.
class ParkFiguresServerTest : public ParkServerTest {
protected:
    /// Seats both in the shared pet's room, whose droppings are its visitors' to collect, and gives its id; none where
    /// they were seated apart.
    std::string SeatInThePetsRoom(Caster& caster, Caster& guest)
    {
        ::roadmap::ChangeChatRoomReq plumpRoom;
        plumpRoom.set_ar_id("AREA_001_P");
        const std::string room = Await(caster.RoadMap().DirectJoinChatRoom(plumpRoom).Response())->cr_id();
        const std::string guests = Await(guest.RoadMap().DirectJoinChatRoom(plumpRoom).Response())->cr_id();
        EXPECT_EQ(guests, room);
        return guests == room ? room : std::string();
    }

    /// A caster whose main creature is grown and a guest, both seated in the shared pet's room.
    struct Seated {
        Caster& caster;
        Caster& guest;
        ::pomlet::PomletInfo creature;
        std::string room;
    };
    Seated SeatWithAGrownCreature()
    {
        Caster& caster = SignIn();
        Caster& guest = SignIn();
        ::pomlet::PomletInfo creature = GrownCreature(sandbox, caster.mid);
        return {caster, guest, std::move(creature), SeatInThePetsRoom(caster, guest)};
    }
};

TEST_F(ParkFiguresServerTest, AnArrivalsRunningTricksAreOnlyThoseItCouldCast)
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

    // A running trick lasts no longer than a cast of it may, and shows no more words than a cast may show; a board's
    // words are learnt at level 4.
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::Player(context, caster.mid).State<stored::Profile>().mutable_level()->set_level(4);
    });
    const auto running = [](const std::string& id, const nlohmann::ordered_json& values) {
        nlohmann::ordered_json trick{{"htid", id}, {"adt", "{}"}};
        trick.update(values);
        return trick.dump();
    };
    const std::string board = running("trick-teach", {{"txt", "ようこそ <b>公園</b>へ"}});
    const nlohmann::ordered_json bounded{
        {"zodOvodi",
         {running("trick-balloon", {{"ttlsec", 86'400}}), running("trick-time", {{"ttlsec", 600}}), board,
          running("trick-teach", {{"txt", "こんにちは みなさん、ようこそ、この公園へ！"}})}}};
    Await(sending.Write(Said(room, "/init", bounded.dump())));
    const auto boundedInit = NextOf(heard, "/init");
    ASSERT_TRUE(boundedInit);
    const auto runs = nlohmann::json::parse(boundedInit->act_m())["zodOvodi"];
    ASSERT_EQ(runs.size(), 3) << runs.dump();
    EXPECT_EQ(nlohmann::json::parse(runs[0].get<std::string>())["ttlsec"], 10) << "a balloon's ten seconds";
    EXPECT_EQ(nlohmann::json::parse(runs[1].get<std::string>())["ttlsec"], 60) << "the longest countdown";
    EXPECT_EQ(runs[2], board) << "the board's words as typed";
    sending.call->Cancel();
}

TEST_F(ParkFiguresServerTest, AnAvatarInTheMassFieldSitsInItsOwnSeatsSlotWhateverItsArrivalSays)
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

TEST_F(ParkFiguresServerTest, AnArrivalsSizeAndHoldAreOnlyThoseItsTricksGive)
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

/// The caster's main creature, of size 1200, level 3 and 250 experience, as the server keeps it.
::pomlet::PomletInfo GrownCreature(Sandbox::Server& sandbox, std::uint64_t mid)
{
    ::pomlet::PomletInfo creature;
    sandbox.Edit([&](Sandbox::Context& context) {
        for (auto& pomlet : *Sandbox::Player(context, mid).State<stored::Creatures>().mutable_pomlets())
            if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET) {
                pomlet.mutable_size()->set_size(1200);
                pomlet.mutable_exp()->set_level(3);
                pomlet.mutable_exp()->set_lifetime_total(250);
                creature = pomlet;
            }
    });
    return creature;
}

TEST_F(ParkFiguresServerTest, ACreaturesMealAndShowerShowOnceForEachTheServerGaveWithTheCreatureAsItKeepsIt)
{
    const auto [caster, guest, creature, room] = SeatWithAGrownCreature();
    ASSERT_FALSE(creature.pomlet_uid().empty());
    ASSERT_FALSE(room.empty());
    const auto [heard, casterHears] = JoinInTurn(room, guest, caster);
    const auto sending = caster.Sending();

    // Each care shows once for each the server gave, and a meal's start once until its feed: what the room heard
    // before a writing mark tells what a message made it hear.
    const auto heardBeforeMark = [&](const std::string& kind) {
        Await(sending.Write(Said(room, "/wrt", "", {1})));
        std::vector<Ref<::chatstream::ReceiveMessageStream>> care;
        for (auto message = Await(heard.Next()); message && message->act() != "/wrt"; message = Await(heard.Next()))
            if (message->act() == kind)
                care.push_back(message);
        return care;
    };
    // A fed creature of the largest size and level, with the brightest colours, levelling up: what the client claims.
    std::vector<int> feedEnd(18, 255);
    feedEnd[0] = 0;
    feedEnd[14] = 1;
    feedEnd[15] = 99;
    feedEnd[16] = 1'000'000;
    feedEnd[17] = 2'000'000'000;
    Await(sending.Write(Said(room, "/food", "", feedEnd)));
    Await(sending.Write(Said(room, "/shower", "", {1, 99, 1'000'000})));
    EXPECT_TRUE(heardBeforeMark("/food").empty()) << "no meal without a feed";
    for (int begun = 0; begun < 2; ++begun)
        Await(sending.Write(Said(room, "/food", "", {1, 99})));
    const auto begins = heardBeforeMark("/food");
    ASSERT_EQ(begins.size(), 1u) << "one meal begun at a time";
    EXPECT_EQ(begins[0]->act_p_size(), 1);

    sandbox.Edit([&](Sandbox::Context& context) {
        auto& items = *Sandbox::Player(context, caster.mid).State<stored::Inventory>().mutable_items();
        auto* apple = items.Add();
        apple->set_id("8000-1-001-FO");
        apple->set_stock(1);
    });
    ::care::FeedRequestParam meal;
    meal.set_pomlet_uid(creature.pomlet_uid());
    meal.add_feed_item_id_list("8000-1-001-FO");
    const auto eaten = Await(::care::CareClient(caster.invoker).Feed(meal).Response());
    for (int told = 0; told < 2; ++told)
        Await(sending.Write(Said(room, "/food", "", feedEnd)));
    const auto ends = heardBeforeMark("/food");
    ASSERT_EQ(ends.size(), 1u) << "one feed, one meal's end";
    const auto& fed = ends[0];
    ASSERT_EQ(fed->act_p_size(), 18);
    EXPECT_EQ(fed->act_p(1), eaten->feed_info().satiation());
    EXPECT_EQ(fed->act_p(2), static_cast<int>(creature.color().base_color().red()));
    EXPECT_EQ(fed->act_p(14), 0) << "ten experience raises no level";
    EXPECT_EQ(fed->act_p(15), eaten->exp_change_desc().new_exp().level());
    EXPECT_EQ(fed->act_p(16), eaten->exp_change_desc().new_exp().lifetime_total());
    EXPECT_EQ(fed->act_p(17), 1200);

    ::care::ShowerRequestParam wash;
    wash.set_pomlet_uid(creature.pomlet_uid());
    const auto washed = Await(::care::CareClient(caster.invoker).Shower(wash).Response());
    for (int told = 0; told < 2; ++told)
        Await(sending.Write(Said(room, "/shower", "", {1, 99, 1'000'000})));
    const auto showers = heardBeforeMark("/shower");
    ASSERT_EQ(showers.size(), 1u) << "one shower, one shown";
    EXPECT_EQ(showers[0]->act_p(0), 0);
    EXPECT_EQ(showers[0]->act_p(1), washed->exp_change_desc().new_exp().level());
    EXPECT_EQ(showers[0]->act_p(2), washed->exp_change_desc().new_exp().lifetime_total());
    sending.call->Cancel();
}

TEST_F(ParkFiguresServerTest, DroppingsAndThePetsLooksShowAsTheServerGaveThem)
{
    const auto [caster, guest, creature, room] = SeatWithAGrownCreature();
    ASSERT_FALSE(creature.pomlet_uid().empty());
    ASSERT_FALSE(room.empty());
    const auto [heard, casterHears] = JoinInTurn(room, guest, caster);
    const auto sending = caster.Sending();

    // Droppings show once for each potty, with the dd it gave; none without one.
    sandbox.Edit([&](Sandbox::Context& context) {
        for (auto& pomlet : *Sandbox::Player(context, caster.mid).State<stored::Creatures>().mutable_pomlets())
            if (pomlet.pomlet_uid() == creature.pomlet_uid()) {
                pomlet.mutable_feed_info()->set_satiation(60);
                pomlet.mutable_toilet_info()->set_next_update_time(0);
            }
    });
    ::care::ToiletRequestParam potty;
    potty.set_pomlet_uid(creature.pomlet_uid());
    const auto pottied = Await(::care::CareClient(caster.invoker).Toilet(potty).Response());
    const int given = pottied->toilet_info().excreted_dd();
    ASSERT_GT(given, 0);
    for (int told = 0; told < 2; ++told)
        Await(sending.Write(Said(room, "/poop", "", {500, 1, 0, 99, 1'000'000})));
    Await(sending.Write(Said(room, "/wrt", "", {1})));
    const auto dropped = NextOf(heard, "/poop");
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->act_p(0), given);
    EXPECT_EQ(dropped->act_p(1), 0) << "no trouble";
    EXPECT_EQ(dropped->act_p(3), pottied->exp_change_desc().new_exp().level());
    EXPECT_EQ(dropped->act_p(4), pottied->exp_change_desc().new_exp().lifetime_total());
    EXPECT_EQ(Await(heard.Next())->act(), "/wrt") << "one potty, one heap";

    // The shared pet's colour is one for everyone, as its room keeps it.
    ::common::ProtoColor petColour;
    sandbox.Edit([&](Sandbox::Context& context) { petColour = Sandbox::PlumpRules::RoomColor(context); });
    Await(sending.Write(Said(room, "/pp_food", "", {0, 9999, 9999, 9999})));
    const auto tinted = NextOf(heard, "/pp_food");
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->act_p(1), static_cast<int>(petColour.red()));
    EXPECT_EQ(tinted->act_p(3), static_cast<int>(petColour.blue()));

    // Its droppings show once for each tap of its tail that gave the speaker some, as many as the server gave. A
    // writing mark after each try tells what the room heard before it.
    const auto nextDroppingsOrMark = [&] {
        for (auto message = Await(heard.Next());; message = Await(heard.Next()))
            if (!message || message->act() == "/pp_poop" || message->act() == "/wrt")
                return message;
    };
    Await(sending.Write(Said(room, "/pp_poop", "", {2'000'000'000})));
    Await(sending.Write(Said(room, "/wrt", "", {1})));
    EXPECT_EQ(nextDroppingsOrMark()->act(), "/wrt") << "no droppings without a tap of the tail";
    int perTap = 0;
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& visit = Sandbox::Player(context, caster.mid).State<stored::PlumpVisit>();
        visit.set_day(Sandbox::Today(context));
        visit.set_tail_wagging(true);
        perTap = Sandbox::PlumpRules::PlumpWorldOf(context).dd_per_toilet();
    });
    Await(::plump::PlumpClient(caster.invoker).Toilet({}).Response());
    for (int told = 0; told < 2; ++told)
        Await(sending.Write(Said(room, "/pp_poop", "", {2'000'000'000})));
    Await(sending.Write(Said(room, "/wrt", "", {1})));
    const auto droppings = nextDroppingsOrMark();
    ASSERT_EQ(droppings->act(), "/pp_poop");
    ASSERT_EQ(droppings->act_p_size(), 1);
    EXPECT_EQ(droppings->act_p(0), perTap);
    EXPECT_EQ(nextDroppingsOrMark()->act(), "/wrt") << "one tap, one heap";
    sending.call->Cancel();
}

} // namespace
} // namespace Verant::Pomlet
