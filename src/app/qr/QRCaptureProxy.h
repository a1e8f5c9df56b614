#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

class IQRDecoFrameLayouter;
class QRHeaderLayer;
class QRMainLayer;
class QRMainUIController;
class QRCaptureInnerButtonModelCache;
class QRDecoCaptureProxy;
class QRPotProxy;

/// What the card's screens share while the main screen lives: the island and the switch between the main screen's
/// pages, which the footer and the capture screens turn.
class QRCaptureProxy final : public Object {
public:
    QRCaptureProxy(Ref<QRPotProxy> potProxy, Weak<QRMainLayer> mainLayer, Weak<QRHeaderLayer> headerLayer,
                   Weak<QRMainUIController> uiController);

    const Ref<QRPotProxy>& PotProxy() const { return potProxy; }
    /// The decoration editor lays its frames through this.
    IQRDecoFrameLayouter* FrameLayouter() const;

    /// Editing: no header and no footer, and the island shows through the card under its frame, greyed.
    void SetEdit();
    /// The card as it rests, with its footer. `isReloadTexture` shows the kept card picture again; otherwise the
    /// picture on it stays.
    void SetMain(bool isReloadTexture);
    /// A new picture waits to be applied: the header asks, and the footer is away.
    void SetCaptureSaveConfirm();

    /// The capture controls' state of the last capture screen; empty until one has closed.
    const Ref<QRCaptureInnerButtonModelCache>& Cache() const { return cache; }
    void SaveCache(Ref<QRCaptureInnerButtonModelCache> kept) { cache = std::move(kept); }

    /// The capture screen's side while one is open; empty otherwise.
    void SetDecoCaptureProxy(Ref<QRDecoCaptureProxy> proxy) { decoCaptureProxy = std::move(proxy); }
    /// The shutter: the card takes its picture when the capture allows it, and hands it to the capture screen.
    void RequestCapture();

private:
    Ref<QRPotProxy> potProxy;
    Weak<QRMainLayer> mainLayer;
    Weak<QRHeaderLayer> headerLayer;
    Weak<QRMainUIController> uiController;
    Ref<QRDecoCaptureProxy> decoCaptureProxy;
    Ref<QRCaptureInnerButtonModelCache> cache;
};

} // namespace Verant::Pomlet
