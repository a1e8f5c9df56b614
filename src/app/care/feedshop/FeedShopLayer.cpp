/*
 * Sells foods from a recycled list under two tabs, leaving what to show and what a purchase does
 * to the caller's callbacks. The layer holds those callbacks, the list layout holds the products,
 * and a cell keeps a copy of the product it shows. A buy tap climbs from cell to list to layer to
 * caller, while new products come down through UpdateItemDataList. Setup stores the callbacks
 * first, fills the list and then reports the starting tab. OnOpen wires the toggles and buttons,
 * and OnClose reports the end once.
 */
#include "app/care/feedshop/FeedShopLayer.h"

#include "app/core/TimeUtility.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"

#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr float ResetScrollSeconds = 0.3f;

// Skips an empty reference, so a skin can be applied to a template that lacks some of its optional
// parts.
template<typename T>
void Tint(const Ref<T>& part, Color color)
{
    if (part)
        part->SetColor(color);
}

} // namespace

REGISTER_COMPONENT(FeedShopListLayoutItem);
REGISTER_COMPONENT(FeedShopListLayout);
REGISTER_COMPONENT(FeedShopLayer);

// A product

void FeedShopListLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(nameLabel, descriptionLabel, possessionNumberLabel, vereraNumberLabel, limitObjects, endDateLabel, itemImage,
           purchaseButton);
    // Only SetSkin touches these, and always through Tint, so a cell works without them.
    OPTIONAL_FIELDS(foodStockLabel, foodBuyButtonImage, foodBuyButtonText, foodDotLineImage);
}

// The end date label is left out of the tinted texts and keeps the colour it has in the template.
void FeedShopListLayoutItem::SetSkin(const PomletSkinSetting& skin)
{
    for (const Ref<Text>& text :
         {nameLabel, descriptionLabel, foodStockLabel, possessionNumberLabel, vereraNumberLabel})
        Tint(text, skin.feedShopTextColor);
    Tint(foodBuyButtonImage, skin.feedShopButtonColor);
    Tint(foodBuyButtonText, skin.feedShopButtonTextColor);
    Tint(foodDotLineImage, skin.feedShopDotLineColor);
}

void FeedShopListLayoutItem::Initialize(Element element, Callback<void(const FeedShopListItemData&)> onPurchase)
{
    getElement = std::move(element);
    onPurchaseButtonTapped = std::move(onPurchase);
    // The handler reads itemData at the moment of the tap, so a cell reused for another row sells
    // the product it shows now, not the one it was first made for. Before any data has arrived a
    // tap does nothing.
    purchaseButton->SetOnClick(this, [this] {
        if (itemData)
            onPurchaseButtonTapped(*itemData);
    });
}

// Returns false, leaving the cell as it was, when there is no getter yet or the getter has no
// product for the index.
bool FeedShopListLayoutItem::UpdateData(int index)
{
    const FeedShopListItemData* element = getElement ? getElement(index) : nullptr;
    if (!element)
        return false;
    // Copied because the pointer leads into the list's vector, which UpdateSource replaces while
    // cells may still be on screen.
    itemData = *element;
    nameLabel->SetText(element->Name);
    descriptionLabel->SetText(element->Description);
    possessionNumberLabel->SetText(FormatGrouped(element->Stock));
    vereraNumberLabel->SetText(FormatGrouped(element->Price));
    // A default DateTime stands for a sale without an end: the date text is then empty and the
    // limit objects are hidden.
    const bool ends = element->EndDate > DateTime{};
    endDateLabel->SetText(ends ? "~" + TimeUtility::ToPomletDateString(element->EndDate) : std::string());
    limitObjects->SetActive(ends);
    itemImage->SetItemThumbnailAsync(::item_enum::food, IconSize::S, element->ItemId);
    return true;
}

// The list

void FeedShopListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cell);
}

void FeedShopListLayout::Setup(std::vector<FeedShopListItemData> items,
                               Callback<void(const FeedShopListItemData&)> onPurchase)
{
    onPurchaseButtonTapped = std::move(onPurchase);
    // Bound only once. The lambdas read source and onPurchaseButtonTapped from the list when they
    // run, so a later Setup takes effect without binding again.
    if (!bound) {
        bound = true;
        List().Bind(cell, this, [this](FeedShopListLayoutItem& item, int index) {
            // With three products, index 2 yields the third and index 3 yields null, which makes
            // UpdateData return false.
            item.Initialize([this](int at) { return at < Count() ? &source[at] : nullptr; },
                            {this, [this](const FeedShopListItemData& data) { onPurchaseButtonTapped(data); }});
            // Must follow Initialize, since UpdateData fetches its product through the getter set
            // there.
            item.UpdateData(index);
        });
    }
    UpdateSource(std::move(items));
}

void FeedShopListLayout::SetSkin(const PomletSkinSetting& skin)
{
    cell->SetSkin(skin);
}

void FeedShopListLayout::UpdateSource(std::vector<FeedShopListItemData> items)
{
    // Replaced before ForceUpdate, because both the count passed on and the rows fetched through
    // the getter come from this vector.
    source = std::move(items);
    List().ForceUpdate(Count());
}

void FeedShopListLayout::OnChangeEffectiveScroll(bool effective)
{
    Trellis::LayoutGroupScrollRect::OnChangeEffectiveScroll(effective);
    if (effective)
        return;
    // A short list rests at the top.
    const Ref<Node> content(&List().GetNode());
    Tweens::SlideY(*content, 0, ResetScrollSeconds, Ease::OutQuart);
}

// The shop

void FeedShopLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(listLayout, closeButton, background, scroll, footer, yamiShopButton, normalToggle, specialToggle,
           noFoodText);
    OPTIONAL_FIELDS(bgImage, closeButtonImage, closeButtonIcon, titleText, titleImage, subTitleImage, titleLeftIcon,
                    titleRightIcon, footerImage);
}

void FeedShopLayer::Setup(std::vector<FeedShopListItemData> items, FoodTabType tabType, Callbacks newCallbacks,
                          const PomletSkinSetting* skin)
{
    // Comes before the list is filled: the skin colours the template cell, and cells made earlier
    // would miss it.
    if (skin)
        SetSkin(*skin);
    // Stored before the list and the tab report below, which both reach the caller through it.
    callbacks = std::move(newCallbacks);
    listLayout->Setup(std::move(items),
                      {this, [this](const FeedShopListItemData& item) { callbacks.onPurchase(item); }});
    // Stored by hand because the toggle is switched on without notifying; the single report is the
    // explicit call at the end.
    selectedTabType = tabType;
    (tabType == FoodTabType::Special ? specialToggle : normalToggle)->SetIsOnWithoutNotify(true);
    // Hidden before the tab is reported. If the callback answers at once with an empty list,
    // UpdateItemDataList shows this text, and hiding it afterwards would undo that.
    noFoodText->GetNode().SetActive(false);
    callbacks.onTabChanged(tabType);
}

void FeedShopLayer::UpdateItemDataList(std::vector<FeedShopListItemData> items)
{
    // Read before the move below, after which the vector's contents can no longer be relied on.
    const bool empty = items.empty();
    listLayout->UpdateSource(std::move(items));
    noFoodText->GetNode().SetActive(empty);
}

void FeedShopLayer::SetYamiShopButtunActive(bool active)
{
    yamiShopButton->GetNode().SetActive(active);
}

void FeedShopLayer::SetSkin(const PomletSkinSetting& skin)
{
    for (const auto& [part, color] : {std::pair{&bgImage, skin.feedShopBgColor},
                                      {&closeButtonIcon, skin.feedShopBgColor},
                                      {&footerImage, skin.feedShopBgColor},
                                      {&closeButtonImage, skin.feedShopButtonColor},
                                      {&titleImage, skin.feedShopTitleTextColor},
                                      {&subTitleImage, skin.feedShopTitleSubTextColor},
                                      {&titleLeftIcon, skin.feedShopTitleImageColor},
                                      {&titleRightIcon, skin.feedShopTitleImageColor}})
        Tint(*part, color);
    // Tinted apart from the table above, whose pairs point to Graphic references; this one is a
    // Text reference.
    Tint(titleText, skin.feedShopTitleTextColor);
    listLayout->SetSkin(skin);
}

Task<> FeedShopLayer::OnOpen()
{
    SafeAreaExpansion(*background);
    SafeAreaExpansionBottom(*scroll);
    SafeAreaExpansionBottom(*footer);
    // Only the tab that turns on reports.
    normalToggle->OnValueChanged(this, [this](bool on) {
        if (!on)
            return;
        // Set before the callback, so a caller that asks SelectedTabType from inside it gets the
        // new tab.
        selectedTabType = FoodTabType::Normal;
        callbacks.onTabChanged(FoodTabType::Normal);
    });
    specialToggle->OnValueChanged(this, [this](bool on) {
        if (!on)
            return;
        selectedTabType = FoodTabType::Special;
        callbacks.onTabChanged(FoodTabType::Special);
    });
    yamiShopButton->SetOnClick(this, [this] { callbacks.onYamiShopButtonTapped(); });
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

Task<> FeedShopLayer::OnClose(CloseMode mode)
{
    // Swapped for an empty callback as it is taken, so closing again cannot report to the caller
    // twice. It runs before the base class closes the layer.
    std::exchange(callbacks.onClose, {})();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
