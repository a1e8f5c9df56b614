#include "support/UiTest.h"

#include "app/qr/read/QRReadLayer.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/RecordingDevice.h"

#include <memory>

namespace Verant::Pomlet {
namespace {

class DeviceCameraViewerTest : public UiTest {
protected:
    DeviceCameraViewerTest()
    {
        device.camera.scene = std::make_shared<Bitmap>(8, 8, Rgba8{10, 20, 30, 255});
        viewer = Show(R"(
          <DeviceCameraViewer anchor="center" width="750" height="1200">
            <RawImage id="cameraImage" anchor="center" width="400" height="300"/>
          </DeviceCameraViewer>)")
                     ->Get<DeviceCameraViewer>();
        image = &viewer->GetNode().FindDescendant("cameraImage")->Get<RawImage>()->Rectangle();
    }

    Ref<DeviceCameraViewer> viewer;
    RectTransform* image = nullptr;
};

// The rear camera is the one chosen; its picture is turned as it reports and mirrored upright, and a turned picture
// swaps its rectangle's sides in place.
TEST_F(DeviceCameraViewerTest, ThePictureIsTurnedAndMirroredAsTheCameraSays)
{
    device.camera.devices = {{"selfie", true}, {"rear", false}, {"wide", false}};
    device.camera.rotationAngle = 90;
    device.camera.verticallyMirrored = true;
    ASSERT_TRUE(viewer->ActivateCamera());
    viewer->PlayCamera();
    EXPECT_EQ(device.camera.started, "rear");
    EXPECT_EQ(device.camera.requestedFramesPerSecond, 30);
    const Vec3 before = image->GetNode().LocalPosition();
    viewer->FixRotation();
    EXPECT_EQ(image->Size(), Vec2(300, 400));
    EXPECT_EQ(image->GetNode().LocalScale().y, -1);
    // Clockwise, about the axis into the screen.
    EXPECT_NEAR(image->GetNode().LocalEuler().z, 270, 1e-3);
    EXPECT_EQ(image->GetNode().LocalPosition(), before);

    device.camera.rotationAngle = 0;
    device.camera.verticallyMirrored = false;
    viewer->FixRotation();
    EXPECT_EQ(image->Size(), Vec2(300, 400));
    EXPECT_EQ(image->GetNode().LocalScale().y, 1);

    // A change too small to see leaves the rectangle as it was.
    const Vec2 delta = image->SizeDelta();
    DeviceCameraViewer::SetSize(*image, Vec2(300.000001f, 400), true);
    EXPECT_EQ(image->SizeDelta(), delta);
    DeviceCameraViewer::SetSize(*image, Vec2(-5, 10), false);
    EXPECT_EQ(image->Size(), Vec2(0, 10));
}

// Where every camera faces the player the first is taken; a device without one never starts.
TEST_F(DeviceCameraViewerTest, TheFirstCameraServesWhenAllFaceThePlayer)
{
    device.camera.devices = {{"one", true}, {"two", true}};
    ASSERT_TRUE(viewer->ActivateCamera());
    viewer->PlayCamera();
    EXPECT_EQ(device.camera.started, "one");
    viewer->StopCamera();
    EXPECT_FALSE(viewer->IsPlaying());

    device.camera.scene = nullptr;
    EXPECT_FALSE(Show(R"(<DeviceCameraViewer/>)")->Get<DeviceCameraViewer>()->ActivateCamera());
}

} // namespace
} // namespace Verant::Pomlet
