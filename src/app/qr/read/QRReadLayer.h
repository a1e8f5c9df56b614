#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Bitmap;
class RawImage;
class RectTransform;
class Text;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class IGetQRHandlers;
class IQRContentReceiver;
class Q7Button;
class QRReadController;
class QRReadPopupController;

/// The live picture of the device's rear camera in a raw image, turned and mirrored as the camera says.
class DeviceCameraViewer : public Component {
public:
    /// Picks the camera; false on a device that lists none, which then never reads.
    bool ActivateCamera();
    /// Activates the camera, waits for its first pictures and fixes their turn. Nobody awaits it.
    Task<> Setup();
    void PlayCamera();
    void StopCamera();
    bool IsPlaying() const;
    const Ref<Texture>& GetCameraTexture() const { return webCamTexture; }
    /// A copy of the newest picture; none while the camera does not play.
    std::shared_ptr<const Bitmap> GetCameraTexturePixels32() const;
    void FixRotation();

    /// Sets the rectangle's size, keeping its place when `isFixPosition`; a change too small to see changes nothing.
    static void SetSize(RectTransform& transform, Vec2 size, bool isFixPosition);

    void Describe(Fields& fields) override;

protected:
    void Update() override;

private:
    Ref<RawImage> cameraImage;
    Ref<Texture> webCamTexture;
    std::optional<std::string> device;
    std::shared_ptr<const Bitmap> shownFrame;
};

/// Reads a code from the camera's picture once a period, after the camera permission, and hands the first text it
/// finds to its receiver.
class QRCodeReader : public Component {
public:
    void Setup(Ref<IGetQRHandlers> handlers, Ref<IQRContentReceiver> receiver, Callback<> onRead,
               Callback<> onFailurePermission);
    /// "success", "failure" or "opensettings".
    void OnResponseCameraPermission(const std::string& result);
    /// Hands a text to the receiver, once: later texts are ignored.
    void OnReadQRContent(std::string content);
    DeviceCameraViewer& Viewer() const { return *deviceCameraViewer; }

    void Describe(Fields& fields) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::optional<std::string> TryGetQRContent() const;
    Task<> OpenFailureSavePopup();
    Task<> OpenCameraRollPermissionSettingsPopup();

    Ref<DeviceCameraViewer> deviceCameraViewer;
    float qrReadDuration = 1.0f;
    float time = 0;
    Ref<IQRContentReceiver> qrContentReceiver;
    Callback<> onRead;
    Callback<> onFailurePermission;
    Weak<IGetQRHandlers> handlers;
};

/// Reads another player's card: by the rear camera, or where the device has none, from a picture among the player's
/// photos. Closing it stops the camera.
class QRReadLayer : public AbstractSubLayer {
public:
    static Task<Ref<QRReadLayer>> Open(Ref<IGetQRHandlers> handlers);
    void Setup(Ref<IGetQRHandlers> handlers);

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Task<> OnTapHelp();
    void OnClickClose() { Close(); }
    void OnSucceedRead() { Close(); }
    void OnFailedRead() { Close(); }
    void OnFailedGetPermission() { Close(); }
    /// The desktop's camera: the newest pictures among the player's photos, one tap each.
    void ShowPhotoPicker();
    void ReadPhoto(const std::string& name);
    Task<> TellNoCodeIn(std::string name);

    Ref<RectTransform> bg;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<QRCodeReader> qrCodeReader;
    Ref<Node> cameraArea;
    Ref<Node> photoPicker;
    Ref<Node> photoList;
    Ref<Q7Button> photoCell;
    Ref<Node> noPhotos;

    Weak<IGetQRHandlers> handlers;
    Ref<QRReadPopupController> popupController;
    Ref<QRReadController> readController;
};

} // namespace Verant::Pomlet
