#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class RawImage;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class ParkCaptureLayer;
class ParkPhotoHandler;
class PhotoSaveController;
class Q7Button;
class ShareController;

/// The photo just taken in the park and whether it has been kept.
class ParkCaptureConfirmLayerUiModel final : public Object {
public:
    explicit ParkCaptureConfirmLayerUiModel(Ref<Engine::Texture> picture) : texture(std::move(picture)) {}

    const Ref<Engine::Texture>& Picture() const { return texture; }
    bool IsSaved() const { return isSaved; }
    void Save() { isSaved = true; }

private:
    Ref<Engine::Texture> texture;
    bool isSaved = false;
};

/// The park's photo just taken, with the ways to keep it in the player's photos, to share it and to go back to the
/// camera.
class ParkCaptureConfirmLayer final : public AbstractSubLayer {
public:
    /// The name that the photo is kept under, in the photos and in the cache for sharing.
    static constexpr std::string_view SavePhotoFileName = "parkScreenShot";

    static Task<Ref<ParkCaptureConfirmLayer>> Open(Ref<ParkPhotoHandler> handlers, Ref<ParkCaptureLayer> captureLayer,
                                                   Ref<Texture> picture);

    const Ref<ParkCaptureConfirmLayerUiModel>& Model() const { return model; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    void OnCreate() override;

private:
    Task<> Init(Ref<ParkPhotoHandler> handlers, Ref<ParkCaptureLayer> captureLayer, Ref<Texture> picture);
    void OnSave();
    void OnShare();
    void OnCloseButton();
    void BackToShooting();
    Task<> OpenShareQuestion();
    Task<> OpenFailureNotice();
    Task<> OpenShareFailureNotice();
    Task<> OpenLeaveQuestion();
    std::string ShareText() const;

    Ref<RectTransform> screenShot;
    Ref<RectTransform> shadow;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> saveButton;
    Ref<Q7Button> shareButton;
    Ref<RawImage> captureImage;
    Ref<ShareController> shareController;
    Ref<PhotoSaveController> photoSaveController;

    Ref<ParkPhotoHandler> handlers;
    Weak<ParkCaptureLayer> captureLayerOperator;
    Ref<ParkCaptureConfirmLayerUiModel> model;
    /// The buttons wait until the screen is set up.
    bool ready = false;
    /// Whether this photo's copy for sharing was written.
    bool shareCopyWritten = false;
};

} // namespace Verant::Pomlet
