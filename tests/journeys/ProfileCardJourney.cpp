#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/core/UserPrefs.h"
#include "app/core/device/NativeImageUtils.h"
#include "app/core/device/QRCodeUtils.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatures/IslandHom.h"
#include "app/field/PotCellObject.h"
#include "app/home/PotMainOperationScene.h"
#include "app/qr/capture/QRCaptureInnerButtonLayer.h"
#include "app/qr/deco/QRDecoLayoutData.h"
#include "app/qr/deco/QRDecoLayoutLayer.h"
#include "app/qr/deco/QRDecoSelectLayer.h"
#include "app/qr/main/QRMainLayer.h"
#include "app/qr/main/QRMainUIController.h"
#include "app/ui/system/ConnectingLayer.h"
#include "app/ui/toast/ToastLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/visit/PotVisitScene.h"
#include "block/block.client.h"
#include "engine/animation/Animator.h"
#include "engine/core/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "invitelink/invitelink.client.h"
#include "myprofilecard/myprofilecard.client.h"
#include "profile/profile.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/Pixels.h"
#include "support/QrSymbolReader.h"
#include "support/RecordingDevice.h"

#include <memory>
#include <string>

namespace Verant::Pomlet {

namespace {

/// The profile card from the island's side menu: its first picture, its code, saving, sharing and reading others'.
class ProfileCardJourney : public GameJourney {
protected:
    void SetUp() override
    {
        GameJourney::SetUp();
        StartOnTheIsland();
        Advance(1);
        mycode = sandbox.State<stored::Account>().mycode();
    }

    void OpenCard()
    {
        Tap("menuToggle");
        WaitFor("profileCardButton");
        Advance(0.5);
        Tap("profileCardButton");
        WaitFor("QRMainLayer");
        // The menu has gone with its shade, which the card's picture of the island would show.
        EXPECT_FALSE(IsShown("PomletSubMenu")) << "the menu's shade lies over the island as the card opens";
    }

    /// Stamps come with the second level: before it their tab is shut and says so. The edit is thrown away.
    void ExpectStampsShutBeforeTheSecondLevel()
    {
        Tap("editButton");
        WaitFor("QRCaptureLayer/captureButton");
        Advance(1);
        Tap("decoButton");
        WaitFor("frameCell");
        Advance(1);
        Tap("stampBalloonButton");
        WaitFor("stampBalloon");
        EXPECT_TRUE(IsShown("frameCell"));
        EXPECT_FALSE(IsShown("stampCell"));
        Screenshot("stamps-locked");
        // The balloon that says why lies on none of the frames to choose from nor on a button of the screen.
        const Rect balloon = BoundsOf("stampBalloon");
        for (const Ref<Q7Button>& button : Scenes::FindAll<Q7Button>())
            if (button->GetNode().Name() != "stampBalloonButton")
                EXPECT_FALSE(balloon.Overlaps(button->GetNode().Get<RectTransform>()->ScreenBounds()))
                    << "the balloon lies on " << button->GetNode().Name();
        PressBack();
        Advance(1);
        EXPECT_FALSE(WaitFor<QRDecoSelectLayer>()->Visible());
        PressBack();
        TapText("破棄する");
        WaitForGone("QRCaptureLayer");
        Advance(1);
    }

    /// Opens the card for the first time, past its description, once its first picture is kept.
    void OpenCardFirstTime()
    {
        OpenCard();
        WaitForText("あなたの島の写真に");
        Tap("QRDescriptionPopupLayer/okButton");
        WaitForGone("QRDescriptionPopupLayer");
        RunUntil([&] { return NativeImageUtils::IsExistImages(CardName()); }, "the first card picture");
        Advance(1);
    }

    std::string Link() const { return "https://p.test/invitation?id=" + mycode + "&c=1"; }
    std::string CardName() const { return "myQR_" + mycode; }
    std::string CodeName() const { return "qrOnly_" + mycode; }

    /// A picture of a code as a camera or a photo would have it: the card's own colours, with its icon.
    static Bitmap CodePicture(const std::string& text)
    {
        const Ref<Texture> code = QRCodeUtils::GenerateQRCode(text);
        return code->Read();
    }

    /// The island opens again as if the game had been opened by this link, and for the first time when `firstVisit`.
    void ArriveByLink(const std::string& link, bool firstVisit)
    {
        const Ref<PotMainOperationScene> hub = WaitFor<PotMainOperationScene>();
        hub->LocalData().SetValue(LocalSaveKey::DynamicLinksParameter, link);
        if (firstVisit)
            hub->LocalData().DeleteKey(LocalSaveKey::MyIslandVisited);
        hub->SceneHandler().LoadScene(SceneType::Pot);
        WaitForHome();
    }

    void CloseReadResult()
    {
        Tap("okButton");
        Advance(1);
    }

    std::string mycode;
};

} // namespace

// The first card is a picture of the island under the default frame, with the name, the code and a QR code that holds
// the invitation the server made; a later opening reuses the kept code and shows the kept picture.
TEST_F(ProfileCardJourney, TheFirstCardIsAPictureOfTheIslandWhoseCodeHoldsTheInvitation)
{
    OpenCardFirstTime();
    EXPECT_EQ(sandbox.CallCount(::invite::InviteLink::GenerateInviteDynamicLinks), 1);
    EXPECT_EQ(sandbox.Requests(::invite::InviteLink::GenerateInviteDynamicLinks).back().campaign_num(),
              ::invite_enum::GENERAL);
    EXPECT_TRUE(ShowsText("ID: " + mycode));
    Screenshot("first");

    // The code is kept for the next time, and the card picture for now; both read back as the link.
    const Ref<Texture> code = NativeImageUtils::LoadImage(CodeName());
    ASSERT_TRUE(code);
    EXPECT_EQ(code->Width(), 512);
    EXPECT_EQ(QRCodeUtils::ReadQRCode(code), Link());
    const Ref<Texture> card = NativeImageUtils::LoadImage(CardName());
    ASSERT_TRUE(card);
    EXPECT_EQ(std::pair(card->Width(), card->Height()), std::pair(660, 1090));
    // The sky in the card's top left corner keeps the island's light blue, which a shade over the island greys.
    EXPECT_GE(card->Read().At(40, 150).b, 235) << "the card's island is dimmed";
    EXPECT_EQ(QRCodeUtils::ReadQRCode(card), Link());
    EXPECT_EQ(QrSymbolReader::Read(card->Read()), Link());
    EXPECT_EQ(QrSymbolReader::Read(code->Read()), Link());
    EXPECT_EQ(NativeImageUtils::GetSavedImagePath(CardName()), NativeImageUtils::GetPath(CardName(), true));

    // The back key leaves the card for the island, which is built anew.
    PressBack();
    WaitForGone("QRMainLayer");
    WaitForHome();
    Advance(1);
    const std::string codeBytes = Files::Read(NativeImageUtils::GetPath(CodeName(), false));

    OpenCard();
    Advance(1.5);
    EXPECT_FALSE(IsShown("QRDescriptionPopupLayer"));
    EXPECT_EQ(sandbox.CallCount(::invite::InviteLink::GenerateInviteDynamicLinks), 2);
    EXPECT_EQ(Files::Read(NativeImageUtils::GetPath(CodeName(), false)), codeBytes);
    EXPECT_TRUE(WaitFor<QRMainLayer>()->UiController().ShowsProfile());
    Screenshot("again");
}

// Saving twice keeps two pictures, the code alone a third; a share hands over the link and the server's tags.
TEST_F(ProfileCardJourney, TheCardIsSavedTwiceUnderTwoNamesAndSharedWithItsTags)
{
    OpenCardFirstTime();
    for (int round = 0; round < 2; ++round) {
        Tap("saveButton");
        WaitFor("QRSelectSavePopupLayer");
        Advance(0.5);
        Tap("saveProfileButton");
        WaitForText("プロフィールカードの保存が\n完了しました");
        Screenshot("saved");
        Tap("okButton");
        WaitForGone("QRSelectSavePopupLayer");
        Advance(0.5);
    }
    ASSERT_EQ(device.photos.saved.size(), 2U);
    EXPECT_EQ(Bitmap::Decode(device.photos.saved.at(CardName() + ".png")).Width(), 660);
    EXPECT_TRUE(device.photos.saved.contains(CardName() + "-2.png"));

    Tap("saveButton");
    WaitFor("QRSelectSavePopupLayer");
    Advance(0.5);
    Tap("saveQRButton");
    WaitForText("QRコード画像の保存が\n完了しました");
    Tap("okButton");
    Advance(0.5);
    EXPECT_EQ(QRCodeUtils::ReadQRCode(Bitmap::Decode(device.photos.saved.at(CodeName() + ".png"))), Link());

    // Without a kept card picture nothing is saved, and the player is told so.
    ASSERT_TRUE(Files::Remove(NativeImageUtils::GetPath(CardName(), true)));
    Tap("saveButton");
    WaitFor("QRSelectSavePopupLayer");
    Advance(0.5);
    Tap("saveProfileButton");
    WaitForText("プロフィールカードの保存に\n失敗しました");
    Tap("okButton");
    WaitForGone("QRSelectSavePopupLayer");
    EXPECT_EQ(device.photos.saved.size(), 3U);
    NativeImageUtils::SaveImage(CardName(), *Make<Texture>(Bitmap(660, 1090, {200, 220, 240, 255})), true);

    Tap("shareButton");
    RunUntil([&] { return !device.shareSheet.shared.empty(); }, "the share");
    EXPECT_EQ(sandbox.CallCount(::myprofilecard::MyProfileCard::GetHashtag), 1);
    EXPECT_EQ(device.shareSheet.shared.back().text, Link() + "\n#ポムレットアイランド #プロフィールカード ");
    EXPECT_EQ(device.shareSheet.shared.back().imagePath, NativeImageUtils::GetPath(CardName(), true).string());
}

// When the server cannot give the link, the card opens all the same, without a code and keeping none; its share
// begins with the line break where the link would be, and saving the missing code says so. The next opening that gets
// the link makes the code and keeps it.
TEST_F(ProfileCardJourney, ACardOpenedWithoutItsLinkKeepsNoCodeAndTriesAgainNextTime)
{
    AllowError("ただいま混み合っています");
    sandbox.Inject(::invite::InviteLink::GenerateInviteDynamicLinks,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    OpenCard();
    // The error is told at once, and the card opens behind it.
    WaitForText("あなたの島の写真に");
    Tap(*FindBeside("okButton", "ただいま混み合っています"));
    Advance(0.5);
    Tap("QRDescriptionPopupLayer/okButton");
    RunUntil([&] { return NativeImageUtils::IsExistImages(CardName()); }, "the first card picture");
    Advance(1);
    EXPECT_FALSE(NativeImageUtils::IsExistImages(CodeName()));
    EXPECT_TRUE(ShowsText("ID: " + mycode));
    EXPECT_EQ(sandbox.CallCount(::invite::InviteLink::GenerateInviteDynamicLinks), 1);
    EXPECT_FALSE(ShowsText("ただいま混み合っています"));
    Advance(1);
    // The error stood over the card as its first picture was taken, and is not in it.
    const Bitmap picture = NativeImageUtils::LoadImage(CardName())->Read();
    for (int x = 60; x < 600; x += 30)
        EXPECT_THAT(picture.At(x, 500), testing::Not(IsColor("#FFFAEE", 4))) << "the popup's paper at " << x;
    Screenshot("without-link");
    // With no code to show, the card shows no empty white square in its place.
    for (const Ref<Node>& code : FindAll("qr"))
        EXPECT_FALSE(code->Parent()->IsActiveInHierarchy());

    Tap("saveButton");
    WaitFor("QRSelectSavePopupLayer");
    Advance(0.5);
    Tap("saveQRButton");
    WaitForText("QRコード画像の保存に\n失敗しました");
    Tap("okButton");
    WaitForGone("QRSelectSavePopupLayer");
    EXPECT_TRUE(device.photos.saved.empty());

    Tap("shareButton");
    RunUntil([&] { return !device.shareSheet.shared.empty(); }, "the share");
    EXPECT_EQ(device.shareSheet.shared.back().text, "\n#ポムレットアイランド #プロフィールカード ");

    PressBack();
    WaitForHome();
    Advance(1);
    // The picture kept for now lacks the code, and is taken again with it.
    OpenCard();
    RunUntil([&] { return NativeImageUtils::IsExistImages(CodeName()); }, "the code kept at last");
    EXPECT_EQ(QRCodeUtils::ReadQRCode(NativeImageUtils::LoadImage(CodeName())), Link());
    RunUntil([&] { return QRCodeUtils::ReadQRCode(NativeImageUtils::LoadImage(CardName())) == Link(); },
             "a card picture with the code");
}

// A friend's card before the camera is read at the first try and leads to the friend's island; the camera stops.
TEST_F(ProfileCardJourney, AFriendsCardBeforeTheCameraLeadsToTheirIsland)
{
    OpenCardFirstTime();
    device.permissions.granted.insert(Permission::Camera);
    device.camera.scene = std::make_shared<Bitmap>(CodePicture("https://p.test/invitation?id=MIMI0001&c=1"));
    Tap("readButton");
    WaitForText("フレンドの飼い主さんの\n情報の読み取りが完了しました");
    EXPECT_FALSE(device.camera.isRunning);
    EXPECT_EQ(device.camera.started, "back");
    EXPECT_EQ(sandbox.Requests(::profile::Profile::GetProfile).back().mycode(), "MIMI0001");
    WaitForText("ミミ");
    Screenshot("friend");
    Tap("visitIslandButton");
    WaitFor<PotVisitScene>();
}

// A refused camera explains itself and closes the reader; refused for good, it offers the settings, and the reader
// stays open when the player goes there.
TEST_F(ProfileCardJourney, ARefusedCameraExplainsItselfOrOffersTheSettings)
{
    OpenCardFirstTime();
    device.camera.scene = std::make_shared<Bitmap>(CodePicture(Link()));
    device.permissions.answer = RecordingPermissions::Answer::Decline;
    Tap("readButton");
    WaitForText("カメラを起動できませんでした");
    Tap("okButton");
    WaitForGone("QRReadLayer");
    EXPECT_FALSE(device.camera.isRunning);

    device.permissions.answer = RecordingPermissions::Answer::DeclineForGood;
    device.permissions.requested.clear();
    Tap("readButton");
    WaitForText("QRの読み込み機能を利用するには");
    Screenshot("settings");
    TapText("今はしない");
    WaitForGone("QRReadLayer");

    Tap("readButton");
    WaitForText("QRの読み込み機能を利用するには");
    TapText("設定へ");
    Advance(1);
    EXPECT_EQ(device.permissions.settingsOpened, 1);
    EXPECT_TRUE(IsShown("QRReadLayer"));
    EXPECT_FALSE(device.camera.isRunning);
}

// A link that opened the game is followed once: right after the first run, the inviter's friendship is offered at
// once, and an official island's visit; later, the same popups as a read card.
TEST_F(ProfileCardJourney, AnInvitationThatOpenedTheGameIsFollowedOnce)
{
    ArriveByLink("https://p.test/invitation?id=KUMO0003&c=1", true);
    WaitForText("を紹介してくれた");
    WaitForText("フレンド申請しますか？");
    Screenshot("after-first-run");
    Tap("noButton");
    Advance(1);
    EXPECT_FALSE(WaitFor<PotMainOperationScene>()->LocalData().HasKey(LocalSaveKey::DynamicLinksParameter));

    ArriveByLink("https://p.test/invitation?id=LABO0000&c=1", true);
    WaitFor("AfterTutorialVisitIslandPopupLayer");
    Screenshot("official");
    Tap("AfterTutorialVisitIslandPopupLayer/noButton");
    WaitForGone("AfterTutorialVisitIslandPopupLayer");

    ArriveByLink("https://p.test/invitation?id=MIMI0001&c=1", false);
    WaitForText("フレンドの飼い主さんの\n情報の読み取りが完了しました");
    Tap("QRReadCompletedPopupLayer/okButton");
    Advance(1);
    const int profileCalls = sandbox.CallCount(::profile::Profile::GetProfile);
    WaitFor<PotMainOperationScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    Advance(2);
    EXPECT_EQ(sandbox.CallCount(::profile::Profile::GetProfile), profileCalls);
}

// A stranger's card picked from the photos offers a friend request; the own card says it is the player's; a code
// of another site is data and is said to be unreadable, without a call.
TEST_F(ProfileCardJourney, PicturesFromThePhotosFindAStrangerTheOwnCardAndNothingElse)
{
    OpenCardFirstTime();
    device.photos.saved["kumo.png"] = CodePicture("https://p.test/invitation?id=KUMO0003&c=1").EncodePng();
    device.photos.saved["other.png"] = CodePicture("https://ex.test/invitation?id=KUMO0003").EncodePng();
    device.photos.saved["mine.png"] = CodePicture(Link()).EncodePng();

    Tap("readButton");
    WaitForText("この端末にはカメラがありません");
    Screenshot("picker");
    TapText("kumo.png");
    WaitForText("該当する飼い主さんの\n情報の読み取りが完了しました");
    Tap("friendApplyingButton");
    WaitForText("フレンド申請しますか？");
    Tap("yesButton");
    WaitFor("cancelApplyingButton");
    WaitForText("フレンド申請中の飼い主さんの\n情報の読み取りが完了しました");
    Screenshot("applied");
    Tap("QRReadCompletedPopupLayer/okButton");
    Advance(1);

    // A player who blocks the reader: the reader is told only that the code cannot be read.
    SecondPlayer sora(*this, sandbox, "sora");
    ::common::MycodeRequest block;
    block.set_mycode(mycode);
    sora.Send(::block::BlockClient(sora.Invoker()).Block(block));
    device.photos.saved["sora.png"] = CodePicture("https://p.test/invitation?id=SORA0002&c=1").EncodePng();
    Tap("readButton");
    WaitForText("sora.png");
    TapText("sora.png");
    WaitForText("飼い主さんの情報を");
    EXPECT_FALSE(ShowsText("ソラ"));
    CloseReadResult();

    // Blocked back, sora is one whom the reader blocks, and still shown by nothing but the block.
    sandbox.Edit([&](Sandbox::Context& context) {
        context.PlayerByMycode(mycode).State<stored::Blocks>().add_mycodes("SORA0002");
    });
    Tap("readButton");
    WaitForText("sora.png");
    TapText("sora.png");
    WaitForText("ブロック中の飼い主さんです。");
    EXPECT_FALSE(ShowsText("ソラ"));
    EXPECT_FALSE(IsShown("userInfoController"));
    Screenshot("blocked-both-ways");
    CloseReadResult();

    // One whom the reader blocks is shown by name, with nothing to do, even an official island.
    sandbox.Edit([&](Sandbox::Context& context) {
        context.PlayerByMycode(mycode).State<stored::Blocks>().add_mycodes("LABO0000");
    });
    device.photos.saved["labo.png"] = CodePicture("https://p.test/invitation?id=LABO0000&c=1").EncodePng();
    Tap("readButton");
    WaitForText("labo.png");
    TapText("labo.png");
    WaitForText("ブロック中の飼い主さんです。");
    WaitForText("ポムレット研究所");
    EXPECT_FALSE(IsShown("visitIslandButton") || IsShown("friendApplyingButton"));
    Screenshot("blocking");
    CloseReadResult();

    const int profileCalls = sandbox.CallCount(::profile::Profile::GetProfile);
    for (const auto& [picture, message] :
         {std::pair{"mine.png", "あなたのプロフィールカードの"}, std::pair{"other.png", "飼い主さんの情報を"}}) {
        SCOPED_TRACE(picture);
        Tap("readButton");
        WaitForText(picture);
        TapText(picture);
        WaitForText(message);
        CloseReadResult();
    }
    EXPECT_EQ(sandbox.CallCount(::profile::Profile::GetProfile), profileCalls);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// Editing lets the island show through the card; a picture taken and then given up leaves the card as it was, one
// applied becomes the kept card picture and the server hears of it; leaving the editor asks first.
TEST_F(ProfileCardJourney, ACardPictureIsTakenOfTheLiveIslandAndAppliedOrGivenUp)
{
    OpenCardFirstTime();
    Tap("editButton");
    WaitFor("QRCaptureLayer");
    Advance(1);
    const Ref<QRMainLayer> main = WaitFor<QRMainLayer>();
    EXPECT_EQ(main->UiController().PageType(), QRPageType::Edit);
    Screenshot("edit");

    // Back asks; "back to the picture" keeps composing.
    Tap("QRCaptureLayer/backButton");
    WaitForText("撮影は完了していません");
    TapText("撮影に戻る");
    Advance(1);
    EXPECT_TRUE(IsShown("QRCaptureLayer/captureButton"));

    // Photo mode's panel poses the characters: bigger until they cannot grow, which it says.
    const Ref<IslandHom> hom = WaitFor<IslandHom>();
    const Ref<Animator> poseToggle =
        WaitFor<QRCaptureInnerButtonLayer>()->GetNode().FindDescendant("actionCommandButton")->Get<Animator>();
    Tap("actionCommandButton");
    EXPECT_TRUE(poseToggle->CurrentState().Is("open"));
    WaitFor("bigCommand");
    Advance(1);
    Tap("bigCommand");
    WaitFor("bigMyTarget/allButton");
    Advance(1);
    Tap("bigMyTarget/allButton");
    Advance(1);
    Tap("bigMyTarget/allButton");
    Advance(1);
    EXPECT_EQ(hom->ScaleStatus(), PotCellObject::ScaleStatusType::Maximum);
    Tap("bigMyTarget/allButton");
    WaitForText("これ以上大きくなりません");
    Screenshot("posing");
    // It slides in at the top, over the screen's top row, and keeps between the round buttons at its ends: the way
    // back stays in reach beside it.
    for (const Ref<ToastLayer>& toast : Scenes::FindAll<ToastLayer>())
        EXPECT_FALSE(toast->BoxScreenBounds().Contains(BoundsOf("QRCaptureLayer/backButton").Center()))
            << "the toast covers the way back";

    // The avatar and the island's things step out of the picture; the hide toggle clears the controls away and back.
    Tap("homVisibleButton");
    Tap("islandVisibleButton");
    Advance(0.5);
    EXPECT_FALSE(hom->SafeActiveSelf());
    EXPECT_TRUE(IsShown("homDisabledObject"));
    EXPECT_FALSE(IsShown("pomletDisabledObject"));
    Tap("toggleSwitch");
    Advance(1);
    EXPECT_FALSE(IsShown("homVisibleButton"));
    EXPECT_FALSE(IsShown("bigCommand"));
    Screenshot("hidden-controls");
    // Alone on the island, the switch fades while nothing touches the screen, and a touch anywhere brings it back.
    const Ref<CanvasGroup> switchGroup =
        WaitFor<QRCaptureHideButtonLayer>()->GetNode().FindDescendant("switchObject")->Get<CanvasGroup>();
    Advance(2.5);
    EXPECT_LT(switchGroup->Alpha(), 0.05f);
    TapAt({375, 700});
    Advance(0.6);
    EXPECT_GT(switchGroup->Alpha(), 0.95f);
    Tap("toggleSwitch");
    Advance(1);
    EXPECT_TRUE(IsShown("homVisibleButton"));
    Screenshot("posed");

    // A picture given up on the confirmation returns to composing, and nothing is kept or told.
    Tap("captureButton");
    WaitFor("QRCaptureConfirmLayer");
    Advance(1);
    EXPECT_EQ(main->UiController().PageType(), QRPageType::CaptureSaveConfirm);
    EXPECT_FALSE(IsShown("iconOnEnable"));
    EXPECT_FALSE(IsShown("homVisibleButton"));
    Screenshot("confirm");
    Tap("cancelButton");
    WaitForText("マイプロフィールカードに設定せず");
    Tap("yesButton");
    WaitForGone("QRCaptureConfirmLayer");
    Advance(1);
    EXPECT_TRUE(IsShown("QRCaptureLayer/captureButton"));
    EXPECT_EQ(main->UiController().PageType(), QRPageType::Edit);
    EXPECT_EQ(NativeImageUtils::GetSavedImagePath(CardName()), NativeImageUtils::GetPath(CardName(), true));

    // Applied: kept for good, told to the server, and the card rests again with its footer.
    Tap("captureButton");
    WaitFor("QRCaptureConfirmLayer");
    Advance(1);
    Tap("applyButton");
    WaitForText("設定しました");
    WaitForGone("QRCaptureLayer");
    WaitForGone("QRCaptureConfirmLayer");
    Advance(1.5);
    EXPECT_EQ(sandbox.CallCount(::myprofilecard::MyProfileCard::ApplyCard), 1);
    EXPECT_EQ(NativeImageUtils::GetSavedImagePath(CardName()), NativeImageUtils::GetPath(CardName(), false));
    const Ref<Texture> card = NativeImageUtils::LoadImage(CardName());
    ASSERT_TRUE(card);
    EXPECT_EQ(QRCodeUtils::ReadQRCode(card), Link());
    EXPECT_EQ(main->UiController().PageType(), QRPageType::Main);
    const auto layout = QRDecoLayoutSaveData::Parse(
        WaitFor<PotMainOperationScene>()->LocalData().GetValue<std::string>(LocalSaveKey::MyProfileCardDecoLayoutData));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->frame.id, "4500-1-001-dc");
    Screenshot("applied");

    // Giving up a second edit goes back to the card without a word to the server; the controls kept their state.
    Tap("editButton");
    WaitFor("QRCaptureLayer");
    Advance(1);
    EXPECT_TRUE(IsShown("homDisabledObject"));
    EXPECT_TRUE(IsShown("islandDisabledObject"));
    EXPECT_FALSE(IsShown("pomletDisabledObject"));
    PressBack();
    WaitForText("撮影は完了していません");
    TapText("破棄する");
    WaitForGone("QRCaptureLayer");
    Advance(1);
    EXPECT_EQ(main->UiController().PageType(), QRPageType::Main);
    EXPECT_EQ(sandbox.CallCount(::myprofilecard::MyProfileCard::ApplyCard), 1);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// A refused list of decorations is told, and the card stays as it rests rather than behind the editor's curtain; the
// next tap opens the editor.
TEST_F(ProfileCardJourney, AnEditWhoseDecorationsCannotBeHadLeavesTheCardUsable)
{
    OpenCardFirstTime();
    sandbox.Inject(::myprofilecard::MyProfileCard::GetDecoration,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap("editButton");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    Advance(1);
    EXPECT_FALSE(IsShown("QRCaptureLayer"));
    EXPECT_EQ(WaitFor<QRMainLayer>()->UiController().PageType(), QRPageType::Main);

    Tap("editButton");
    WaitFor("QRCaptureLayer/captureButton");
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// The card is decorated: another frame, stamps that are moved and removed, the limit of ten and the frame that stays;
// a stamp over the frame's notice holds the shutter. The applied card keeps its frame and stamps, and the editor
// rebuilds them when it opens again.
TEST_F(ProfileCardJourney, TheCardIsDecoratedWithAFrameAndStampsThatComeBackWithIt)
{
    OpenCardFirstTime();
    ExpectStampsShutBeforeTheSecondLevel();
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Profile>().mutable_level()->set_level(2); });

    Tap("editButton");
    WaitFor("QRCaptureLayer/captureButton");
    Advance(1);

    // Frames first; the one on the card is marked, and picking it again says it stays.
    Tap("decoButton");
    WaitFor("frameCell");
    Advance(1);
    EXPECT_EQ(FindAll("frameCell").size(), 2u);
    EXPECT_TRUE(IsShown("frameCell[0]/frameSelected"));
    Tap("frameCell[0]");
    WaitForText("フレームは外せません");
    Tap("frameCell[1]");
    Advance(1);
    EXPECT_TRUE(IsShown("frameCell[1]/frameSelected"));
    EXPECT_FALSE(IsShown("frameCell[0]/frameSelected"));
    Screenshot("frames");

    // A stamp comes selected, with its box and remove button, at the first place of a run.
    Tap("stampToggle");
    WaitFor("stampCell");
    Advance(1);
    EXPECT_EQ(FindAll("stampCell").size(), 6u);
    Tap("stampCell[0]");
    WaitFor("removeStampButton");
    Advance(1);
    const Ref<QRDecoLayoutLayer> editor = WaitFor<QRDecoLayoutLayer>();
    const QRDecoLayoutItemModel& model = editor->DecoLayoutProxy()->Controller().Model();
    ASSERT_EQ(model.ItemCount(), 1);
    EXPECT_EQ(model.GetItemList()[0]->Position(), Vec2(330, 750));
    Screenshot("stamp");

    // A touch on the stamp puts the list away; a drag moves it.
    Drag("imageItem", {-120, 100});
    Advance(1);
    EXPECT_FALSE(WaitFor<QRDecoSelectLayer>()->Visible());
    EXPECT_NEAR(model.GetItemList()[0]->x, 210, 1);
    EXPECT_NEAR(model.GetItemList()[0]->y, 850, 1);

    // Ten at the most.
    Tap("decoButton");
    Advance(1);
    for (int added = 1; added < 10; ++added) {
        Tap("stampCell[" + std::to_string(added % 6) + "]");
        Advance(0.5);
    }
    EXPECT_EQ(model.ItemCount(), 10);
    Tap("stampCell[2]");
    WaitForText("スタンプは10個まで貼ることができます");
    EXPECT_EQ(model.ItemCount(), 10);
    Screenshot("ten-stamps");

    // The box's button removes the stamp in front, and moves on to the next.
    Tap("closeButton");
    Advance(1);
    Tap("removeStampButton");
    Advance(0.5);
    EXPECT_EQ(model.ItemCount(), 9);
    EXPECT_TRUE(IsShown("removeStampButton"));
    for (int left = 9; left > 1; --left) {
        Tap("removeStampButton");
        Advance(0.3);
    }
    ASSERT_EQ(model.ItemCount(), 1);

    // Over the frame's notice the shutter only tells; back in the clear it takes the picture.
    const Vec2 stamp = model.GetItemList()[0]->Position();
    Drag("imageItem", {0, -(stamp.y - 200)});
    Advance(1);
    EXPECT_TRUE(model.GetItemList()[0]->isBlocked);
    EXPECT_TRUE(IsShown("imageBlocked"));
    Tap("captureButton");
    WaitForText("コピーライト・ロゴ・QRコードを避けて");
    Screenshot("blocked");
    TapText("OK");
    Advance(1);
    EXPECT_FALSE(IsShown("QRCaptureConfirmLayer"));
    Drag("imageItem", {0, 400});
    Advance(1);
    EXPECT_FALSE(model.GetItemList()[0]->isBlocked);
    Tap("captureButton");
    WaitFor("QRCaptureConfirmLayer");
    Advance(1);
    EXPECT_FALSE(IsShown("removeStampButton"));
    Screenshot("decorated");
    Tap("applyButton");
    WaitForGone("QRCaptureLayer");
    Advance(1.5);
    const auto layout = QRDecoLayoutSaveData::Parse(
        WaitFor<PotMainOperationScene>()->LocalData().GetValue<std::string>(LocalSaveKey::MyProfileCardDecoLayoutData));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->frame.id, "4500-2-001-dc");
    ASSERT_EQ(layout->itemList.size(), 1u);
    EXPECT_EQ(layout->itemList[0].id, "4500-3-001-dc");
    EXPECT_EQ(layout->itemList[0].width, 200);
    Screenshot("applied");

    // The next edit starts from what was applied.
    Tap("editButton");
    WaitFor("QRCaptureLayer/captureButton");
    Advance(1);
    const Ref<QRDecoLayoutLayer> again = WaitFor<QRDecoLayoutLayer>();
    const QRDecoLayoutItemModel& rebuilt = again->DecoLayoutProxy()->Controller().Model();
    ASSERT_EQ(rebuilt.ItemCount(), 1);
    EXPECT_EQ(rebuilt.GetItemList()[0]->Position(), layout->itemList[0].Position());
    ASSERT_TRUE(rebuilt.Frame());
    EXPECT_EQ(rebuilt.Frame()->item.id, "4500-2-001-dc");
    EXPECT_FALSE(IsShown("removeStampButton"));
    Screenshot("reopened");
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// Two stamps asked for at once with nine on the card make ten, not eleven: a stamp still on its way counts. A kept
// layout that is no layout opens the editor on the default frame.
TEST_F(ProfileCardJourney, QuickTapsNeverPassTheLimitAndABrokenLayoutStartsAgain)
{
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Profile>().mutable_level()->set_level(2); });
    OpenCardFirstTime();
    WaitFor<PotMainOperationScene>()->LocalData().SetValue(LocalSaveKey::MyProfileCardDecoLayoutData,
                                                           std::string(R"({"frame":{"id":"4500-2-001-dc"},"item)"));
    Tap("editButton");
    WaitFor("QRCaptureLayer/captureButton");
    Advance(1);
    const QRDecoLayoutItemModel& model = WaitFor<QRDecoLayoutLayer>()->DecoLayoutProxy()->Controller().Model();
    ASSERT_TRUE(model.Frame());
    EXPECT_EQ(model.Frame()->item.id, "4500-1-001-dc");

    Tap("decoButton");
    Advance(1);
    Tap("stampToggle");
    WaitFor("stampCell");
    Advance(1);
    for (int added = 0; added < 9; ++added) {
        Tap("stampCell[0]");
        Advance(0.3);
    }
    ASSERT_EQ(model.ItemCount(), 9);
    // Two taps in one frame: both are asked before the first stamp's art has come.
    const Ref<QRDecoLayoutProxy> proxy = WaitFor<QRDecoLayoutLayer>()->DecoLayoutProxy();
    const QRDecoData heart{.Id = "4500-3-002-dc", .Category = DecoCategory::STICKER};
    proxy->Generate(heart).Forget();
    proxy->Generate(heart).Forget();
    WaitForText("スタンプは10個まで貼ることができます");
    Advance(1);
    EXPECT_EQ(model.ItemCount(), 10);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// The back key while the editor is still on its way takes the player home to the island: the editor that was coming
// opens on no island, and never over the one that is built again.
TEST_F(ProfileCardJourney, AnEditOnItsWayWhenThePlayerGoesHomeNeverOpensOverTheIsland)
{
    OpenCardFirstTime();
    // The back key as the curtain before the editor falls: the card is left for the island.
    TapAt(Reach("editButton"));
    UiTest::PressBack();
    WaitForHome();
    WaitForIslandTaps();
    Advance(5);
    EXPECT_FALSE(IsShown("QRCaptureLayer"));
    EXPECT_FALSE(IsShown("QRMainLayer"));
    Screenshot("home-after-edit-left");
}

} // namespace Verant::Pomlet
