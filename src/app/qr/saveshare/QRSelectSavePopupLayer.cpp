/*
 * Offers two save buttons and passes their taps to a controller that loads the kept picture and
 * hands it to SavePhoto. The outcome arrives as a string in OnSavePhoto, which shows a notice and
 * then runs the finish callback; Init binds that callback to closing this popup. The code's own
 * route may first pass through a permission request, whose answer starts the same save again.
 */
#include "app/qr/saveshare/QRSelectSavePopupLayer.h"

#include "app/core/device/NativeImageUtils.h"
#include "app/core/device/PermissionUtils.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/qr/QRDataHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRSaveController);
REGISTER_COMPONENT(QRSelectSavePopupLayer);

void QRSaveController::SaveQRAndIsland()
{
    // Set before anything can fail, because the message shown in OnSavePhoto is chosen by it.
    imageType = ImageType::QRAndIsland;
    const std::string name = QRDataHolder::Instance().GetSaveNameMyQRCode();
    if (const Ref<Texture> card = NativeImageUtils::LoadImage(name)) {
        SavePhoto(name, card);
        return;
    }
    // No card picture is kept: nothing was saved, and the player is told so.
    OnSavePhoto("failure");
}

void QRSaveController::SaveORCode()
{
    imageType = ImageType::QR;
    // The save stops here while permission is lacking. The answer comes to OnPermissionQROnly,
    // which calls this method again on success, so the check is repeated before the picture is
    // loaded.
    if (!PermissionUtils::HasCameraRollPermission()) {
        PermissionUtils::RequestCameraRollPermission({this, &QRSaveController::OnPermissionQROnly});
        return;
    }
    if (const Ref<Texture> code = GetQRCodeOnly()) {
        SavePhoto(QRDataHolder::Instance().GetSaveNameQROnly(), code);
        return;
    }
    // The code is made from the link that the server gives; without it there is none to save, and the player is told
    // so rather than left with a button that does nothing.
    OnSavePhoto("failure");
}

Ref<Texture> QRSaveController::GetQRCodeOnly()
{
    return NativeImageUtils::LoadImage(QRDataHolder::Instance().GetSaveNameQROnly());
}

void QRSaveController::OnPermissionQROnly(const std::string& result)
{
    // Refusal and the need to open the settings get popups of their own and do not call Finish
    // here. An answer that matches none of the three is ignored.
    if (result == PermissionUtils::ResponseSuccess)
        SaveORCode();
    else if (result == PermissionUtils::ResponseFailure)
        OpenFailureSavePopup();
    else if (result == PermissionUtils::ResponseOpenSettings)
        OpenCameraRollPermissionSettingsPopup();
}

void QRSaveController::OnSavePhoto(const std::string& result)
{
    OpenNotifyPopup(result == NativeImageUtils::SavePhotoResponseSuccess ? GetSuccessMessage() : GetFailedMessage());
    // Comes after the notice has been requested, since finishing closes the selection popup.
    Finish();
}

void QRSaveController::Finish()
{
    if (OnFinish())
        OnFinish()();
}

std::string QRSaveController::GetSuccessMessage() const
{
    switch (imageType) {
    case ImageType::QR:
        return Localize("QRコード画像の保存が<br>完了しました");
    case ImageType::QRAndIsland:
        return Localize("プロフィールカードの保存が<br>完了しました");
    }
    // Reached just for a value outside the two enumerators, so that a text is returned in that
    // case too.
    return Localize("画像の保存が<br>完了しました");
}

std::string QRSaveController::GetFailedMessage() const
{
    switch (imageType) {
    case ImageType::QR:
        return Localize("QRコード画像の保存に<br>失敗しました");
    case ImageType::QRAndIsland:
        return Localize("プロフィールカードの保存に<br>失敗しました");
    }
    return Localize("画像の保存に<br>失敗しました");
}

void QRSelectSavePopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, saveProfileButton, saveQRButton, qrSaveController);
}

Task<Ref<QRSelectSavePopupLayer>> QRSelectSavePopupLayer::Open(Ref<IGetQRHandlers> handlers)
{
    const auto popup = co_await handlers->GetLayerHandler().AddLayerAsync<QRSelectSavePopupLayer>(
        LayerType::Middle, SubLayerType::QRSelectSavePopupLayer);
    // The buttons have no handlers from this code until Init has run, so it follows directly once
    // the layer exists.
    popup->Init(*handlers);
    co_return popup;
}

void QRSelectSavePopupLayer::Init(IGetQRHandlers& handlers)
{
    qrSaveController->Setup(handlers.GetLayerHandler(), {this, [this] { OnFinishSave(); }}, {});
    closeButton->OnClick(this, [this] { OnClickClose(); });
    saveQRButton->OnClick(this, [this] { OnClickSaveQR(); });
    saveProfileButton->OnClick(this, [this] { OnClickSaveProfile(); });
}

void QRSelectSavePopupLayer::OnClickSaveQR()
{
    qrSaveController->SaveORCode();
}

void QRSelectSavePopupLayer::OnClickSaveProfile()
{
    qrSaveController->SaveQRAndIsland();
}

} // namespace Verant::Pomlet
