/*
 * Shows one shop item for purchase and reports taps to the caller's callbacks. Setup stores the
 * item, fixes the unit price and draws everything through Refresh, which can run again for a new
 * balance. The counter's changes flow into UpdatePurchaseCount, which holds the count that the
 * purchase callback later receives together with the fixed price. The picture list keeps its own
 * reference to the same item and switches between the thumbnail page and the sent pictures.
 */
#include "app/yamishop/YamiShopPurchaseLayer.h"

#include "app/core/items/InventoryDefine.h"
#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/TextBalloon.h"
#include "app/ui/widgets/ToggledGraphic.h"
#include "app/yamishop/YamiShopDefines.h"
#include "app/yamishop/YamiShopParts.h"
#include "engine/core/Format.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "enum/store_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(YamiShopThumbnailListUI);
REGISTER_COMPONENT(YamiShopPurchaseLayer);

void YamiShopThumbnailListUI::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(image, rawImage, soldOutImage, smallImage, smallRawImages, buttons, thumbnailPageText, errorTexture);
}

void YamiShopThumbnailListUI::Setup(const Ref<YamiShopItemData>& item)
{
    data = item;
    rawImage->SetErrorTexture(errorTexture);
    smallImage->SetItemThumbnailAsync(IconSize::S, data->Id);
    // The number of slots decides what is shown: slots without a picture get the error texture,
    // and pictures beyond the last slot are left out.
    for (std::size_t index = 0; index < smallRawImages.size(); ++index) {
        smallRawImages[index]->SetErrorTexture(errorTexture);
        if (index < data->Images.size())
            smallRawImages[index]->SetTextureAsync(data->Images[index]);
        else
            smallRawImages[index]->SetTexture(errorTexture);
    }
    UpdateSoldOut(data->IsSoldOut());
    // The large thumbnail is requested here once per setup, so the page buttons can pass false and
    // merely show it again.
    SelectImage(0, true);
}

void YamiShopThumbnailListUI::UpdateSoldOut(bool soldOut)
{
    soldOutImage->SetActive(soldOut);
    const Color tint = soldOut ? YamiShopDefines::SoldOutTint : Color::White();
    // The tint goes on every picture, hidden ones included, so turning a page needs no new
    // colouring.
    image->SetColor(tint);
    rawImage->SetColor(tint);
    smallImage->SetColor(tint);
    for (const Ref<Q7RawImage>& small : smallRawImages)
        small->SetColor(tint);
}

void YamiShopThumbnailListUI::SelectImage(int page, bool loadThumbnail)
{
    // Pages count from zero and include the thumbnail: with four small pictures, page 0 reads
    // "1/5" and page 4 reads "5/5".
    thumbnailPageText->SetText(Format("{0}/{1}", page + 1, smallRawImages.size() + 1));
    image->GetNode().SetActive(page == 0);
    rawImage->GetNode().SetActive(page != 0);
    // The buttons are wired apart from Setup, so a page can be chosen while there is no item; the
    // label and visibility still change.
    if (!data)
        return;
    if (page == 0) {
        if (loadThumbnail)
            image->SetItemThumbnailAsync(IconSize::L, data->Id);
        return;
    }
    // Page 0 is the thumbnail, so page 1 shows Images[0]. With two pictures, page 3 fails the test
    // (2 < 2) and shows the error texture.
    if (page - 1 < static_cast<int>(data->Images.size()))
        rawImage->SetTextureAsync(data->Images[page - 1]);
    else
        rawImage->SetTexture(errorTexture);
}

void YamiShopThumbnailListUI::SetupButtons()
{
    // The button's position in the list is its page number, so the first button must be the
    // thumbnail's.
    for (std::size_t index = 0; index < buttons.size(); ++index)
        buttons[index]->SetOnClick(this, [this, page = static_cast<int>(index)] { SelectImage(page, false); });
}

void YamiShopPurchaseLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, backgroundImage, settings, titleText, tags, itemTypeImage, itemTypeLabel, wishCountText,
           wishImage, wishButton, priceText, purchaseCountText, totalDdText, beforeDdText, afterDdText, stockObject,
           stockText, purchaseCounter, cancelButton, purchaseButton, purchaseButtonText, disablePurchaseButton,
           descriptionText, reviewEvaluation, reviewButton, reviewCountText, textBalloon, thumbnailListUI,
           usreStockText, itemCategorySpriteHolder);
    OPTIONAL_FIELDS(priceTexts);
    // The discount view is held by value and is no component reference, so it adds its own fields
    // to this layer's.
    discount.Describe(fields);
}

Task<> YamiShopPurchaseLayer::OnOpen()
{
    for (const Ref<Q7Button>& close : {closeButton, cancelButton})
        close->SetOnClick(this, [this] { Close(); });
    // The item is read at the moment of the tap, and a callback that the caller left unset makes
    // the tap do nothing.
    wishButton->SetOnClick(this, [this] {
        if (data && callbacks.onWishButtonTapped)
            callbacks.onWishButtonTapped(data);
    });
    purchaseCounter->OnValueChanged.Connect(this, [this](int count) { UpdatePurchaseCount(count); });
    purchaseCounter->OnValueOver.Connect(this, [this] { ShowBalloon(); });
    purchaseButton->SetOnClick(this, [this] {
        // The caller gets the count and unit price as shown on this screen, not values read afresh
        // from the item.
        if (data && callbacks.onPurchaseButtonTapped)
            callbacks.onPurchaseButtonTapped(data, purchaseCount, price);
    });
    reviewButton->SetOnClick(this, [this] {
        if (data && callbacks.onReviewButtonTapped)
            callbacks.onReviewButtonTapped(data);
    });
    // This button stands in when nothing can be bought, and a tap on it explains why instead of
    // buying.
    disablePurchaseButton->SetOnClick(this, [this] { ShowBalloon(); });
    thumbnailListUI->SetupButtons();
    co_await ScalePopupLayer::OnOpen();
}

void YamiShopPurchaseLayer::Setup(Ref<YamiShopItemData> item, std::int64_t dd, Callbacks given)
{
    // The item must not be null: it is read at once here, and later by the update methods without
    // a check.
    data = std::move(item);
    // The price holds while the screen is open, even if the discount ends meanwhile.
    isDiscount = data->IsDiscount();
    price = isDiscount ? data->DiscountPrice : data->Price;
    callbacks = std::move(given);
    // The owned count is drawn outside Refresh, so a caller that refreshes after a purchase has to
    // call UpdateHavingCount as well.
    UpdateHavingCount();
    Refresh(dd);
}

void YamiShopPurchaseLayer::Refresh(std::int64_t dd)
{
    // The balance is stored first because UpdatePurchaseCount, called further down, works out the
    // before and after amounts from it.
    ownDd = dd;
    const YamiShopItemData& d = *data;
    const auto look = settings->Get(d.Category);
    YamiShopParts::Paint(*backgroundImage, look.popupFrame);
    titleText->SetText(d.Name);
    tags->Setup(d.GetTags());
    itemTypeLabel->SetText(InventoryDefine::GetItemTypeName(static_cast<::item_type_enum::ItemType>(d.ItemType)));
    // Sprites are looked up for these three categories alone. Any other category gets an empty
    // reference, which hides the type image below.
    const bool known = d.Category == ::item_enum::fashion || d.Category == ::item_enum::island ||
                       d.Category == ::item_enum::pomlet_fashion;
    const Ref<Sprite> categorySprite =
        known ? itemCategorySpriteHolder->Get(static_cast<::item_enum::ItemCategory>(d.Category)) : Ref<Sprite>();
    itemTypeImage->GetNode().SetActive(static_cast<bool>(categorySprite));
    if (categorySprite)
        itemTypeImage->SetSprite(categorySprite);
    purchaseCounter->Setup(d.PurchaseCount, d.PurchasableCount, 0, d.IsBuggy, d.PurchasableCount == 0);
    UpdateWish();
    priceText->SetText(FormatGrouped(d.Price));
    // The discount shown is the one charged, which holds while the screen is open.
    discount.Show(d, isDiscount, look.priceText);
    for (const Ref<Engine::Text>& label : priceTexts)
        label->SetColor(look.priceText);
    UpdateStock();
    // UpdateStock keeps whatever value the counter holds, so the count, total and button state are
    // set here explicitly from the item.
    UpdatePurchaseCount(d.PurchaseCount);
    descriptionText->SetText(StringExtentions::WithLineBreaks(d.Description));
    reviewEvaluation->SetText(d.Review.Evaluation);
    reviewCountText->SetText(Localize("{0}件", d.Review.TotalReviewCount));
    // Setting up the pictures again also turns the list back to its first page, so each Refresh
    // does that too.
    thumbnailListUI->Setup(data);
}

void YamiShopPurchaseLayer::UpdateWish()
{
    wishImage->SetFlag(data->IsWish);
    wishCountText->SetText(std::to_string(data->WishCount));
}

void YamiShopPurchaseLayer::UpdateStock()
{
    const YamiShopItemData& d = *data;
    stockText->SetText(std::to_string(d.Stock));
    stockObject->SetActive(d.StockStatus != ::store_enum::INFINITE_STOCK);
    // The counter's current value is passed back in, so a stock change takes new limits without
    // discarding the player's choice.
    purchaseCounter->Setup(purchaseCounter->Value(), d.PurchasableCount, 0, d.IsBuggy, d.PurchasableCount == 0);
    thumbnailListUI->UpdateSoldOut(d.IsSoldOut());
    // Fewer than one purchasable piece brings up the substitute button, whose tap shows the
    // balloon.
    disablePurchaseButton->GetNode().SetActive(d.PurchasableCount < 1);
    purchaseButtonText->SetText(d.IsPurchasedUp() ? Localize("購入済") : Localize("購入する"));
}

void YamiShopPurchaseLayer::UpdateHavingCount()
{
    usreStockText->SetText(std::to_string(data->GetHavingCount()));
}

void YamiShopPurchaseLayer::UpdatePurchaseCount(int count)
{
    purchaseCount = count;
    purchaseCountText->SetText(std::to_string(count));
    // The product is widened before multiplying, since 50,000 × 50,000 would not fit in 32 bits.
    // For a price of 300, a count of 3 and a balance of 1,000, the total is 900 and 100 remains.
    const std::int64_t total = static_cast<std::int64_t>(price) * count;
    totalDdText->SetText(FormatGrouped(total));
    beforeDdText->SetText(Format("{0}dd", FormatGrouped(ownDd)));
    afterDdText->SetText(Format("{0}dd", FormatGrouped(ownDd - total)));
    // A count of zero switches the purchase button off, so an empty order cannot be sent from it.
    SetSwitchedOn(*purchaseButton, count > 0);
}

void YamiShopPurchaseLayer::ResetPurchaseCounter()
{
    // This sets the counter alone; purchaseCount and the totals are written by
    // UpdatePurchaseCount.
    purchaseCounter->Setup(0, data->PurchasableCount, 0, false, data->PurchasableCount == 0);
}

void YamiShopPurchaseLayer::ShowBalloon()
{
    // The text is built at each showing, because it depends on the counter's value at that moment.
    textBalloon->SetText(YamiShopParts::BalloonText(*data, purchaseCounter->Value()));
    textBalloon->Play();
}

} // namespace Verant::Pomlet
