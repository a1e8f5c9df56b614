/*
 * Lets the player pick a count of one food and shows what the purchase would do to the stock and
 * the money held. The slider is the one place where the count lives: dragging it or pressing plus
 * or minus changes its value, and UpdateSliderValue redraws the labels from that. Setup must
 * supply the product, balance and callback before a purchase can be made. Confirming passes
 * product and count to the callback and leaves the dialog open.
 */
#include "app/care/feedshop/FeedShopPurchaseDialogLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FeedShopPurchaseDialogLayer);

void FeedShopPurchaseDialogLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(purchaseButton, cancelButton, closeButton, itemImage, nameLabel, purchaseNumberLabel,
           beforePossessionNumberLabel, afterPossessionNumberLabel, beforeVereraNumberLabel, afterVereraNumberLabel,
           slider, plusButton, minusButton, totalVerera);
}

// For example, 2.5 gives 2, 3.5 gives 4 and 2.6 gives 3. The labels and the purchase both use
// this, so the count bought is the count shown.
int FeedShopPurchaseDialogLayer::CountOf(float sliderValue)
{
    return static_cast<int>(RoundHalfToEven(sliderValue));
}

void FeedShopPurchaseDialogLayer::Setup(std::int64_t held, int maxQuantity, FeedShopListItemData item,
                                        Callback<void(const FeedShopListItemData&, int)> onPurchase)
{
    itemData = std::move(item);
    onPurchaseButtonTapped = std::move(onPurchase);
    verera = held;
    nameLabel->SetText(itemData.Name);
    beforePossessionNumberLabel->SetText(FormatGrouped(itemData.Stock));
    beforeVereraNumberLabel->SetText(FormatGrouped(verera));
    itemImage->SetItemThumbnailAsync(::item_enum::food, IconSize::S, itemData.ItemId);
    // A maxQuantity of 250 is cut to 99, while 12 stays 12. The lower end remains the one the
    // slider already has.
    slider->SetRange(slider->MinValue(), static_cast<float>(std::min(maxQuantity, SliderLimit)));
    // Set silently, so the call below fills the labels exactly once, whether or not OnOpen has
    // attached the handler yet.
    slider->SetValueWithoutNotify(1);
    UpdateSliderValue(1);
}

void FeedShopPurchaseDialogLayer::SetVerera(std::int64_t held)
{
    verera = held;
    beforeVereraNumberLabel->SetText(FormatGrouped(verera));
    // The total is unchanged, but what remains after the purchase depends on the new balance.
    UpdateSliderValue(slider->Value());
}

void FeedShopPurchaseDialogLayer::UpdateSliderValue(float value)
{
    const int count = CountOf(value);
    // Worked out in 64 bits: a high price times a large count does not fit in 32.
    const std::int64_t total = static_cast<std::int64_t>(count) * itemData.Price;
    // The count carries its own counter word, which leads in some languages and trails in others.
    purchaseNumberLabel->SetText(Localize("{0}こ", FormatGrouped(count)));
    afterPossessionNumberLabel->SetText(FormatGrouped(static_cast<std::int64_t>(count) + itemData.Stock));
    // With 500 held and 3 at 120 each, the total is 360 and 140 remains. Nothing here stops the
    // result at zero, so the caller's maxQuantity decides whether it can go negative.
    afterVereraNumberLabel->SetText(FormatGrouped(verera - total));
    totalVerera->SetText(FormatGrouped(total));
}

Task<> FeedShopPurchaseDialogLayer::OnOpen()
{
    slider->OnValueChanged(this, [this](float value) { UpdateSliderValue(value); });
    // Moves only the slider; its change handler above then redraws the labels, as it does for a
    // drag.
    plusButton->SetOnClick(this, [this] { slider->SetValue(slider->Value() + 1); });
    minusButton->SetOnClick(this, [this] { slider->SetValue(slider->Value() - 1); });
    purchaseButton->SetOnClick(this, [this] { onPurchaseButtonTapped(itemData, CountOf(slider->Value())); });
    cancelButton->SetOnClick(this, [this] { Close(); });
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
