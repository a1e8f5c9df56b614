#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/SceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/GrpcClientException.h"
#include "app/network/NetworkPopups.h"
#include "engine/core/Files.h"
#include "engine/core/Global.h"
#include "engine/scene/Scenes.h"
#include "framework/assets/LoadException.h"
#include "notice/notice.client.h"
#include "quest/quest.client.h"
#include "sandbox/frame/Fault.h"
#include "support/RecordingDevice.h"

#include <functional>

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

TEST_F(ApplicationOperatorTest, EachFailureThatLeadsToTheTitleIsToldInItsOwnWords)
{
    ApplicationOperator& application = StartOnTitle();
    const ErrorPopupParam lost = NetworkPopups::ServerFailure(0);
    application.AddErrorPopup(lost);
    WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
    TapText("OK");
    WaitFor("signupButton");

    Tap("signupButton");
    Tap("agreeButton");
    WaitForHome();
    // A popup shows its words as they are given, with nothing added.
    application.AddErrorPopup({.message = "もういちどログインしてね", .returnTitle = true});
    WaitForText("もういちどログインしてね");
    EXPECT_FALSE(ShowsText("タイトルに戻ります"));
    TapText("OK");
    WaitFor("startButton");
    Tap("startButton");
    WaitForHome();
    application.AddErrorPopup(lost);
    WaitForText("[0]");
    Screenshot("lost");
    TapText("OK");
    // A popup once answered is closed for good: a failure told as the title loads, such as one of the title's own
    // calls, comes in a popup of its own and goes to the title again. What the island still had out fails unheard
    // (NetworkHandlerTest).
    application.AddErrorPopup(lost);
    WaitForText("[0]");
    TapText("OK");
    WaitFor("startButton");
    Advance(1);
    EXPECT_FALSE(ShowsText("通信エラーが発生しました"));
}

// The popups that go back to the title name what failed by a code, in every language; their pictures are in
// build/screenshots/ApplicationOperatorTest.
TEST_F(ApplicationOperatorTest, TheFailuresThatEndOnTheTitleShowTheirCodesInEveryLanguage)
{
    ApplicationOperator& application = StartOnTitle();
    AllowError("Unobserved failure");
    const struct {
        const char* name;
        std::function<void()> fail;
        const char* code;
    } failures[] = {
        {"server", [&] { application.AddErrorPopup(NetworkPopups::ServerFailure(500)); }, "[500]"},
        {"client", [&] { application.AddErrorPopup(NetworkPopups::ClientFailure()); }, "[0x80131500]"},
        {"asset",
         [&] {
             application.OnAssetLoadError(
                 Trellis::LoadException(Trellis::ErrorType::ServerError, 500, "pot/items/3000-1", "failed"));
         },
         "code: 2"},
        {"system", [&] { application.OnTaskException(std::make_exception_ptr(std::logic_error("broken"))); }, "[0x"},
    };
    for (const char* language : {"ja", "en", "zh-TW"}) {
        LocalizeManager::Instance().SetCurrentLang(language);
        for (const auto& [name, fail, code] : failures) {
            SCOPED_TRACE(std::string(name) + " " + language);
            fail();
            WaitForText(code);
            Advance(0.5);
            Screenshot(std::string(name) + "-" + language);
            Tap("okButton");
            RunUntil([&] { return application.Scenes().IsLoading(); }, "the way back to the title");
            RunUntil([&] { return !application.Scenes().IsLoading(); }, "the title");
            Advance(0.5);
        }
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

TEST_F(ApplicationOperatorTest, AFailureThatNobodyAwaitedEndsOnTheTitle)
{
    ApplicationOperator& application = StartOnTitle();
    AllowError("Unobserved failure");
    application.OnTaskException(std::make_exception_ptr(std::runtime_error("broken")));
    // The code tells this kind of failure from others, the same in every run.
    const std::string code =
        Format("[0x{0:X}]", NetworkPopups::ResultCode(std::make_exception_ptr(std::runtime_error(""))));
    WaitForText("システムエラーが発生しました\nタイトルに戻ります\n" + code);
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

    // A download that failed in a creature's bundle is told with its kind of error.
    fail("pomlet/001-m-000", ErrorType::DownloadError);
    WaitForText("アセットエラーが発生しました\nタイトルに戻ります\ncode: 0");
    Screenshot("asset-error");
}

} // namespace Verant::Pomlet
