/*
 * Shows the creature shop as a list of rows, or as an empty page when it is set up as closed.
 * Setup passes the items and row callbacks to the list; a row's UpdateData then fetches the item
 * for an index, stores it and has its two controllers draw it. Rows are reused for other items, so
 * their buttons are bound once and ask for the row's current item when tapped. The layer keeps its
 * caller's callbacks and reports its closing before the closing itself is awaited.
 */
#include "app/yamishop/YamiPomlet/YamiPomletShopLayer.h"

#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/yamishop/YamiShopDefines.h"
#include "app/yamishop/YamiShopParts.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "enum/store_enum.pb.h"
#include "framework/list/LayoutGroup.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(YamiPomletShopListLayoutItemUIController);
REGISTER_COMPONENT(YamiPomletShopListLayoutItemPriceController);
REGISTER_COMPONENT(YamiPomletShopListLayoutItem);
REGISTER_COMPONENT(YamiPomletShopItemListLayout);
REGISTER_COMPONENT(YamiPomletShopLayer);

void YamiPomletShopListLayoutItemUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(pomletThumbnail, pomletThumbnailButton, soldOutObject, tags, nameText, descriptionText, reviewButton,
           reviewEvaluation, yamiPomletExitObject, yamiPomletExitButton);
}

// The handlers take the item from `shown` at the moment of the tap, not at binding, so a reused
// row reports the creature it shows now. A row that has no item yet reports nothing.
void YamiPomletShopListLayoutItemUIController::Bind(const Callback<Ref<YamiShopPomletItemData>()>& shown,
                                                    const YamiPomletRowCallbacks& callbacks)
{
    reviewButton->SetOnClick(this, [shown, callbacks] {
        if (const auto pomlet = shown(); pomlet && callbacks.onReviewButtonTapped)
            callbacks.onReviewButtonTapped(pomlet);
    });
    // A tap on the picture does the same as the purchase button: both report through
    // onPurchaseButtonTapped.
    pomletThumbnailButton->SetOnClick(this, [shown, callbacks] {
        if (const auto pomlet = shown(); pomlet && callbacks.onPurchaseButtonTapped)
            callbacks.onPurchaseButtonTapped(pomlet);
    });
    yamiPomletExitButton->SetOnClick(this, [callbacks] {
        if (callbacks.onCloseButtonTapped)
            callbacks.onCloseButtonTapped();
    });
}

void YamiPomletShopListLayoutItemUIController::Show(const YamiShopPomletItemData& d)
{
    nameText->SetText(d.Name);
    descriptionText->SetText(StringExtentions::WithLineBreaks(d.Description));
    reviewEvaluation->SetText(d.Review.Evaluation);
    // The picture is requested only when the creature differs from the one last requested, so
    // redrawing a row after a stock change does not load it again. The id is noted before the
    // request starts.
    if (shownThumbnail != d.Id) {
        shownThumbnail = d.Id;
        pomletThumbnail->SetPomletThumbnailAsync(d.Id, false, IconSize::S);
    }
    tags->Setup(d.GetTags());
    soldOutObject->SetActive(d.IsSoldOut());
    // The tint is set in both cases, because a reused row may still carry the sold-out tint of its
    // former item.
    pomletThumbnail->SetColor(d.IsSoldOut() ? YamiShopDefines::SoldOutTint : Color::White());
    yamiPomletExitObject->SetActive(d.IsLast);
}

void YamiPomletShopListLayoutItemPriceController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(priceText, priceTextDiscountLine, discountObject, discountPriceText, stockText, stockSuffixText,
           lowStockText, havingCountText, purchaseButton, purchaseDisableButton, purchaseButtonText);
}

void YamiPomletShopListLayoutItemPriceController::Bind(const Callback<Ref<YamiShopPomletItemData>()>& shown,
                                                       const YamiPomletRowCallbacks& callbacks)
{
    purchaseButton->SetOnClick(this, [shown, callbacks] {
        if (const auto pomlet = shown(); pomlet && callbacks.onPurchaseButtonTapped)
            callbacks.onPurchaseButtonTapped(pomlet);
    });
}

// Everything that depends on the item is switched on or off here, not just on, since the row may
// have shown another item before.
void YamiPomletShopListLayoutItemPriceController::Show(const YamiShopPomletItemData& d)
{
    priceText->SetText(Format("{0}dd", FormatGrouped(d.Price)));
    const bool infinite = d.StockStatus == ::store_enum::INFINITE_STOCK;
    // The warning is for goods without a stock limit whose sale is about to end; it takes the
    // place of the number and its suffix. A limited stock of 3 shows "3" however soon its sale
    // ends.
    const bool endsSoon = infinite && YamiShopParts::EndsWithinADay(d);
    stockText->GetNode().SetActive(!endsSoon);
    stockSuffixText->GetNode().SetActive(!endsSoon);
    lowStockText->GetNode().SetActive(endsSoon);
    stockText->SetText(infinite ? Localize("∞") : std::to_string(d.Stock));
    // The list shows the discount only while its term runs; the detail charges the discount price regardless.
    const bool discount = d.IsDiscount();
    priceTextDiscountLine->GetNode().SetActive(discount);
    discountObject->SetActive(discount);
    if (discount)
        discountPriceText->SetText(Format("{0}dd", FormatGrouped(d.DiscountPrice)));
    purchaseButtonText->SetText(d.IsPurchasedUp() ? Localize("購入済") : Localize("購入に"));
    // The disabled button follows what the player can still buy, so it appears when the limit is
    // reached even if stock is left.
    purchaseDisableButton->GetNode().SetActive(d.PurchasableCount < 1);
    havingCountText->SetText(std::to_string(d.HavingCount));
}

void YamiPomletShopListLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(uiController, priceController);
}

void YamiPomletShopListLayoutItem::Setup(GetElement element, const YamiPomletRowCallbacks& callbacks)
{
    // This must be read before the move below fills getElement. An empty getElement marks the
    // first call, the one that binds the buttons.
    const bool first = !getElement;
    getElement = std::move(element);
    // Later calls replace the source of the items but keep the callbacks bound the first time.
    if (!first)
        return;
    // It returns the field as it is when called, which is what lets one binding serve each item
    // the row goes through.
    const Callback<Ref<YamiShopPomletItemData>()> shown{this, [this] { return data; }};
    uiController->Bind(shown, callbacks);
    priceController->Bind(shown, callbacks);
}

bool YamiPomletShopListLayoutItem::UpdateData(int index)
{
    // Without a source, or with no item at this index, the row reports false and keeps its former
    // item and texts.
    const Ref<YamiShopPomletItemData> pomlet = getElement ? getElement(index) : Ref<YamiShopPomletItemData>();
    if (!pomlet)
        return false;
    data = pomlet;
    uiController->Show(*data);
    priceController->Show(*data);
    return true;
}

void YamiPomletShopLayer::Describe(Fields& fields)
{
    YamiShopPage::Describe(fields);
    FIELDS(openStorageButton, yamiPomletExitObject, yamiPomletExitButton, saleAnimationObject, saleCautionObject);
}

Task<> YamiPomletShopLayer::OnOpen()
{
    // The page's own close button and the exit button behave alike. All handlers are set before
    // the base opening is awaited, so they are in place while it runs.
    for (const Ref<Q7Button>& close : {closeButton, yamiPomletExitButton})
        close->SetOnClick(this, [this] { Close(); });
    // The callback is read from the field at the tap, so it may be set after this handler.
    openStorageButton->SetOnClick(this, [this] {
        if (onStorageButtonTapped)
            onStorageButtonTapped();
    });
    co_await YamiShopPage::OnOpen();
}

Task<> YamiPomletShopLayer::OnClose(CloseMode mode)
{
    // The exchange empties the field before the call, so the callback runs at most once for each
    // setup, even if it leads back to closing.
    if (const auto close = std::exchange(onClose, {}))
        close();
    co_await YamiShopPage::OnClose(mode);
}

// Use either this or SetupForClosed. They switch the two sale objects in opposite directions, so
// either can follow the other on the same layer.
void YamiPomletShopLayer::Setup(std::vector<Ref<YamiShopPomletItemData>> pomlets,
                                const std::vector<YamiShopNewsData>& news, const Callbacks& callbacks)
{
    onHelpButtonTapped = callbacks.onHelpButtonTapped;
    onStorageButtonTapped = callbacks.onStorageButtonTapped;
    onClose = callbacks.onClose;
    ShowOpenShop(news, callbacks.onNewsTapped);
    saleAnimationObject->SetActive(true);
    saleCautionObject->SetActive(true);
    // The exit under the last row closes this layer directly; the other two callbacks go to the
    // caller unchanged.
    itemListLayout->Setup(std::move(pomlets), {.onPurchaseButtonTapped = callbacks.onPurchaseButtonTapped,
                                               .onReviewButtonTapped = callbacks.onReviewTapped,
                                               .onCloseButtonTapped = {this, [this] { Close(); }}});
}

void YamiPomletShopLayer::SetupForClosed(const ClosedCallbacks& callbacks, const std::string& notFound)
{
    onMissingButtonTapped = callbacks.onMissingButtonTapped;
    onHelpButtonTapped = callbacks.onHelpButtonTapped;
    onStorageButtonTapped = callbacks.onStorageButtonTapped;
    onClose = callbacks.onClose;
    ShowEmptyShop(notFound);
    saleAnimationObject->SetActive(false);
    saleCautionObject->SetActive(false);
}

} // namespace Verant::Pomlet
