#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "engine/core/Subscription.h"

namespace Engine {
class Animator;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class ILayerHandler;
class Q7Button;

/// What the player's Diz can do while its heart is joined with the creatures' (通心): end it, take photos, or use a
/// skill. Each choice closes the sheet.
class HomActionLayer : public BottomSheetLayer {
public:
    struct Actions {
        Callback<> onHeart;
        Callback<> onPhoto;
        Callback<> onSkill;
    };

    void Describe(Fields& fields) override;
    /// The skills show only where the creatures have levels.
    void Setup(Actions actions, bool pomletLevelEnabled = true);

protected:
    Task<> OnOpen() override;
    Color CurtainColor() const override { return Color::Clear(); }

private:
    void Choose(Callback<> action);

    Ref<Q7Button> bgButton;
    Ref<Q7Button> connectOffButton;
    Ref<Q7Button> photoButton;
    Ref<Q7Button> skillButton;
    Ref<Node> skillParentObject;
    Ref<Node> background;
    Actions actions;
};

/// Asks whether the Diz starts its heart link with the island's creatures, or ends it. Starting plays the joining
/// of hearts before the owner's action runs; closing the sheet first stops both.
class ConnectHeartLayer : public BottomSheetLayer {
public:
    /// When the joining chimes, and how long after the joining's end the owner's action runs.
    static constexpr double LoginSoundDelaySeconds = 1.3;
    static constexpr double ActionAfterAnimationSeconds = 0.3;
    static constexpr float ButtonsDropUnits = 600;
    static constexpr float ButtonsDropSeconds = 1;

    void Describe(Fields& fields) override;
    /// The sheet closes itself once `onOk` has run.
    void Setup(bool connecting, Callback<> onOk);
    /// Asks to start the link.
    void Setup(Callback<> onConnect) { Setup(false, std::move(onConnect)); }
    /// The buttons sink out of the way.
    void ButtonAnimation();

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    Color CurtainColor() const override { return Color::Clear(); }

private:
    void OnOk();

    Ref<Q7Button> bgButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> okButton;
    Ref<Node> buttons;
    Ref<Text> titleText;
    Ref<Animator> animator;
    Ref<Node> background;
    Callback<> onOkButtonTapped;
    bool isConnectingHeart = false;
    bool joining = false;
    SubscriptionGroup timers;
};

/// Opens the Diz's menu on an island: the actions while its heart is joined with the creatures', else the sheet that
/// asks to join it. `setConnecting` is told the state that the player chose; `onPhoto` opens photo mode.
Task<> OpenHomActionMenu(Ref<ILayerHandler> layers, bool connecting, Callback<void(bool)> setConnecting,
                         bool pomletLevelEnabled, Callback<> onPhoto, Callback<> onSkill = {});

} // namespace Verant::Pomlet
