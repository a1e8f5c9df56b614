#include "support/game/GameJourney.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandHom.h"
#include "app/field/PotCellObject.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/photo/PhotoHandler.h"
#include "app/photo/camera/PhotoModeDeviceCamera.h"
#include "app/photo/screens/PhotoScreenShotLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/visit/PotVisitScene.h"
#include "clientaction/clientaction.client.h"
#include "engine/core/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/WebView.h"
#include "pairwork/pairwork.client.h"
#include "popup/popup.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/photo.pb.h"
#include "support/RecordingDevice.h"

#include <filesystem>

namespace Verant::Pomlet {

namespace {

class PhotoJourney : public GameJourney {
protected:
    /// From the island, through the Diz's menu, into photo mode.
    void OpenPhotoMode()
    {
        StartOnTheIsland();
        Advance(1);
        OpenFromTheDiz();
    }

    void OpenFromTheDiz()
    {
        RunUntil([&] { return !FindAll("Diz").empty(); }, "the Diz");
        Advance(2);
        const Ref<Node> diz = FindAll("Diz").front();
        TapAt(OnScreen(diz->WorldPosition() + Vec3(0, 4.8f, 0)));
        WaitForText("ホムのどの能力を使いますか？");
        Advance(0.5);
        Tap("photoButton");
        WaitFor("screenShotButton");
        Advance(1);
    }

    /// The shutter, and the review that follows it.
    Ref<PhotoScreenShotLayer> Shoot()
    {
        Tap("screenShotButton");
        const auto review = WaitFor<PhotoScreenShotLayer>();
        Advance(0.5);
        return review;
    }

    /// Closes the announcement that followed the first photo: one card, with no page count.
    void CloseAnnouncements()
    {
        WaitForText("島の写真をシェアしよう！");
        EXPECT_FALSE(IsShown("AnnouncePager"));
        Advance(0.5);
        Tap("closeButton");
        WaitForGone("submitButton");
    }

    void TapYes()
    {
        WaitFor("yesButton");
        Advance(0.5);
        Tap("yesButton");
    }

    std::string HomName()
    {
        return Scenes::FindAll<PotMainOperationScene>().front()->UserModel().Account().HomName().Value();
    }
};

/// Photo mode on another player's island.
class VisitPhotoJourney : public PhotoJourney {
protected:
    Ref<PotVisitScene> VisitAnIsland()
    {
        StartOnTheIsland();
        Advance(1);
        // The own avatar's face is tapped, which the creature would cover in its arms. The pair sets out so in one
        // landing of three, by a draw from the game's shared source that a seed does not fix, as the frames of the
        // loads before it draw too: it sets out until it lands apart.
        constexpr int Landings = 40;
        for (int visit = 0; visit < Landings; ++visit) {
            Tap("visitToggle");
            WaitFor("randomButton");
            Advance(0.5);
            Tap("randomButton");
            WaitForVisitedIsland();
            if (LandsApart())
                break;
            Tap("backButton");
            RunUntil([] { return Scenes::FindAll<PotVisitScene>().empty(); }, "the visited island to go");
            WaitForHome();
            WaitForIslandTaps();
        }
        EXPECT_TRUE(LandsApart()) << "the pair never set out apart";
        return WaitFor<PotVisitScene>();
    }

    /// Whether the visitor's own avatar stands apart from its creature, not holding it in its arms.
    bool LandsApart()
    {
        for (const Ref<Node>& node : FindAll("Diz"))
            if (const auto diz = node->Get<IslandHom>(); diz && diz->Self())
                return diz->AttachType() != ExternalPomletAttachType::HomHug1;
        return false;
    }

    /// The visitor's own avatar, to the front left.
    Ref<Node> OwnAvatar()
    {
        Ref<Node> mine;
        for (const Ref<Node>& avatar : FindAll("Diz"))
            if (!mine || avatar->WorldPosition().x < mine->WorldPosition().x)
                mine = avatar;
        return mine;
    }
};

} // namespace

// An announcement's button for the browser, on a desktop without one, shows its page in a page of the game over the
// announcement, which stays for the player to close.
TEST_F(PhotoJourney, AnAnnouncementsPageForTheBrowserOpensInTheGameWhereNoBrowserDoes)
{
    sandbox.Edit([](Sandbox::Context& context) {
        auto& button =
            *context.EditWorld<stored::PhotoPopups>("photo-popups").mutable_popups(0)->mutable_button_list(0);
        button.set_link_type(::common_enum::EXTERNAL);
        button.set_link("sandbox://pages/ja/Sns");
    });
    OpenPhotoMode();
    device.browser.launches = false;
    Shoot();
    WaitForText("島の写真をシェアしよう！");
    Advance(0.5);
    Tap("submitButton");
    RunUntil([&] { return IsShown("WebViewPopup") && Find<WebViewPopup>("WebViewPopup")->LoadFinish(); }, "the page");
    EXPECT_EQ(Find<WebView>("WebViewPopup/webView")->Url(), sandbox.WebUrl("pages/ja/Sns"));
    EXPECT_TRUE(device.browser.opened.empty());
    Advance(0.5);
    Screenshot("page-without-a-browser");
    Tap("WebViewPopup/closeButton");
    WaitForGone("WebViewPopup");
    EXPECT_TRUE(ShowsText("島の写真をシェアしよう！")) << "the announcement stays";
}

// On a device with no app to share with, the words to share are shown as they stand, the player's name among the tags
// as they typed it.
TEST_F(PhotoJourney, WithNoAppToShareWithTheTagsAreShownAsTyped)
{
    NameNewPlayersWithMarks();
    OpenPhotoMode();
    device.shareSheet.works = false;
    Shoot();
    WaitForText("島の写真をシェアしよう！");
    Advance(0.5);
    Tap("submitButton");
    WaitForText("この端末にはシェアできるアプリがありません。");
    WaitForText("#" + std::string(MarkedHomName) + "の島");
    Advance(0.5);
    Screenshot("no-app");
}

TEST_F(PhotoJourney, APhotoOfTheIslandIsTakenWithoutControlsSavedTwiceAndSharedWithTheTags)
{
    OpenPhotoMode();
    // The island's own interface gives way to photo mode's.
    const Rect islandFooter = Find("shopToggle")->Get<RectTransform>()->WorldBounds();
    EXPECT_LE(islandFooter.y + islandFooter.height, 0) << "the island's footer stays on the screen";
    EXPECT_FALSE(IsShown("reloadButton"));
    EXPECT_TRUE(IsShown("backgroundSwitch"));
    EXPECT_FALSE(IsShown("backHomeButton"));
    Screenshot("photo-mode");

    const Bitmap shown = Screen::Capture();
    const Rect shutter = BoundsOf("screenShotButton");
    const auto review = Shoot();
    RunUntil([&] { return sandbox.CallCount(::client_action::ClientAction::TakePhoto) == 1; }, "the photo's notice");
    // The photo is the screen at its full size, without the controls that were over it.
    const Bitmap photo = review->Picture()->Read();
    EXPECT_EQ(photo.Width(), Screen::Width);
    EXPECT_EQ(photo.Height(), Screen::Height);
    const auto at = [](const Bitmap& picture, Vec2 point) {
        return picture.At(static_cast<int>(point.x), picture.Height() - 1 - static_cast<int>(point.y));
    };
    EXPECT_NE(at(photo, shutter.Center()), at(shown, shutter.Center())) << "the shutter is in the photo";
    EXPECT_EQ(at(photo, {375, 700}).a, 255);

    // One announcement follows the photo, the first of the island's tips: it shares the photo with its campaign's
    // tags.
    WaitForText("島の写真をシェアしよう！");
    EXPECT_FALSE(IsShown("AnnouncePager"));
    Advance(0.5);
    Screenshot("announcement");
    Tap("submitButton");
    RunUntil([&] { return device.shareSheet.shared.size() == 1; }, "the share");
    EXPECT_EQ(device.shareSheet.shared[0].text, "\u3000#ポムレット島\u3000#" + HomName() + "の島");
    Tap("closeButton");
    WaitForGone("submitButton");
    Advance(1);
    EXPECT_FALSE(ShowsText("写真のとりかた"));

    // Saved twice, the second copy takes a name of its own.
    Tap("saveButton");
    WaitForText("保存が完了しました。\n写真をシェアしますか？");
    ASSERT_EQ(device.photos.saved.size(), 1U);
    const std::string first = device.photos.saved.begin()->first;
    EXPECT_TRUE(first.starts_with("ss20260516") && first.ends_with(".png")) << first;
    // What is kept is the picture that was reviewed, pixel for pixel, in a file of colour without alpha.
    const std::string& file = device.photos.saved.begin()->second;
    EXPECT_TRUE(Bitmap::Decode(file) == photo);
    constexpr std::size_t ColourTypeAt = 25;
    constexpr char TrueColour = 2;
    ASSERT_GT(file.size(), ColourTypeAt);
    EXPECT_EQ(file[ColourTypeAt], TrueColour) << "the photo's file keeps an alpha channel";
    Screenshot("saved");
    // Sharing from the review takes the island's share tags again.
    TapYes();
    RunUntil([&] { return device.shareSheet.shared.size() == 2; }, "the second share");
    EXPECT_EQ(device.shareSheet.shared[1].text, "#PomletIsland\u3000#IslandLife");
    Advance(0.5);
    Tap("saveButton");
    WaitFor("yesButton");
    EXPECT_EQ(device.photos.saved.size(), 2U);
    Tap("noButton");
    Advance(0.5);

    // A saved photo goes back to shooting without a question; closing photo mode brings the island back.
    Tap("closeModeButton");
    WaitForGone("saveButton");
    WaitFor("screenShotButton");
    Advance(0.5);
    Tap("closeModeButton");
    WaitForHome();
    EXPECT_FALSE(IsShown("screenShotButton"));
    EXPECT_FALSE(PhotoHandler::Shared().isModeContinues);
    // Seen once, an announcement does not come again: the next time photo mode opens, the next tip follows the photo.
    OpenFromTheDiz();
    Shoot();
    WaitForText("写真のとりかた");
    Advance(1);
    EXPECT_FALSE(ShowsText("島の写真をシェアしよう！"));
    EXPECT_FALSE(IsShown("AnnouncePager"));
    Screenshot("next-tip");
}

// The shutter takes the toasts off the screen for its picture; news told once that waited its turn among them is told
// once the picture has been taken, where before the shot dropped it.
TEST_F(PhotoJourney, NewsWaitingItsTurnAsTheShutterGoesIsToldOnceThePictureIsTaken)
{
    OpenPhotoMode();
    ILayerHandler& layers = WaitFor<PotScene>()->LayerHandler();
    ExpectNewsWaitingItsTurnToldOnceAfter(layers, [&] { Shoot(); });
}

TEST_F(PhotoJourney, AFailedSaveIsNotASaveAndLeavingTheReviewStillAsks)
{
    OpenPhotoMode();
    device.photos.works = false;
    Shoot();
    CloseAnnouncements();

    // A share whose copy cannot be written ends there and says so, and the review stays usable.
    const Files::Path sharedCopy = Files::FolderPath(Files::Folder::Cache) / "ScreenShot.png";
    std::filesystem::create_directories(sharedCopy);
    Tap("shareButton");
    WaitForText("シェアに失敗しました。");
    EXPECT_TRUE(device.shareSheet.shared.empty());
    std::filesystem::remove_all(sharedCopy);
    Advance(0.5);
    Tap("okButton");
    WaitForGone("okButton");

    // Access was granted: the photos failed to take it, and the notice does not blame a refusal.
    Tap("saveButton");
    WaitForText("保存に失敗しました。");
    EXPECT_FALSE(ShowsText("写真へのアクセスを拒否したため、写真を保存できませんでした"));
    Advance(0.5);
    Tap("okButton");
    Advance(0.5);
    Tap("closeModeButton");
    // The photo exists nowhere but here: leaving asks first.
    WaitForText("撮影に戻ってよろしいですか？");
    Tap("noButton");
    Advance(0.5);
    EXPECT_TRUE(IsShown("saveButton"));
    Tap("closeModeButton");
    TapYes();
    WaitForGone("saveButton");
    WaitFor("screenShotButton");
}

TEST_F(PhotoJourney, ThePanelMakesEveryoneBiggerUntilTheyCannotGrowAndSaysSo)
{
    OpenPhotoMode();
    Tap("openActionCommandToggle");
    WaitFor("bigCommand");
    Advance(1);
    Screenshot("panel");
    Tap("bigCommand");
    WaitFor("bigMyTarget/allButton");
    Advance(1);
    Screenshot("targets");
    const Ref<IslandHom> diz = FindAll("Diz").front()->Get<IslandHom>();
    Tap("bigMyTarget/allButton");
    Advance(1);
    EXPECT_EQ(diz->ScaleStatus(), PotCellObject::ScaleStatusType::Big);
    Tap("bigMyTarget/allButton");
    Advance(1);
    EXPECT_EQ(diz->ScaleStatus(), PotCellObject::ScaleStatusType::Maximum);
    // Grown to the full, the button is greyed and a tap says why.
    EXPECT_TRUE(IsShown("bigMyTarget/allGray"));
    Tap("bigMyTarget/allButton");
    WaitForText("これ以上大きくなりません");
    Screenshot("refused");

    // Hiding every control takes the panel away, and showing them again does not bring it back.
    Tap("toggle");
    WaitForGone("bigCommand");
    Advance(1);
    Screenshot("hidden");
    Tap("toggle");
    Advance(1);
    EXPECT_FALSE(IsShown("bigCommand"));
}

TEST_F(PhotoJourney, TheCamerasPictureTakesTheBackgroundWhenAllowedAndARefusalSaysWhy)
{
    device.camera.scene = std::make_shared<Bitmap>(640, 480, Rgba8{40, 120, 200, 255});
    device.permissions.answer = RecordingPermissions::Answer::Decline;
    OpenPhotoMode();
    const auto camera = WaitFor<PhotoModeDeviceCamera>();

    Tap("backgroundSwitch");
    WaitForText("カメラへのアクセスを拒否したため、AR風撮影を開始できませんでした");
    Screenshot("refused");
    Tap("okButton");
    Advance(0.5);
    EXPECT_FALSE(camera->IsPlay().Value());

    // Refused for good on a device without settings to open, the way to the settings says there is none.
    device.permissions.answer = RecordingPermissions::Answer::DeclineForGood;
    device.permissions.hasSettings = false;
    Tap("backgroundSwitch");
    TapYes();
    WaitForText("この端末には開ける設定画面がありません。");
    Tap("okButton");
    WaitForGone("okButton");
    EXPECT_FALSE(camera->IsPlay().Value());

    // A camera that has not given its first picture when the island is chosen again shows nothing later.
    device.permissions.answer = RecordingPermissions::Answer::Grant;
    const auto scene = device.camera.scene;
    device.camera.scene = std::make_shared<Bitmap>(8, 8, Rgba8{40, 120, 200, 255});
    Tap("backgroundSwitch");
    RunUntil([&] { return device.camera.isRunning; }, "the camera to start");
    Tap("backgroundSwitch");
    device.camera.scene = scene;
    Advance(1);
    EXPECT_FALSE(camera->IsShowing());
    EXPECT_EQ(Camera::Main()->Clear(), CameraClear::SolidColor);

    Tap("backgroundSwitch");
    RunUntil([&] { return camera->IsShowing(); }, "the camera's picture");
    EXPECT_EQ(device.camera.started, "back");
    EXPECT_EQ(Camera::Main()->Clear(), CameraClear::Nothing);
    EXPECT_TRUE(PhotoHandler::Shared().isCameraPlay);
    WaitFor("deviceCameraChangeButton");
    Advance(0.5);
    Screenshot("camera");

    // The other camera, then the island again.
    Tap("deviceCameraChangeButton");
    RunUntil([&] { return device.camera.started == "front" && camera->IsShowing(); }, "the front camera");
    EXPECT_EQ(PhotoHandler::Shared().continuesCameraNo, 1);
    Tap("backgroundSwitch");
    Advance(0.5);
    EXPECT_FALSE(camera->IsPlay().Value());
    EXPECT_FALSE(device.camera.isRunning);
    EXPECT_EQ(Camera::Main()->Clear(), CameraClear::SolidColor);
    EXPECT_EQ(PhotoHandler::Shared().continuesCameraNo, 0);
}

TEST_F(VisitPhotoJourney, OnAVisitPhotoModeLeadsHomeOffersNoEditorsAndNoAnnouncements)
{
    VisitAnIsland();
    TapAt(OnScreen(OwnAvatar()->WorldPosition() + Vec3(0, 5, 0)));
    WaitForText("ホムのどの能力を使いますか？");
    Advance(0.5);
    Tap("photoButton");
    WaitFor("screenShotButton");
    Advance(1);
    EXPECT_TRUE(IsShown("backHomeButton"));
    EXPECT_EQ(sandbox.CallCount(::popup::Popup::GetPopupData), 0) << "a visit loads no announcements";

    // The island's editors are the owner's: their entries only say no.
    Tap("openOtherMenuButton");
    WaitFor("islandEditButton");
    Advance(1);
    EXPECT_TRUE(IsShown("islandEditOff"));
    EXPECT_FALSE(IsShown("islandEditOn"));
    Screenshot("menu");
    Tap("islandEditButton");
    Advance(0.5);
    EXPECT_TRUE(IsShown("islandEditButton"));
    TapAt({375, 1200});
    WaitForGone("islandEditButton");

    Shoot();
    Advance(1);
    EXPECT_FALSE(ShowsText("島の写真をシェアしよう！"));
    // A photo on another owner's island counts for the pair work.
    RunUntil([&] { return sandbox.CallCount(::pairwork::Pairwork::NotifyClientActivity) == 1; }, "the notice");
    EXPECT_EQ(sandbox.Requests(::pairwork::Pairwork::NotifyClientActivity).front().activity_id(),
              ::pairwork_enum::ISLAND_PHOTO_TAKEN);
    Tap("closeModeButton");
    TapYes();
    WaitFor("screenShotButton");
    Advance(0.5);

    // The way home leaves the island; photo mode goes on at home.
    Tap("backHomeButton");
    WaitForGone("careFreeButton");
    WaitForHome();
    WaitFor("screenShotButton");
    EXPECT_FALSE(IsShown("backHomeButton"));
    EXPECT_TRUE(PhotoHandler::Shared().isModeContinues);
}

} // namespace Verant::Pomlet
