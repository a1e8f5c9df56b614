#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Subscription.h"

namespace Engine {
class Animator;
}

namespace Verant::Pomlet {
class Q7Button;
}

namespace Verant::Pomlet::Tutorial {

/// The lesson's heart link with the Diz: a sheet with one button, whose tap joins the hearts before the lesson goes
/// on. There is no way to refuse, and the back key does nothing.
class TutorialConnectHeartLayer : public AbstractSubLayer {
public:
    /// When the joining chimes, and how long after its end the lesson goes on.
    static constexpr double LoginSoundDelaySeconds = 1.3;
    static constexpr double ActionAfterAnimationSeconds = 0.3;
    static constexpr float ButtonsDropUnits = 600;
    static constexpr float ButtonsDropSeconds = 1;

    void Setup(Callback<> onOkButtonTapped);
    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason /*reason*/) override {}

private:
    void OnOk();

    Ref<Q7Button> okButton;
    Ref<Node> buttons;
    Ref<Engine::Animator> animator;
    Ref<Node> background;
    Callback<> onOkButtonTapped;
    bool joining = false;
    SubscriptionGroup timers;
};

} // namespace Verant::Pomlet::Tutorial
