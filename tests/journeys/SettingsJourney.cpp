#include "support/game/GameJourney.h"

#include "account/account.client.h"
#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/field/Food.h"
#include "app/field/tree/TreeObject.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/localization/LocalizeManager.h"
#include "app/loginbonus/classic/LoginBonusCalendars.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/Volume.h"
#include "app/ui/toast/ToastLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Animator.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Global.h"
#include "engine/core/Time.h"
#include "engine/core/Unicode.h"
#include "engine/device/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"
#include "engine/web/WebView.h"
#include "loginbonus/loginbonus.client.h"
#include "master/item_master.pb.h"
#include "notice/notice.pb.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/RecordingDevice.h"
#include "tree/tree.client.h"
#include "user/user_setting.client.h"

namespace Verant::Pomlet {

namespace {

/// Whether the text has kana or kanji.
bool HasJapanese(std::string_view text)
{
    for (const char32_t character : ToUtf32(text))
        if ((character >= 0x3041 && character <= 0x30FA) || (character >= 0x4E00 && character <= 0x9FFF))
            return true;
    return false;
}

class SettingsJourney : public GameJourney {
protected:
    static Ref<ApplicationOperator> Application() { return Scenes::FindAll<ApplicationManager>().front()->Operator(); }

    void SignUp()
    {
        StartOnTheIsland();
        Advance(1);
    }

    /// The home island's settings, from the button in its header.
    void OpenHomeSettings()
    {
        WaitForHome();
        Tap("settingButton");
        WaitFor("languageButton");
        Advance(0.5);
    }
};

} // namespace

TEST_F(SettingsJourney, TheTitlesSettingsSetTheMusicLevelWhichStaysAfterARestart)
{
    StartGame();
    Tap("settingButton");
    WaitFor("soundButton");
    Advance(0.5);
    Screenshot("title-settings");
    EXPECT_FALSE(IsShown("accountButton"));

    Tap("soundButton");
    WaitFor("bgmSlider");
    Advance(0.5);
    Screenshot("sound");
    Tap("bgmSlider");
    const float chosen = Find<Slider>("bgmSlider")->Value();
    ASSERT_LT(chosen, 0.9f);
    EXPECT_FLOAT_EQ(Application()->Sound().GetVolume().Level(Volume::Type::Bgm), chosen);
    PressBack();
    WaitForGone("bgmSlider");
    EXPECT_FLOAT_EQ(Application()->LocalData().GetValue<float>(LocalSaveKey::VolumeBgm), chosen);

    // The help pages open from here too.
    Tap("faqButton");
    WaitForText("headerLabel", "よくある質問");
    RunUntil([&] { return Find<WebViewStretch>("WebViewStretch")->LoadFinish(); }, "the questions' page");
    Screenshot("faq");
    PressBack();
    WaitForGone("WebViewStretch");

    RestartGame();
    WaitFor("settingButton");
    EXPECT_FLOAT_EQ(Application()->Sound().GetVolume().Level(Volume::Type::Bgm), chosen);
    Tap("settingButton");
    Tap("soundButton");
    EXPECT_FLOAT_EQ(Find<Slider>("bgmSlider")->Value(), chosen);
}

TEST_F(SettingsJourney, TheLanguageChangesTheWholeGameAndTheServerIsTold)
{
    SignUp();
    OpenHomeSettings();
    Screenshot("home-settings");
    // A point of the header's paper, clear of its buttons and labels.
    const auto headerPaper = [] {
        const Bitmap picture = Screen::Capture();
        return picture.At(picture.Width() / 4, picture.Height() / 100);
    };
    const Rgba8 bright = headerPaper();
    Tap("languageButton");
    WaitFor("enToggle");
    Advance(0.5);
    Screenshot("language");
    Tap("enToggle");
    Tap("confirmButton");
    WaitFor("yesButton");
    Advance(0.5);
    Screenshot("language-confirm");
    const Rgba8 covered = headerPaper();
    for (const auto [seen, unseen] : {std::pair{covered.r, bright.r}, {covered.g, bright.g}, {covered.b, bright.b}})
        EXPECT_LT(seen, unseen * 0.6) << "the question's backdrop covers the header as well";
    Tap("yesButton");

    WaitForText("startText", "Start");
    EXPECT_EQ(LocalizeManager::Instance().CurrentLang(), "en");
    EXPECT_EQ(Application()->LocalData().GetValue<std::string>(LocalSaveKey::Language), "en");
    EXPECT_EQ(sandbox.CallCount(::account::Account::SwitchLang), 1);
    // The desktop's task list names the game in the new language as well.
    EXPECT_EQ(Window::Title(), "Pomlet Island");
    Tap("settingButton");
    WaitForText("Settings");
    Advance(0.5);
    Screenshot("title-settings-en");
    PressBack();

    // Back on the island, what the server sends reads in English too: the news ticker and the names of the items.
    Tap("startButton");
    WaitForHome();
    WaitFor("GlobalTelopBar/message");
    RunUntil([&] { return !TextOf("GlobalTelopBar/message").empty(); }, "a message on the news ticker");
    EXPECT_FALSE(HasJapanese(TextOf("GlobalTelopBar/message"))) << TextOf("GlobalTelopBar/message");
    EXPECT_EQ(Application()->Master().Item().GetOrDefault("8000-1-001-FO")->name(), "Apple");
    Screenshot("island-en");

    // The language stays after a restart.
    RestartGame();
    Tap("startButton");
    OpenHomeSettings();
    Tap("languageButton");
    Tap("zhToggle");
    Tap("confirmButton");
    Tap("yesButton");
    WaitForText("startText", "開始");
    EXPECT_EQ(Window::Title(), "波姆雷特島");
    Tap("startButton");
    OpenHomeSettings();
    Screenshot("home-settings-zh-TW");
}

TEST_F(SettingsJourney, TheFootersMarksStillWaitAfterTheLanguageChangeHasGoneThroughTheTitle)
{
    SignUp();
    // A present waits in the box, and the researcher is about to end a call.
    sandbox.EditPlayer([&](Sandbox::Player player) {
        player.State<::notice::NoticeList>().add_notice_info_list()->set_key("giftbox");
        auto& visit = player.State<stored::ResearcherVisit>();
        visit.set_start_time(sandbox.Now() - 60'000);
        visit.set_end_time(sandbox.Now() + 3'000);
    });
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    EXPECT_TRUE(IsShown("menuBadge"));
    // The researcher leaves, and the visit button has word of it.
    RunUntil([&] { return IsShown("visitBadge"); }, "the visitor's mark");
    sandbox.AdvanceClock(std::chrono::seconds(10));

    ChangeLanguage("en");
    Advance(1);
    Screenshot("marks-after-language");
    EXPECT_TRUE(IsShown("visitBadge"));
    EXPECT_TRUE(IsShown("menuBadge"));
    EXPECT_FALSE(IsShown("shopBadge"));

    // The visit menu marks the footprints as well.
    Tap("visitToggle");
    WaitFor("footprintButton");
    Advance(0.5);
    EXPECT_TRUE(IsShown("footprintBadgeObj"));
}

TEST_F(SettingsJourney, ATransferIdSetHereTakesTheIslandToAnEmptyDevice)
{
    SignUp();
    const std::string uid = Application()->LocalData().GetValue<std::string>(LocalSaveKey::Uid);
    OpenHomeSettings();

    // The code by which friends find the island is copied for them.
    const std::string mycode = Application()->LocalData().GetValue<std::string>(LocalSaveKey::MyCode);
    ASSERT_FALSE(mycode.empty());
    Tap("mycodeButton");
    WaitForText("mycodeText", mycode);
    Tap("copyButton");
    WaitForText("コピーしました");
    EXPECT_EQ(device.clipboard.text, mycode);
    Advance(0.5);
    Screenshot("mycode");
    PressBack();
    WaitForGone("mycodeText");

    Tap("accountButton");
    WaitFor("password2Input");
    Type("idInput", "momo-island");
    Type("password1Input", "pass-word-1");
    Type("password2Input", "pass-word-1");
    Tap("idInput");
    Advance(0.5);
    Screenshot("transfer-register");
    Tap("decisionButton");
    WaitForText("idText", "momo-island");
    WaitForText("引き継ぎ情報を更新しました");
    Advance(0.5);
    Screenshot("transfer-set");
    EXPECT_EQ(sandbox.CallCount(::account::Account::LinkAccount), 1);

    // Changing it starts from the ID that is set.
    Tap("updateButton");
    WaitFor("password2Input");
    EXPECT_EQ(TextOf("idInput"), "momo-island");
    PressBack();

    // Another device: an empty data folder, the same server.
    ResetGlobals();
    Files::SetRoot(TemporaryFolder() / "new-device");
    StartGame();
    Tap("loginButton");
    // An ID too short to be one is not sent.
    const int signIns = sandbox.CallCount(::account::Account::NoAuthSignIn);
    Type("idInput", "momo");
    Type("passwordInput", "pass-word-1");
    Tap("decisionButton");
    WaitForText("message", "半角英数字6文字以上で入力してください");
    EXPECT_TRUE(IsShown("decisionButton"));
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignIn), signIns);
    Type("idInput", "momo-island");
    Type("passwordInput", "wrong-pass");
    Tap("decisionButton");
    WaitForText("ID、もしくはパスワードが正しくありません。");
    Type("passwordInput", "pass-word-1");
    Tap("decisionButton");
    WaitForHome();
    EXPECT_EQ(Application()->LocalData().GetValue<std::string>(LocalSaveKey::Uid), uid);
    EXPECT_EQ(sandbox.CallCount(::account::Account::NoAuthSignUp), 1);
    EXPECT_FALSE(WasLogged("pass-word-1"));
}

TEST_F(SettingsJourney, TheOtherMenuShowsTheBalanceThePagesAndTheWayToTheStore)
{
    SignUp();
    WaitForHome();
    Tap("menuToggle");
    WaitFor("subMenuRoot");
    Advance(1);
    Screenshot("side-menu");
    Tap("otherEntry");
    WaitForText("titleText", "その他");
    Advance(0.5);
    Screenshot("other-menu");
    EXPECT_FALSE(IsShown("soundButton"));
    EXPECT_FALSE(IsShown("accountButton"));

    const auto wallet = sandbox.State<stored::Wallet>();
    Tap("balanceButton");
    WaitForText("balanceTotal", FormatGrouped(wallet.paid_gp() + wallet.free_gp()));
    EXPECT_EQ(TextOf("balancePaid"), FormatGrouped(wallet.paid_gp()));
    EXPECT_EQ(TextOf("balanceFree"), FormatGrouped(wallet.free_gp()));
    Advance(0.5);
    Screenshot("balance");
    PressBack();
    WaitForGone("balanceTotal");

    Tap("termsButton");
    RunUntil([&] { return Find<WebViewPopup>("WebViewPopup")->LoadFinish(); }, "the terms");
    Advance(0.5);
    Screenshot("terms");
    PressBack();
    WaitForGone("WebViewPopup");

    // The contact form is filled in with who the player is.
    sandbox.Inject("ja/Contact", Sandbox::Fault::Hold());
    Tap("contactButton");
    std::vector<std::string> scripts;
    WaitFor<WebView>()->onScriptRequested.Connect(this, [&](const std::string& script) { scripts.push_back(script); });
    sandbox.Release();
    RunUntil([&] { return !scripts.empty(); }, "the contact form's filling");
    EXPECT_THAT(scripts[0], testing::HasSubstr(Application()->LocalData().GetValue<std::string>(LocalSaveKey::MyCode)));
    Advance(0.5);
    Screenshot("contact");
    PressBack();
    WaitForGone("WebViewStretch");

    Tap("reviewButton");
    RunUntil([&] { return !device.browser.opened.empty(); }, "the store's page");
    // Without a browser the store's page opens in the game's own web view, and the settings stay as they were.
    device.browser.launches = false;
    Tap("reviewButton");
    RunUntil([&] { return IsShown("WebViewPopup") && Find<WebViewPopup>("WebViewPopup")->LoadFinish(); },
             "the store's page in the game");
    EXPECT_EQ(device.browser.opened.size(), 1U);
    EXPECT_TRUE(Find<Engine::WebView>("WebViewPopup/webView")->Url().ends_with("/ja/AndroidStore"));
    EXPECT_TRUE(Find<Engine::WebView>("WebViewPopup/webView")->PageText().find("レビュー") != std::string::npos)
        << "the store's page, not the words of one that could not be shown";
    EXPECT_EQ(TextOf("WebViewPopup/headerLabel"), "ストア");
    Screenshot("store-page-in-the-game");
    Tap("WebViewPopup/closeButton");
    WaitForGone("WebViewPopup");
    EXPECT_TRUE(IsShown("SettingLayer/titleText"));
    Tap("SettingLayer/closeButton");
    WaitForGone("SettingLayer");
}

// A sheet that opens while a toast shows leaves the toast where it slid in, at the top of the screen.
TEST_F(SettingsJourney, ASheetOpenedUnderAToastLeavesItAtTheTop)
{
    SignUp();
    WaitForHome();
    ILayerHandler& layers = WaitFor<PotMainOperationScene>()->LayerHandler();
    layers.RemoveAllToasts(); // The island's own, of the day's droppings.
    Advance(1);
    layers.AddToast("レベルアップ報酬が\nプレゼントボックスに届きました");
    Advance(0.6);
    Tap("settingButton");
    WaitFor("languageButton");
    Advance(0.5);
    const auto toasts = ToastsAtRest();
    Screenshot("sheet-under-a-toast");
    ASSERT_EQ(toasts.size(), 1U) << "the toast is gone before the sheet settled";
    ExpectToastsAtTheTop(toasts);
}

TEST_F(SettingsJourney, TheHomeSettingsKeepTheFrameRateHintsEmojiAndNotifications)
{
    SignUp();
    OpenHomeSettings();

    Tap("graphicButton");
    WaitForText("valueText", "標準");
    Advance(0.5);
    Screenshot("graphics");
    Tap("lowRefreshRateButton");
    WaitForGone("lowRefreshRateButton");
    EXPECT_EQ(Time::TargetFrameRate(), 30);

    // Hints live on the server; showing them again while shown sends nothing.
    Tap("hintButton");
    WaitForText("valueText", "表示する");
    Tap("settingShowButton");
    WaitForGone("settingShowButton");
    EXPECT_EQ(sandbox.CallCount(::user::UserSetting::SetUserSettingBool), 0);
    Tap("hintButton");
    Tap("settingHideButton");
    RunUntil([&] { return sandbox.State<::user::GetUserSettingReply>().receipt_hint_hidden(); }, "the hidden hints");

    // Turning emoji off asks first; no keeps the screen as it was.
    Tap("emojiButton");
    WaitForText("valueText", "利用する");
    Tap("disableButton");
    WaitFor("yesButton");
    Screenshot("emoji-question");
    Tap("noButton");
    WaitForText("valueText", "利用する");
    Tap("disableButton");
    Tap("yesButton");
    WaitForGone("disableButton");
    EXPECT_TRUE(Application()->LocalData().GetValue<bool>(LocalSaveKey::DisableEmoji));

    // The switches: Diz Power's own notice on the device, the pushes on the server.
    Tap("notificationButton");
    WaitFor("homPowerFull");
    Advance(0.5);
    Screenshot("notifications");
    EXPECT_FALSE(Find<Q7Toggle>("homPowerFull")->IsOn());
    EXPECT_TRUE(Find<Q7Toggle>("trade")->IsOn());
    EXPECT_TRUE(Find<Q7Toggle>("myShop")->IsOn());
    Tap("homPowerFull");
    Tap("myShop");
    PressBack();
    RunUntil([&] { return sandbox.State<::user::GetUserSettingReply>().my_shop_push_off(); }, "the shop's pushes off");
    EXPECT_TRUE(sandbox.State<::user::GetUserSettingReply>().trade_push_on());
    EXPECT_FALSE(Application()->LocalData().GetValue<std::string>(LocalSaveKey::NotificationSettings).empty());

    // Friends stop seeing the player in the park; choosing it again sends it again.
    Tap("parkButton");
    WaitForText("valueText", "表示する");
    Tap("noButton");
    RunUntil([&] { return sandbox.State<::user::GetUserSettingReply>().friend_join_hidden(); }, "the hidden player");
    Tap("parkButton");
    WaitForText("valueText", "表示しない");
    Advance(0.5);
    Screenshot("park");
    Tap("noButton");
    // The notifications' close sent one before.
    RunUntil([&] { return sandbox.CallCount(::user::UserSetting::SetUserSettingsBool) == 3; }, "the same choice again");

    // Food stops swaying, and new items go unmarked.
    Tap("animateFoodButton");
    WaitFor("animateFoodToggle");
    Advance(1);
    Screenshot("food-animation");
    EXPECT_TRUE(Find<Q7Toggle>("animateFoodToggle")->IsOn());
    // The switch is heard when it is flipped, not when its page sets it.
    EXPECT_FALSE(Application()->Sound().IsPlayingSystemSe("se_tap_positive"));
    Tap("animateFoodToggle");
    RunUntil([&] { return Application()->Sound().IsPlayingSystemSe("se_tap_positive"); }, "the switch's tick");
    Tap("FoodAnimationSettingLayer/closeButton");
    WaitForGone("animateFoodToggle");
    EXPECT_FALSE(Application()->LocalData().GetValue<bool>(LocalSaveKey::AnimateFood, true));
    Tap("newBadgeButton");
    WaitFor("newItems");
    Advance(0.5);
    EXPECT_TRUE(Find<Q7Toggle>("newItems")->IsOn());
    Tap("newItems");
    PressBack();
    WaitForGone("newItems");
    EXPECT_FALSE(Application()->LocalData().GetValue<bool>(LocalSaveKey::ShowNewItemBadge, true));

    RestartGame();
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    Tap("startButton");
    OpenHomeSettings();
    Tap("notificationButton");
    WaitFor("homPowerFull");
    EXPECT_TRUE(Find<Q7Toggle>("homPowerFull")->IsOn());
    EXPECT_FALSE(Find<Q7Toggle>("myShop")->IsOn());
    Advance(0.5);
    // Every close sends the four pushes, changed or not.
    PressBack();
    RunUntil([&] { return sandbox.CallCount(::user::UserSetting::SetUserSettingsBool) == 4; }, "the pushes again");
}

TEST_F(SettingsJourney, FoodLyingOnTheIslandStopsSwayingAsSoonAsItsSwitchIsTurnedOff)
{
    SignUp();
    // The tree lets an apple fall with its watering.
    ::tree::TreeActionReply watered;
    auto& apple = *watered.mutable_reward_info()->add_feed_list();
    apple.set_item_id("8000-1-001-FO");
    apple.set_qty(1);
    auto& levels = *watered.mutable_growth_info()->mutable_changed_level_info();
    levels.mutable_current_info()->set_level(1);
    levels.mutable_before_info()->set_level(1);
    sandbox.Inject(::tree::Tree::WaterV2, Sandbox::Fault::Reply(watered));
    const auto tree = WaitFor<TreeObject>();
    TapAt(Vec2(Camera::Main()->WorldToScreen(tree->GetNode().WorldPosition() + Vec3(0, 9, 0))));
    const auto food = WaitFor<Food>();
    const auto sway = [&] { return food->GetNode().GetInChildren<Animator>(Search::IncludeInactive)->Speed(); };
    RunUntil([&] { return sway() > 0; }, "the apple's landing");

    OpenHomeSettings();
    Tap("animateFoodButton");
    Tap("animateFoodToggle");
    Tap("FoodAnimationSettingLayer/closeButton");
    WaitForGone("animateFoodToggle");
    EXPECT_EQ(sway(), 0) << "the apple on the island follows the switch at once";
}

TEST_F(SettingsJourney, LeavingTheGameClosesTheAccountOnlyWhenTheServerHasDoneSo)
{
    SignUp();
    const std::string uid = Application()->LocalData().GetValue<std::string>(LocalSaveKey::Uid);
    OpenHomeSettings();
    Tap("secedeButton");
    WaitFor("cautionOkButton");
    Advance(0.5);
    Screenshot("secede-caution");

    // The caution must be confirmed, and a reason of spaces is none: each OK lies under its cover till then.
    EXPECT_TRUE(IsShown("cautionOkDisable"));
    Tap("cautionOkButton");
    WaitForText("確認のチェックを入れてください");
    Tap("cautionCheckToggle");
    EXPECT_FALSE(IsShown("cautionOkDisable"));
    Tap("cautionOkButton");
    WaitFor("questionnaireOkButton");
    Type("questionnaireFreeInput", "   ");
    EXPECT_TRUE(IsShown("questionnaireOkDisable"));
    EXPECT_FALSE(IsShown("questionnaireOkText"));
    Tap("questionnaireOkButton");
    WaitForText("退会理由の文章を入力してください");
    Type("questionnaireFreeInput", "島を作りきりました");
    Advance(0.6);
    EXPECT_FALSE(IsShown("questionnaireOkDisable"));
    EXPECT_TRUE(IsShown("questionnaireOkText"));
    Screenshot("secede-questionnaire");
    Tap("questionnaireOkButton");
    Tap("submitButton");
    WaitForText("最終確認");
    Screenshot("secede-final");

    // The server fails: nothing is cleared, and the reason is still there.
    sandbox.Inject(::account::Account::SecedeFromApp,
                   Sandbox::Fault::Refuse("AccountBusy", "ただいま混み合っています"));
    Tap("yesButton");
    WaitForText("通信エラーが発生しました");
    EXPECT_EQ(Application()->LocalData().GetValue<std::string>(LocalSaveKey::Uid), uid);
    EXPECT_FALSE(IsShown("submitButton"));
    while (IsShown("okButton")) {
        Tap("okButton");
        Advance(0.5);
    }
    EXPECT_EQ(TextOf("questionnaireFreeInput"), "島を作りきりました");

    Tap("questionnaireOkButton");
    Tap("submitButton");
    Tap("yesButton");
    WaitFor("SecedeConfirmPopup/okButton");
    Screenshot("secede-done");
    EXPECT_EQ(sandbox.CallCount(::account::Account::SecedeFromApp), 2);
    Tap("SecedeConfirmPopup/okButton");

    // The device is cleared: a new player's title.
    WaitFor("signupButton");
    EXPECT_TRUE(Application()->LocalData().GetValue<std::string>(LocalSaveKey::Uid).empty());
    RestartGame();
    WaitFor("signupButton");
}

TEST_F(SettingsJourney, TheSeasonalLookSwitchesOffAndOnAndTheRunningLoginBonusesAreListed)
{
    SignUp();
    EnterTheSampleLoginBonusesFromTomorrow();

    // The side menu lists the calendars the player takes part in now, the welcome first; the everyday one never.
    Tap("menuToggle");
    WaitFor("subMenuRoot");
    Advance(1);
    Tap("loginEntry");
    WaitForText("はじめましてボーナス");
    Advance(0.5);
    Screenshot("login-bonuses");
    const std::vector<Ref<Node>> rows = FindAll("titleLabel");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(TextOf("itemTemplate[0]/titleLabel"), "はじめましてボーナス");
    EXPECT_EQ(TextOf("itemTemplate[1]/titleLabel"), "はるのおでかけボーナス");
    EXPECT_EQ(TextOf("itemTemplate[2]/titleLabel"), "としこしログインボーナス");
    EXPECT_FALSE(IsShown("noItemObject"));

    // A calendar opened from the list shows what each of its days holds.
    Tap("itemTemplate[2]/showButton");
    const Ref<LoginBonusLimitedAsset> yearEnd = WaitFor<LoginBonusLimitedAsset>();
    WaitForText("7日目");
    Advance(1);
    Screenshot("year-end-from-the-list");
    std::vector<std::string> amounts;
    for (const Ref<Node>& amount : FindAll("days/cell/amount"))
        amounts.push_back(amount->Get<Text>()->GetText());
    EXPECT_EQ(amounts, (std::vector<std::string>{"3個", "200dd", "3個入り", "3個", "30GP", "2個入り"}));
    EXPECT_FALSE(ShowsText("0個入り"));
    TapAt(OnScreen(yearEnd->GetNode().WorldPosition() + Vec3(-3.3f, 0, 0)));
    WaitFor<PotScene>();
    WaitForHome();

    // With no season in force, switching the look off still keeps it off for this run, and the island reloads.
    OpenHomeSettings();
    Tap("skinButton");
    WaitForText("valueText", "利用する");
    Advance(0.5);
    Screenshot("skin");
    Tap("onButton");
    WaitForGone("SkinSettingLayer");
    EXPECT_FALSE(Application()->LocalData().HasKey(LocalSaveKey::SkinDisabled));
    Tap("skinButton");
    Tap("offButton");
    WaitForGone("SettingLayer");
    WaitForHome();
    EXPECT_EQ(Application()->LocalData().GetValue<std::string>(LocalSaveKey::SkinDisabled), "empty");
    EXPECT_EQ(Application()->LocalData().GetValue<std::string>(LocalSaveKey::SkinDisabledTime), "");

    OpenHomeSettings();
    Tap("skinButton");
    WaitForText("valueText", "利用しない");
    Tap("onButton");
    WaitForGone("SettingLayer");
    WaitForHome();
    EXPECT_FALSE(Application()->LocalData().HasKey(LocalSaveKey::SkinDisabled));
}

TEST_F(SettingsJourney, ALoginBonusListThatCannotBeLoadedLeavesThePlayerOnTheIsland)
{
    // A player who takes part in no login bonus has the list loaded only when it is opened.
    SignUp();
    sandbox.Inject(::loginbonus::Loginbonus::ProcessingUserLogboInfoList,
                   Sandbox::Fault::Refuse("LoginBonusBusy", "ただいま混み合っています"));
    Tap("menuToggle");
    WaitFor("subMenuRoot");
    Advance(1);
    Tap("loginEntry");
    WaitForText("ただいま混み合っています");
    Advance(0.5);
    Screenshot("refused");
    Tap("okButton");
    Advance(1);
    EXPECT_FALSE(IsShown("LoginBonusHistoryListLayer"));
    EXPECT_FALSE(ShowsText("システムエラー"));
    WaitForHome();
}

} // namespace Verant::Pomlet
