#pragma once

#include "app/capture/PhotoSaveController.h"
#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class IGetQRHandlers;
class Q7Button;

/// Saves one of the card's kept pictures into the player's photos, and says how it went.
class QRSaveController : public PhotoSaveController {
public:
    enum class ImageType { QRAndIsland = 0, QR = 1 };

    /// The card picture: the island with its frame, the name, the code and the QR code.
    void SaveQRAndIsland();
    /// The QR picture alone.
    void SaveORCode();
    ImageType GetImageType() const { return imageType; }

protected:
    void OnSavePhoto(const std::string& result) override;

private:
    static Ref<Texture> GetQRCodeOnly();
    void OnPermissionQROnly(const std::string& result);
    std::string GetSuccessMessage() const;
    std::string GetFailedMessage() const;
    void Finish();

    ImageType imageType = ImageType::QRAndIsland;
};

/// Asks which of the card's pictures to save.
class QRSelectSavePopupLayer : public AbstractSubLayer {
public:
    static Task<Ref<QRSelectSavePopupLayer>> Open(Ref<IGetQRHandlers> handlers);
    void Init(IGetQRHandlers& handlers);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void OnClickClose() { Close(); }
    void OnFinishSave() { Close(); }
    void OnClickSaveQR();
    void OnClickSaveProfile();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> saveProfileButton;
    Ref<Q7Button> saveQRButton;
    Ref<QRSaveController> qrSaveController;
};

} // namespace Verant::Pomlet
