#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/UiComponent.h"

#include <string>

namespace myisland {
class Alert;
}
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class IAlertConfirmHandler;
class INetworkHandler;
class ILayerHandler;
class Q7Button;

/// What the alert screen shows and sends: whether the player has ticked that the alert was read, and the alert.
class AlertLayerUIModel final : public Object {
public:
    AlertLayerUIModel(INetworkHandler& networkHandler, const ::myisland::Alert& alert);

    /// The OK button's cover goes once the player has ticked the check button, whose own cover then shows.
    bool IsActiveCheckedButtonDisableObject = false;
    bool IsActiveOKButtonDisableObject = true;

    const std::string& AlertText() const;
    /// True when the server took the confirmation; the pipeline has told of a failure.
    Task<bool> SendConfirmAlert();

private:
    INetworkHandler* networkHandler;
    std::string token;
    std::string content;
};

/// The buttons of the alert screen: the check that the player has read it, and OK, which confirms it to the server.
class AlertLayerUIController final : public UiComponent {
public:
    void Init(ILayerHandler& layerHandler, INetworkHandler& networkHandler, class AlertLayer& layer,
              const ::myisland::Alert& alert);
    bool Confirmed() const { return confirmed; }

    void Describe(Fields& fields) override;

private:
    void UpdateDisableObjects();
    void OnTapCheckedButton();
    Task<> OnTapOk();
    Task<> OpenPromptToCheckLayer();

    Ref<Q7Button> okButton;
    Ref<Q7Button> checkedButton;
    Ref<Node> checkedButtonDisableObject;
    Ref<Node> okButtonDisableObject;
    Ref<Text> text;
    Ref<AlertLayerUIModel> uiModel;
    ILayerHandler* layerHandler = nullptr;
    Weak<class AlertLayer> layerVisible;
    bool sending = false;
    bool confirmed = false;
};

/// One important notice that the player must read and confirm; the back key and the curtain do not take it away.
class AlertLayer final : public AbstractSubLayer {
public:
    /// Shows the alert; the confirm handler hears when the screen has closed, while its owner lives.
    void Init(ILayerHandler& layerHandler, INetworkHandler& networkHandler, Weak<Object> confirmOwner,
              IAlertConfirmHandler& confirmHandler, const ::myisland::Alert& alert);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<AlertLayerUIController> uiController;
    Weak<Object> confirmOwner;
    IAlertConfirmHandler* confirmHandler = nullptr;
};

} // namespace Verant::Pomlet
