#pragma once

#include "app/care/feedshop/FeedShopHandler.h"
#include "app/core/layer/ScalePopupLayer.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class Q7Slider;

/// How many of a food to buy: a slider with plus and minus, and the food and dd before and after.
class FeedShopPurchaseDialogLayer : public ScalePopupLayer {
public:
    /// The most that one purchase can take.
    static constexpr int SliderLimit = 99;

    /// `verera` is what the player holds now. The dialog stays open when the purchase is refused.
    void Setup(std::int64_t verera, int maxQuantity, FeedShopListItemData item,
               Callback<void(const FeedShopListItemData&, int)> onPurchase);
    /// The dd held now, after an exchange; the count stays.
    void SetVerera(std::int64_t held);
    /// The count that a slider value stands for: the nearest whole number, a half going to the even one.
    static int CountOf(float sliderValue);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    void UpdateSliderValue(float value);

    Ref<Q7Button> purchaseButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> closeButton;
    Ref<Q7Image> itemImage;
    Ref<Text> nameLabel;
    Ref<Text> purchaseNumberLabel;
    Ref<Text> beforePossessionNumberLabel;
    Ref<Text> afterPossessionNumberLabel;
    Ref<Text> beforeVereraNumberLabel;
    Ref<Text> afterVereraNumberLabel;
    Ref<Q7Slider> slider;
    Ref<Q7Button> plusButton;
    Ref<Q7Button> minusButton;
    Ref<Text> totalVerera;
    Callback<void(const FeedShopListItemData&, int)> onPurchaseButtonTapped;
    FeedShopListItemData itemData;
    std::int64_t verera = 0;
};

} // namespace Verant::Pomlet
