#include "support/game/ParkGameJourney.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/photo/park/ParkCaptureConfirmLayer.h"
#include "app/photo/park/ParkCaptureLayer.h"
#include "clientaction/clientaction.client.h"
#include "engine/core/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "support/RecordingDevice.h"
#include "support/game/ParkRoomGuest.h"
// After the scene, whose services name the game's namespace.
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"

#include <algorithm>
#include <filesystem>

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkPlayer;

/// Photos in the park's gate, with a second player standing in it.
class ParkPhotoJourney : public ParkGameJourney {
protected:
    /// Casts the photo trick from the footer's spells.
    void OpenTheCamera()
    {
        if (!IsShown("パシャリ")) {
            Tap("spellSwitch");
            Advance(0.6);
        }
        TapText("パシャリ");
        WaitFor("captureButton");
        Advance(0.5);
    }

    /// Whether any of the target lies on the screen; what slid away is still there, beside it.
    bool OnTheScreen(std::string_view target)
    {
        const Rect bounds = Find(target)->Get<RectTransform>()->WorldBounds();
        return bounds.x < Screen::Width && bounds.y < Screen::Height && bounds.x + bounds.width > 0 &&
               bounds.y + bounds.height > 0;
    }

    Ref<ParkCaptureConfirmLayer> Shoot()
    {
        Tap("captureButton");
        const auto confirm = WaitFor<ParkCaptureConfirmLayer>();
        RunUntil([&] { return static_cast<bool>(confirm->Model()); }, "the photo's screen set up");
        Advance(0.5);
        return confirm;
    }
};

} // namespace

TEST_F(ParkPhotoJourney, APhotoOfTheGateWithAnotherPlayerIsSavedOnceSharedAndTheCameraClosesOnTheRoom)
{
    const Ref<Park::ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<ParkPlayer> visitor = StandInTheGate(mimi, room);
    StandStill(room);
    ASSERT_TRUE(OnTheScreen("treasureHuntButton")) << "the gate's treasure hunt hangs under the header";

    OpenTheCamera();
    EXPECT_TRUE(ParkCaptureLayer::IsPhotoMode());
    EXPECT_FALSE(OnTheScreen("spellSwitch")) << "the room's footer stays";
    EXPECT_FALSE(OnTheScreen("treasureHuntButton")) << "the header slid away and left its treasure hunt in the picture";
    Screenshot("camera");
    // A tap on the room reaches nothing while the camera is open.
    const Vec3 standing = room.Players().Self()->Diz()->GetNode().WorldPosition();
    TapAt({200, 700});
    Advance(1);
    EXPECT_EQ(room.Players().Self()->Diz()->GetNode().WorldPosition(), standing);

    // The other player is in the picture, which is the whole screen without the camera's controls.
    const Vec2 guest = OnScreen(visitor->Diz()->GetNode().WorldPosition());
    EXPECT_TRUE(Rect(0, 0, Screen::Width, Screen::Height).Contains(guest));
    const auto confirm = Shoot();
    RunUntil([&] { return sandbox.CallCount(::client_action::ClientAction::TakePhoto) == 1; }, "the photo's notice");
    const Bitmap photo = confirm->Model()->Picture()->Read();
    EXPECT_EQ(photo.Width(), Screen::Width);
    EXPECT_EQ(photo.Height(), Screen::Height);
    EXPECT_FALSE(IsShown("captureButton"));
    Screenshot("photo");

    // Not yet saved, going back asks.
    Tap("closeButton");
    WaitForText("撮影に戻ってよろしいですか？");
    Tap("noButton");
    Advance(0.5);

    Tap("saveButton");
    WaitForText("写真をシェアしますか？");
    ASSERT_EQ(device.photos.saved.size(), 1U);
    EXPECT_EQ(device.photos.saved.begin()->first, "parkScreenShot.png");
    // The park keeps the picture that was shown, in a file of colour and alpha whose every pixel is opaque.
    const std::string& file = device.photos.saved.begin()->second;
    constexpr std::size_t ColourTypeAt = 25;
    constexpr char TrueColourWithAlpha = 6;
    ASSERT_GT(file.size(), ColourTypeAt);
    EXPECT_EQ(file[ColourTypeAt], TrueColourWithAlpha);
    const Bitmap kept = Bitmap::Decode(file);
    EXPECT_TRUE(kept == photo);
    EXPECT_TRUE(std::ranges::all_of(kept.Pixels(), [](Rgba8 pixel) { return pixel.a == 255; }));
    Tap("yesButton");
    RunUntil([&] { return device.shareSheet.shared.size() == 1; }, "the share");
    EXPECT_EQ(device.shareSheet.shared[0].text, "#PomletIsland\u3000#IslandLife");
    EXPECT_TRUE(device.shareSheet.shared[0].imagePath.ends_with("parkScreenShot.png"));
    Advance(0.5);

    // Saved, it goes straight back to the camera; the way back gives the room its interface again.
    Tap("closeButton");
    WaitFor("captureButton");
    Advance(0.5);
    Tap("backButton");
    RunUntil([&] { return OnTheScreen("spellSwitch"); }, "the room's footer back");
    EXPECT_FALSE(ParkCaptureLayer::IsPhotoMode());
}

// The camera takes the toasts off the screen for its picture; news told once that waited its turn among them is told
// once the picture has been taken, where before the shot dropped it.
TEST_F(ParkPhotoJourney, NewsWaitingItsTurnAsTheCameraShootsIsToldOnceThePictureIsTaken)
{
    EnterThePark();
    OpenTheCamera();
    ILayerHandler& layers = WaitFor<Park::ParkScene>()->LayerHandler();
    ExpectNewsWaitingItsTurnToldOnceAfter(layers, [&] { Shoot(); });
}

TEST_F(ParkPhotoJourney, AFailedSaveOrShareSaysSoAndLeavingThePhotoStillAsks)
{
    EnterThePark();
    device.photos.works = false;
    OpenTheCamera();
    Shoot();
    Tap("saveButton");
    WaitForText("保存に失敗しました。");
    Tap("okButton");
    Advance(0.5);
    Tap("closeButton");
    WaitForText("撮影に戻ってよろしいですか？");
    Tap("yesButton");
    WaitFor("captureButton");
    EXPECT_TRUE(device.photos.saved.empty());

    // A photo whose copy for sharing cannot be written says so, rather than share what lies there.
    const Files::Path sharedCopy = Files::FolderPath(Files::Folder::Cache) / "parkScreenShot.png";
    Files::Remove(sharedCopy);
    std::filesystem::create_directories(sharedCopy);
    Advance(0.5);
    Shoot();
    Tap("shareButton");
    WaitForText("シェアに失敗しました。");
    EXPECT_TRUE(device.shareSheet.shared.empty());
    std::filesystem::remove_all(sharedCopy);
    Tap("okButton");
    WaitForGone("okButton");

    // Access to the photos refused for good on a device without settings to open: the way to them says there is none.
    device.permissions.granted.erase(Permission::Storage);
    device.permissions.answer = RecordingPermissions::Answer::DeclineForGood;
    device.permissions.hasSettings = false;
    Advance(0.5);
    Tap("closeButton");
    WaitForText("撮影に戻ってよろしいですか？");
    Tap("yesButton");
    WaitFor("captureButton");
    Advance(0.5);
    Shoot();
    Tap("shareButton");
    WaitForText("アクセス権限の設定");
    Tap("yesButton");
    WaitForText("この端末には開ける設定画面がありません。");
    EXPECT_TRUE(device.shareSheet.shared.empty());
}

} // namespace Verant::Pomlet
