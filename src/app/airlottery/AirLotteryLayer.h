#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class AirLotteryLayoutData;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// The draw screen of a street air lottery: its banner, words, notes and, where a draw costs an item, how many the
/// player holds. It only reports taps; a draw tap also closes it, so that a draw starts once an opening.
class AirLotteryLayer final : public AbstractSubLayer {
public:
    /// `canDraw` false lays the cover over the draw button; the handler still refuses a draw that is not allowed.
    void Setup(const AirLotteryLayoutData& data, Callback<> onHelp, Callback<> onDraw, Callback<> onRatio,
               bool canDraw);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    /// Gives the banner that has come the picture's proportions at the width the screen gives it.
    void FitBanner();

    Ref<Q7Button> helpButton;
    Ref<Q7Button> drawButton;
    Ref<Node> drawDisableImage;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> ratioButton;
    Ref<Text> titleText;
    Ref<Text> descriptionText;
    Ref<Text> notesText;
    Ref<Q7RawImage> bannerImage;
    Ref<RectTransform> bannerImageRectTransform;
    Ref<Node> itemCounter;
    Ref<Q7Image> itemIcon;
    Ref<Text> itemCounterText;
    Callback<> onHelp;
    Callback<> onDraw;
    Callback<> onRatio;
};

} // namespace Verant::Pomlet
