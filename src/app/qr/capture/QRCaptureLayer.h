#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/qr/capture/QRCaptureMediator.h"
#include "app/qr/deco/QRDecoData.h"

#include <optional>
#include <vector>

namespace Engine {
class Texture;
}

namespace Verant::Pomlet {

class IGetQRHandlers;
class Q7Button;
class QRCaptureHideButtonLayer;
class QRCaptureInnerButtonLayer;
class QRCaptureLayer;
class QRCaptureProxy;
class QRDecoCaptureProxy;
class QRDecoLayoutLayer;
class QRDecoLayoutProxy;
class QRDecoSelectLayer;

/// The capture screen's buttons: the shutter, the way back and the decorations.
class QRCaptureLayerUiController : public Component {
public:
    Task<> Init(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy, Weak<QRCaptureLayer> layerOperator,
                std::vector<QRDecoData> decoDatas, Ref<QRDecoLayoutProxy> decoLayoutProxy);
    /// The decoration list, which the editor hides when a stamp is touched.
    Weak<QRDecoSelectLayer> DecoSelectHider() const { return decoSelectLayer; }
    /// Shows or hides what floats over the island while it is composed.
    void ShowButtonLayer(bool isShow);
    void OnClose(CloseMode mode);
    /// The back key and the back button: asks whether the picture being composed is given up.
    void OnClickBack();

    void Describe(Fields& fields) override;

private:
    void OnClickCapture();
    void OnClickDecoButton();
    /// The hide toggle: true brings the controls and the capture screen back.
    void OnChangeUIVisible(bool isEnable);
    Task<> AskBack();
    void BackTopMenu(bool isSelected);

    Ref<Q7Button> captureButton;
    Ref<Q7Button> backButton;
    Ref<Q7Button> decoButton;
    Weak<IGetQRHandlers> handlers;
    Ref<QRCaptureProxy> proxy;
    Weak<QRCaptureLayer> layerOperator;
    Weak<QRCaptureInnerButtonLayer> innerButtonLayer;
    Weak<QRCaptureHideButtonLayer> hideButtonLayer;
    Weak<QRDecoSelectLayer> decoSelectLayer;
};

/// Where the card's picture of the island is composed and taken, over the card whose picture window lets the live
/// island show through. On `Middle`; the back key is the back button.
class QRCaptureLayer : public AbstractSubLayer {
public:
    /// Opens the screen behind a curtain; empty when one is open already or the opening failed, in which case the
    /// card stays on its main page.
    static Task<Ref<QRCaptureLayer>> Open(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy);
    /// The decorations the player owns; nothing when they could not be had, which the player has been told.
    static Task<std::optional<std::vector<QRDecoData>>> GetDecoDataList(Ref<IGetQRHandlers> handlers);
    Task<> Init(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy, std::vector<QRDecoData> decoDatas);

    void ShowCaptureLayer(bool isShow) { Show(isShow); }
    void NotifyCompletedInitialize() { mediator->NotifyCompletedPreparing(); }
    const QRCaptureMediator& Mediator() const { return *mediator; }

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;

private:
    void OnCapture(Ref<Texture> texture);
    Task<> OpenConfirm(Ref<Texture> texture);

    Ref<QRCaptureLayerUiController> uiController;
    Weak<IGetQRHandlers> handlers;
    Ref<QRCaptureProxy> proxy;
    Ref<QRDecoCaptureProxy> decoCaptureProxy;
    Weak<QRDecoLayoutLayer> decoLayoutLayer;
    Ref<QRDecoLayoutProxy> decoLayoutProxy;
    Ref<QRCaptureMediator> mediator = Make<QRCaptureMediator>();
    std::vector<QRDecoData> decoDatas;
};

} // namespace Verant::Pomlet
