/*
 * Lets the care lesson decide which controls of the food list work and which parts are greyed. The
 * methods for a single action first switch everything off and then switch one thing back on, so
 * they can be called in any order without leaving an earlier button active. Greys and the smell
 * glow are set separately from the buttons, and the arrow positions are read from marks in the
 * scene.
 */
#include "app/tutorial/TutorialFoodListMenuLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TutorialFoodListMenuLayer);

void TutorialFoodListMenuLayer::Describe(Fields& fields)
{
    FoodListMenuLayer::Describe(fields);
    FIELDS(grayOverlay, grayOtherThanFood, washArrowPosition, pottyArrowPosition, foodArrowPosition, feedArrowPosition,
           smellHighLightCanvas);
}

void TutorialFoodListMenuLayer::OnBack(BackReason /*reason*/) {}

void TutorialFoodListMenuLayer::SetTutorial()
{
    grayOverlay->SetActive(false);
    grayOtherThanFood->SetActive(false);
    AllButtonDisabled();
}

void TutorialFoodListMenuLayer::AllButtonDisabled()
{
    // A button that the sheet doesn't have is skipped. Feeding has no button in this list and is
    // switched through the base class instead.
    for (const Ref<Q7Button>& button :
         {backButton, foodShopButton, colorCheckerButton, sizeCheckerButton, washButton, pottyButton})
        if (button)
            button->SetInteractable(false);
    SetFeedButtonInteractable(false);
}

void TutorialFoodListMenuLayer::SetGrayOverlay(bool value)
{
    grayOverlay->SetActive(value);
    // The two greys would otherwise lie on top of each other. Passing false doesn't bring the food
    // grey back; that takes a call to SetFoodOnly, which in turn leaves the whole-sheet grey as it
    // is.
    if (value)
        grayOtherThanFood->SetActive(false);
}

void TutorialFoodListMenuLayer::SetFoodOnly(bool value)
{
    grayOtherThanFood->SetActive(value);
}

void TutorialFoodListMenuLayer::SetFeedOnly()
{
    AllButtonDisabled();
    SetFeedButtonInteractable(true);
}

void TutorialFoodListMenuLayer::SetWashOnly()
{
    AllButtonDisabled();
    if (washButton)
        washButton->SetInteractable(true);
}

void TutorialFoodListMenuLayer::SetPottyOnly()
{
    AllButtonDisabled();
    if (pottyButton)
        pottyButton->SetInteractable(true);
}

void TutorialFoodListMenuLayer::SetWashDisabled()
{
    // Touches this button alone, so whatever else the lesson has enabled stays usable.
    if (washButton)
        washButton->SetInteractable(false);
}

void TutorialFoodListMenuLayer::SetPottyDisabled()
{
    if (pottyButton)
        pottyButton->SetInteractable(false);
}

void TutorialFoodListMenuLayer::SetSmellHighLight(bool value)
{
    // The greys lie under the rows: the smell row stands out by a glow of its own.
    smellHighLightCanvas->SetActive(value);
}

Vec2 TutorialFoodListMenuLayer::WashButtonRectTransformPosition() const
{
    // Read anew at each call, so it follows a mark that has moved; the depth is dropped.
    return Vec2(washArrowPosition->WorldPosition());
}

Vec2 TutorialFoodListMenuLayer::PottyButtonRectTransformPosition() const
{
    return Vec2(pottyArrowPosition->WorldPosition());
}

Vec2 TutorialFoodListMenuLayer::FoodArrowPosition() const
{
    return Vec2(foodArrowPosition->WorldPosition());
}

Vec2 TutorialFoodListMenuLayer::FeedArrowPosition() const
{
    return Vec2(feedArrowPosition->WorldPosition());
}

} // namespace Verant::Pomlet
