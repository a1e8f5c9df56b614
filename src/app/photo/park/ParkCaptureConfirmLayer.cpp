/*
 * Shows a fresh park photo and lets the player save it, share it or return to shooting. Open adds
 * the layer and starts Init without awaiting it; Init loads the share tags, builds the model,
 * wires the buttons and tries to write the copy for sharing, and only then sets `ready`, which the
 * button handlers check. A successful save marks the model and offers to share, while leaving an
 * unsaved photo asks first. Going back closes this layer and shows the camera layer again.
 */
#include "app/photo/park/ParkCaptureConfirmLayer.h"

#include "app/assets/AssetHandler.h"
#include "app/capture/PhotoSaveController.h"
#include "app/core/ExternalShareTag.h"
#include "app/core/device/NativeImageUtils.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/photo/park/ParkCaptureLayer.h"
#include "app/photo/park/ParkPhotoHandler.h"
#include "app/ui/popup/ImageViewingLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ParkCaptureConfirmLayer);

void ParkCaptureConfirmLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(screenShot, shadow, closeButton, saveButton, shareButton, captureImage);
}

void ParkCaptureConfirmLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    shareController = GetNode().Add<ShareController>();
    photoSaveController = GetNode().Add<PhotoSaveController>();
}

Task<Ref<ParkCaptureConfirmLayer>>
ParkCaptureConfirmLayer::Open(Ref<ParkPhotoHandler> handlers, Ref<ParkCaptureLayer> captureLayer, Ref<Texture> picture)
{
    const Ref<ParkCaptureConfirmLayer> screen =
        co_await handlers->LayerHandler().AddLayerAsync<ParkCaptureConfirmLayer>(LayerType::Middle,
                                                                                 SubLayerType::ParkCaptureConfirmLayer);
    // Not awaited, so the caller gets the screen while the share tags may still be loading; until
    // `ready` is set, taps and the back action do nothing.
    screen->Init(std::move(handlers), std::move(captureLayer), std::move(picture)).Forget();
    co_return screen;
}

Task<> ParkCaptureConfirmLayer::OnOpen()
{
    SafeAreaExpansion(*screenShot);
    SafeAreaExpansionBottom(*shadow);
    co_await AbstractSubLayer::OnOpen();
}

Task<> ParkCaptureConfirmLayer::Init(Ref<ParkPhotoHandler> photo, Ref<ParkCaptureLayer> captureLayer,
                                     Ref<Texture> picture)
{
    handlers = std::move(photo);
    // Held weakly, so this screen does not keep the camera layer alive; BackToShooting checks that
    // it is still there.
    captureLayerOperator = captureLayer;
    captureImage->SetTexture(picture);
    co_await handlers->Asset().LoadPhotoShareTagAsync();

    ILayerHandler& layers = handlers->LayerHandler();
    shareController->Setup(layers);
    // Only a photo that the photos really keep counts as saved: after a failure, leaving still asks.
    photoSaveController->Setup(layers,
                               {this,
                                [this] {
                                    // The model is made only after this handler has been handed
                                    // over, hence the check. It is marked before the share
                                    // question opens, so leaving no longer asks, whatever the
                                    // player answers.
                                    if (model)
                                        model->Save();
                                    OpenShareQuestion().Forget();
                                }},
                               {this, [this] { OpenFailureNotice().Forget(); }});
    model = Make<ParkCaptureConfirmLayerUiModel>(picture);
    closeButton->SetOnClick(this, [this] { OnCloseButton(); });
    saveButton->SetOnClick(this, [this] { OnSave(); });
    shareButton->SetOnClick(this, [this] { OnShare(); });
    try {
        // A failed write is only logged, because the photo can still be looked at and saved. The
        // flag then stays false, and OnShare shows a notice instead of sharing.
        NativeImageUtils::SaveImage(std::string(SavePhotoFileName), *picture, true);
        shareCopyWritten = true;
    } catch (const Error& error) {
        Log::Warning("The park's photo cannot be kept for sharing. {0}", error.what());
    }
    // Set last, because the button handlers use the model without a check of their own.
    ready = true;
}

void ParkCaptureConfirmLayer::OnSave()
{
    if (ready)
        photoSaveController->SavePhoto(std::string(SavePhotoFileName), model->Picture());
}

std::string ParkCaptureConfirmLayer::ShareText() const
{
    std::string text;
    // Two tags A and B give A, one ideographic space and B; without tags the text is empty.
    for (const std::string& tag : ExternalShareTag::GetTags()) {
        // The ideographic space parts the tags and stands before none of them.
        if (!text.empty())
            text += "\u3000";
        text += tag;
    }
    return text;
}

void ParkCaptureConfirmLayer::OnShare()
{
    if (!ready)
        return;
    // The copy of an earlier photo may still lie there: only this photo's own is shared.
    if (!shareCopyWritten) {
        OpenShareFailureNotice().Forget();
        return;
    }
    // When no path is found, the share controller gets the text with an empty path.
    const auto path = NativeImageUtils::GetSavedImagePath(std::string(SavePhotoFileName));
    shareController->Share(ShareText(), path ? path->string() : std::string());
}

void ParkCaptureConfirmLayer::OnCloseButton()
{
    if (!ready)
        return;
    if (model->IsSaved())
        BackToShooting();
    else
        OpenLeaveQuestion().Forget();
}

void ParkCaptureConfirmLayer::OnBack(BackReason)
{
    // Back takes the same way as the close button, so it too asks about an unsaved photo and does
    // nothing before the screen is ready.
    OnCloseButton();
}

void ParkCaptureConfirmLayer::BackToShooting()
{
    Close();
    // The shutter hid both the camera layer and its contents, so both have to be brought back. If
    // that layer is gone, this screen just closes.
    if (const Ref<ParkCaptureLayer> capture = captureLayerOperator.Lock()) {
        capture->Show(true);
        capture->SetActiveContents(true);
    }
}

Task<> ParkCaptureConfirmLayer::OpenShareQuestion()
{
    const Ref<PopupLayer> popup = co_await handlers->LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect(Localize("保存が完了しました。<br>写真をシェアしますか？"), {this, [this](bool yes) {
                                                                                        // A yes goes through OnShare, so the check for the
                                                                                        // written copy applies here as it does to the
                                                                                        // button.
                                                                                        if (yes)
                                                                                            OnShare();
                                                                                    }});
}

Task<> ParkCaptureConfirmLayer::OpenFailureNotice()
{
    const Ref<PopupLayer> popup = co_await handlers->LayerHandler().AddPopupLayer(LayerType::Middle);
    // The model stays unsaved and the buttons stay live, so the player can try the save again.
    popup->SetupNotifyOnly(Localize("保存に失敗しました。"), {});
}

Task<> ParkCaptureConfirmLayer::OpenShareFailureNotice()
{
    const Ref<PopupLayer> popup = co_await handlers->LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupNotifyOnly(Localize("シェアに失敗しました。"), {});
}

Task<> ParkCaptureConfirmLayer::OpenLeaveQuestion()
{
    const Ref<PopupLayer> popup = co_await handlers->LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect(Localize("写真を保存せず<br>撮影に戻ってよろしいですか？"), {this, [this](bool yes) {
                                                                                        // Only a yes leaves; a no keeps this screen and its
                                                                                        // photo as they are.
                                                                                        if (yes)
                                                                                            BackToShooting();
                                                                                    }});
}

} // namespace Verant::Pomlet
