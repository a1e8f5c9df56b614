/*
 * Draws the list screens of the two club shops. A layer hands its products and tap callback to a
 * grid, the grid binds recycled cells that fetch their product by index, and a tapped cell sends
 * back the product it shows at that moment. Later lists replace the grid's source and redraw the
 * cells without binding them again. The layers decide nothing about buying or leaving: taps, tab
 * changes and closing go out through the callbacks given to Setup.
 */
#include "app/voxshop/VoxShopScreens.h"

#include "app/core/text/StringExtentions.h"
#include "app/core/text/TextExtention.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(VoxShopListLayoutItem);
REGISTER_COMPONENT(VoxSupportersShopListLayoutItem);
REGISTER_COMPONENT(VoxShopItemListLayout);
REGISTER_COMPONENT(VoxSupportersShopItemListLayout);
REGISTER_COMPONENT(VoxCollectionLayer);
REGISTER_COMPONENT(VoxShopMainHeader);
REGISTER_COMPONENT(VoxSupportersShopLayer);

namespace {

// Halves the colour channels and keeps alpha at 1, so a sold-out picture is dimmed without turning
// transparent.
constexpr Color SoldOutTint{0.5f, 0.5f, 0.5f, 1};
constexpr Color White{1, 1, 1, 1};

} // namespace

void VoxShopListLayoutItemBase::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(nameText, descriptionText, purchaseButton, thumbnailButton, ddText, stockText);
}

// Without a tap callback the cell still draws, but its buttons get no handler.
void VoxShopListLayoutItemBase::Setup(GetElement element, const OnVoxShopProductTapped& onTapped)
{
    getElement = std::move(element);
    if (!onTapped)
        return;
    // Reads `data` when the tap comes, not when the handler is attached, so a recycled cell
    // reports the product now in it. The callback is captured by copy because the parameter is
    // only a reference.
    const auto tapped = [this, onTapped] {
        if (data)
            onTapped(data);
    };
    purchaseButton->OnClick(this, tapped);
    thumbnailButton->OnClick(this, tapped);
}

// Draws the product at `index`. When there is none it returns false before touching any text, and
// `data` is left null, so taps on the cell are ignored.
bool VoxShopListLayoutItemBase::UpdateData(int index)
{
    const std::shared_ptr<VoxShopProductData> previous = data;
    data = getElement ? getElement(index) : nullptr;
    if (!data)
        return false;
    nameText->SetText(data->Name);
    // A product without a count function gets a blank stock text, not a zero.
    stockText->SetText(data->getHavingCount ? std::to_string(data->HavingCountNow()) : std::string());
    ddText->SetText(FormatGrouped(data->Price));
    // Compares ids, not pointers: a new record of the same product counts as unchanged, which lets
    // the cell keep its picture. The first draw has no previous product and so counts as changed.
    Show(*data, !previous || previous->Id != data->Id);
    // Set on each draw in both cases, because a recycled cell may still carry the grey of the
    // product it showed before.
    Thumbnail().SetColor(data->SoldOut() ? SoldOutTint : White);
    return true;
}

void VoxShopListLayoutItem::Describe(Fields& fields)
{
    VoxShopListLayoutItemBase::Describe(fields);
    FIELDS(itemThumbnail, newTag);
}

void VoxShopListLayoutItem::Show(const VoxShopProductData& record, bool changed)
{
    // The cast is unchecked, so a grid using this cell must be given only VoxShopItemData records.
    const auto& item = static_cast<const VoxShopItemData&>(record);
    descriptionText->SetText(StringExtentions::WithLineBreaks(item.Description()));
    newTag->SetActive(item.IsFreeItem);
    // Loading starts only for another product; a redraw that merely updates the count leaves the
    // picture alone.
    if (changed && !item.Images.empty())
        itemThumbnail->SetTextureAsync(item.Images.front());
}

Graphic& VoxShopListLayoutItem::Thumbnail() const
{
    return *itemThumbnail;
}

void VoxSupportersShopListLayoutItem::Describe(Fields& fields)
{
    VoxShopListLayoutItemBase::Describe(fields);
    FIELDS(itemThumbnail, getFrame, releaseText);
}

void VoxSupportersShopListLayoutItem::Show(const VoxShopProductData& record, bool changed)
{
    // Unchecked as well: this cell's grid must hold only SupportersShopItemData records.
    const auto& item = static_cast<const SupportersShopItemData&>(record);
    descriptionText->SetText(StringExtentions::WithLineBreaks(item.Description()));
    // Has to follow SetText, since it shortens the text that the component already holds.
    TextExtention::DoEllipsis(*descriptionText, "...");
    releaseText->SetText("【" + item.releaseData + "】");
    // Reads the count anew on each draw, so the frame appears at the first redraw after the player
    // gets one.
    getFrame->SetActive(item.HavingCountNow() > 0);
    if (changed)
        itemThumbnail->SetItemThumbnailAsync(IconSize::S, item.Id);
}

Graphic& VoxSupportersShopListLayoutItem::Thumbnail() const
{
    return *itemThumbnail;
}

void VoxShopListLayoutBase::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(itemPrefab);
}

void VoxShopListLayoutBase::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    // The template is a node of its own, hidden so that it does not show beside the cells made
    // from it.
    itemPrefab->GetNode().SetActive(false);
}

// Stores the source and the callback before binding, because the cells read both as soon as they
// are drawn.
void VoxShopListLayoutBase::Setup(VoxShopProductList itemDataList, OnVoxShopProductTapped onTapped)
{
    source = std::move(itemDataList);
    onPurchaseButtonTapped = std::move(onTapped);
    List().Bind(itemPrefab, this, [this](VoxShopListLayoutItemBase& cell, int index) {
        // A cell has no data until its first successful draw, which marks it as still needing its
        // getter and tap callback. The getter looks into `source` at each call, so UpdateSource
        // needs no new binding. It answers null outside the list: with 5 products, indices 0 to 4
        // give a product and 5 gives null.
        if (!cell.Data() && !cell.IsDestroyed())
            cell.Setup([this](int at) { return at >= 0 && at < std::ssize(source) ? source[at] : nullptr; },
                       onPurchaseButtonTapped);
        cell.UpdateData(index);
    });
    Refresh();
}

void VoxShopListLayoutBase::UpdateSource(VoxShopProductList list)
{
    source = std::move(list);
    Refresh();
}

void VoxShopListLayoutBase::Refresh()
{
    // Passes the count again each time, since a new source may be longer or shorter than the last.
    List().ForceUpdate(static_cast<int>(source.size()));
}

void VoxShopListLayoutBase::ScrollToTop()
{
    ScrollRect().ScrollToTop();
}

void VoxCollectionLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, itemListLayout, backgroundTransform, explanationText);
}

void VoxCollectionLayer::Setup(VoxShopProductList itemDataList, OnVoxShopProductTapped onTapped, Callback<> close)
{
    onClose = std::move(close);
    itemListLayout->Setup(std::move(itemDataList), std::move(onTapped));
}

void VoxCollectionLayer::UpdateItemList(VoxShopProductList itemDataList)
{
    itemListLayout->UpdateSource(std::move(itemDataList));
}

void VoxCollectionLayer::ScrollToTop()
{
    itemListLayout->ScrollToTop();
}

void VoxCollectionLayer::OnTabChange(VoxShopDefines::VoxItemCategory type)
{
    selectedTabType = type;
    if (onTabChanged)
        onTabChanged(type);
}

Task<> VoxCollectionLayer::OnOpen()
{
    SafeAreaExpansion(*backgroundTransform);
    explanationText->SetText(VoxShopDefines::ExplanationText(VoxShopDefines::VoxItemCategory::VoxItem));
    // Looks up `onClose` when pressed, so it does not matter whether Setup runs before or after
    // opening.
    closeButton->OnClick(this, [this] {
        if (onClose)
            onClose();
    });
    co_await AbstractSubLayer::OnOpen();
}

// Gives the same answer for any reason. The layer does not close itself: that is left to the
// callback, and without one nothing happens.
void VoxCollectionLayer::OnBack(BackReason)
{
    if (onClose)
        onClose();
}

void VoxShopMainHeader::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(selectTab, dizToggle, pomletToggle, islandToggle, dizLabel, pomletLabel, islandLabel, selectTextColor);
}

void VoxShopMainHeader::Setup(Category defaultCategory, Callback<void(Category)> onChange)
{
    currentCategory = defaultCategory;
    onChangeCategory = std::move(onChange);
    toggles = {{Category::Diz, dizToggle, dizLabel},
               {Category::Pomlet, pomletToggle, pomletLabel},
               {Category::Island, islandToggle, islandLabel}};
    ColourLabels();
    for (const TaoggleInfo& entry : toggles) {
        // Switching from one tab to another can report both an off and an on; only the on of a
        // category not yet current passes. Category and toggle are captured by value, so the
        // handler does not depend on the loop's entry or on the vector.
        entry.toggle->OnValueChanged(this, [this, category = entry.category, toggle = entry.toggle](bool on) {
            if (!on || category == currentCategory)
                return;
            // Updated before the callback, so a listener that asks for CurrentCategory gets the
            // new one.
            currentCategory = category;
            if (onChangeCategory)
                onChangeCategory(category);
            ColourLabels();
            moveSelectTab(toggle).Forget();
        });
        const bool selected = entry.category == currentCategory;
        // Sets the opening state silently, so choosing the default tab does not call
        // `onChangeCategory`.
        entry.toggle->SetIsOnWithoutNotify(selected);
        if (selected)
            moveSelectTab(entry.toggle).Forget();
    }
}

void VoxShopMainHeader::ColourLabels()
{
    for (const TaoggleInfo& entry : toggles)
        entry.labelText->SetColor(entry.category == currentCategory ? selectTextColor : Color{1, 1, 1, 1});
}

Task<> VoxShopMainHeader::moveSelectTab(Ref<Q7Toggle> toggle)
{
    // The tabs' row has laid itself out by the next frame.
    co_await NextFrame(Lifetime());
    // The references are checked only after the wait, since a node may have gone in the meantime.
    const Ref<Node> parent = selectTab ? selectTab->GetNode().Parent() : nullptr;
    const Ref<RectTransform> space = parent ? parent->Get<RectTransform>() : nullptr;
    if (!toggle || !space)
        co_return;
    // The tabs stand in a row of their own, so the marker is put over the tab's box as its own parent sees it.
    const Rect tab = toggle->Rectangle().BoundsIn(*space);
    // Takes the tab's width and keeps its own height. This comes before the marker is measured,
    // because resizing can move its left edge.
    selectTab->SetSize({tab.width, selectTab->Size().y});
    const Rect marker = selectTab->BoundsIn(*space);
    // Shifts the marker by the distance between the two left edges: anchored at 100, with the tab
    // at 240 and the marker at 40, it goes to 300.
    selectTab->SetAnchoredX(selectTab->AnchoredPosition().x + tab.x - marker.x);
}

void VoxSupportersShopLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, itemListLayout, backgroundTransform, mainHeader, explanationText);
}

void VoxSupportersShopLayer::Setup(VoxShopProductList itemDataList, OnVoxShopProductTapped onTapped,
                                   Callback<void(Category)> tabChanged, Callback<> close)
{
    onClose = std::move(close);
    onTabChanged = std::move(tabChanged);
    // Starts the header on the layer's own selected tab, so a repeated Setup keeps the player's
    // choice.
    mainHeader->Setup(selectedTabType, {this, [this](Category type) { OnTabChange(type); }});
    itemListLayout->Setup(std::move(itemDataList), std::move(onTapped));
}

void VoxSupportersShopLayer::UpdateItemList(VoxShopProductList list)
{
    itemListLayout->UpdateSource(std::move(list));
}

void VoxSupportersShopLayer::ScrollToTop()
{
    itemListLayout->ScrollToTop();
}

void VoxSupportersShopLayer::OnTabChange(Category type)
{
    // Recorded before the callback runs, so a listener reading SelectedTabType sees the new tab.
    selectedTabType = type;
    if (onTabChanged)
        onTabChanged(type);
}

Task<> VoxSupportersShopLayer::OnOpen()
{
    SafeAreaExpansion(*backgroundTransform);
    // The header's background is optional; when found, it is stretched at the top only.
    if (const Ref<Node> headerBg = mainHeader->GetNode().Find("bg"))
        SafeAreaExpansionTop(*headerBg->Get<RectTransform>());
    explanationText->SetText(VoxShopDefines::ExplanationText(VoxShopDefines::VoxItemCategory::SupportersPackItem));
    closeButton->OnClick(this, [this] {
        if (onClose)
            onClose();
    });
    co_await AbstractSubLayer::OnOpen();
}

void VoxSupportersShopLayer::OnBack(BackReason)
{
    if (onClose)
        onClose();
}

} // namespace Verant::Pomlet
