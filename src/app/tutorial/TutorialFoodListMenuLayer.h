#pragma once

#include "app/care/FoodListMenuLayer.h"
#include "engine/core/Math.h"

namespace Verant::Pomlet {

/// The food list of the tutorial's care lesson: the ordinary list of the player's own creature, whose buttons the
/// lesson hands out one at a time. Grey washes dim the sheet behind what is not asked for, the smell row can be lifted
/// above them, and marks tell the lesson where to point its arrows. The back key does nothing here.
class TutorialFoodListMenuLayer : public FoodListMenuLayer {
public:
    /// No grey, and every button off.
    void SetTutorial();
    void AllButtonDisabled();
    /// Greys the whole sheet; the grey around the foods goes with it.
    void SetGrayOverlay(bool value);
    /// Greys all but the foods.
    void SetFoodOnly(bool value);
    /// Only the foods, only the wash, or only the potty can be used.
    void SetFeedOnly();
    void SetWashOnly();
    void SetPottyOnly();
    void SetWashDisabled();
    void SetPottyDisabled();
    void SetSmellHighLight(bool value);

    /// Where the lesson's arrows point, as the marks stand on the screen.
    Vec2 WashButtonRectTransformPosition() const;
    Vec2 PottyButtonRectTransformPosition() const;
    Vec2 FoodArrowPosition() const;
    Vec2 FeedArrowPosition() const;

    void Describe(Fields& fields) override;

protected:
    void OnBack(BackReason reason) override;

private:
    Ref<Node> grayOverlay;
    Ref<Node> grayOtherThanFood;
    Ref<Node> washArrowPosition;
    Ref<Node> pottyArrowPosition;
    Ref<Node> foodArrowPosition;
    Ref<Node> feedArrowPosition;
    Ref<Node> smellHighLightCanvas;
};

} // namespace Verant::Pomlet
