#include "bbs/bbs.client.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "island/visitor.client.h"
#include "myshop/myshop.client.h"
#include "present/coin_present.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/residents/Acts.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/TutorialRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/resident.pb.h"
#include "sandbox/state/visit.pb.h"
#include "streetstore/streetstore.client.h"
#include "support/EngineTest.h"
#include "support/SelfSignedCertificate.h"
#include "support/game/SecondPlayer.h"
#include "test/clientstream.client.h"
#include "test/serverstream.client.h"
#include "trade/trade.client.h"

#include <google/protobuf/text_format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <thread>

namespace Verant::Pomlet {
namespace {

using namespace std::chrono_literals;

/// What the resident with the habit below heard on its stream.
std::vector<std::string> heardGreetings;
/// How often the resident with the habit that writes greetings spoke.
int spokenGreetings = 0;

} // namespace

/// Joins the greetings the first time, and listens to them after.
SANDBOX_RESIDENT_ACT("test-listen-to-greetings")
{
    if (!resident.IsListening(::serverstream::ServerStreamTest::SayHello)) {
        ::helloworld::HelloRequest request;
        request.set_name(resident.Line(habit));
        resident.Listen(::serverstream::ServerStreamTest::SayHello, request);
        return;
    }
    for (const auto& greeting : resident.Heard(::serverstream::ServerStreamTest::SayHello))
        heardGreetings.push_back(greeting.message());
}

/// Says its line on a stream of requests, numbered by how often it spoke; with the option finish "true", closes it.
SANDBOX_RESIDENT_ACT("test-write-greetings")
{
    ::helloworld::HelloRequest request;
    request.set_name(resident.Line(habit) + " " + std::to_string(++spokenGreetings));
    resident.Write(::clientstream::ClientStreamTest::SayHello, request);
}

namespace {

class ResidentTest : public EngineTest {
protected:
    ResidentTest()
    {
        // The acts above count and keep what they heard in globals, which each test starts afresh.
        heardGreetings.clear();
        spokenGreetings = 0;
    }

    /// What a chat room tells those seated in it.
    using Message = ::chatstream::ReceiveMessageStream;

    /// Gives the neighbours the habits of the test, in the sample world's text format, and no others.
    static void Script(Sandbox::Server& server, const std::map<std::string, std::string>& habits)
    {
        server.Edit([&](Sandbox::Context& context) {
            for (const Sandbox::Player& player : context.Players()) {
                if (!player.IsNeighbour())
                    continue;
                const std::string name = player.Account().neighbour();
                auto& script = context.EditWorld<stored::Resident>("neighbours/" + name);
                script.Clear();
                if (const auto found = habits.find(name); found != habits.end())
                    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(found->second, &script));
            }
        });
    }

    /// The codes of the islands' visitors, the latest first, as the player's return visits find them.
    std::vector<std::string> Visitors(Sandbox::Server& server, const std::string& mycode)
    {
        std::vector<std::string> visitors;
        server.Edit([&](Sandbox::Context& context) {
            for (const auto& row : context.PlayerByMycode(mycode).State<stored::Visits>().visitors())
                visitors.push_back(row.mycode());
        });
        return visitors;
    }

    /// The next message of the stream of that kind, while the residents live on: each look moves the clock on a
    /// little and steps them, so that they answer what they heard.
    template<typename Reply>
    Ref<Reply> NextLiving(const ServerStreamingCall<Reply>& stream, const std::function<bool(const Reply&)>& wanted)
    {
        for (int skipped = 0; skipped < 40; ++skipped) {
            const auto next = stream.Next();
            RunUntil(
                [&] {
                    if (next.IsDone())
                        return true;
                    sandbox.AdvanceClock(100ms);
                    sandbox.StepResidents();
                    std::this_thread::sleep_for(1ms);
                    return false;
                },
                "a message");
            auto message = next.GetResult();
            if (!message || wanted(*message))
                return message;
        }
        return nullptr;
    }

    /// The player's seat in the chat room `room` of that type ("gt" a gate, "ar" an area), and what it hears there.
    static ServerStreamingCall<Message> JoinAs(SecondPlayer& player, const std::string& room, const std::string& type)
    {
        ::chatstream::JoinChatRoomReq join;
        join.set_cr_id(room);
        join.set_cr_ty(type);
        join.set_my_cd(player.Mycode());
        return ::chatstream::ChatStreamClient(player.Invoker()).JoinChatRoom(join);
    }

    /// The next act of that resident that the room hears, while the residents live on.
    Ref<Message> NextAct(const ServerStreamingCall<Message>& heard, const std::string& mycode, const std::string& act)
    {
        return NextLiving<Message>(
            heard, [&](const Message& message) { return message.my_cd() == mycode && message.act() == act; });
    }

    Sandbox::Server sandbox;
};

TEST_F(ResidentTest, AHabitFallsDueOnTheClockAndActsThroughTheGameApiWithATokenOfItsOwn)
{
    Script(sandbox,
           {{"sora",
             R"(seed: 2 habits { act: "visit-island" every_seconds: 600 options { key: "water" value: "true" } })"}});
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);

    // Nothing is due before half of the mean time between two.
    sandbox.AdvanceClock(4min);
    EXPECT_EQ(sandbox.StepResidents(), 0);
    EXPECT_TRUE(Visitors(sandbox, player.Mycode()).empty());

    sandbox.AdvanceClock(12min);
    EXPECT_EQ(sandbox.StepResidents(), 1);
    EXPECT_EQ(sandbox.StepResidents(), 0) << "a habit acts once a step";

    // It came through the front door: signed in with its uid, and visited and watered with its own token.
    const auto signIns = sandbox.Calls("/NoAuthSignIn");
    ASSERT_EQ(signIns.size(), 2U);
    const auto visits = sandbox.Calls(::island::Visitor::GetVisitorHome.path);
    ASSERT_EQ(visits.size(), 1U);
    EXPECT_TRUE(visits[0].header.starts_with("Bearer "));
    EXPECT_EQ(sandbox.Calls("/WaterV2").size(), 1U);
    EXPECT_EQ(sandbox.Calls("/WaterV2")[0].header, visits[0].header);
    EXPECT_EQ(Visitors(sandbox, player.Mycode()), std::vector<std::string>{"SORA0002"});

    // The player's own return visit goes to the resident's island.
    const auto island = player.Send(::island::VisitorClient(player.Invoker()).GetReturnVisitorHome({}));
    EXPECT_EQ(island->user_info().mycode(), "SORA0002");
    EXPECT_EQ(sandbox.State<stored::Island>().tree().current_water(), 1);
}

TEST_F(ResidentTest, AResidentVisitsBackWhoeverCameToItsIsland)
{
    Script(sandbox, {{"kumo", R"(seed: 3 habits { act: "return-visit" every_seconds: 60 })"}});
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    sandbox.AdvanceClock(2min);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    EXPECT_TRUE(Visitors(sandbox, player.Mycode()).empty()) << "nobody came to Kumo yet";

    ::island::VisitorHomeParam kumo;
    kumo.set_mycode("KUMO0003");
    player.Send(::island::VisitorClient(player.Invoker()).GetVisitorHome(kumo));
    sandbox.AdvanceClock(2min);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    EXPECT_EQ(Visitors(sandbox, player.Mycode()), std::vector<std::string>{"KUMO0003"});
}

// A friend who comes back picks a fruit of the player's tree when it bears, and leaves the thanks for it at the tree.
TEST_F(ResidentTest, AFriendWhoVisitsBackPicksAFruitAndLeavesThanks)
{
    Script(sandbox, {{"kumo", R"(seed: 3 habits { act: "return-visit" every_seconds: 60
                                                  options { key: "harvest" value: "true" } })"}});
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    ::island::VisitorHomeParam kumo;
    kumo.set_mycode("KUMO0003");
    player.Send(::island::VisitorClient(player.Invoker()).GetVisitorHome(kumo));
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::FriendRules::Befriend(context.PlayerByMycode(player.Mycode()), context.PlayerByMycode("KUMO0003"),
                                       context.Now());
        Sandbox::TutorialRules::RipenHomeTree(context, context.PlayerByMycode(player.Mycode()));
    });
    sandbox.AdvanceClock(2min);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    EXPECT_EQ(sandbox.Calls("/HarvestV2").size(), 1U);
    const auto island = player.State<stored::Island>();
    EXPECT_GT(island.thanks_dd(), 0);
    EXPECT_TRUE(island.tree().exists_reward());
    EXPECT_TRUE(island.tree().fruits_info().harvestable()) << "the player's own fruit still hangs there";
}

// A shopper buys what has stood longest in the shop of whoever played last, and pays for it as a player does.
TEST_F(ResidentTest, AShopperBuysTheOldestProductOfTheLatestPlayersShop)
{
    Script(sandbox, {{"kumo", R"(seed: 3 habits { act: "buy-from-shop" every_seconds: 60 target: "latest" })"}});
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    ::myshop::MyShopClient shop(player.Invoker());
    for (const char* item : {"1001-1-034-F", "1001-1-037-F"}) {
        ::myshop::UpsertProductParam listing;
        auto& product = *listing.add_products();
        product.set_item_id(item);
        product.set_price(1000);
        player.Send(shop.UpsertProduct(listing));
    }
    sandbox.AdvanceClock(2min);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    const auto own = player.Send(shop.MyShopInfo({}));
    ASSERT_EQ(own->product_list_size(), 2);
    EXPECT_TRUE(own->product_list(0).is_sold());
    EXPECT_FALSE(own->product_list(1).is_sold());
    std::int64_t kumosGp = 0;
    sandbox.Edit([&](Sandbox::Context& context) {
        kumosGp = context.PlayerByMycode("KUMO0003").State<stored::Wallet>().free_gp();
    });
    EXPECT_EQ(kumosGp, 20000 - 1000);
}

// A line given in three languages is written on the reader's board in the reader's language, as a person writes it:
// from then on it is words like any player's, the same for every reader.
TEST_F(ResidentTest, AResidentWritesItsLineOnABoardInTheLanguageOfItsOwner)
{
    Script(sandbox, {{"laboratory", R"(seed: 4 habits { act: "post-on-board" every_seconds: 60 target: "latest"
                                      lines: "{{けんきゅう|Research|研究}}" })"}});
    SecondPlayer reader(*this, sandbox, SecondPlayer::NewAccount, "en");
    sandbox.AdvanceClock(2min);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    ::bbs::BbsClient board(reader.Invoker());
    ::bbs::ThreadRequestParam page;
    page.set_thread_id(reader.Send(board.GetMyBbs({}))->thread_infos(0).thread_id());
    page.mutable_list_param()->set_limit(1);
    page.set_order(::common_enum::DESCENDING);
    const auto written = reader.Send(board.GetThreadComments(page));
    ASSERT_EQ(written->comment_infos_size(), 1);
    EXPECT_EQ(written->comment_infos(0).message(), "Research");
}

// A passer-by buys one of a good at the street store that sells now: the stock that every player shares falls.
TEST_F(ResidentTest, APasserByBuysOneOfAGoodAtTheOpenStreetStore)
{
    Script(sandbox, {{"kumo", R"(seed: 3 habits { act: "buy-at-street-store" every_seconds: 60
                                           options { key: "store" value: "pond-stand" } })"}});
    // Seven in the evening in Japan, while the stand by the pond sells.
    sandbox.SetTime(DateTime(2026, 5, 1, 10).UnixMilliseconds());
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    ::streetstore::StreetStoreClient store(player.Invoker());
    ::streetstore::GetDetailRequest pond;
    pond.set_store_id("pond-stand");
    const auto left = [&] {
        int sum = 0;
        const auto detail = player.Send(store.GetDetail(pond));
        for (const auto& product : detail->product_info_list())
            sum += product.stock_item_info().base_info().stock_count();
        return sum;
    };
    const int before = left();
    std::int64_t kumosGp = 0;
    const auto readGp = [&] {
        sandbox.Edit([&](Sandbox::Context& context) {
            kumosGp = context.PlayerByMycode("KUMO0003").State<stored::Wallet>().free_gp();
        });
        return kumosGp;
    };
    const std::int64_t gp = readGp();
    sandbox.AdvanceClock(2min);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    EXPECT_LT(readGp(), gp) << "paid as a player does";
    // A good without limit of stock leaves the shared counts as they were; any other falls by one.
    EXPECT_GE(left(), before - 1);
    EXPECT_LE(left(), before);

    // Once the stand has closed there is nothing to buy.
    sandbox.SetTime(DateTime(2026, 5, 1, 13).UnixMilliseconds());
    const std::int64_t closedGp = readGp();
    sandbox.AdvanceClock(2min);
    sandbox.StepResidents();
    EXPECT_EQ(readGp(), closedGp);
}

TEST_F(ResidentTest, AFriendsPresentComesOnceAGameDay)
{
    Script(sandbox, {{"mimi", R"(seed: 1 habits { act: "send-gp-present" every_seconds: 600 })"}});
    // Ten in the morning in Japan, so that the steps stay within one game day.
    sandbox.SetTime(DateTime(2026, 5, 16, 1).UnixMilliseconds());
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);

    for (int step = 0; step < 3; ++step) {
        sandbox.AdvanceClock(16min);
        EXPECT_EQ(sandbox.StepResidents(), 1);
    }
    // One present waits for the player, from her.
    const auto presents = player.State<stored::CoinPresents>();
    ASSERT_EQ(presents.presents_size(), 1);
    EXPECT_EQ(presents.presents(0).from_mycode(), "MIMI0001");
    EXPECT_EQ(presents.presents(0).coin(), 10);
    // The island told her each time whether she could still send; she asked only when it said so.
    EXPECT_EQ(sandbox.Calls("/SendCoinPresent").size(), 1U);
    EXPECT_EQ(sandbox.Calls(::island::Visitor::GetVisitorHome.path).size(), 3U);
}

TEST_F(ResidentTest, APresentWhoseAnswerIsLostIsSentAgainUnderItsKeyAndCountsOnce)
{
    std::mutex mutex;
    std::vector<std::string> trace;
    Sandbox::Server traced({.trace = [&](std::string_view line) {
        const std::scoped_lock lock(mutex);
        trace.emplace_back(line);
    }});
    traced.SetTime(DateTime(2026, 5, 16, 1).UnixMilliseconds());
    Script(traced, {{"mimi", R"(seed: 1 habits { act: "send-gp-present" every_seconds: 60 })"}});
    SecondPlayer player(*this, traced, SecondPlayer::NewAccount);
    traced.Inject(::present::CoinPresent::SendCoinPresent,
                  Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown).AfterHandling());
    traced.AdvanceClock(2min);
    ASSERT_EQ(traced.StepResidents(), 1);

    EXPECT_EQ(traced.Calls(::present::CoinPresent::SendCoinPresent.path).size(), 2U);
    EXPECT_EQ(traced.State<stored::CoinPresents>().presents_size(), 1);
    // The retry got the first answer rather than a refusal of a second present.
    const std::scoped_lock lock(mutex);
    EXPECT_THAT(trace, testing::Contains("resident mimi send-gp-present done"));
}

TEST_F(ResidentTest, TheSameSeedAndStepsReplayTheSameActs)
{
    const auto run = [this](const std::string& seed) {
        Sandbox::Server server;
        Script(server,
               {{"kumo", "seed: " + seed + R"( habits { act: "visit-island" every_seconds: 600 target: "anyone" })"},
                {"sora", "seed: " + seed + R"( habits { act: "visit-island" every_seconds: 900 })"}});
        SecondPlayer first(*this, server, SecondPlayer::NewAccount);
        SecondPlayer second(*this, server, SecondPlayer::NewAccount);
        std::vector<std::string> acts;
        for (int step = 0; step < 12; ++step) {
            server.AdvanceClock(5min);
            server.StepResidents();
        }
        for (const Sandbox::LoggedCall& call : server.Calls(::island::Visitor::GetVisitorHome.path))
            acts.push_back(call.request);
        return acts;
    };
    const auto once = run("7");
    // Each gap is drawn between half and one and a half of its habit's time, so an hour holds at least four visits of
    // Kumo's and two of Sora's, whatever the run's seed mixes in.
    EXPECT_GE(once.size(), 6U);
    EXPECT_EQ(run("7"), once);
    // Another seed draws other gaps and other islands; two others both playing the same by chance would be a fault.
    EXPECT_TRUE(run("8") != once || run("9") != once);
}

TEST_F(ResidentTest, AResidentWhoseTokenIsRevokedSignsInAgain)
{
    Script(sandbox, {{"sora", R"(seed: 2 habits { act: "visit-island" every_seconds: 60 })"}});
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    sandbox.AdvanceClock(2min);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    sandbox.RevokeTokens();
    sandbox.AdvanceClock(2min);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    EXPECT_EQ(sandbox.Calls("/NoAuthSignIn").size(), 3U);
    EXPECT_EQ(sandbox.Calls(::island::Visitor::GetVisitorHome.path).size(), 3U) << "the refused visit, and again";
    EXPECT_EQ(Visitors(sandbox, player.Mycode()).size(), 1U);
}

TEST_F(ResidentTest, StartedResidentsActOnTheirOwnUntilStopped)
{
    Script(sandbox, {{"sora", R"(seed: 2 habits { act: "visit-island" every_seconds: 60 })"}});
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    sandbox.StartResidents();
    sandbox.AdvanceClock(2min);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (Visitors(sandbox, player.Mycode()).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(Visitors(sandbox, player.Mycode()), std::vector<std::string>{"SORA0002"});

    sandbox.StopResidents();
    const std::size_t visits = sandbox.Calls(::island::Visitor::GetVisitorHome.path).size();
    sandbox.AdvanceClock(5min);
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(sandbox.Calls(::island::Visitor::GetVisitorHome.path).size(), visits);
    EXPECT_EQ(sandbox.StepResidents(), 1) << "a stopped runner can still be stepped";
}

TEST_F(ResidentTest, AResidentHoldsItsStreamOpenUntilItGoesHome)
{
    Script(sandbox,
           {{"sora", R"(seed: 2 habits { act: "test-listen-to-greetings" every_seconds: 60 lines: "Sora" })"}});
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    sandbox.AdvanceClock(2min);
    ASSERT_EQ(sandbox.StepResidents(), 1);

    ::helloworld::HelloRequest hana;
    hana.set_name("Hana");
    const auto greetings = ::serverstream::ServerStreamTestClient(player.Invoker()).SayHello(hana);
    EXPECT_EQ(player.Next(greetings)->message(), "Hello Hana");
    // The resident heard its own welcome on its stream, once its reader had it.
    heardGreetings.clear();
    for (int step = 0; step < 50 && heardGreetings.empty(); ++step) {
        sandbox.AdvanceClock(2min);
        sandbox.StepResidents();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(heardGreetings, std::vector<std::string>{"Hello Sora"});

    // Stopped, it hangs up, and the others hear it leave.
    sandbox.StopResidents();
    EXPECT_EQ(player.Next(greetings)->message(), "Goodbye Sora");
}

TEST_F(ResidentTest, AResidentWritesOnTheStreamItHoldsWithItsTokenAndOpensAnotherAfterARestart)
{
    Script(sandbox, {{"sora", R"(seed: 2 habits { act: "test-write-greetings" every_seconds: 60 lines: "Sora" })"}});
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    ::helloworld::HelloRequest hana;
    hana.set_name("Hana");
    const auto heard = ::serverstream::ServerStreamTestClient(player.Invoker()).SayHello(hana);
    EXPECT_EQ(player.Next(heard)->message(), "Hello Hana");
    const auto step = [&] {
        sandbox.AdvanceClock(2min);
        ASSERT_EQ(sandbox.StepResidents(), 1);
    };
    step();
    EXPECT_EQ(player.Next(heard)->message(), "やあ Sora 1");
    step();
    EXPECT_EQ(player.Next(heard)->message(), "やあ Sora 2");
    const auto writes = sandbox.Calls(::clientstream::ClientStreamTest::SayHello.path);
    ASSERT_EQ(writes.size(), 2U);
    EXPECT_TRUE(writes[0].header.starts_with("Bearer "));

    // The restart ends its stream, and its next line goes on a new one.
    sandbox.Stop();
    sandbox.Start();
    sandbox.StepResidents();
    const auto again = ::serverstream::ServerStreamTestClient(player.Invoker()).SayHello(hana);
    player.Next(again);
    step();
    EXPECT_EQ(player.Next(again)->message(), "やあ Sora 3");
}

TEST_F(ResidentTest, AResidentOfTheParkSitsDownGreetsWalksTalksAndGoesHomeToComeBackLater)
{
    Script(sandbox, {{"kumo", R"(seed: 3 habits {
        act: "live-in-park" every_seconds: 1 lines: "<size=80>big</size>"
        options { key: "cells" value: "22,34 28,30" } options { key: "phrases" value: "2" }
        options { key: "stay_seconds" value: "40" } options { key: "away_seconds" value: "20" }
        options { key: "walk_seconds" value: "6" } options { key: "talk_seconds" value: "8" } })"}});
    sandbox.AdvanceClock(2s);
    ASSERT_EQ(sandbox.StepResidents(), 1);

    // Kumo took a seat at the gate as the game does, and so the player sits beside him.
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    const auto gate = player.Send(::roadmap::RoadMapClient(player.Invoker()).GetJoinGateInfo({}));
    ASSERT_EQ(gate->usr_list_size(), 2);
    EXPECT_EQ(gate->usr_list(1).my_cd(), "KUMO0003");
    const auto heard = JoinAs(player, gate->cr_id(), "gt");
    const auto fromKumo = [&](const std::string& act) { return NextAct(heard, "KUMO0003", act); };

    // He tells the newcomer where he stands, on one of his cells, and greets it once with his phrase.
    const auto init = fromKumo("/init");
    ASSERT_TRUE(init);
    const auto properties = nlohmann::json::parse(init->act_m());
    const auto at = std::pair(properties["homPosition"]["x"].get<int>(), properties["homPosition"]["y"].get<int>());
    EXPECT_THAT(at, testing::AnyOf(std::pair(22, 34), std::pair(28, 30)));
    EXPECT_EQ(properties["pomletPosition"]["x"].get<int>(), at.first + 2);
    EXPECT_EQ(fromKumo("/phr")->act_p(0), 2);

    // Now and then he walks to his other cell, his creature beside him, and says his words as he typed them.
    const auto walk = fromKumo("/mov");
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->act_m(), "hom");
    ASSERT_EQ(walk->act_p_size(), 3);
    EXPECT_NE(std::pair(walk->act_p(0), walk->act_p(1)), at);
    // He has stopped typing by the time his words come, or the room would show him typing for ever.
    std::vector<int> typing;
    const auto words = NextLiving<Message>(heard, [&](const Message& message) {
        if (message.my_cd() == "KUMO0003" && message.act() == "/wrt" && message.act_p_size() > 0)
            typing.push_back(message.act_p(0));
        return message.my_cd() == "KUMO0003" && message.act() == "/cht";
    });
    ASSERT_TRUE(words);
    EXPECT_EQ(words->act_m(), "<size=80>big</size>");
    ASSERT_FALSE(typing.empty());
    EXPECT_EQ(typing.back(), -1);

    // He says goodbye, leaves his seat, and comes back later to tell the room where he stands.
    const auto goodbye = fromKumo("/out");
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(goodbye->act_p_size(), 2);
    ::roadmap::RefreshChatRoomReq refresh;
    refresh.set_cr_id(gate->cr_id());
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::ExitChat) == 1; }, "Kumo's exit");
    EXPECT_EQ(player.Send(::roadmap::RoadMapClient(player.Invoker()).RefreshCurrentRoomInfo(refresh))->usr_list_size(),
              1);
    EXPECT_TRUE(fromKumo("/jin"));
    EXPECT_TRUE(fromKumo("/init"));
    EXPECT_EQ(player.Send(::roadmap::RoadMapClient(player.Invoker()).RefreshCurrentRoomInfo(refresh))->usr_list_size(),
              2);
}

// A goodbye that the server is slow to take still comes before the resident's exit, which would overtake it otherwise:
// the room hears him say goodbye, not vanish.
TEST_F(ResidentTest, AResidentOfTheParkSaysGoodbyeBeforeHisExitHoweverSlowlyTheRoomHearsHim)
{
    Script(sandbox,
           {{"kumo", R"(seed: 3 habits { act: "live-in-park" every_seconds: 1 options { key: "cells" value: "22,34" }
                                           options { key: "stay_seconds" value: "2" }
                                           options { key: "away_seconds" value: "600" } })"}});
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    const auto gate = player.Send(::roadmap::RoadMapClient(player.Invoker()).GetJoinGateInfo({}));
    const auto heard = JoinAs(player, gate->cr_id(), "gt");
    EXPECT_EQ(player.Next(heard)->act(), "/jin");

    // Kumo sits down, and the server takes his lines a while after they went.
    sandbox.Inject(::chatstream::ChatStream::SendMessage, Sandbox::Fault::Delay(300ms));
    sandbox.AdvanceClock(2s);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    sandbox.AdvanceClock(4s);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    std::vector<std::string> acts;
    while (acts.empty() || (acts.back() != "/out" && acts.back() != "/exit")) {
        const auto message = player.Next(heard);
        ASSERT_TRUE(message) << "the room's stream ended";
        if (message->my_cd() == "KUMO0003")
            acts.push_back(message->act());
    }
    EXPECT_EQ(acts, (std::vector<std::string>{"/jin", "/init", "/out"}));
    EXPECT_EQ(sandbox.CallCount(::roadmap::RoadMap::ExitChat), 1);
}

// The server takes a resident's line a while after it went: its beat ends only once the server has taken the line, as
// a journey that lets the residents sit down and then looks at the server counts on, so that nothing it said then
// reaches the server later, where a fault meant for the game would strike it.
TEST_F(ResidentTest, AResidentsBeatEndsOnceTheServerHasTakenWhatItSaid)
{
    Script(sandbox,
           {{"kumo", R"(seed: 3 habits { act: "live-in-park" every_seconds: 1 options { key: "cells" value: "22,34" }
                                           options { key: "stay_seconds" value: "600" } })"}});
    std::uint64_t kumo = 0;
    sandbox.Edit([&](Sandbox::Context& context) { kumo = context.PlayerByMycode("KUMO0003").Mid(); });
    sandbox.Inject(::chatstream::ChatStream::SendMessage, Sandbox::Fault::Delay(300ms));
    sandbox.AdvanceClock(2s);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    EXPECT_EQ(sandbox.Handled(::chatstream::ChatStream::SendMessage, kumo), 1) << "where he stands, as he sat down";
}

// On the wide meadow the avatar sits in the panel of its seat, which the server numbered, and only the creature
// walks.
TEST_F(ResidentTest, AResidentOfTheMeadowSitsInItsPanelAndOnlyItsCreatureWalks)
{
    Script(sandbox, {{"hana", R"(seed: 11 habits {
        act: "live-in-park" every_seconds: 1
        options { key: "area" value: "AREA_001_M" } options { key: "field" value: "true" }
        options { key: "cells" value: "18,24 24,30" } options { key: "stay_seconds" value: "600" }
        options { key: "walk_seconds" value: "6" } })"}});
    sandbox.AdvanceClock(2s);
    ASSERT_EQ(sandbox.StepResidents(), 1);

    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    ::roadmap::ChangeChatRoomReq into;
    into.set_ar_id("AREA_001_M");
    const auto field = player.Send(::roadmap::RoadMapClient(player.Invoker()).DirectJoinChatRoom(into));
    ASSERT_EQ(field->usr_list_size(), 2);
    EXPECT_EQ(field->mass_field_hom_index(), 1) << "Hana holds the first seat";
    const auto heard = JoinAs(player, field->cr_id(), "ar");
    const auto fromHana = [&](const std::string& act) { return NextAct(heard, "HANA0101", act); };

    const auto init = fromHana("/init");
    ASSERT_TRUE(init);
    const auto properties = nlohmann::json::parse(init->act_m());
    EXPECT_EQ(properties["homPosition"]["x"].get<int>(), 0);
    EXPECT_EQ(properties["homPosition"]["y"].get<int>(), 0);
    const auto creature =
        std::pair(properties["pomletPosition"]["x"].get<int>(), properties["pomletPosition"]["y"].get<int>());
    EXPECT_THAT(creature, testing::AnyOf(std::pair(18, 24), std::pair(24, 30)));
    const auto walk = fromHana("/mov");
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->act_m(), "pmt");
    ASSERT_EQ(walk->act_p_size(), 3);
    EXPECT_NE(std::pair(walk->act_p(0), walk->act_p(1)), creature);
}

TEST_F(ResidentTest, AResidentOfTheParkShowsItsTricksToItsCompanyAsTheGameCastsThem)
{
    Script(sandbox, {{"kumo", R"(seed: 3 habits {
        act: "live-in-park" every_seconds: 1
        options { key: "cells" value: "22,34 28,30" } options { key: "stay_seconds" value: "600" }
        options { key: "tricks" value: "trick-balloon" } options { key: "trick_seconds" value: "6" } })"}});
    // The player sits in the gate first, so that he finds company there as he arrives. Had he to hear the newcomer
    // come in, the clock that the looks move on could run past his stay on a busy machine before the room's stream
    // brought him the news, and he would go home with no trick shown.
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    const auto gate = player.Send(::roadmap::RoadMapClient(player.Invoker()).GetJoinGateInfo({}));
    const auto heard = JoinAs(player, gate->cr_id(), "gt");
    sandbox.AdvanceClock(2s);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    const auto trick = NextAct(heard, "KUMO0003", "/ht");
    ASSERT_TRUE(trick);
    // The server let it through as his: a trick he knows, with his creature and a seed for every client alike.
    const auto cast = nlohmann::json::parse(trick->act_m());
    EXPECT_EQ(cast["htid"], "trick-balloon");
    EXPECT_EQ(cast["sll"][0]["myc"], "KUMO0003");
    EXPECT_TRUE(nlohmann::json::parse(cast["adt"].get<std::string>()).contains("randomSeed"));
}

TEST_F(ResidentTest, ResidentsSpeakTlsWhereTheServerDoes)
{
    const SelfSignedCertificate tls("IP:127.0.0.1");
    Sandbox::Server secure({.certificate = tls.certificate, .privateKey = tls.privateKey});
    Script(secure, {{"sora", R"(seed: 2 habits { act: "visit-island" every_seconds: 60 })"}});
    std::string mycode;
    secure.Edit([&](Sandbox::Context& context) {
        const Sandbox::Player player = context.CreatePlayer();
        player.Account().set_signed_in_at(context.Now());
        mycode = player.Mycode();
    });
    secure.AdvanceClock(2min);
    ASSERT_EQ(secure.StepResidents(), 1);
    EXPECT_EQ(Visitors(secure, mycode), std::vector<std::string>{"SORA0002"});
}

TEST_F(ResidentTest, AHabitOfAnUnknownActIsNamedAtTheStart)
{
    const auto world = TemporaryFolder() / "world";
    std::filesystem::create_directories(world / "neighbours/pip");
    Files::Write(world / "neighbours/pip/account.txtpb", "# proto-message: stored.Account\nmycode: \"PIP00001\"\n");
    Files::Write(world / "neighbours/pip/resident.txtpb",
                 "# proto-message: stored.Resident\nhabits { act: \"juggle\" every_seconds: 60 }\n");
    EXPECT_THAT([&] { Sandbox::Server server({.worldFolder = world}); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("pip has a habit of an unknown act")));
}

// Mimi keeps what she has: a trade offered to her is turned down at her next look, and every piece comes back.
TEST_F(ResidentTest, MimiTurnsDownTheTradesOfferedToHer)
{
    Script(sandbox, {{"mimi", R"(seed: 1 habits { act: "answer-trades" every_seconds: 120 })"}});
    SecondPlayer player(*this, sandbox, SecondPlayer::NewAccount);
    player.Edit([](Sandbox::Player self) {
        self.State<stored::Profile>().mutable_level()->set_level(10);
        self.Account().set_login_id("trader");
    });
    ::trade::TradeRequestParam offer;
    offer.set_mycode("MIMI0001");
    auto& apple = *offer.add_item_list();
    apple.set_item_id("8000-1-001-FO");
    apple.set_qty(2);
    offer.set_commission_total(20);
    ::trade::TradeClient trades(player.Invoker());
    EXPECT_EQ(player.Send(trades.SendTradeRequest(offer))->process_result(), ::trade_enum::SUCCESS);
    const auto stock = [&] {
        const auto inventory = player.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == "8000-1-001-FO")
                return item.stock();
        return 0;
    };
    EXPECT_EQ(stock(), 3);
    sandbox.AdvanceClock(3min);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    EXPECT_EQ(stock(), 5);
    ::trade::TradeListRequest ended;
    ended.set_is_completed(true);
    ended.set_is_sender(true);
    const auto log = player.Send(trades.TradeList(ended));
    ASSERT_EQ(log->trade_list_size(), 1);
    EXPECT_EQ(log->trade_list(0).state(), ::trade_enum::CANCELED);
    EXPECT_FALSE(player.Send(trades.CheckHaveNeedRespond({}))->is_log_browsed());
}

} // namespace
} // namespace Verant::Pomlet
