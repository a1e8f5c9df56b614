/*
 * Saves a picture at once when the photo permission is held; otherwise it keeps the name and
 * picture, asks, and starts the save again on a grant. Results of a save meet in `OnSavePhoto`,
 * which picks one of the two callbacks given to `Setup`. Permission refusals go to popups instead,
 * which need the layer handler from `Setup`.
 */
#include "app/capture/PhotoSaveController.h"

#include "app/core/device/NativeImageUtils.h"
#include "app/core/device/PermissionUtils.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PhotoSaveController);

void PhotoSaveController::Setup(ILayerHandler& layers, Callback<> onFinishSave, Callback<> onFailedSave)
{
    layerHandler = &layers;
    onFinish = std::move(onFinishSave);
    onFailed = std::move(onFailedSave);
}

// Both parameters are taken by value, so `OnSavePermission` can pass the members back in: the
// moves below consume copies.
void PhotoSaveController::SavePhoto(std::string name, Ref<Texture> picture)
{
    fileName = std::move(name);
    image = std::move(picture);
    if (PermissionUtils::HasCameraRollPermission()) {
        // A null picture takes the same path as a failed save, so an overriding `OnSavePhoto`
        // hears of it too.
        if (image)
            NativeImageUtils::SavePhoto(fileName, *image, {this, &PhotoSaveController::OnSavePhoto});
        else
            OnSavePhoto("failure");
    } else {
        PermissionUtils::RequestCameraRollPermission({this, &PhotoSaveController::OnSavePermission});
    }
}

void PhotoSaveController::OnSavePhoto(const std::string& result)
{
    const Callback<>& done = result == NativeImageUtils::SavePhotoResponseSuccess ? onFinish : onFailed;
    if (done)
        done();
}

// A grant re-enters `SavePhoto`, which checks the permission afresh. The two refusals run neither
// callback, and an unrecognised result does nothing.
void PhotoSaveController::OnSavePermission(const std::string& result)
{
    if (result == PermissionUtils::ResponseSuccess)
        SavePhoto(fileName, image);
    else if (result == PermissionUtils::ResponseFailure)
        OpenFailureSavePopup();
    else if (result == PermissionUtils::ResponseOpenSettings)
        OpenCameraRollPermissionSettingsPopup();
}

ILayerHandler* PhotoSaveController::Layers() const
{
    return layerHandler ? &*layerHandler : nullptr;
}

void PhotoSaveController::OpenNotifyPopup(const std::string& text)
{
    OpenNotify(text).Forget();
}

// `text` is a copy because the coroutine can outlast the caller's string while it waits for the
// layer. Without a layer handler it ends silently.
Task<> PhotoSaveController::OpenNotify(std::string text)
{
    if (!layerHandler)
        co_return;
    const auto popup = co_await layerHandler->AddPopupLayer(LayerType::System);
    popup->SetupNotifyOnly(text, {}, true);
}

void PhotoSaveController::OpenFailureSavePopup()
{
    OpenNotifyPopup(Localize("写真へのアクセスを拒否したため、<br>写真を保存できませんでした"));
}

void PhotoSaveController::OpenCameraRollPermissionSettingsPopup()
{
    OpenSettingsQuestion().Forget();
}

Task<> PhotoSaveController::OpenSettingsQuestion()
{
    if (!layerHandler)
        co_return;
    const auto popup = co_await layerHandler->AddPopupLayer(LayerType::System);
    // On "no" the `&&` stops before `OpenSettings`, so nothing more happens.
    popup->SetupSelect(Localize("アクセス権限の設定"),
                       Localize("画像を保存するために<br>端末の設定画面から<br>写真へのアクセスを許可してください"),
                       Localize("設定へ"), Localize("今はしない"),
                       {this, [this](bool yes) {
                            // A device without settings to open says so, instead of leaving the tap unanswered.
                            if (yes && !PermissionUtils::OpenSettings())
                                OpenNotifyPopup(Localize("この端末には開ける設定画面がありません。"));
                        }});
}

} // namespace Verant::Pomlet
