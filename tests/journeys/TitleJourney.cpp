#include "support/game/GameJourney.h"

#include "account/account.client.h"
#include "account/account.pb.h"
#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/TemporaryData.h"
#include "app/core/UserPrefs.h"
#include "app/core/scene/SceneHandler.h"
#include "app/network/NetworkHandler.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/core/Files.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/device/MobileBackend.h"
#include "engine/scene/Scenes.h"
#include "friend/friend.client.h"
#include "master/all_master.client.h"
#include "profile/profile.client.h"
#include "q7system/q7system.client.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/account.pb.h"
#include "support/RecordingDevice.h"
#include "tutorial/tutorial.client.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

using TitleJourney = GameJourney;

} // namespace

TEST_F(TitleJourney, ANewPlayerAgreesSignsUpAndIsSignedIn)
{
    StartGame();
    WaitFor("signupButton");
    // The white curtain fades out for a quarter of a second after the title has opened.
    Advance(0.5);
    Screenshot("title");

    Tap("signupButton");
    WaitFor("agreeButton");
    Screenshot("agreement");
    Tap("termsButton");
    WaitFor("WebViewPopup");
    Advance(1);
    Screenshot("terms");
    PressBack();
    Tap("agreeButton");

    // Once everything has loaded, the player is home.
    WaitForHome();
    Advance(1);
    EXPECT_FALSE(IsShown("Connecting"));
    Screenshot("signed-in");
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignUp), 1);
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignIn), 1);
    EXPECT_EQ(sandbox.CallCount(::account::Account::Wakeup), 1);
    EXPECT_GE(sandbox.CallCount(::q7system::Q7System::NoAuthGetServerTime), 1);

    // The account's secrets stay out of the log.
    UserPrefs& settings = Scenes::FindAll<ApplicationManager>().front()->Operator()->LocalData();
    for (const LocalSaveKey key : {LocalSaveKey::Uid, LocalSaveKey::AccessToken, LocalSaveKey::RefreshToken}) {
        const auto secret = settings.GetValue<std::string>(key);
        ASSERT_FALSE(secret.empty());
        EXPECT_FALSE(WasLogged(secret)) << EnumName(key);
    }

    // Back on the title, which starts the hand-over store afresh, a tap goes the whole way again.
    TemporaryData& handed = Scenes::FindAll<ApplicationManager>().front()->Operator()->TemporaryData();
    handed.Add(TemporaryKey::Visited, true);
    PressBack();
    Tap("yesButton");
    WaitFor("startButton");
    EXPECT_FALSE(handed.ContainsKey(TemporaryKey::Visited));
    EXPECT_EQ(handed.Get<int>(TemporaryKey::DropExtraRewardToastQuantity, -1), 0);
    EXPECT_TRUE(handed.ContainsKey(TemporaryKey::DropExtraRewardToastInfo));
    Tap("startButton");
    RunUntil([&] { return sandbox.CallCount(::account::Account::NoAuthSignIn) == 2; }, "a second sign-in");
    WaitForHome();
}

TEST_F(TitleJourney, AnInvitedNewPlayerIsWelcomedWithTheInvitersName)
{
    device.backend.isAvailable = true; // Links reach the game through the phone's service.
    StartGame();
    WaitFor("signupButton");
    MobileBackend::Get().linkReceived.Emit("https://pomlet.example/invitation?id=MIMI0001&c=1");

    Tap("signupButton");
    Tap("agreeButton");
    WaitForText("ミミさんからの");
    Advance(1);
    Screenshot("welcome");
    EXPECT_EQ(sandbox.CallCount(::profile::Profile::GetProfile), 1);
    const auto signUps = sandbox.Requests(::account::Account::NoAuthSignUp);
    ASSERT_EQ(signUps.size(), 1U);
    EXPECT_EQ(signUps[0].invite_mycode(), "MIMI0001");
    EXPECT_EQ(signUps[0].campaign_num(), ::invite_enum::GENERAL);
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignIn), 1) << "Signed in before the welcome";

    Tap("button");
    WaitForHome();
}

TEST_F(TitleJourney, AReturningPlayerTapsAndIsIn)
{
    StartOnTheIsland();

    RestartGame();
    // A player who has been home once is past the tutorial, and simply starts.
    WaitForText("startText", "はじめる");
    EXPECT_FALSE(IsShown("signupButton"));
    Advance(0.5);
    Screenshot("returning");
    // The ribbon that asks for a tap is where a player taps.
    TapAt(BoundsOf("startText").Center());
    WaitForHome();
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignUp), 1);
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignIn), 2);
}

TEST_F(TitleJourney, AReturningPlayerGetsInAfterTheServerRestartedAndForgotTheTokens)
{
    StartOnTheIsland();

    sandbox.Stop();
    sandbox.Start();
    sandbox.RevokeTokens();
    RestartGame();
    Tap("startButton");
    WaitForHome();
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignUp), 1);
}

// A sign-in whose answer was lost as the server was killed cannot be answered again, since the server keeps its
// tokens as digests alone: the game's retry under its key is refused in the server's words, in the player's language,
// never signed in twice, and the player's next tap signs in anew.
TEST_F(TitleJourney, ASignInWhoseAnswerWasLostAsTheServerWasKilledIsRefusedInWordsAndTheNextTapSignsIn)
{
    struct Case {
        const char* language;
        const char* words;
    };
    StartOnTheIsland();
    for (const Case& lost : {Case{"ja", "この操作の結果はもうお返しできません。もう一度お試しください"},
                             Case{"en", "The server can no longer give the answer to this. Please try again."},
                             Case{"zh-TW", "無法再傳回此操作的結果，請再試一次"}}) {
        if (lost.language != std::string_view("ja"))
            ChangeLanguage(lost.language);
        RestartGame();
        const int signIns = sandbox.Handled(::account::Account::NoAuthSignIn, 0);
        sandbox.Inject(::account::Account::NoAuthSignIn,
                       Sandbox::Fault::Status(RpcStatusCode::Unknown, "lost").AfterHandling());
        Tap("startButton");
        // The server is through with the call once its answer has gone out, and the game waits before it tries again.
        RunUntil([&] { return sandbox.Handled(::account::Account::NoAuthSignIn, 0) == signIns + 1; },
                 "the sign-in carried out");
        const std::int64_t signedInAt = sandbox.State<stored::Account>().signed_in_at();
        sandbox.Restart();
        WaitForText(lost.words);
        EXPECT_EQ(sandbox.State<stored::Account>().signed_in_at(), signedInAt) << lost.language;
        Screenshot(std::string("answer-gone-") + lost.language);
        TapText("OK");
        Tap("startButton");
        WaitForHome();
        EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignIn), 2)
            << lost.language << ": the retry and the next tap's own";
    }
}

TEST_F(TitleJourney, AnAccountThatCannotSignInOffersTheTransfer)
{
    StartOnTheIsland();

    RestartGame();
    sandbox.Inject(::account::Account::NoAuthSignIn,
                   Sandbox::Fault::Refuse("AccountNotAbleToLogin", "このアカウントではログインできません"));
    EXPECT_FALSE(IsShown("loginButton"));
    Tap("startButton");
    WaitForText("このアカウントではログインできません");
    TapText("OK");
    WaitFor("loginButton");
    Screenshot("transfer-offered");
}

// The first load's calls break as the server goes down under them: one popup tells of it and goes to the title, and
// the popups of the others, dropped behind it, go there with it. They go no further: the next refusal of an ordinary
// kind, a friend request to a friend, closes and leaves the player where they were.
TEST_F(TitleJourney, ThePopupsDroppedOnTheWayToTheTitleSendNoLaterPopupThere)
{
    StartOnTheIsland();
    RestartGame();
    const Engine::RpcMethod loads[] = {::profile::Profile::GetMyInfo, ::tutorial::Tutorial::GetTutorialFlag,
                                       ::wishlist::WishList::List};
    for (const Engine::RpcMethod& load : loads)
        sandbox.Inject(load, Sandbox::Fault::Drop());
    Tap("startButton");
    WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
    // The loads beside them fail with the connection that broke under them.
    RunUntil([&] { return !BackgroundWork::IsPending(); }, "every load of the first answered");
    sandbox.ClearFaults();
    TapText("OK");
    WaitFor("startButton");
    Tap("startButton");
    WaitForHome();
    const int signIns = sandbox.CallCount(::account::Account::NoAuthSignIn);

    sandbox.Inject(::friend_::Friend::SendFriendRequest, Sandbox::Fault::Refuse("AlreadyFriend", "すでにフレンドです"));
    FindPlayerByCode("KUMO0003", "クモ");
    Advance(1);
    Tap("profileButton[0]");
    WaitForText("mycodeLable", "ID: KUMO0003");
    Advance(1);
    Tap("ProfileLayer/footer4");
    WaitForText("クモさんに\nフレンド申請しますか？");
    Advance(1);
    Tap("FriendRequestPopupLayer/yesButton");
    WaitForText("すでにフレンドです");
    TapText("OK");
    WaitForGone("okButton");
    Advance(2);
    EXPECT_TRUE(IsShown("ProfileLayer"));
    EXPECT_FALSE(Scenes::FindAll<ApplicationManager>().front()->Operator()->Scenes().IsLoading());
    EXPECT_FALSE(IsShown("startButton"));
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignIn), signIns);
}

TEST_F(TitleJourney, OfflineTheCallWaitsForAnotherTry)
{
    StartGame();
    Tap("signupButton");
    WaitFor("agreeButton");
    device.reachability.online = false;
    Tap("agreeButton");
    WaitForText("通信環境を確認してください");
    Screenshot("offline");
    device.reachability.online = true;
    TapText("OK");
    WaitForHome();
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignUp), 1);
}

TEST_F(TitleJourney, TheBackKeyAsksBeforeQuitting)
{
    StartGame();
    WaitFor("signupButton");
    PressBack();
    WaitForText("アプリを終了しますか？");
    Screenshot("quit");
    TapText("いいえ");
    WaitForGone("yesButton");
    EXPECT_TRUE(IsShown("signupButton"));
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(TitleJourney, MaintenanceKeepsThePlayerOnTheTitleWithTheNews)
{
    sandbox.BeginMaintenance();
    StartGame();
    Tap("signupButton");
    WaitForText("現在メンテナンス中です。");
    Screenshot("maintenance");
    TapText("お知らせへ");
    EXPECT_EQ(device.browser.opened.size(), 1U);
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignUp), 0);
    // Without a browser the news of the maintenance shows in the game, under its title.
    device.browser.launches = false;
    Tap("signupButton");
    TapText("お知らせへ");
    RunUntil([&] { return IsShown("WebViewPopup") && Find<WebViewPopup>("WebViewPopup")->LoadFinish(); },
             "the maintenance news in the game");
    EXPECT_EQ(TextOf("WebViewPopup/headerLabel"), "メンテナンスのお知らせ");
    Advance(0.5);
    Screenshot("maintenance-news");
    Tap("WebViewPopup/closeButton");
    WaitForGone("WebViewPopup");

    sandbox.EndMaintenance();
    Tap("signupButton");
    Tap("agreeButton");
    WaitForHome();
}

TEST_F(TitleJourney, ARefusedSignUpShowsTheServersWordsAndLetsThePlayerTryAgain)
{
    sandbox.Inject(::account::Account::NoAuthSignUp,
                   Sandbox::Fault::Refuse("AccountLimit", "ただいま混み合っています"));
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    WaitForText("ただいま混み合っています");
    Screenshot("refused");
    TapText("OK");

    Tap("signupButton");
    Tap("agreeButton");
    WaitForHome();
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignUp), 2);
}

TEST_F(TitleJourney, AServerThatStopsAnsweringLetsThePlayerTryAgain)
{
    answerSeconds = 1;
    sandbox.Inject(::account::Account::NoAuthSignUp, Sandbox::Fault::Hold());
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
    Screenshot("no-answer");
    TapText("OK");
    sandbox.Release();
    WaitFor("signupButton");

    Tap("signupButton");
    Tap("agreeButton");
    WaitForHome();
}

TEST_F(TitleJourney, NonsenseFromTheServerLeadsBackToTheTitle)
{
    sandbox.Inject(::account::Account::NoAuthSignUp, Sandbox::Fault::Garble());
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
    Screenshot("nonsense");
    TapText("OK");
    WaitFor("signupButton");
    Tap("signupButton");
    Tap("agreeButton");
    WaitForHome();
}

TEST_F(TitleJourney, AServerThatIsDownOrHangsUpLetsThePlayerTryAgain)
{
    StartGame();
    WaitFor("signupButton");
    sandbox.Stop();
    Tap("signupButton");
    WaitForText("通信エラーが発生しました");
    Screenshot("down");
    TapText("OK");
    sandbox.Start();

    sandbox.Inject(::account::Account::NoAuthSignUp, Sandbox::Fault::Drop());
    Tap("signupButton");
    Tap("agreeButton");
    WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
    EXPECT_FALSE(ShowsText("Unavailable"));
    Screenshot("hung-up");
    TapText("OK");
    WaitFor("signupButton");
    Tap("signupButton");
    Tap("agreeButton");
    WaitForHome();
}

TEST_F(TitleJourney, TheFirstLoadAfterSignUpDoesNotWaitBehindASlowCall)
{
    // The masters' three loads go out side by side.
    sandbox.Inject(::master::AllMaster::GetAllMasterData, Sandbox::Fault::Hold());
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    RunUntil(
        [&] {
            return !sandbox.Calls("GetCommonMasterLogboInfo").empty() && !sandbox.Calls("GetOpenPackageShops").empty();
        },
        "the loads beside the held masters");

    // So do the player's loads once the creature list has paged.
    sandbox.Inject(::profile::Profile::GetMyInfo, Sandbox::Fault::Hold());
    sandbox.Release();
    const std::string_view others[] = {
        "UserItemList",
        "GetUserGachaTicketInfo",
        "GetTutorialFlag",
        "fashion.Fashion/GetCoordinate",
        "GetIslandEquipItemList",
        "WishList/List",
        "PrivateList/List",
        "GetUserZodovodiList",
        "StreetAirLottery/GetInfo",
    };
    RunUntil([&] { return std::ranges::all_of(others, [&](auto path) { return !sandbox.Calls(path).empty(); }); },
             "the loads beside the held profile");
    sandbox.Release();
    WaitForHome();
}

TEST_F(TitleJourney, ASlowServerIsWaitedFor)
{
    sandbox.Inject(::account::Account::NoAuthSignIn, Sandbox::Fault::Delay(std::chrono::seconds(2)));
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    WaitFor("Connecting");
    WaitForHome();
    Advance(1);
    EXPECT_FALSE(IsShown("Connecting"));
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(TitleJourney, AnOutdatedClientIsAskedToUpdate)
{
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<::account::WakeupReply>("settings").set_minimum_version("9.0.0");
    });
    StartGame();
    Tap("signupButton");
    Tap("agreeButton");
    WaitFor("confirmButton");
    Screenshot("update");
    // Only its buttons close it.
    PressBack();
    EXPECT_TRUE(IsShown("confirmButton"));
    Tap("confirmButton");
    WaitForGone("confirmButton");
    EXPECT_EQ(device.browser.opened.size(), 1U);
    EXPECT_TRUE(IsShown("signupButton"));
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(TitleJourney, AnAccountMovesToANewDeviceWithItsTransferIdAndPassword)
{
    StartOnTheIsland();
    bool linked = false;
    const auto application = Scenes::FindAll<ApplicationManager>().front()->Operator();
    application->Network().Session()->LinkAsync("momo-island", "pass-word-1", {this, [&] { linked = true; }}, {});
    RunUntil([&] { return linked; }, "the transfer settings");

    // Another device: its own settings, the same server.
    ResetGlobals();
    Files::SetRoot(TemporaryFolder() / "new-device");
    StartGame();
    Tap("loginButton");
    Type("idInput", "momo-island");
    Type("passwordInput", "wrong-pass");
    Screenshot("transfer");
    Tap("decisionButton");
    WaitForText("ID、もしくはパスワードが正しくありません。");
    EXPECT_EQ(TextOf("idInput"), "momo-island");

    Type("passwordInput", "pass-word-1");
    Tap("decisionButton");
    WaitForHome();
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignUp), 1);
    EXPECT_FALSE(WasLogged("pass-word-1"));
}

TEST_F(TitleJourney, ANewPlayersFirstDaysBackOnTheIslandAreCounted)
{
    // A phone, whose analytics service takes the events.
    device.backend.isAvailable = true;
    StartOnTheIsland(Arrival::SignUp);
    UserPrefs& settings = Scenes::FindAll<ApplicationManager>().front()->Operator()->LocalData();
    ASSERT_TRUE(settings.HasKey(LocalSaveKey::LoginCaptureAccountCreateTime)) << "the sign-up starts the count";
    const auto loginDays = [&] {
        return std::ranges::count_if(device.backend.events,
                                     [](const auto& event) { return event.first.starts_with("LoginD"); });
    };
    EXPECT_EQ(loginDays(), 0) << "the day of the sign-up is not one of them";

    // Back the next day, the island counts the first day back, once.
    SetDate(JourneyDate.AddDays(1));
    RestartGame();
    Tap("startButton");
    WaitForHome();
    Tap("reloadButton");
    WaitForHome();
    EXPECT_EQ(loginDays(), 1);
    UserPrefs& later = Scenes::FindAll<ApplicationManager>().front()->Operator()->LocalData();
    EXPECT_EQ(later.GetInt(LocalSaveKey::LoginCaptureTotalLoginCount), 1);
}

} // namespace Verant::Pomlet
