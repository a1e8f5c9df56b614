#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

class IQRDecoFrameLayouter;
class QRHeaderLayer;
class QRMainLayer;
class QRMainUIController;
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

private:
    Ref<QRPotProxy> potProxy;
    Weak<QRMainLayer> mainLayer;
    Weak<QRHeaderLayer> headerLayer;
    Weak<QRMainUIController> uiController;
};

} // namespace Verant::Pomlet
