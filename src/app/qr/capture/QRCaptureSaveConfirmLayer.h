#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class Texture;
}

namespace Verant::Pomlet {

class IGetQRHandlers;
class Q7Button;
class QRCaptureProxy;
class QRDecoLayoutProxy;

/// Asks whether the picture just taken becomes the card's: applying keeps it on the device and tells the server,
/// cancelling goes back to composing. On `Middle`; the back key is the cancel button.
class QRCaptureSaveConfirmLayer : public AbstractSubLayer {
public:
    static Task<Ref<QRCaptureSaveConfirmLayer>> Open(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy,
                                                     Ref<QRDecoLayoutProxy> decoLayoutProxy, Ref<Texture> texture);
    void Init(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy, Ref<QRDecoLayoutProxy> decoLayoutProxy,
              Ref<Texture> texture);

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::NONE; }
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    Task<> OnClickApply();
    Task<> OnClickCancel();
    void OnSelectConfirmCancel(bool selected);
    Task<> BackMain();

    Ref<Q7Button> applyButton;
    Ref<Q7Button> cancelButton;
    Weak<IGetQRHandlers> handlers;
    Ref<QRCaptureProxy> proxy;
    Ref<QRDecoLayoutProxy> decoLayoutProxy;
    Ref<Texture> texture;
    /// An apply under way takes no second press.
    bool applying = false;
};

} // namespace Verant::Pomlet
