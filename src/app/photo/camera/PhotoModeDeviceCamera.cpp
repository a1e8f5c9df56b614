/*
 * Runs the device's camera and shows its picture behind the scene through a second camera with its
 * own canvas. Play asks for permission if needed, finds the devices and hands over to StartCamera,
 * which waits for a usable frame before it swaps the background; Update then copies newer frames
 * into the same texture. Stop puts the scene back and also serves when a start fails. Starts and
 * permission requests share one cancellation source, so a newer one ends an older one. SetUp has
 * to come before the first Play, or the popups are missing and the main camera's clearing is not
 * given back.
 */
#include "app/photo/camera/PhotoModeDeviceCamera.h"

#include "app/capture/ScreenCaptureLayer.h"
#include "app/core/device/PermissionUtils.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/photo/PhotoHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/async/Wait.h"
#include "engine/device/DeviceCamera.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Verant::Pomlet {

namespace {

/// A frame narrower than this is no picture yet: some cameras hand out a tiny one before the first.
constexpr int FirstFrameWidth = 16;
/// The picture's rig stands far off the island, where the island's camera never looks.
constexpr Vec3 RigPosition{-10000, -10000, 0};

// A quarter turn swaps the picture's width and height. Only exactly 90 and 270 match, so an angle
// given as -90 would count as upright.
bool IsSideways(int rotationAngle)
{
    return rotationAngle == 90 || rotationAngle == 270;
}

Vec2Int ScreenPixels()
{
    return ScreenCaptureLayer::ScreenPixelSize();
}

/// Screen pixels for each canvas unit, which are the logical screen's.
float PixelScale()
{
    return static_cast<float>(ScreenPixels().y) / static_cast<float>(Screen::Height);
}

} // namespace

REGISTER_COMPONENT(PhotoModeDeviceCamera);

Ref<PhotoModeDeviceCamera> PhotoModeDeviceCamera::Create(const Ref<Node>& parent, Ref<Camera> mainCamera)
{
    const Ref<Node> rig = Node::Create("PhotoModeDeviceCamera", parent);
    // Built whole before it starts.
    rig->SetActive(false);
    rig->SetLocalPosition(RigPosition);
    const Ref<PhotoModeDeviceCamera> view = rig->Add<PhotoModeDeviceCamera>();
    view->defaultCamera = std::move(mainCamera);

    view->ARCamera = Node::Create("ARCamera", rig)->Add<Camera>();
    // One below the main camera's order, so that the picture is drawn first and the island over
    // it.
    view->ARCamera->SetOrder(view->defaultCamera ? view->defaultCamera->Order() - 1 : -1);
    view->ARCamera->SetBackgroundColor(Color::Black());
    view->ARCamera->SetEnabled(false);

    view->canvas = Canvas::Create("ARCanvas", 0, rig);
    view->canvas->SetRenderMode(RenderMode::Camera);
    view->canvas->SetCamera(view->ARCamera);
    view->canvas->SetPlaneDistance(1);
    view->canvas->SetReferenceSize(Screen::Size());

    view->disableImage = Node::Create("disableImage", Ref<Node>(&view->canvas->GetNode()))->Add<RawImage>();
    RectTransform::Of(view->disableImage->GetNode())->SetAnchors(Vec2(0), Vec2(1));
    view->disableImage->SetColor(Color::Black());

    view->targetImage = Node::Create("targetImage", Ref<Node>(&view->canvas->GetNode()))->Add<RawImage>();
    const Ref<RectTransform> picture = RectTransform::Of(view->targetImage->GetNode());
    // Anchored to the centre and not stretched, so that the size set by FitPicture is absolute and
    // the overhang is cut equally on opposite sides.
    picture->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    picture->SetPivot(Vec2(0.5f));
    picture->SetSize(Screen::Size());
    // OnCreate uses both images without a check, so the rig wakes only once they exist.
    rig->SetActive(true);
    return view;
}

void PhotoModeDeviceCamera::OnCreate()
{
    // Nothing has started yet, so this only sets the resting state: isInit and keepsDefaultCamera
    // are still false, which leaves the device and the main camera alone.
    Stop();
    targetImage->GetNode().SetActive(false);
    disableImage->GetNode().SetActive(true);
    isPlay.SetValue(false);
    isInit = false;
}

void PhotoModeDeviceCamera::OnDestroy()
{
    Stop();
}

void PhotoModeDeviceCamera::SetUp(ILayerHandler& layers)
{
    layerHandl = &layers;
    if (defaultCamera) {
        // From here on Stop writes the two values below back. They must be read before StartCamera
        // sets the clearing to Nothing, or Nothing would be kept as the original.
        keepsDefaultCamera = true;
        defaultCameraDefaultClearFlags = defaultCamera->Clear();
        defaultCameraDefaultBgColor = defaultCamera->BackgroundColor();
    }
}

bool PhotoModeDeviceCamera::HasCameraPermission()
{
    return PermissionUtils::HasCameraPermission();
}

bool PhotoModeDeviceCamera::IsShowing() const
{
    // StartCamera switches both on only after the first usable frame, so this is still false while
    // isPlay is already true and the wait goes on.
    return targetImage && targetImage->GetNode().IsActiveSelf() && ARCamera && ARCamera->IsEnabled();
}

// Appends without clearing, so it may run only on an empty list, which Play and ChangeCamera check
// first. One camera is kept for each side: three back cameras and a front one give two entries.
// With a front camera alone, that one gets index 0.
bool PhotoModeDeviceCamera::FindCameras()
{
    const std::vector<CameraDevice> devices = DeviceCamera::Get().Devices();
    // The back camera first, then the front one: the ordinary phone's 0 and 1.
    if (const auto back = std::ranges::find(devices, false, &CameraDevice::isFrontFacing); back != devices.end())
        camDevices.push_back(*back);
    if (const auto front = std::ranges::find(devices, true, &CameraDevice::isFrontFacing); front != devices.end())
        camDevices.push_back(*front);
    return !camDevices.empty();
}

// Either asks for permission and returns, to be called again by a successful answer, or starts the
// camera that cameraNo points at.
void PhotoModeDeviceCamera::Play()
{
    if (!targetImage)
        return;
    if (!HasCameraPermission()) {
        RequestPermission(starting.Restart(Lifetime()));
        return;
    }
    // A filled list is used as it is, so that cameraNo still points at the same device when
    // ChangeCamera comes through here.
    if (!camDevices.empty() || FindCameras())
        StartCamera(starting.Restart(Lifetime())).Forget();
    else
        Stop();
}

void PhotoModeDeviceCamera::RequestPermission(CancellationToken token)
{
    // A stop, or a newer start, meanwhile leaves the answer unheard.
    PermissionUtils::RequestCameraPermission({this, [this, token](const std::string& answer) {
                                                  if (!token.IsCancelled())
                                                      CheckCameraPermissionCallBack(answer);
                                              }});
}

void PhotoModeDeviceCamera::CheckCameraPermissionCallBack(const std::string& result)
{
    // An answer other than these three opens nothing, but the owner's callback still hears of it.
    // On success Play has been called before the owner is told.
    if (result == PermissionUtils::ResponseSuccess)
        Play();
    else if (result == PermissionUtils::ResponseFailure && layerHandl)
        OpenRefusedPopup(layerHandl).Forget();
    else if (result == PermissionUtils::ResponseOpenSettings && layerHandl)
        OpenSettingsPopup(layerHandl).Forget();
    if (onPermissionCallBack)
        onPermissionCallBack();
}

Task<> PhotoModeDeviceCamera::OpenRefusedPopup(Ref<ILayerHandler> layers)
{
    const auto popup = co_await layers->AddPopupLayer();
    popup->SetupNotifyOnly(Localize("カメラへのアクセスを拒否したため、AR風撮影を開始できませんでした"), {});
}

Task<> PhotoModeDeviceCamera::OpenSettingsPopup(Ref<ILayerHandler> layers)
{
    const auto popup = co_await layers->AddPopupLayer();
    // The answer may come long after the popup opened, so the handler locks a weak reference and
    // skips the notice when the layers are gone.
    popup->SetupSelect(Localize("アクセス権限の設定"),
                       Localize("背景をカメラで映した風景に\n切り替えることができます\n"
                                "端末の設定画面から\nカメラへのアクセスを許可してください"),
                       Localize("設定へ"), Localize("今はしない"),
                       {layers,
                        [weak = Weak<ILayerHandler>(layers)](bool yes) {
                            // A device without settings to open says so, instead of leaving the tap unanswered.
                            if (yes && !PhotoHandler::OpenSettings())
                                if (const Ref<ILayerHandler> shown = weak.Lock())
                                    OpenNoSettingsPopup(shown).Forget();
                        }},
                       false);
}

Task<> PhotoModeDeviceCamera::OpenNoSettingsPopup(Ref<ILayerHandler> layers)
{
    const auto popup = co_await layers->AddPopupLayer();
    popup->SetupNotifyOnly(PhotoHandler::NoSettingsText(), {});
}

Task<> PhotoModeDeviceCamera::StartCamera(CancellationToken token)
{
    DeviceCamera& device = DeviceCamera::Get();
    targetImage->GetNode().SetActive(false);
    disableImage->GetNode().SetActive(true);
    if (device.IsPlaying())
        device.Stop();
    // Leaves a frame between stopping the old camera and starting the new one. A start cancelled
    // meanwhile goes no further.
    co_await NextFrame(token);

    const Vec2Int size = ScreenPixels();
    // A start that gets past the wait still has its list: Stop cancels the token before it empties
    // camDevices, and ChangeCamera keeps cameraNo below the list's size.
    const CameraDevice chosen = camDevices[static_cast<std::size_t>(cameraNo.Value())];
    // The size and the rate are only a request; FitPicture later works from the size of the frame
    // that really arrives.
    if (!device.Start(chosen.name, size, FramesPerSecond)) {
        Stop();
        co_return;
    }
    // Set before the wait for the first frame, so that a Stop during that wait also turns the
    // device off.
    isInit = true;
    isPlay.SetValue(true);
    // Written only after the device has started, so a failed start leaves the earlier number for
    // the change button's icon.
    PhotoHandler::Shared().continuesCameraNo = cameraNo.Value();

    // Until the camera delivers a real picture, the island stays as it is.
    while (!device.Frame() || device.Frame()->Width() <= FirstFrameWidth)
        co_await NextFrame(token);

    shownFrame = device.Frame();
    camTexture = Make<Texture>(*shownFrame);
    targetImage->SetTexture(camTexture);
    targetImage->GetNode().SetActive(true);
    disableImage->GetNode().SetActive(false);
    // The second camera goes on together with the end of the main camera's clearing. If the main
    // one still cleared, it would wipe the picture drawn before it; if it stopped sooner, nothing
    // would clear the screen.
    ARCamera->SetEnabled(true);
    if (defaultCamera)
        defaultCamera->SetClear(CameraClear::Nothing);
    FitPicture(shownFrame->Width(), shownFrame->Height());
}

// Works out the covering size for the upright picture, then swaps it back for a sideways one,
// because the node's size applies before its turn. A 1280 by 720 frame at 90 degrees counts as 720
// by 1280; on a screen of 1080 by 2400 pixels the cover is 1350 by 2400, so the node gets 2400 by
// 1350, divided by PixelScale.
void PhotoModeDeviceCamera::FitPicture(int camWidth, int camHeight)
{
    const DeviceCamera& device = DeviceCamera::Get();
    const int angle = device.RotationAngle();
    const bool sideways = IsSideways(angle);
    const int camW = sideways ? camHeight : camWidth;
    const int camH = sideways ? camWidth : camHeight;

    Node& picture = targetImage->GetNode();
    Vec3 scale(1, device.IsVerticallyMirrored() ? -1 : 1, 1);
    picture.SetLocalEuler({0, 0, static_cast<float>(-angle)});
    // The front camera sees as a mirror does.
    if (camDevices[static_cast<std::size_t>(cameraNo.Value())].isFrontFacing) {
        // The scale acts along the picture's own axes, before the turn, so on a sideways picture
        // left and right on the screen lie along its y. With a vertically mirrored device the two
        // flips cancel out and y is 1 again.
        if (sideways)
            scale.y = -scale.y;
        else
            scale.x = -scale.x;
    }
    picture.SetLocalScale(scale);

    const Vec2Int target = ScreenPixels();
    Vec2Int size = target;
    if (camW != target.x || camH != target.y)
        size = CalcViewTargetSize(target.x, target.y, camW, camH);
    if (sideways)
        std::swap(size.x, size.y);
    // Screen pixels to canvas units, which the logical screen's are.
    RectTransform::Of(picture)->SetSize(Vec2(size) / PixelScale());
}

Vec2Int PhotoModeDeviceCamera::CalcViewTargetSize(int targetW, int targetH, int camW, int camH)
{
    // A side of zero or less hands the target back unchanged, before the divisions below could
    // divide by zero.
    if (targetW <= 0 || targetH <= 0 || camW <= 0 || camH <= 0)
        return {targetW, targetH};
    // Reduced ratios compare exactly in whole numbers: 1080 by 1920 and 720 by 1280 both become 9
    // to 16, and the target is returned without any rounding.
    const int targetDivisor = std::gcd(targetW, targetH);
    const int camDivisor = std::gcd(camW, camH);
    const int camRatioW = camW / camDivisor;
    const int camRatioH = camH / camDivisor;
    if (targetW / targetDivisor == camRatioW && targetH / targetDivisor == camRatioH)
        return {targetW, targetH};

    double width = 0;
    double height = 0;
    // The target's longer side is matched first and the other follows from the camera's
    // proportions. For a target of 1080 by 2400 and a camera of 720 by 2160, this gives 800 by
    // 2400. The width falls short, so both grow by 1080 / 800 = 1.35, to 1080 by 3240.
    if (targetW < targetH) {
        height = targetH;
        width = std::trunc(static_cast<double>(targetH) / camRatioH * camRatioW);
    } else {
        width = targetW;
        height = std::trunc(static_cast<double>(targetW) / camRatioW * camRatioH);
    }
    // Cover the whole target: the side that falls short decides how much both grow.
    const double grow = std::max(targetW / width, targetH / height);
    if (grow > 1) {
        width *= grow;
        height *= grow;
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

void PhotoModeDeviceCamera::Update()
{
    // Each new picture of the camera replaces the one shown.
    if (!camTexture || !isPlay.Value())
        return;
    const std::shared_ptr<const Bitmap> frame = DeviceCamera::Get().Frame();
    // The frames are compared by pointer, not by pixels, so a frame already shown is not copied
    // into the texture again.
    if (!frame || frame == shownFrame || frame->Width() <= FirstFrameWidth)
        return;
    const bool resized = frame->Width() != shownFrame->Width() || frame->Height() != shownFrame->Height();
    shownFrame = frame;
    // The texture object stays the same, so targetImage needs no new assignment; the picture is
    // fitted again only when the frame's size changed.
    camTexture->SetPixels(*frame);
    if (resized)
        FitPicture(frame->Width(), frame->Height());
}

void PhotoModeDeviceCamera::Stop()
{
    // Comes first, so that a StartCamera still waiting cannot show the picture again after the
    // clean-up below.
    starting.Cancel();
    if (ARCamera)
        ARCamera->SetEnabled(false);
    // With the second camera off, the main one has to clear the screen itself again.
    if (defaultCamera && keepsDefaultCamera) {
        defaultCamera->SetClear(defaultCameraDefaultClearFlags);
        defaultCamera->SetBackgroundColor(defaultCameraDefaultBgColor);
    }
    if (targetImage)
        targetImage->GetNode().SetActive(false);
    if (disableImage)
        disableImage->GetNode().SetActive(true);
    // The device is shared, so until this view has started it once, a Stop leaves it running.
    if (isInit && DeviceCamera::Get().IsPlaying())
        DeviceCamera::Get().Stop();
    camTexture = nullptr;
    shownFrame = nullptr;
    // The list and the index are reset together: the next Play looks for the devices afresh and
    // begins at entry 0.
    camDevices.clear();
    isPlay.SetValue(false);
    cameraNo.SetValue(0);
}

void PhotoModeDeviceCamera::ChangeCamera(int forceNo)
{
    if (camDevices.empty())
        FindCameras();
    if (camDevices.size() < 2) {
        Stop();
        return;
    }
    const int current = cameraNo.Value();
    // With two cameras, a negative forceNo moves from 0 to 1, and from 1 to 2, which is past the
    // end and wraps to 0. A forceNo of 5 also ends at 0.
    int next = forceNo >= 0 ? forceNo : current + 1;
    if (next < 0 || next >= CameraDeviceCount())
        next = 0;
    // Set before Play, because StartCamera reads the index from here. Asking for the current
    // camera starts nothing, also when the view is stopped.
    cameraNo.SetValue(next);
    if (next != current)
        Play();
}

} // namespace Verant::Pomlet
