#pragma once

#include "app/Prelude.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/device/DeviceCamera.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Bitmap;
class Camera;
class Canvas;
class RawImage;
class Texture;
enum class CameraClear;
} // namespace Engine

namespace Verant::Pomlet {

class ILayerHandler;

/// The live picture of the device's camera as the island's background, for photos of the characters in the world
/// around the player. It asks for the camera permission, picks the back and the front camera, and turns, mirrors and
/// sizes the picture so that it covers the screen upright. A second camera draws it behind the island, whose own
/// camera then keeps what is behind it.
class PhotoModeDeviceCamera final : public Component {
public:
    /// The frames a second asked of the camera.
    static constexpr int FramesPerSecond = 30;

    /// A node with the second camera and the picture's canvas under `parent`, behind `mainCamera`.
    static Ref<PhotoModeDeviceCamera> Create(const Ref<Node>& parent, Ref<Camera> mainCamera);

    /// The popups go through `layers`; the main camera's clearing is kept to be given back.
    void SetUp(ILayerHandler& layers);
    /// Told after each answer to a permission request.
    void SetPermissionCallBack(Callback<> action) { onPermissionCallBack = std::move(action); }

    void Play();
    void Stop();
    /// Switches to that camera, or to the next one when `forceNo` is negative. With fewer than two it stops.
    void ChangeCamera(int forceNo);
    static bool HasCameraPermission();
    /// "success" plays, "failure" and "opensettings" say why it cannot.
    void CheckCameraPermissionCallBack(const std::string& result);

    /// The live picture is running, from its start on, also while it waits for its first frame.
    const ReactiveProperty<bool>& IsPlay() const { return isPlay; }
    const ReactiveProperty<int>& CameraNo() const { return cameraNo; }
    int CameraDeviceCount() const { return static_cast<int>(camDevices.size()); }
    /// Whether the picture is shown, once the camera has delivered one.
    bool IsShowing() const;
    const Ref<RawImage>& TargetImage() const { return targetImage; }

    /// The size that covers the target with the camera's proportions, in whole pixels.
    static Vec2Int CalcViewTargetSize(int targetW, int targetH, int camW, int camH);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Update() override;
    void RequestPermission(CancellationToken token);
    static Task<> OpenRefusedPopup(Ref<ILayerHandler> layers);
    static Task<> OpenSettingsPopup(Ref<ILayerHandler> layers);
    static Task<> OpenNoSettingsPopup(Ref<ILayerHandler> layers);
    Task<> StartCamera(CancellationToken token);
    bool FindCameras();
    void FitPicture(int camWidth, int camHeight);

    ILayerHandler* layerHandl = nullptr;
    Ref<Camera> defaultCamera;
    Ref<Camera> ARCamera;
    Ref<Canvas> canvas;
    Ref<RawImage> targetImage;
    Ref<RawImage> disableImage;
    std::vector<CameraDevice> camDevices;
    Ref<Texture> camTexture;
    std::shared_ptr<const Bitmap> shownFrame;
    bool isInit = false;
    ReactiveProperty<int> cameraNo{0};
    CameraClear defaultCameraDefaultClearFlags{};
    Color defaultCameraDefaultBgColor = Color::White();
    /// Whether the main camera's clearing was kept, to be given back when the picture stops.
    bool keepsDefaultCamera = false;
    ReactiveProperty<bool> isPlay{false};
    Callback<> onPermissionCallBack;
    /// A stop or a newer start ends a start that still waits for its permission or its first frame.
    CancellationSource starting;
};

} // namespace Verant::Pomlet
