#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/SceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/GrpcClientException.h"
#include "engine/core/Files.h"
#include "engine/core/Global.h"
#include "engine/scene/Scenes.h"
#include "framework/assets/LoadException.h"
#include "notice/notice.client.h"
#include "quest/quest.client.h"
#include "sandbox/frame/Fault.h"
#include "support/RecordingDevice.h"

namespace Verant::Pomlet {

namespace {

class ApplicationOperatorTest : public GameJourney {
protected:
    /// The composition root of the game on the title.
    ApplicationOperator& StartOnTitle()
    {
        StartGame();
        WaitFor("signupButton");
        return *Scenes::FindAll<ApplicationManager>().front()->Operator();
    }
};

} // namespace

TEST_F(ApplicationOperatorTest, ErrorsShowOneAtATimeAndWhatWaitedOnTheDroppedOnesGoesOn)
{
    ApplicationOperator& application = StartOnTitle();
    std::vector<std::string> closed;
    application.AddErrorPopup(
        {.onClose = {this, [&] { closed.emplace_back("first"); }}, .title = "エラー", .message = "ひとつめ"});
    application.AddErrorPopup(
        {.onClose = {this, [&] { closed.emplace_back("second"); }}, .title = "エラー", .message = "ふたつめ"});
    WaitForText("ひとつめ");
    EXPECT_FALSE(ShowsText("ふたつめ"));
    Screenshot("first");
    TapText("OK");
    WaitForGone("okButton");
    EXPECT_THAT(closed, testing::ElementsAre("first", "second"));

    application.AddErrorPopup({.title = "エラー", .message = "みっつめ"});
    WaitForText("みっつめ");
}

TEST_F(ApplicationOperatorTest, ATwoButtonErrorRetriesOnOkAndGoesToTheTitleOnClose)
{
    ApplicationOperator& application = StartOnTitle();
    int retries = 0;
    const auto offline = [&] {
        application.AddErrorPopup({.select = true,
                                   .onClose = {this, [&] { ++retries; }},
                                   .title = "エラー",
                                   .message = "通信環境を確認してください"});
    };
    offline();
    WaitForText("通信環境を確認してください");
    TapText("OK");
    WaitForGone("okButton");
    EXPECT_EQ(retries, 1);

    offline();
    WaitFor("closeButton");
    Tap("closeButton");
    RunUntil([&] { return application.Scenes().IsLoading(); }, "the way back to the title");
    RunUntil([&] { return !application.Scenes().IsLoading(); }, "the title");
    EXPECT_EQ(retries, 1);
    WaitFor("signupButton");
}

TEST_F(ApplicationOperatorTest, AFailureThatLeadsToTheTitleSaysSoOnceAndNotAtTheTitle)
{
    ApplicationOperator& application = StartOnTitle();
    const ErrorPopupParam lost{.title = "通信エラー", .message = "通信エラーが発生しました", .returnTitle = true};
    // At the title there is nowhere to go back to.
    application.AddErrorPopup(lost);
    WaitForText("通信エラーが発生しました");
    EXPECT_FALSE(ShowsText("タイトルに戻ります"));
    TapText("OK");
    WaitFor("signupButton");

    Tap("signupButton");
    Tap("agreeButton");
    WaitForHome();
    application.AddErrorPopup(lost);
    WaitForText("タイトルに戻ります");
    Screenshot("lost");
    TapText("OK");
    // What the island still had out fails as the title loads; the player has been told already.
    application.AddErrorPopup(lost);
    WaitFor("startButton");
    Advance(1);
    EXPECT_FALSE(ShowsText("通信エラーが発生しました"));
}

TEST_F(ApplicationOperatorTest, AFailureThatNobodyAwaitedEndsOnTheTitle)
{
    ApplicationOperator& application = StartOnTitle();
    AllowError("Unobserved failure");
    application.OnTaskException(std::make_exception_ptr(std::runtime_error("broken")));
    WaitForText("システムエラーが発生しました");
    Screenshot("system-error");
    TapText("OK");
    RunUntil([&] { return application.Scenes().IsLoading(); }, "the way back to the title");
    WaitFor("signupButton");
}

TEST_F(ApplicationOperatorTest, ACallThatThePipelineDroppedAfterAnotherFailedIsNoSystemError)
{
    ApplicationOperator& application = StartOnTitle();
    // The loads that went out beside a failed one end so when the pipeline gives up on them; the player has been told
    // of the first failure already.
    application.OnTaskException(std::make_exception_ptr(
        GrpcClientException({-1, GrpcClientException::CancelCode, "canceled:LoadProfileAsync"})));
    Advance(1);
    EXPECT_FALSE(ShowsText("システムエラー"));
    EXPECT_TRUE(IsShown("signupButton"));
}

TEST_F(ApplicationOperatorTest, OnlyATrueFlagInTheHeadersCounts)
{
    ApplicationOperator& application = StartOnTitle();
    Tap("signupButton");
    Tap("agreeButton");
    WaitForHome();
    // On the island either flag reloads the notices, but only when it says true.
    const int before = sandbox.CallCount(::notice::Notice::GetList);
    application.RecvGrpcHeader({{"q7-notice", "yes"}, {"qz-beginner-quest", " 1 "}});
    Step(5);
    EXPECT_EQ(sandbox.CallCount(::notice::Notice::GetList), before);
    application.RecvGrpcHeader({{"q7-notice", " True "}});
    RunUntil([&] { return sandbox.CallCount(::notice::Notice::GetList) == before + 1; }, "the notices");
}

// A reload of the notices that fails ends the reading of that reply's headers: the beginner flag after it neither
// marks the first quests nor asks for the notices a second time.
TEST_F(ApplicationOperatorTest, AFailedNoticeReloadEndsTheReadingOfItsReplysHeaders)
{
    ApplicationOperator& application = StartOnTitle();
    Tap("signupButton");
    Tap("agreeButton");
    WaitForHome();
    // The island's own arrival checks have been made.
    Advance(10);
    const int before = sandbox.CallCount(::notice::Notice::GetList);
    const int cleared = sandbox.CallCount(::quest::BeginnerQuest::GetClearedBeginnerQuestList);
    sandbox.Inject(::notice::Notice::GetList, Sandbox::Fault::Refuse("Busy", "busy"));
    application.RecvGrpcHeader({{"q7-notice", "true"}, {"qz-beginner-quest", "true"}});
    RunUntil([&] { return sandbox.CallCount(::notice::Notice::GetList) == before + 1; }, "the notices");
    WaitFor("okButton");
    Tap("okButton");
    Advance(4);
    EXPECT_EQ(sandbox.CallCount(::notice::Notice::GetList), before + 1);
    EXPECT_EQ(sandbox.CallCount(::quest::BeginnerQuest::GetClearedBeginnerQuestList), cleared);
}

// What a reply's headers ask to be read again goes without the connecting mark, while the flow that the reply answers
// goes on and shows its toast, which the mark would drop.
TEST_F(ApplicationOperatorTest, TheReloadsThatTheHeadersAskForRaiseNoConnectingMark)
{
    ApplicationOperator& application = StartOnTitle();
    Tap("signupButton");
    Tap("agreeButton");
    WaitForHome();
    Advance(3);
    const std::pair<Engine::RpcMethod, RpcHeaders> cases[] = {
        {::notice::Notice::GetList, {{"q7-notice", "true"}}},
        {::quest::Quest::Progress, {{"q7-quest", "true"}}},
        {::quest::BeginnerQuest::GetClearedBeginnerQuestList, {{"qz-beginner-quest", "true"}}},
    };
    for (const auto& [method, headers] : cases) {
        const int before = sandbox.CallCount(method);
        sandbox.Inject(method, Sandbox::Fault::Hold());
        application.RecvGrpcHeader(headers);
        RunUntil([&] { return sandbox.CallCount(method) > before; }, headers.front().first);
        Step(3);
        EXPECT_FALSE(application.LayerHandler().AlreadyLoading()) << headers.front().first;
        application.LayerHandler().AddToast("ごはんをあげました");
        WaitForText("ごはんをあげました");
        sandbox.Release();
        Advance(4);
    }
}

TEST_F(ApplicationOperatorTest, ADeviceStartsInItsOwnLanguageOrElseInEnglish)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ja", "ja"}, {"zh-TW", "zh-TW"}, {"zh-CN", "en"}, {"fr", "en"}};
    for (const auto& [deviceLanguage, expected] : cases) {
        ResetGlobals();
        Files::SetRoot(TemporaryFolder() / deviceLanguage);
        device.info.language = deviceLanguage;
        ApplicationOperator& application = StartOnTitle();
        EXPECT_EQ(application.LocalData().GetValue<std::string>(LocalSaveKey::Language), expected) << deviceLanguage;
        EXPECT_EQ(LocalizeManager::Instance().CurrentLang(), expected);
    }
}

TEST_F(ApplicationOperatorTest, DeletingTheUserForgetsTheAccountAndTheChosenLanguage)
{
    ApplicationOperator& application = StartOnTitle();
    Tap("signupButton");
    Tap("agreeButton");
    WaitForHome();
    application.LocalData().SetValue(LocalSaveKey::Language, std::string("en"));
    application.LocalData().SetValue(LocalSaveKey::PushToken, std::string("token"));

    application.DeleteUser();
    EXPECT_EQ(application.LocalData().GetValue<std::string>(LocalSaveKey::Language), "ja");
    EXPECT_FALSE(application.LocalData().HasKey(LocalSaveKey::PushToken));
    EXPECT_TRUE(application.LocalData().GetValue<std::string>(LocalSaveKey::Uid).empty());
    application.SceneHandler().ForceLoadScene(SceneType::Title);
    WaitFor("signupButton");
}

TEST_F(ApplicationOperatorTest, OnlyAssetErrorsThatMatterReachThePlayer)
{
    ApplicationOperator& application = StartOnTitle();
    using Trellis::ErrorType;
    const auto fail = [&](const char* bundle, ErrorType type) {
        application.OnAssetLoadError(Trellis::LoadException(type, 404, bundle, "missing"));
        Advance(0.5);
    };
    fail("pot/thumbs/3000-1", ErrorType::ClientError);
    fail("pomlet/001-m-000", ErrorType::NotFoundAsset);
    application.SetAssetErrorIgnore(true);
    fail("pot/items/3000-1", ErrorType::ServerError);
    application.SetAssetErrorIgnore(false);
    EXPECT_FALSE(ShowsText("アセットエラー"));

    // A download that got no answer is a broken connection, not damaged data.
    fail("pomlet/001-m-000", ErrorType::DownloadError);
    WaitForText("通信エラーが発生しました");
    EXPECT_FALSE(ShowsText("アセットエラー"));
    Screenshot("asset-error");
}

} // namespace Verant::Pomlet
