#include "support/game/ScreenTest.h"

#include "app/capture/PhotoSaveController.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "support/RecordingDevice.h"

namespace Verant::Pomlet {
namespace {

using Engine::Permission;
using Engine::RecordingPermissions;

class PhotoSaveControllerTest : public ScreenTest {
protected:
    PhotoSaveControllerTest()
    {
        holder = Show(R"(<Node id="photoSaver"/>)");
        controller = holder->Add<PhotoSaveController>();
        controller->Setup(*layers, {this, [this] { ++finished; }}, {this, [this] { ++failed; }});
    }

    static Ref<Texture> Picture(Rgba8 colour) { return Make<Texture>(Bitmap(4, 4, colour)); }

    Ref<Node> holder;
    Ref<PhotoSaveController> controller;
    int finished = 0;
    int failed = 0;
};

// With the permission the picture goes to the photos at once, and the library's answer picks the callback.
TEST_F(PhotoSaveControllerTest, TheLibrarysAnswerPicksTheCallback)
{
    device.permissions.granted = {Permission::Storage};
    controller->SavePhoto("card", Picture({1, 2, 3, 255}));
    EXPECT_EQ(device.photos.saved.count("card.png"), 1U);
    EXPECT_EQ(std::pair(finished, failed), std::pair(1, 0));

    device.photos.works = false;
    controller->SavePhoto("card", Picture({1, 2, 3, 255}));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(finished, 1);
}

// Asked for the permission, a yes saves the picture without another tap; a no explains itself and a no for good offers
// the settings, and neither calls back.
TEST_F(PhotoSaveControllerTest, APermissionsAnswerSavesExplainsOrOffersTheSettings)
{
    controller->SavePhoto("first", Picture({1, 1, 1, 255}));
    Advance(0.3);
    EXPECT_EQ(device.photos.saved.count("first.png"), 1U);
    EXPECT_EQ(finished, 1);

    device.permissions.granted.clear();
    device.permissions.requested.clear();
    device.permissions.answer = RecordingPermissions::Answer::Decline;
    controller->SavePhoto("third", Picture({3, 3, 3, 255}));
    WaitForText("写真を保存できませんでした");
    Tap("okButton");
    WaitForGone("okButton");

    device.permissions.requested.clear();
    device.permissions.answer = RecordingPermissions::Answer::DeclineForGood;
    controller->SavePhoto("third", Picture({3, 3, 3, 255}));
    WaitForText("アクセス権限の設定");
    TapText("設定へ");
    EXPECT_EQ(device.permissions.settingsOpened, 1);
    EXPECT_EQ(device.photos.saved.count("third.png"), 0U);
    EXPECT_EQ(std::pair(finished, failed), std::pair(1, 0));

    // A device without settings to open says so.
    device.permissions.hasSettings = false;
    controller->SavePhoto("third", Picture({3, 3, 3, 255}));
    WaitForText("アクセス権限の設定");
    TapText("設定へ");
    WaitForText("この端末には開ける設定画面がありません。");
}

} // namespace
} // namespace Verant::Pomlet
