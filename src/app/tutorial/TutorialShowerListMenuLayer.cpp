/*
 * Narrows the shower menu to the one button a lesson wants pressed. SetTutorial puts the menu in
 * its starting state, with both greys off and the buttons disabled; the lesson then enables a
 * single button and picks a grey or the glow to go with it. Buttons and greys are separate state:
 * changing one does not change the other.
 */
#include "app/tutorial/TutorialShowerListMenuLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TutorialShowerListMenuLayer);

namespace {

void SetUsable(const Ref<Q7Button>& button, bool interactable)
{
    // A button the menu does not have is skipped.
    if (button)
        button->SetInteractable(interactable);
}

} // namespace

void TutorialShowerListMenuLayer::Describe(Fields& fields)
{
    ShowerListMenuLayer::Describe(fields);
    FIELDS(grayOverlay, grayOtherThanShower, pottyArrowPosition, showerArrowPosition, smellHighLightCanvas);
}

// The empty body replaces the base's handling, so a back request leaves the menu open.
void TutorialShowerListMenuLayer::OnBack(BackReason /*reason*/) {}

void TutorialShowerListMenuLayer::SetTutorial()
{
    grayOverlay->SetActive(false);
    grayOtherThanShower->SetActive(false);
    AllButtonDisabled();
}

void TutorialShowerListMenuLayer::AllButtonDisabled()
{
    for (const Ref<Q7Button>& button : {backButton, feedButton, pottyButton})
        SetUsable(button, false);
    // The shower button is switched through the inherited setter, not as a plain button like the
    // other three.
    SetShowerButtonInteractable(false);
}

void TutorialShowerListMenuLayer::SetGrayOverlay(bool value)
{
    grayOverlay->SetActive(value);
    // The two greys do not stack when this one is turned on; turning it off leaves the other as it
    // was.
    if (value)
        grayOtherThanShower->SetActive(false);
}

void TutorialShowerListMenuLayer::SetShowerOnly(bool value)
{
    grayOtherThanShower->SetActive(value);
}

void TutorialShowerListMenuLayer::SetFeedOnly()
{
    // Disabling everything first makes the last of the three "only" calls win, whatever was
    // enabled before.
    AllButtonDisabled();
    SetUsable(feedButton, true);
}

void TutorialShowerListMenuLayer::SetWashOnly()
{
    AllButtonDisabled();
    SetShowerButtonInteractable(true);
}

void TutorialShowerListMenuLayer::SetPottyOnly()
{
    AllButtonDisabled();
    SetUsable(pottyButton, true);
}

void TutorialShowerListMenuLayer::SetWashDisabled()
{
    SetShowerButtonInteractable(false);
}

void TutorialShowerListMenuLayer::SetPottyDisabled()
{
    SetUsable(pottyButton, false);
}

void TutorialShowerListMenuLayer::SetSmellHighLight(bool value)
{
    // The greys lie under the rows: the smell row stands out by a glow of its own.
    smellHighLightCanvas->SetActive(value);
}

Vec2 TutorialShowerListMenuLayer::PottyButtonRectTransformPosition() const
{
    // The marker's depth is dropped; x and y are enough to place an arrow.
    return Vec2(pottyArrowPosition->WorldPosition());
}

Vec2 TutorialShowerListMenuLayer::ShowerRectTransformPosition() const
{
    return Vec2(showerArrowPosition->WorldPosition());
}

} // namespace Verant::Pomlet
