/*
 * Fills the main screen of the hidden shop and its item rows, and passes taps on to callbacks that
 * the caller supplies. A caller hands YamiShopLayer either a list through Setup or the empty
 * shop's text through SetupForClosed. The list binds recycled rows, each of which looks up its
 * item by index in UpdateData and keeps it as the target of later taps. Handlers read the stored
 * callbacks at the moment of the tap, so wiring and filling do not depend on each other's order.
 * Nothing here buys, fetches or closes anything.
 */
#include "app/yamishop/YamiShopLayer.h"

#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/TextBalloon.h"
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

REGISTER_COMPONENT(YamiShopListLayoutItem);
REGISTER_COMPONENT(YamiShopItemListLayout);
REGISTER_COMPONENT(YamiShopLayer);

void YamiShopListLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(backgroundImage, settings, nameText, descriptionText, reviewButton, reviewEvaluation, purchaseCounter,
           purchaseButton, purchaseDisableButton, purchaseButtonText, thumbnailButton, itemThumbnail, tags, ddText,
           stockText, stockSuffixText, textBalloon, soldOutObject, stockObject, lowStockText, havingCountText,
           yamiPomletEnterObject, yamiPomletEnterButton);
    OPTIONAL_FIELDS(priceTexts);
    discount.Describe(fields);
}

// Runs again whenever the list binds the row, so the element source and callbacks are replaced
// each time but the handlers are wired once. An already set getElement marks a wired row.
// Connecting again could leave two listeners on the counter and report one change twice.
void YamiShopListLayoutItem::Setup(GetElement element, YamiShopRowCallbacks rowCallbacks)
{
    const bool first = !getElement;
    getElement = std::move(element);
    callbacks = std::move(rowCallbacks);
    if (!first)
        return;
    reviewButton->SetOnClick(this, [this] {
        if (data && callbacks.onReviewButtonTapped)
            callbacks.onReviewButtonTapped(data);
    });
    // The picture and the purchase button share one handler, so both lead to the same purchase
    // callback.
    for (const Ref<Q7Button>& open : {purchaseButton, thumbnailButton})
        open->SetOnClick(this, [this] {
            if (data && callbacks.onPurchaseButtonTapped)
                callbacks.onPurchaseButtonTapped(data);
        });
    purchaseCounter->OnValueChanged.Connect(this, [this](int count) {
        if (data && callbacks.onPurchaseCountChanged)
            callbacks.onPurchaseCountChanged(data, count);
    });
    purchaseCounter->OnValueOver.Connect(this, [this] { ShowBalloon(); });
    yamiPomletEnterButton->SetOnClick(this, [this] {
        if (callbacks.onYamiPomletEnterButtonTapped)
            callbacks.onYamiPomletEnterButtonTapped();
    });
}

// Returns false when the index has no item; the row then keeps its former item and look.
bool YamiShopListLayoutItem::UpdateData(int index)
{
    const Ref<YamiShopItemData> shown = getElement ? getElement(index) : Ref<YamiShopItemData>();
    if (!shown)
        return false;
    // Must come before the counter's Setup below, which emits its count at once: the handler would
    // otherwise report the new item's count against the former item.
    data = shown;
    const YamiShopItemData& d = *data;
    nameText->SetText(d.Name);
    descriptionText->SetText(StringExtentions::WithLineBreaks(d.Description));
    reviewEvaluation->SetText(d.Review.Evaluation);
    // Emits even on a plain refresh. With PurchaseCount 3 and PurchasableCount 2 it plays the
    // balloon, then reports 2 through onPurchaseCountChanged.
    purchaseCounter->Setup(d.PurchaseCount, d.PurchasableCount, 0, d.IsBuggy, d.PurchasableCount < 1);
    // Skips the asynchronous load when the row is refreshed with the same item, as after a stock
    // change.
    if (shownThumbnail != d.Id) {
        shownThumbnail = d.Id;
        itemThumbnail->SetItemThumbnailAsync(IconSize::S, d.Id);
    }
    tags->Setup(d.GetTags());
    ddText->SetText(FormatGrouped(d.Price));
    // Three cases: limited stock shows the number and its suffix; unlimited stock that ends soon
    // shows lowStockText in their place; other unlimited stock hides the whole stockObject.
    const bool infinite = d.StockStatus == ::store_enum::INFINITE_STOCK;
    const bool endsSoon = infinite && YamiShopParts::EndsWithinADay(d);
    stockText->GetNode().SetActive(!infinite || !endsSoon);
    if (!infinite)
        stockText->SetText(std::to_string(d.Stock));
    stockSuffixText->GetNode().SetActive(!infinite);
    stockObject->SetActive(!infinite || endsSoon);
    lowStockText->GetNode().SetActive(endsSoon);
    const auto look = settings->Get(d.Category);
    YamiShopParts::Paint(*backgroundImage, look.frame);
    for (const Ref<Engine::Text>& price : priceTexts)
        price->SetColor(look.priceText);
    discount.Show(d, d.IsDiscount(), look.priceText);
    purchaseButtonText->SetText(d.IsPurchasedUp() ? Localize("購入済") : Localize("購入に"));
    purchaseDisableButton->GetNode().SetActive(d.PurchasableCount < 1);
    for (const Ref<Engine::Text>& stock : {stockSuffixText, stockText, lowStockText})
        stock->SetColor(look.stockText);
    soldOutObject->SetActive(d.IsSoldOut());
    itemThumbnail->SetColor(d.IsSoldOut() ? YamiShopDefines::SoldOutTint : Color::White());
    havingCountText->SetText(std::to_string(d.GetHavingCount()));
    // Set both ways because rows are recycled: a row that showed the last item may show another
    // one next.
    yamiPomletEnterObject->SetActive(d.IsLast);
    return true;
}

// Runs while the counter refuses a value, before it stores the clamped one, so Value() is still
// the count from before the tap.
void YamiShopListLayoutItem::ShowBalloon()
{
    if (!data)
        return;
    textBalloon->SetText(YamiShopParts::BalloonText(*data, purchaseCounter->Value()));
    textBalloon->Play();
}

void YamiShopLayer::Describe(Fields& fields)
{
    YamiShopPage::Describe(fields);
    FIELDS(islandToggle, fashionToggle, pomletToggle, allToggle, yamiPomletEnterObject, yamiPomletEnterButton);
}

// Wires this page's own buttons and tabs, then lets the base wire the help and missing-news
// buttons. The checks for empty callbacks cover taps that come before Setup.
Task<> YamiShopLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] {
        if (onClose)
            onClose();
    });
    const std::pair<Ref<YamiShopToggle>, YamiShopTabType> tabs[] = {{islandToggle, YamiShopTabType::Island},
                                                                    {fashionToggle, YamiShopTabType::Fashion},
                                                                    {pomletToggle, YamiShopTabType::PomletFashion},
                                                                    {allToggle, YamiShopTabType::All}};
    for (const auto& [toggle, tab] : tabs)
        toggle->OnValueChanged(this, [this, tab](bool on) { SelectTab(tab, on); });
    yamiPomletEnterButton->SetOnClick(this, [this] {
        if (onYamiPomletEnterButtonTapped)
            onYamiPomletEnterButtonTapped();
    });
    co_await YamiShopPage::OnOpen();
}

// Toggles report going off as well as on; the off report is dropped so that one switch of tabs
// gives one change.
void YamiShopLayer::SelectTab(YamiShopTabType tab, bool on)
{
    if (!on)
        return;
    // Stored before the callback, so a listener that asks SelectedTabType gets the new tab.
    selectedTab = tab;
    if (onTabChanged)
        onTabChanged(tab);
}

void YamiShopLayer::OnBack(BackReason)
{
    // The screen never closes itself: leaving the shop is a scene switch.
    if (onClose)
        onClose();
}

// Leaves the page's own way to the other shop unset, since ShowOpenShop hides it; in the open shop
// the last row offers that way through callbacks.rows.
void YamiShopLayer::Setup(YamiShopTabType enabledTab, std::vector<Ref<YamiShopItemData>> items,
                          const std::vector<YamiShopNewsData>& news, Callbacks callbacks)
{
    onClose = callbacks.onClose;
    onTabChanged = callbacks.onTabChanged;
    onHelpButtonTapped = callbacks.onHelpButtonTapped;
    ShowOpenShop(news, callbacks.onNewsTapped);
    // The enum's value is the index, so the order must follow YamiShopTabType: PomletFashion is 2
    // and picks pomletToggle. Turning it on without notice keeps the set-up from reporting a tab
    // change.
    const Ref<YamiShopToggle> enabled[] = {islandToggle, fashionToggle, pomletToggle, allToggle};
    enabled[static_cast<int>(enabledTab)]->SetIsOnWithoutNotify(true);
    itemListLayout->Setup(std::move(items), std::move(callbacks.rows));
}

// Takes no list and no tab callback; SelectTab checks for the missing one.
void YamiShopLayer::SetupForClosed(const ClosedCallbacks& callbacks, const std::string& notFound)
{
    onMissingButtonTapped = callbacks.onMissingButtonTapped;
    onHelpButtonTapped = callbacks.onHelpButtonTapped;
    onYamiPomletEnterButtonTapped = callbacks.onYamiPomletEnterButtonTapped;
    onClose = callbacks.onClose;
    ShowEmptyShop(notFound);
}

} // namespace Verant::Pomlet
