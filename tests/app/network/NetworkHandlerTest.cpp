#include "support/game/GameJourney.h"

#include "account/account.client.h"
#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ChatMessageMasterRepository.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/network/AbstractNetworkHandler.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/network/INetworkHandler.h"
#include "app/network/NetworkSession.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "chatgen1/system/masterdata.client.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "q7system/q7system.client.h"
#include "sandbox/frame/Fault.h"

namespace Verant::Pomlet {

namespace {

namespace Q7System = ::q7system::Q7System;
using ::q7system::Q7SystemClient;

class NetworkHandlerTest : public GameJourney {
protected:
    ApplicationOperator& Application() const { return *Scenes::FindAll<ApplicationManager>().front()->Operator(); }
    INetworkHandler& Network() const { return Application().Network(); }

    /// The game time at which the server has heard the call that many times.
    double HeardAt(const RpcMethod& method, int times)
    {
        RunUntil([&] { return sandbox.CallCount(method) >= times; }, "the call", 60);
        return Time::Real();
    }

    /// Every call made through this has the same call site.
    Task<NetworkTaskResult<::q7system::ServerTimeReply>>
    AskTime(NetworkErrorNotifyRule notifyRule = NetworkErrorNotifyRule::OpenTiming)
    {
        return Network().AsyncUnaryCallTask(
            [](CallInvoker& invoker) { return Q7SystemClient(invoker).AuthGetServerTime({}); }, UseConnecting::Yes,
            notifyRule);
    }
};

} // namespace

TEST_F(NetworkHandlerTest, ACallThatIsRefusedItsTokenAgainAndAgainWaitsLongerEachTimeAndThenGivesUp)
{
    StartOnTheIsland();
    const int renewalsBefore = sandbox.CallCount(::account::Account::NoAuthRefreshAccessToken);
    sandbox.Inject(Q7System::AuthGetServerTime, Sandbox::Fault::Status(RpcStatusCode::Unauthenticated).Times(4));
    const auto call = Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return Q7SystemClient(invoker).AuthGetServerTime({}); });

    // Every repeat renews the token first; the waits grow whatever the session counts.
    double heard = HeardAt(Q7System::AuthGetServerTime, 1);
    for (const double wait : {2.0, 4.0, 6.0}) {
        const double before = heard;
        heard = HeardAt(Q7System::AuthGetServerTime, sandbox.CallCount(Q7System::AuthGetServerTime) + 1);
        EXPECT_GE(heard - before, wait);
        EXPECT_LT(heard - before, wait + 0.5);
    }
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthRefreshAccessToken) - renewalsBefore, 3);

    // The fourth refusal, with no detail to read, sends the player back to the title; the caller hears nothing.
    WaitForText("タイトルに戻ります");
    Advance(5);
    EXPECT_EQ(sandbox.CallCount(Q7System::AuthGetServerTime), 4);
    EXPECT_FALSE(call.IsDone());
}

TEST_F(NetworkHandlerTest, CallsGoOutOneAtATimeAndThoseWaitingBehindAFailureAreDropped)
{
    StartOnTheIsland();
    Advance(1);
    const int heardBefore = sandbox.CallCount(Q7System::AuthGetServerTime);
    const int otherHeardBefore = sandbox.CallCount(Q7System::NoAuthGetServerTime);
    sandbox.Inject(Q7System::AuthGetServerTime, Sandbox::Fault::Refuse("TimeRefused", "じかんはおしえられません"));

    const auto first = AskTime();
    const auto again = AskTime();
    const auto other = Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return Q7SystemClient(invoker).NoAuthGetServerTime({}); });
    // A repeat of a queued call is dropped at once.
    ASSERT_TRUE(again.IsDone());
    EXPECT_TRUE(again.GetResult().Error->IsCancel());

    EXPECT_EQ(Await(first).Error->StatusMessage(), "TimeRefused");
    EXPECT_TRUE(Await(other).Error->IsCancel());
    WaitForText("じかんはおしえられません");
    TapText("OK");
    EXPECT_EQ(sandbox.CallCount(Q7System::AuthGetServerTime) - heardBefore, 1);
    EXPECT_EQ(sandbox.CallCount(Q7System::NoAuthGetServerTime), otherHeardBefore);
}

TEST_F(NetworkHandlerTest, AnIgnoredErrorShowsNothingAndOneToldOnClosingWaitsForThePopup)
{
    StartOnTheIsland();
    sandbox.Inject(Q7System::AuthGetServerTime,
                   Sandbox::Fault::Refuse("TimeRefused", "じかんはおしえられません").Times(2));

    EXPECT_EQ(Await(AskTime(NetworkErrorNotifyRule::Ignore)).Error->StatusMessage(), "TimeRefused");
    Advance(0.5);
    EXPECT_FALSE(ShowsText("じかんはおしえられません"));

    const auto told = AskTime(NetworkErrorNotifyRule::CloseTiming);
    WaitForText("じかんはおしえられません");
    Advance(1);
    EXPECT_FALSE(told.IsDone());
    TapText("OK");
    EXPECT_EQ(Await(told).Error->StatusMessage(), "TimeRefused");

    // A lost connection says nothing that the game could read: whatever the caller asked for, it ends on the title
    // and the caller is not told.
    for (const NetworkErrorNotifyRule rule : {NetworkErrorNotifyRule::Ignore, NetworkErrorNotifyRule::CloseTiming}) {
        sandbox.Inject(Q7System::AuthGetServerTime, Sandbox::Fault::Drop().Times(1));
        const auto lost = AskTime(rule);
        WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
        EXPECT_FALSE(lost.IsDone());
        TapText("OK");
        WaitFor("startButton");
        EXPECT_FALSE(lost.IsDone());
        Tap("startButton");
        WaitForHome();
    }
}

TEST_F(NetworkHandlerTest, TheChatServersTablesShareItsQueueSoOneFailedLoadDropsTheOthers)
{
    StartOnTheIsland();
    ChatMasterHandler& masters = Application().ChatMaster();
    Await(masters.ReloadAllAsync());
    EXPECT_FALSE(masters.ParkVoxMap().Dirty());

    masters.Clear();
    const int heardBefore = sandbox.CallCount(::roadmap::RoadMap::GetVoxMapInfo);
    sandbox.Inject(::system_::MasterData::GetChatMessageMaster, Sandbox::Fault::Refuse("Busy", "こみあっています"));
    EXPECT_THROW(Await(masters.ReloadAllAsync()), GrpcClientException);
    WaitForText("こみあっています");
    // The loads queued behind the failed one were never sent, and their tables are still to be loaded.
    EXPECT_EQ(sandbox.CallCount(::roadmap::RoadMap::GetVoxMapInfo), heardBefore);
    EXPECT_TRUE(masters.ChatMessage().Dirty());
    EXPECT_TRUE(masters.ParkVoxMap().Dirty());
}

// The park's room shuts the chat channel down to find its room again after its streams broke: a call under way then,
// such as the look of a player who just came in, is cut short by the game itself, and the player hears nothing of it.
TEST_F(NetworkHandlerTest, ACallThatTheGameCutsShortByShuttingItsChannelDownIsCancelledWithoutAPopup)
{
    StartOnTheIsland();
    ChatNetworkHandler& chat = Application().ChatNetwork();
    sandbox.Inject(::roadmap::RoadMap::GetJoinGateInfo, Sandbox::Fault::Hold());
    const auto call = chat.AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).GetJoinGateInfo({}); }, UseConnecting::No,
        NetworkErrorNotifyRule::Ignore);
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::GetJoinGateInfo) == 1; }, "the call under way");
    chat.Shutdown();
    EXPECT_TRUE(Await(call).Error->IsCancel());
    sandbox.Release();
    Advance(1);
    EXPECT_FALSE(ShowsText("タイトルに戻ります"));
    EXPECT_FALSE(IsShown("okButton"));
}

TEST_F(NetworkHandlerTest, ServerErrorsAreAnnouncedByTheirCodeAndOnlyOrdinaryOnesReachTheCaller)
{
    StartOnTheIsland();
    std::vector<ErrorPopupParam> popups;
    const auto recorded = dynamic_cast<AbstractNetworkHandler&>(Network()).ErrorPopupObservable().Listen(
        {this, [&popups](const ErrorPopupParam& popup) { popups.push_back(popup); }});
    struct Case {
        const char* what;
        Sandbox::Fault fault;
        NetworkErrorNotifyRule rule;
        std::string message;
        bool returnTitle;
        std::string callerHears; // empty: the caller hears nothing
    };
    const Case cases[] = {
        {"an ordinary refusal", Sandbox::Fault::Refuse("Busy", "こみあっています"), NetworkErrorNotifyRule::OpenTiming,
         "こみあっています", false, "Busy"},
        {"the server's own failure", Sandbox::Fault::Refuse("system_err", "内部エラー"),
         NetworkErrorNotifyRule::OpenTiming, "通信エラーが発生しました\nタイトルに戻ります\n[400]", true, ""},
        {"a detail that is no error", Sandbox::Fault::Status(RpcStatusCode::Internal, "oops"),
         NetworkErrorNotifyRule::OpenTiming, "通信エラーが発生しました\nタイトルに戻ります\n[0]", true, ""},
        {"a spent session, even unasked", Sandbox::Fault::Refuse("AccessTokenError", "もういちどログインしてね"),
         NetworkErrorNotifyRule::Ignore, "もういちどログインしてね", true, ""},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        popups.clear();
        sandbox.Inject(Q7System::AuthGetServerTime, one.fault);
        const auto call = AskTime(one.rule);
        RunUntil([&] { return !popups.empty(); }, "the popup");
        Advance(0.5);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].message, one.message);
        EXPECT_EQ(popups[0].returnTitle, one.returnTitle);
        EXPECT_EQ(call.IsDone() ? call.GetResult().Error->StatusMessage() : "", one.callerHears);
    }
}

TEST_F(NetworkHandlerTest, ACallRepeatedWithinAFifthOfASecondOfItsReplyIsDroppedAndLaterItIsSent)
{
    StartOnTheIsland();
    Advance(1);
    ASSERT_FALSE(Await(AskTime()).Error);
    const int heard = sandbox.CallCount(Q7System::AuthGetServerTime);
    Advance(0.1);
    EXPECT_TRUE(Await(AskTime()).Error->IsCancel());
    Advance(0.15);
    EXPECT_FALSE(Await(AskTime()).Error);
    EXPECT_EQ(sandbox.CallCount(Q7System::AuthGetServerTime), heard + 1);
}

TEST_F(NetworkHandlerTest, ACallStartedWhileTheRepeatTestIsOffGoesOutBesideTheOneOnTheWire)
{
    StartOnTheIsland();
    Advance(1);
    sandbox.Inject(Q7System::AuthGetServerTime, Sandbox::Fault::Hold());
    const auto held = AskTime();
    RunUntil([&] { return sandbox.CallCount(Q7System::AuthGetServerTime) > 0 && !held.IsDone(); }, "the held call");
    const int otherBefore = sandbox.CallCount(Q7System::NoAuthGetServerTime);
    Task<NetworkTaskResult<::q7system::ServerTimeReply>> beside;
    {
        const Hold jumpQueue = AbstractNetworkHandler::NotCheckDuplicateTemporarily();
        beside = Network().AsyncUnaryCallTask(
            [](CallInvoker& invoker) { return Q7SystemClient(invoker).NoAuthGetServerTime({}); });
    }
    EXPECT_FALSE(Await(beside).Error);
    EXPECT_EQ(sandbox.CallCount(Q7System::NoAuthGetServerTime), otherBefore + 1);
    EXPECT_FALSE(held.IsDone());
    sandbox.Release();
    EXPECT_FALSE(Await(held).Error);
}

// A refused renewal spends the refresh token too, so that the repeat signs in afresh and the call still goes through.
TEST_F(NetworkHandlerTest, ARenewalThatIsRefusedItselfSignsInAgainAndTheCallGoesThrough)
{
    StartOnTheIsland();
    Advance(1);
    const int signIns = sandbox.CallCount(::account::Account::NoAuthSignIn);
    const int wakeups = sandbox.CallCount(::account::Account::Wakeup);
    sandbox.Inject(Q7System::AuthGetServerTime, Sandbox::Fault::Status(RpcStatusCode::Unauthenticated));
    sandbox.Inject(::account::Account::NoAuthRefreshAccessToken,
                   Sandbox::Fault::Status(RpcStatusCode::Unauthenticated));
    const auto call = AskTime();
    const auto result = Await(call);
    ASSERT_FALSE(result.Error) << result.Error->ToString();
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignIn), signIns + 1);
    EXPECT_EQ(sandbox.CallCount(::account::Account::Wakeup), wakeups + 1);
    EXPECT_FALSE(ShowsText("タイトルに戻ります"));
    EXPECT_TRUE(Application().Network().Session()->HasValidToken());
}

// Once the player has gone back to the title, what the island still had under way is of a game that is over: its
// failure, a lost connection or a refusal, opens nothing over the title and its caller hears nothing, whatever came
// before it, while what the title itself asks still says how it went.
TEST_F(NetworkHandlerTest, ACallThatTheTitleLeftBehindFailsUnheardWhileTheTitlesOwnAreTold)
{
    StartOnTheIsland();
    Advance(1);
    sandbox.Inject(Q7System::AuthGetServerTime, Sandbox::Fault::Status(RpcStatusCode::Unavailable).Held());
    sandbox.Inject(::roadmap::RoadMap::GetJoinGateInfo, Sandbox::Fault::Refuse("Busy", "こみあっています").Held());
    const auto lost = AskTime();
    const auto refused = Application().ChatNetwork().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).GetJoinGateInfo({}); });
    RunUntil(
        [&] {
            return sandbox.CallCount(Q7System::AuthGetServerTime) > 0 &&
                   sandbox.CallCount(::roadmap::RoadMap::GetJoinGateInfo) > 0;
        },
        "both calls under way");
    Application().SceneHandler().LoadScene(SceneType::Title);
    WaitFor("startButton");
    sandbox.Release();
    RunUntil([&] { return IsShown("okButton") || LinesLogged("the title left behind failed").size() == 2; },
             "both failures");
    Advance(0.5);
    EXPECT_FALSE(IsShown("okButton")) << "a popup over the title";
    EXPECT_FALSE(lost.IsDone());
    EXPECT_FALSE(refused.IsDone());

    sandbox.Inject(Q7System::NoAuthGetServerTime, Sandbox::Fault::Refuse("TimeRefused", "じかんはおしえられません"));
    std::string heard;
    dynamic_cast<AbstractNetworkHandler&>(Network()).AsyncNoAuthUnaryCall(
        [](CallInvoker& invoker) { return Q7SystemClient(invoker).NoAuthGetServerTime({}); }, {},
        {this, [&heard](const GrpcClientException& error) { heard = error.StatusMessage(); }},
        NetworkErrorNotifyRule::OpenTiming);
    WaitForText("じかんはおしえられません");
    EXPECT_EQ(heard, "TimeRefused");
}

// The title asked for while the game is on its way to another scene: that scene comes only to be left behind the same
// curtain, so what it asks meanwhile, or as it unloads, is of the game that the title ends and fails unheard.
TEST_F(NetworkHandlerTest, ACallOfASceneThatTheTitleFollowsBehindTheSameCurtainFailsUnheard)
{
    StartOnTheIsland();
    Advance(1);
    ISceneHandler& scenes = Application().SceneHandler();
    scenes.LoadScene(SceneType::Dressup);
    RunUntil([&] { return scenes.IsLoading() && scenes.NextScene() == SceneType::Dressup; }, "the way to the dress-up");
    scenes.LoadScene(SceneType::Title);
    RunUntil([&] { return scenes.CurrentScene() == SceneType::Dressup; }, "the dress-up's scene");
    sandbox.Inject(Q7System::AuthGetServerTime, Sandbox::Fault::Status(RpcStatusCode::Unavailable));
    const auto lost = AskTime();
    RunUntil([&] { return IsShown("okButton") || WasLogged("the title left behind failed"); }, "the call's end");
    WaitFor("startButton");
    Advance(0.5);
    EXPECT_FALSE(IsShown("okButton")) << "a popup over the title";
    EXPECT_FALSE(lost.IsDone());
}

} // namespace Verant::Pomlet
