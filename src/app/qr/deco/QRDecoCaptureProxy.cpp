#include "app/qr/deco/QRDecoCaptureProxy.h"

#include "app/qr/capture/QRCaptureLayer.h"
#include "engine/render/Texture.h"

namespace Verant::Pomlet {

QRDecoCaptureProxy::QRDecoCaptureProxy(ILayerHandler& layerHandler, Weak<QRCaptureLayerUiController> controller,
                                       QRCaptureMediator& captureMediator, Weak<QRCaptureLayer> layer,
                                       OnCaptureImage captured)
    : layers(layerHandler),
      uiController(std::move(controller)),
      mediator(captureMediator),
      captureLayer(std::move(layer)),
      onCapture(std::move(captured))
{}

void QRDecoCaptureProxy::SetEdit()
{
    if (const Ref<QRCaptureLayerUiController> controller = uiController.Lock())
        controller->ShowButtonLayer(true);
    if (const Ref<QRCaptureLayer> layer = captureLayer.Lock())
        layer->ShowCaptureLayer(true);
    // TODO(profile-card-deco): show the placed decorations again.
}

void QRDecoCaptureProxy::SetMain()
{
    if (const Ref<QRCaptureLayer> layer = captureLayer.Lock())
        layer->Close();
}

void QRDecoCaptureProxy::SetCaptureSaveConfirm()
{
    if (const Ref<QRCaptureLayer> layer = captureLayer.Lock())
        layer->ShowCaptureLayer(false);
    // TODO(profile-card-deco): hide the live decorations, which the picture already holds.
}

void QRDecoCaptureProxy::SetBeforeCapture()
{
    if (const Ref<QRCaptureLayerUiController> controller = uiController.Lock())
        controller->ShowButtonLayer(false);
    // TODO(profile-card-deco): release the decoration being edited, so that no selection frame is photographed.
}

void QRDecoCaptureProxy::SetNoAllowedCapture()
{
    // While the screen is still opening the press is only heard.
    // TODO(profile-card-deco): a blocked layout opens the editor's notice.
}

} // namespace Verant::Pomlet
