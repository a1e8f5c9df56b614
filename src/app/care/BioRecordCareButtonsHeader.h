#pragma once

#include "app/Prelude.h"
#include "app/ui/widgets/OffSwitch.h"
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
    /// Lets one button take taps or not, under whatever cover lies over it.
    void SetFeedButtonInteractable(bool value);
    void SetWashButtonInteractable(bool value);
    void SetPottyButtonInteractable(bool value);
    void SetEnableFeedButon(bool value) { SetFeedButtonInteractable(value); }
    /// Switches the three on, or off under their covers; on, they also lose the cover that `Setup` laid.
    void SetEnableAllCareButton(bool value, const PomletSkinSetting* skin);
    void SetTutorialMode();
    void PlayFeedBalloonAnimation();
    void PlayWashBalloonAnimation();
    void PlayPottyBalloonAnimation();
    Vec2 FeedButtonRectTransformPosition() const;

    void Describe(Fields& fields) override;

private:
    /// What holds a care button off: its own setter, the whole row's switch, and a care that cannot be done now,
    /// whose cover tells why.
    enum OffFact : std::size_t { Switched, Closed, CannotCare };

    struct CareButton {
        Q7Button& button;
        Q7Button& cover;
        OffReasons& off;
    };
    std::array<CareButton, 3> Buttons();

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
    OffReasons feedOff;
    OffReasons washOff;
    OffReasons pottyOff;
};

} // namespace Verant::Pomlet
