/*
 * Moves the card between its edit, main and save-confirm pages by telling the footer, header,
 * frame controller and open capture screen in turn, and passes the shutter on to the main layer.
 * The three card parts are held weakly and locked anew in each call, so one that has gone is
 * skipped while the rest still change. The capture side is held strongly and may be empty, in
 * which case RequestCapture does nothing.
 */
#include "app/qr/QRCaptureProxy.h"

#include "app/core/device/NativeImageUtils.h"
#include "app/qr/QRDataHolder.h"
#include "app/qr/QRPotProxy.h"
#include "app/qr/capture/QRCaptureInnerButtonLayer.h"
#include "app/qr/deco/QRDecoCaptureProxy.h"
#include "app/qr/main/QRHeaderLayer.h"
#include "app/qr/main/QRMainLayer.h"
#include "app/qr/main/QRMainUIController.h"
#include "engine/render/Texture.h"

namespace Verant::Pomlet {

QRCaptureProxy::QRCaptureProxy(Ref<QRPotProxy> potProxy, Weak<QRMainLayer> mainLayer, Weak<QRHeaderLayer> headerLayer,
                               Weak<QRMainUIController> uiController)
    : potProxy(std::move(potProxy)),
      mainLayer(std::move(mainLayer)),
      headerLayer(std::move(headerLayer)),
      uiController(std::move(uiController))
{}

IQRDecoFrameLayouter* QRCaptureProxy::FrameLayouter() const
{
    // The caller gets a plain pointer that owns nothing: this lock ends on return, so the pointer
    // holds only while something else keeps the controller alive.
    const Ref<QRMainUIController> controller = uiController.Lock();
    return controller ? controller.Get() : nullptr;
}

void QRCaptureProxy::SetEdit()
{
    if (const Ref<QRMainLayer> main = mainLayer.Lock()) {
        main->SetVisibleFooter(false);
        main->SetVisibleHeader(false);
    }
    if (const Ref<QRMainUIController> controller = uiController.Lock()) {
        controller->SetEdit();
        controller->SetFrameColor(QRPageType::Edit);
    }
    // The local reference keeps the capture side alive through the call, even if
    // SetDecoCaptureProxy replaces the member meanwhile.
    if (const Ref<QRDecoCaptureProxy> capture = decoCaptureProxy)
        capture->SetEdit();
}

void QRCaptureProxy::SetMain(bool isReloadTexture)
{
    if (const Ref<QRMainLayer> main = mainLayer.Lock())
        main->SetVisibleFooter(true);
    if (const Ref<QRHeaderLayer> header = headerLayer.Lock())
        header->SetMain();
    if (const Ref<QRMainUIController> controller = uiController.Lock()) {
        // The name is built from the player's code at this moment: code "abc" loads "myQR_abc".
        controller->SetProfile(
            isReloadTexture ? NativeImageUtils::LoadImage(QRDataHolder::Instance().GetSaveNameMyQRCode()) : nullptr);
        controller->SetFrameColor(QRPageType::Main);
    }
    if (const Ref<QRDecoCaptureProxy> capture = decoCaptureProxy)
        capture->SetMain();
}

void QRCaptureProxy::SetCaptureSaveConfirm()
{
    if (const Ref<QRMainLayer> main = mainLayer.Lock())
        main->SetVisibleFooter(false);
    if (const Ref<QRHeaderLayer> header = headerLayer.Lock())
        header->SetCaptureSaveConfirm();
    if (const Ref<QRMainUIController> controller = uiController.Lock()) {
        controller->SetProfile(nullptr);
        controller->SetFrameColor(QRPageType::CaptureSaveConfirm);
    }
    if (const Ref<QRDecoCaptureProxy> capture = decoCaptureProxy)
        capture->SetCaptureSaveConfirm();
}

void QRCaptureProxy::RequestCapture()
{
    const Ref<QRDecoCaptureProxy> capture = decoCaptureProxy;
    if (!capture)
        return;
    // Asked before SetBeforeCapture, so a refused shot never puts the capture screen into its
    // state before a shot.
    if (!capture->Mediator().CanCapture()) {
        capture->SetNoAllowedCapture();
        return;
    }
    capture->SetBeforeCapture();
    if (const Ref<QRMainLayer> main = mainLayer.Lock())
        main->RequestCapture(capture->OnCapture());
}

} // namespace Verant::Pomlet
