#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
struct PomletSkinSetting;

/// The row of the three care buttons, feed, wash and potty, over a record and its food and shower lists. A button that
/// may not be used now looks off, and a tap on it has a balloon say so.
class BioRecordCareButtonsHeader : public Component {
public:
    /// A missing action leaves its button doing nothing.
    void Setup(Callback<> onFeedButtonTapped, Callback<> onWashButtonTapped, Callback<> onPottyButtonTapped,
               bool feedDisable);
    void SetSkin(const PomletSkinSetting& skin);
    void SetFeedButtonInteractable(bool value);
    void SetWashButtonInteractable(bool value);
    void SetPottyButtonInteractable(bool value);
    void SetEnableFeedButon(bool value) { SetFeedButtonInteractable(value); }
    void SetEnableAllCareButton(bool value, const PomletSkinSetting* skin);
    void SetTutorialMode();
    void PlayFeedBalloonAnimation();
    void PlayWashBalloonAnimation();
    void PlayPottyBalloonAnimation();
    Vec2 FeedButtonRectTransformPosition() const;

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> feedButton;
    Ref<Q7Button> washButton;
    Ref<Q7Button> pottyButton;
    Ref<Graphic> feedButtonImage;
    Ref<Graphic> feedButtonIcon;
    Ref<Text> feedButtonLabel;
    Ref<Graphic> washButtonImage;
    Ref<Graphic> washButtonIcon;
    Ref<Text> washButtonLabel;
    Ref<Graphic> pottyButtonImage;
    Ref<Graphic> pottyButtonIcon;
    Ref<Text> pottyButtonLabel;
    /// Covers that stand in for a care that cannot be done now, in its off look, and take its taps.
    Ref<Q7Button> feedDisableButton;
    Ref<Q7Button> washDisableButton;
    Ref<Q7Button> pottyDisableButton;
    Ref<Animator> cantFeedBalloon;
    Ref<Animator> cantWashBalloon;
    Ref<Animator> cantPottyBalloon;
    Callback<> onFeedButtonTapped;
    Callback<> onWashButtonTapped;
    Callback<> onPottyButtonTapped;
};

} // namespace Verant::Pomlet
