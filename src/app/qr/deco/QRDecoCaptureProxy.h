#pragma once

#include "app/Prelude.h"
#include "app/qr/capture/QRCaptureMediator.h"

namespace Engine {
class Texture;
}

namespace Verant::Pomlet {

class ILayerHandler;
class QRCaptureLayer;
class QRCaptureLayerUiController;
class QRDecoItemEntityController;
class QRDecoLayoutItemController;

/// The capture screen's side of the card's pages: what shows while the card is edited, what the shutter hides, and
/// where the picture goes. It lives while a capture screen is open.
class QRDecoCaptureProxy final : public Object {
public:
    using OnCaptureImage = Callback<void(Ref<Texture>)>;

    QRDecoCaptureProxy(ILayerHandler& layers, Weak<QRDecoLayoutItemController> selectingReleaser,
                       Weak<QRDecoItemEntityController> decorationsVisibleOperator,
                       Weak<QRCaptureLayerUiController> uiController, Ref<QRCaptureMediator> mediator,
                       Weak<QRCaptureLayer> captureLayer, OnCaptureImage onCapture);

    const QRCaptureMediator& Mediator() const { return *mediator; }
    const OnCaptureImage& OnCapture() const { return onCapture; }

    /// Composing: the controls and the capture screen are shown.
    void SetEdit();
    /// Back to the resting card: the capture screen closes.
    void SetMain();
    /// A picture waits to be applied: the capture screen steps aside.
    void SetCaptureSaveConfirm();
    /// Just before the shot: nothing of the controls may be photographed.
    void SetBeforeCapture();
    /// The shutter was pressed while the picture may not be taken.
    void SetNoAllowedCapture();

private:
    Task<> OpenBlockedNotice();

    ILayerHandler& layers;
    Weak<QRDecoLayoutItemController> selectingReleaser;
    Weak<QRDecoItemEntityController> decorationsVisibleOperator;
    Weak<QRCaptureLayerUiController> uiController;
    Ref<QRCaptureMediator> mediator;
    Weak<QRCaptureLayer> captureLayer;
    OnCaptureImage onCapture;
};

} // namespace Verant::Pomlet
