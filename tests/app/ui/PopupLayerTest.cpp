/*
 * Opens the game's dialogs on a test screen, answers them by button, curtain or back key, and
 * checks what their callbacks receive. A typical test opens a layer, hands its setup call the
 * texts and a callback that records into a local variable, lets simulated time run for the
 * animations, and then sends input. Where the number of answers matters, the record is a list or a
 * counter, so that a second answer fails the test. Nodes are found by name, so a dialog has to be
 * gone before another with the same names is examined.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/ui/popup/EditNameLayer.h"
#include "app/ui/popup/IgnoreBackPopupLayer.h"
#include "app/ui/popup/ImageViewingLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/popup/ReviewPopupLayer.h"
#include "app/ui/popup/StaminaRecoveryLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/ui/controls/InputField.h"
#include "support/RecordingDevice.h"

namespace Verant::Pomlet {

namespace {

using PopupLayerTest = ScreenTest;

} // namespace

// The first answer is final: the curtain tap and the back key that follow while the popup closes
// must not add a No to the recorded Yes.
TEST_F(PopupLayerTest, AQuestionIsAnsweredOnceWhateverIsTappedAfter)
{
    const auto popup = Open(layers->AddPopupLayer());
    std::vector<bool> answers;
    popup->SetupSelect("お部屋", "模様替えしますか？", {this, [&](bool yes) { answers.push_back(yes); }});
    Screenshot("select");
    TapAt(Reach("yesButton"));
    // A closing popup lets touches through to its curtain.
    TapAt({20, 20});
    layers->OnBack();
    // The closing is waited out before the check, so that a late second answer would be in the
    // list too.
    WaitForGone("yesButton");
    EXPECT_THAT(answers, testing::ElementsAre(true));
}

// Leaving a notice without its OK button reports false exactly once, by either way. Each round
// opens a fresh popup, since an answer destroys the one before.
TEST_F(PopupLayerTest, TheBackKeyAndTheCurtainAnswerNo)
{
    for (const bool byCurtain : {false, true}) {
        const auto popup = Open(layers->AddPopupLayer());
        std::vector<bool> answers;
        int confirmed = 0;
        popup->SetupNotify("", "保存しました", {this, [&](bool ok) { answers.push_back(ok); }});
        // Half a second lets the popup finish growing; a press during the growth has a test of its
        // own further down.
        Advance(0.5);
        if (byCurtain)
            TapAt({20, 20});
        else
            EXPECT_TRUE(layers->OnBack());
        Advance(0.5);
        // The handle turns false once the popup is destroyed, so this shows that it has gone and
        // not merely reported.
        EXPECT_FALSE(popup);
        EXPECT_THAT(answers, testing::ElementsAre(false)) << byCurtain;
        EXPECT_EQ(confirmed, 0);
    }
}

// The rows open the same class and differ only in the setup call, which decides the visible parts:
// a plain notice has both OK and a cross, the notify-only kind has no cross, and a closing text
// has nothing but the cross.
TEST_F(PopupLayerTest, EachKindShowsItsButtons)
{
    struct Case {
        const char* name;
        void (*setup)(PopupLayer&);
        bool ok, close, yes, footer;
    };
    const Case cases[] = {
        {"notify", [](PopupLayer& p) { p.SetupNotify("おしらせ", "あたらしいお洋服が届きました", {}); }, true, true,
         false, true},
        {"notifyOnly", [](PopupLayer& p) { p.SetupNotifyOnly("ごはんをあげました", {}); }, true, false, false, true},
        {"close", [](PopupLayer& p) { p.SetupClose("ヘルプ", "島をタップすると歩きます", {}); }, false, true, false,
         false},
        {"choose", [](PopupLayer& p) { p.SetupAllButtons("ごはん", "どちらにしますか？", "りんご", "いちご", {}); },
         false, true, true, true},
    };
    for (const Case& each : cases) {
        const auto popup = Open(layers->AddPopupLayer());
        each.setup(*popup);
        Advance(0.4);
        EXPECT_EQ(IsShown("okButton"), each.ok) << each.name;
        EXPECT_EQ(IsShown("closeButton"), each.close) << each.name;
        EXPECT_EQ(IsShown("yesButton"), each.yes) << each.name;
        EXPECT_EQ(IsShown("footer"), each.footer) << each.name;
        // The notify-only kind takes no title and so drops the header. The string view matters:
        // comparing two char pointers would compare addresses, not letters.
        EXPECT_EQ(IsShown("headerObject"), std::string_view(each.name) != "notifyOnly") << each.name;
        Screenshot(each.name);
        // The next row looks for the same node names, so this popup has to be gone first; a forced
        // close and two frames see to that.
        popup->Close(CloseMode::Force);
        Step(2);
    }
}

// Where a yes-no question takes the back key as No, a popup of choices reports nothing. A caller
// can tell No from leaving, but must not count on being called back.
TEST_F(PopupLayerTest, AChoiceReportsItsButtonAndTheBackKeyReportsNothing)
{
    std::vector<PopupLayer::ButtonType> choices;
    // Both popups report into one list, so the single No at the end covers the tap on the first
    // and the silence of the second.
    const auto record = [&](PopupLayer::ButtonType button) { choices.push_back(button); };
    Open(layers->AddPopupLayer())->SetupAllButtons("どちらにしますか？", {this, record});
    Tap("noButton");
    WaitForGone("noButton");
    const auto popup = Open(layers->AddPopupLayer());
    popup->SetupAllButtons("どちらにしますか？", {this, record});
    Advance(0.5);
    layers->OnBack();
    Advance(0.5);
    EXPECT_FALSE(popup);
    EXPECT_THAT(choices, testing::ElementsAre(PopupLayer::ButtonType::No));
}

TEST_F(PopupLayerTest, PopupsStackAndTheCaptionsCanChange)
{
    const auto below = Open(layers->AddPopupLayer());
    below->SetupNotifyOnly("下のポップアップ", {});
    const auto above = Open(layers->AddPopupLayer());
    above->SetupSelect("", "上のポップアップ", "もらう", "やめる", {});
    above->SetSelectButtonColor(PopupLayer::SelectButtonType::GreenWhite);
    // A text that names no colour has to be tolerated: the call must not throw, and the popup
    // still works, as the later tap on its button shows.
    above->ChangeButtonColor("not a colour");
    Advance(0.5);
    EXPECT_EQ(TextOf("yesButton"), "もらう");
    Tap("noButton");
    WaitForGone("noButton");
    // Closing the upper popup leaves the lower one alive, with its button in view.
    EXPECT_TRUE(below);
    EXPECT_TRUE(IsShown("okButton"));
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// The reverse of an ordinary notice, which either input closes with false: here both leave it
// standing and unanswered, and the OK button is what closes it and calls back.
TEST_F(PopupLayerTest, ANoticeThatMustBeAcknowledgedIgnoresTheBackKeyAndTheCurtain)
{
    const auto notice =
        Open(layers->AddLayerAsync<IgnoreBackPopupLayer>(LayerType::Front, SubLayerType::IgnoreBackPopup));
    int acknowledged = 0;
    notice->Setup("セール期間が終わりました", "", {this, [&] { ++acknowledged; }});
    Advance(0.5);
    // The back key stops at the notice and does nothing.
    EXPECT_TRUE(layers->OnBack());
    TapAt({20, 20});
    Advance(0.5);
    EXPECT_TRUE(notice);
    Screenshot("notice");
    Tap("okButton");
    WaitForGone("okButton");
    EXPECT_EQ(acknowledged, 1);
}

TEST_F(PopupLayerTest, AConfirmationSheetWithOnlyAMessageHasOnlyItsCloseButton)
{
    const auto sheet =
        Open(layers->AddLayerAsync<PomletConfirmLayer>(LayerType::Front, SubLayerType::PomletConfirmLayer));
    int answers = 0;
    // The fourth and fifth texts are the captions of the OK and cancel buttons; left empty, they
    // take their buttons away. The cross then closes the sheet without calling the callback.
    sheet->Setup("", "", "データをダウンロードしてください", "", "", {this, [&] { ++answers; }}, {});
    Advance(0.5);
    EXPECT_FALSE(IsShown("okButton"));
    EXPECT_FALSE(IsShown("cancelButton"));
    Screenshot("message");
    Tap("closeButton");
    WaitForGone("closeButton");
    EXPECT_EQ(answers, 0);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(PopupLayerTest, NamesAreCheckedWhenAnEditEndsAndEmojiAreRefusedAsTheyAreTyped)
{
    const auto sheet = Open(layers->AddLayerAsync<EditNameLayer>(LayerType::Front, SubLayerType::EditNameLayer));
    std::vector<std::string> names;
    sheet->Setup("モモ", "ココ", "",
                 {this, [&](const std::string& a, const std::string& b, const std::string& c) { names = {a, b, c}; }});
    // Before any edit, with the third name still empty, there must be nothing to submit.
    EXPECT_FALSE(Find<Q7Button>("submitButton")->IsInteractable());

    Type("inputViziriv2", "ララ🍎");
    // The entry is refused whole: the two letters before the emoji do not stay either.
    EXPECT_EQ(Find<InputField>("inputViziriv2")->GetText(), "");
    Type("inputViziriv2", "ラララララララララララララ");
    // Tapping another field ends the edit, and the length is judged only then.
    Tap("inputNickname");
    EXPECT_EQ(TextOf("errorViziriv"), "最大12文字までです");
    Screenshot("too long");
    Type("inputViziriv2", "ララ");
    Tap("inputNickname");
    EXPECT_EQ(TextOf("errorViziriv"), "");
    Tap("submitButton");
    EXPECT_THAT(names, testing::ElementsAre("モモ", "ココ", "ララ"));
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// The status decides which buttons can be tapped: 0 brings the check button, 2 the settings button
// and a cross. The first two report true, the cross false.
TEST_F(PopupLayerTest, TheTrackingGuideReportsWhetherThePlayerWentOn)
{
    for (const auto& [status, button, wentOn] :
         {std::tuple{0, "checkButton", true}, {2, "settingButton", true}, {2, "closeButton", false}}) {
        const auto guide =
            Open(layers->AddLayerAsync<AppTrackingGuideLayer>(LayerType::Front, SubLayerType::AppTrackingGuideLayer));
        std::vector<bool> reports;
        guide->Setup(status, {this, [&](bool on) { reports.push_back(on); }});
        Advance(0.5);
        // The back key is consumed, yet the guide stays open and silent: its button can still be
        // tapped, and the list ends with one report.
        EXPECT_TRUE(layers->OnBack());
        Tap(button);
        WaitForGone(button);
        EXPECT_THAT(reports, testing::ElementsAre(wentOn)) << button;
    }
}

TEST_F(PopupLayerTest, TheRecoveryOfferCountsDownAndTheBackKeyDeclines)
{
    // The time left is measured against the server's clock, so that is set first. The end given
    // below lies 1 hour, 2 minutes and 3 seconds later, hence 01:02:03.
    TimeUtility::UpdateServerTime(DateTime(2026, 5, 1, 12, 0, 0).UnixMilliseconds());
    const auto offer =
        Open(layers->AddLayerAsync<StaminaRecoveryLayer>(LayerType::Front, SubLayerType::StaminaRecoveryLayer));
    std::vector<bool> reports;
    offer->Setup(3, 10, 50, DateTime(2026, 5, 1, 13, 2, 3), {this, [&](bool recover) { reports.push_back(recover); }});
    EXPECT_EQ(TextOf("recoveryCountingTimeText"), "01:02:03");
    EXPECT_EQ(TextOf("staminaText"), "3/10");
    EXPECT_EQ(TextOf("recoveryValueText"), "13");
    Advance(1.05);
    EXPECT_EQ(TextOf("recoveryCountingTimeText"), "01:02:02");
    Screenshot("offer");
    layers->OnBack();
    Advance(0.5);
    EXPECT_THAT(reports, testing::ElementsAre(false));
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(PopupLayerTest, APictureZoomsWithinItsRangeAndATapPutsItBack)
{
    // Whatever address is asked for, this loader gives back a plain picture of 300 by 200, so the
    // test needs no network.
    Q7RawImage::SetLoadTextureMethod({this, [](const std::string&, bool) {
                                          return Observable<Ref<Texture>>::Return(
                                              Make<Texture>(Bitmap(300, 200, Rgba8{150, 200, 120, 255})));
                                      }});
    const auto viewer =
        Open(layers->AddLayerAsync<ImageViewingLayer>(LayerType::Middle, SubLayerType::ParkImageViewingLayer));
    viewer->Setup("ひろばの写真", "みんなで集まりました", "http://pictures/photo.png");
    Advance(0.5);
    Screenshot("fitted");
    // Twelve notches in a row must still leave the zoom under 2, while a value above 1.5 shows
    // that the wheel had its effect.
    for (int notch = 0; notch < 12; ++notch)
        WheelAt({375, 800}, 1);
    EXPECT_LT(viewer->Zoom(), 2);
    EXPECT_GT(viewer->Zoom(), 1.5f);
    TapAt({375, 800});
    EXPECT_EQ(viewer->Zoom(), 1);
    Tap("closeButton");
    WaitForGone("closeButton");
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(PopupLayerTest, APictureIsSharedOnceThePhotosMayBeUsed)
{
    // Sharing needs a file that exists, as the missing one at the end shows by adding nothing.
    Files::Write(TemporaryFolder() / "photo.png", Bitmap(4, 4).EncodePng());
    const std::string photo = (TemporaryFolder() / "photo.png").string();
    const auto controller = root->Add<ShareController>();
    controller->Setup(*layers);
    using Answer = RecordingPermissions::Answer;
    // Each round gives the permission request another answer, and the pause lets a share finish
    // before the answer changes. Two refusals and one grant leave exactly one shared picture.
    for (const Answer answer : {Answer::Decline, Answer::DeclineForGood, Answer::Grant}) {
        device.permissions.answer = answer;
        controller->Share("ひろばで撮りました", photo);
        Advance(2.5);
    }
    ASSERT_EQ(device.shareSheet.shared.size(), 1u);
    EXPECT_EQ(device.shareSheet.shared[0].imagePath, photo);
    // A refusal has left a dialog with this button open, which leads to the device's settings.
    TapText("設定へ");
    EXPECT_EQ(device.permissions.settingsOpened, 1);

    controller->Share("ない写真", (TemporaryFolder() / "missing.png").string());
    EXPECT_EQ(device.shareSheet.shared.size(), 1u);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// No time passes after opening, so the first press lands while the popup grows and still counts as
// No. The second, one frame later, meets a popup that is already answered and must add nothing.
TEST_F(PopupLayerTest, TheBackKeyAnswersNoOnceEvenWhileThePopupGrows)
{
    const auto popup = Open(layers->AddPopupLayer());
    std::vector<bool> answers;
    popup->SetupSelect("", "かえりますか？", {this, [&](bool yes) { answers.push_back(yes); }});
    EXPECT_TRUE(layers->OnBack());
    Step();
    layers->OnBack();
    Advance(0.4);
    EXPECT_THAT(answers, testing::ElementsAre(false));
    EXPECT_FALSE(popup);
}

} // namespace Verant::Pomlet
