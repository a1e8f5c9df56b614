/*
 * Runs a row of three care buttons, each paired with a cover whose tap plays a balloon. `Setup`
 * stores the callbacks and wires the taps, and the later calls turn buttons on or off under three
 * separate reasons: `CannotCare`, `Switched` and `Closed`. `Setup` belongs before `SetSkin`,
 * because the feed button's colours depend on whether a feed callback was given.
 */
#include "app/care/BioRecordCareButtonsHeader.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(BioRecordCareButtonsHeader);

namespace {

constexpr std::string_view BalloonState = "Open";

// The node is activated first, so a balloon that was hidden can be seen playing. This class does
// not hide it again.
void PlayBalloon(const Ref<Animator>& balloon)
{
    balloon->GetNode().SetActive(true);
    balloon->Play(BalloonState, 0);
}

// `ink` colours both icon and label, so swapping the last two arguments inverts the whole button.
void Paint(Graphic& image, Graphic& icon, Text& label, Color fill, Color ink)
{
    Q7Button::SetGraphicColor(image, fill);
    Q7Button::SetGraphicColor(icon, ink);
    Q7Button::SetGraphicColor(label, ink);
}

} // namespace

void BioRecordCareButtonsHeader::Describe(Fields& fields)
{
    FIELDS(feedButton, washButton, pottyButton, feedButtonImage, feedButtonIcon, feedButtonLabel, washButtonImage,
           washButtonIcon, washButtonLabel, pottyButtonImage, pottyButtonIcon, pottyButtonLabel, feedDisableButton,
           washDisableButton, pottyDisableButton, cantFeedBalloon, cantWashBalloon, cantPottyBalloon);
}

void BioRecordCareButtonsHeader::Setup(Callback<> onFeed, Callback<> onWash, Callback<> onPotty, bool feedDisable)
{
    onFeedButtonTapped = std::move(onFeed);
    onWashButtonTapped = std::move(onWash);
    onPottyButtonTapped = std::move(onPotty);
    // The lambdas read the members when tapped, not when wired, so they use whichever callbacks
    // the latest `Setup` stored.
    feedButton->SetOnClick(this, [this] { onFeedButtonTapped(); });
    washButton->SetOnClick(this, [this] { onWashButtonTapped(); });
    pottyButton->SetOnClick(this, [this] { onPottyButtonTapped(); });
    // A care that cannot be done now lies under its cover, whose tap has its balloon say so.
    feedDisableButton->SetOnClick(this, [this] { PlayFeedBalloonAnimation(); });
    washDisableButton->SetOnClick(this, [this] { PlayWashBalloonAnimation(); });
    pottyDisableButton->SetOnClick(this, [this] { PlayPottyBalloonAnimation(); });
    for (const CareButton& care : Buttons()) {
        // Only feeding can be ruled out here. With `feedDisable` true, the address comparison
        // gives true for the feed button and false for wash and potty, so their `CannotCare` is
        // explicitly cleared.
        const bool cannot = feedDisable && &care.button == feedButton.Get();
        care.off.Set(care.button, CannotCare, cannot, OffTap::TellsWhy, &care.cover.GetNode());
    }
}

// Pairs each button with its cover and off switch, so that loops treat all three alike. `Setup`
// recognises the feed button by address, so an entry must refer to the real button, not a copy.
std::array<BioRecordCareButtonsHeader::CareButton, 3> BioRecordCareButtonsHeader::Buttons()
{
    return {CareButton{*feedButton, *feedDisableButton, feedOff}, CareButton{*washButton, *washDisableButton, washOff},
            CareButton{*pottyButton, *pottyDisableButton, pottyOff}};
}

void BioRecordCareButtonsHeader::SetSkin(const PomletSkinSetting& skin)
{
    Paint(*washButtonImage, *washButtonIcon, *washButtonLabel, skin.baseColor, skin.bgColor);
    Paint(*pottyButtonImage, *pottyButtonIcon, *pottyButtonLabel, skin.baseColor, skin.bgColor);
    // A record without feeding shows its feed button the other way round.
    if (onFeedButtonTapped)
        Paint(*feedButtonImage, *feedButtonIcon, *feedButtonLabel, skin.baseColor, skin.bgColor);
    else
        Paint(*feedButtonImage, *feedButtonIcon, *feedButtonLabel, skin.bgColor, skin.baseColor);
}

// The switch records reasons for being off, hence the negation: `value` true withdraws `Switched`,
// false sets it. `CannotCare` and `Closed` are not changed by this call.
void BioRecordCareButtonsHeader::SetFeedButtonInteractable(bool value)
{
    feedOff.Set(*feedButton, Switched, !value);
}

void BioRecordCareButtonsHeader::SetWashButtonInteractable(bool value)
{
    washOff.Set(*washButton, Switched, !value);
}

void BioRecordCareButtonsHeader::SetPottyButtonInteractable(bool value)
{
    pottyOff.Set(*pottyButton, Switched, !value);
}

void BioRecordCareButtonsHeader::SetEnableAllCareButton(bool value, const PomletSkinSetting* skin)
{
    // The row's switch is the last word: switched on, each button takes taps and shows no cover.
    for (const CareButton& care : Buttons()) {
        // Switching on withdraws all three reasons, including the `CannotCare` that `Setup` set
        // for `feedDisable`. Switching off only adds `Closed`. So after `feedDisable` true, a call
        // with true and then one with false leaves feed with `Closed` alone; another `Setup` is
        // needed to bring `CannotCare` back.
        if (value) {
            care.off.Set(care.button, Switched, false);
            care.off.Set(care.button, CannotCare, false, OffTap::TellsWhy, &care.cover.GetNode());
        }
        care.off.Set(care.button, Closed, !value, OffTap::Refused, &care.cover.GetNode());
    }
    // Gives the feed button the normal colours even when there is no feed callback, unlike
    // `SetSkin`. Wash and potty need no repaint, as `SetSkin` always paints them this way. A null
    // skin leaves the colours alone.
    if (skin)
        Paint(*feedButtonImage, *feedButtonIcon, *feedButtonLabel, skin->baseColor, skin->bgColor);
}

// Uses the same reason as the single-button setters, so a later `SetFeedButtonInteractable(true)`,
// for example, withdraws it for feeding while wash and potty keep it.
void BioRecordCareButtonsHeader::SetTutorialMode()
{
    for (const CareButton& care : Buttons())
        care.off.Set(care.button, Switched, true);
}

void BioRecordCareButtonsHeader::PlayFeedBalloonAnimation()
{
    PlayBalloon(cantFeedBalloon);
}

void BioRecordCareButtonsHeader::PlayWashBalloonAnimation()
{
    PlayBalloon(cantWashBalloon);
}

void BioRecordCareButtonsHeader::PlayPottyBalloonAnimation()
{
    PlayBalloon(cantPottyBalloon);
}

// The position is in world space, so a caller placing something by it in another node's local
// space must convert it.
Vec2 BioRecordCareButtonsHeader::FeedButtonRectTransformPosition() const
{
    return Vec2(feedButton->GetNode().WorldPosition());
}

} // namespace Verant::Pomlet
