/*
 * Switches what is visible on the capture screen as it moves between editing, taking a picture,
 * confirming it and leaving. SetBeforeCapture and SetCaptureSaveConfirm each hide a part, and
 * SetEdit brings all of it back. The screen's parts are held weakly, so a step whose target is
 * gone is skipped.
 */
#include "app/qr/deco/QRDecoCaptureProxy.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/qr/capture/QRCaptureLayer.h"
#include "app/qr/deco/QRDecoLayoutLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/render/Texture.h"

namespace Verant::Pomlet {

// The layer handler is taken by reference and must outlive this object. The mediator is shared
// with the screen and the layout editor, so a block reported there is seen here.
QRDecoCaptureProxy::QRDecoCaptureProxy(ILayerHandler& layerHandler, Weak<QRDecoLayoutItemController> releaser,
                                       Weak<QRDecoItemEntityController> visibleOperator,
                                       Weak<QRCaptureLayerUiController> controller,
                                       Ref<QRCaptureMediator> captureMediator, Weak<QRCaptureLayer> layer,
                                       OnCaptureImage captured)
    : layers(layerHandler),
      selectingReleaser(std::move(releaser)),
      decorationsVisibleOperator(std::move(visibleOperator)),
      uiController(std::move(controller)),
      mediator(std::move(captureMediator)),
      captureLayer(std::move(layer)),
      onCapture(std::move(captured))
{}

// Undoes both hiding steps at once: the button layers from SetBeforeCapture, and the screen and
// stamps from SetCaptureSaveConfirm.
void QRDecoCaptureProxy::SetEdit()
{
    if (const Ref<QRCaptureLayerUiController> controller = uiController.Lock())
        controller->ShowButtonLayer(true);
    if (const Ref<QRCaptureLayer> layer = captureLayer.Lock())
        layer->ShowCaptureLayer(true);
    if (const Ref<QRDecoItemEntityController> decorations = decorationsVisibleOperator.Lock())
        decorations->SetVisible(true);
}

// Closing the screen is enough, as its own OnClose closes the editor and the floating layers.
void QRDecoCaptureProxy::SetMain()
{
    if (const Ref<QRCaptureLayer> layer = captureLayer.Lock())
        layer->Close();
}

// Leaves the button layers alone, since SetBeforeCapture is what hides those.
void QRDecoCaptureProxy::SetCaptureSaveConfirm()
{
    if (const Ref<QRCaptureLayer> layer = captureLayer.Lock())
        layer->ShowCaptureLayer(false);
    // The picture already holds them.
    if (const Ref<QRDecoItemEntityController> decorations = decorationsVisibleOperator.Lock())
        decorations->SetVisible(false);
}

// The stamps stay visible here because they belong in the picture; only the controls and the
// selection go.
void QRDecoCaptureProxy::SetBeforeCapture()
{
    if (const Ref<QRCaptureLayerUiController> controller = uiController.Lock())
        controller->ShowButtonLayer(false);
    // No selection box may be photographed.
    if (const Ref<QRDecoLayoutItemController> releaser = selectingReleaser.Lock())
        releaser->ReleaseSelectingItem();
}

void QRDecoCaptureProxy::SetNoAllowedCapture()
{
    // While the screen is still opening the press is only heard.
    if (mediator->IsBlockedDecoLayout())
        OpenBlockedNotice().Forget();
}

// Placed on Front, above the capture screen on Middle. The empty callback means that nothing
// follows when the notice is dismissed.
Task<> QRDecoCaptureProxy::OpenBlockedNotice()
{
    const auto popup = co_await layers.AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(Localize("スタンプは<br>コピーライト・ロゴ・QRコードを避けて<br>配置してください"), {});
}

} // namespace Verant::Pomlet
