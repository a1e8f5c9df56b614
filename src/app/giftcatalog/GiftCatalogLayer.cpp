/*
 * Shows the catalogue that its handler loads, one tab per ticket grade over one grid that the tabs
 * share. Setup and UpdateList take in the catalogues and scores; ProductsOf copies the chosen
 * tab's products into the grid, whose recycled cells look their product up by index. A tap travels
 * back the same way, from the cell's button through the grid to the callback in Actions. The
 * chosen tab lives in currentType and survives an UpdateList, so new data after an exchange leaves
 * the player on the same tab. The result popup draws its prize with the same picture function as
 * the cells.
 */
#include "app/giftcatalog/GiftCatalogLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "bourse/bourse.pb.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "framework/list/LayoutGroupGrid.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(GiftCatalogGradeSpriteHolder);
REGISTER_COMPONENT(GiftCatalogListLayoutItem);
REGISTER_COMPONENT(GiftCatalogListLayout);
REGISTER_COMPONENT(GiftCatalogLayer);
REGISTER_COMPONENT(GiftCatalogResultPopupLayer);

namespace {

/// Items other than food stand smaller in their frame, as their pictures fill it.
constexpr float ThumbnailScale = 0.77F;

} // namespace

// A product with an image address shows that image at full size; otherwise the item's thumbnail is
// loaded, at 0.77 scale unless the item is food or fullSize is set. Both branches switch both
// picture nodes, because a recycled cell may still show the other kind from the product it held
// before.
void ShowProductPicture(Q7Image& itemThumb, Q7RawImage& realItemThumb, const std::string& itemId,
                        const std::string& imageUrl, ::item_enum::ItemCategory category, bool fullSize)
{
    if (!imageUrl.empty()) {
        itemThumb.GetNode().SetLocalScale({1, 1, 1});
        itemThumb.GetNode().SetActive(false);
        realItemThumb.GetNode().SetActive(true);
        realItemThumb.SetTextureAsync(imageUrl, false, {}, false);
        return;
    }
    const float scale = fullSize || category == ::item_enum::food ? 1.0F : ThumbnailScale;
    itemThumb.GetNode().SetLocalScale({scale, scale, 1});
    itemThumb.GetNode().SetActive(true);
    realItemThumb.GetNode().SetActive(false);
    itemThumb.SetItemThumbnailAsync(IconSize::L, itemId);
}

// A product of the grid.

void GiftCatalogListLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(detailButton, itemThumb, realItemThumb, itemNameText, topCountText, bottomCountText, buttonText, buttonImage,
           goldButtonColor, silverButtonColor, bronzeButtonColor);
}

// The cell keeps a way to look its product up, not the product itself. The button asks for the
// element at currentIndex when it is tapped, so it orders what the cell shows now, even after the
// cell was recycled for another row or the list was replaced.
void GiftCatalogListLayoutItem::Initialize(std::function<const ::bourse::BourseProductDetail*(int)> element,
                                           Callback<void(const ::bourse::BourseProductDetail&)> select,
                                           GiftCatalogLookups::ItemCategoryOf categoryOf)
{
    getElement = std::move(element);
    onSelect = std::move(select);
    getItemCategory = std::move(categoryOf);
    detailButton->SetOnClick(this, [this] {
        const ::bourse::BourseProductDetail* product = getElement ? getElement(currentIndex) : nullptr;
        if (product && onSelect)
            onSelect(*product);
    });
}

bool GiftCatalogListLayoutItem::UpdateData(int index)
{
    // The index is stored before the lookup, since the button uses it too. With no product at that
    // index the widgets keep their former contents, and a tap finds nothing to select.
    currentIndex = index;
    const ::bourse::BourseProductDetail* product = getElement ? getElement(index) : nullptr;
    if (!product)
        return true;
    itemNameText->SetText(product->product_name());
    std::string label;
    if (product->product_type() == ::bourse_enum::PRIZE_COMPETITION) {
        topCountText->SetText(
            Localize("在庫:{0}", product->stock() < 0 ? Localize("なし") : std::to_string(product->stock())));
        bottomCountText->SetText("");
        label = Localize("応募する");
    } else {
        topCountText->SetText(Localize("交換制限:"));
        // The remainder comes first: with a limit of 5 and 2 exchanges made this reads 3/5. A
        // limit below 1 means the product has none.
        bottomCountText->SetText(product->exchange_limit() < 1
                                     ? Localize("なし")
                                     : Localize("{0}/{1}", product->exchange_limit() - product->exchange_count(),
                                                product->exchange_limit()));
        label = Localize("交換する");
    }
    buttonText->SetText(label);
    const auto category = getItemCategory ? getItemCategory(product->item_id()) : ::item_enum::ItemCategory{};
    ShowProductPicture(*itemThumb, *realItemThumb, product->item_id(), product->image_url(), category);
    // The button takes the colour of the grade that pays for the product. Grade 1 has no case of
    // its own and falls to bronze, as does any other score type.
    switch (product->price_info().score_type()) {
    case ::score_enum::GACHA_LOT_GRADE_3:
        Q7Button::SetGraphicColor(*buttonImage, goldButtonColor);
        break;
    case ::score_enum::GACHA_LOT_GRADE_2:
        Q7Button::SetGraphicColor(*buttonImage, silverButtonColor);
        break;
    default:
        Q7Button::SetGraphicColor(*buttonImage, bronzeButtonColor);
        break;
    }
    return true;
}

// The grid.

void GiftCatalogListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cellTemplate);
}

void GiftCatalogListLayout::OnCreate()
{
    Trellis::LayoutGroupScrollRect::OnCreate();
    // The template is only a pattern for the cells, so its own node stays out of sight.
    cellTemplate->GetNode().SetActive(false);
}

void GiftCatalogListLayout::Setup(std::optional<Products> products,
                                  Callback<void(const ::bourse::BourseProductDetail&)> select,
                                  GiftCatalogLookups::ItemCategoryOf categoryOf)
{
    onSelect = std::move(select);
    getItemCategory = std::move(categoryOf);
    // The binding comes before UpdateList, which is what first asks for cells. Each bind gives the
    // cell its callbacks again and then fills it.
    List().Bind(cellTemplate, this, [this](GiftCatalogListLayoutItem& cell, int index) {
        cell.Initialize(
            [this](int at) {
                // An index outside the list gives null, which the cell takes as nothing to show or
                // select. The pointer leads into source and holds only until UpdateList replaces
                // that vector, so callers must not keep it.
                return at >= 0 && at < static_cast<int>(source.size()) ? &source[static_cast<std::size_t>(at)]
                                                                       : nullptr;
            },
            onSelect, getItemCategory);
        cell.UpdateData(index);
    });
    UpdateList(std::move(products));
}

void GiftCatalogListLayout::UpdateList(std::optional<Products> products)
{
    // A tab without a catalogue arrives as nullopt and becomes an empty grid. The update is forced
    // because two lists of equal length can still hold different products.
    source = products ? std::move(*products) : Products{};
    List().ForceUpdate(static_cast<int>(source.size()));
}

void GiftCatalogListLayout::ScrollToTop()
{
    // Only the vertical offset goes back to 0; the horizontal one stays as it is.
    ScrollRect().SetOffset({ScrollRect().Offset().x, 0});
}

// The screen.

void GiftCatalogLayer::UserScoreTabInfo::Describe(Fields& fields)
{
    FIELDS(type, toggle, countText, activeObject, descriptionObject, icon);
}

void GiftCatalogLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, header, scroll, closeButton, helpButton, layout, tabInfos, giftCatalogGradeSpriteHolder);
}

::score_enum::UserScoreType GiftCatalogLayer::GetScoreType(::bourse_enum::BourseCatalogType type)
{
    // The gold tab has no case of its own: it and any unknown tab type give grade 3.
    switch (type) {
    case ::bourse_enum::BRONZE_TAB:
        return ::score_enum::GACHA_LOT_GRADE_1;
    case ::bourse_enum::SILVER_TAB:
        return ::score_enum::GACHA_LOT_GRADE_2;
    default:
        return ::score_enum::GACHA_LOT_GRADE_3;
    }
}

std::int64_t GiftCatalogLayer::TicketsOf(const Scores& scores, ::score_enum::UserScoreType grade)
{
    const auto found = std::ranges::find(scores, grade, &::bourse::ScoreDesc::score_type);
    return found == scores.end() ? 0 : found->amount();
}

// The result is a copy, since the grid moves it into its own list while source must stay whole for
// later tab changes. A tab that the catalogues lack gives nullopt.
std::optional<GiftCatalogListLayout::Products> GiftCatalogLayer::ProductsOf(::bourse_enum::BourseCatalogType type) const
{
    const auto found = std::ranges::find(source, type, &::bourse::BourseCatalog::catalog_type);
    if (found == source.end())
        return std::nullopt;
    return GiftCatalogListLayout::Products(found->product_detail_list().begin(), found->product_detail_list().end());
}

Task<> GiftCatalogLayer::OnOpen()
{
    SafeAreaExpansionTop(*header);
    SafeAreaExpansionBottom(*bg);
    SafeAreaExpansionBottom(*scroll);
    co_await AbstractSubLayer::OnOpen();
    closeButton->SetOnClick(this, [this] { Close(); });
    helpButton->SetOnClick(this, [this] {
        if (actions.openWebViewPopup)
            actions.openWebViewPopup(ExternalUrlPage::GiftCatalogHelp);
    });
}

Task<> GiftCatalogLayer::OnClose(CloseMode mode)
{
    // The callback is taken out before it runs, so it runs at most once even if closing is entered
    // again. It runs before the base class's closing is awaited.
    if (const Callback<> close = std::exchange(actions.onClose, {}))
        close();
    co_await AbstractSubLayer::OnClose(mode);
}

void GiftCatalogLayer::Setup(Catalogs catalogs, Scores scores, Actions given)
{
    actions = std::move(given);
    source = std::move(catalogs);
    score = std::move(scores);
    // A fresh setup opens on gold. The type must be set before ProductsOf and the toggles below
    // read it.
    currentType = ::bourse_enum::GOLD_TAB;
    layout->Setup(ProductsOf(currentType), actions.onSelect, actions.getItemCategory);
    for (const UserScoreTabInfo& tab : tabInfos) {
        tab.toggle->SetIsOnWithoutNotify(tab.type == currentType);
        if (const Ref<Sprite> badge = giftCatalogGradeSpriteHolder->Get(GetScoreType(tab.type)))
            tab.icon->SetSprite(badge);
        // Registered after the toggle got its first state, so that setting up the tabs does not
        // itself select one.
        RegistEvent(tab);
    }
    ShowCounts();
    // No refresh here, as layout->Setup has already filled the grid with this tab's products.
    SelectTab(currentType, false);
}

void GiftCatalogLayer::RegistEvent(const UserScoreTabInfo& tab)
{
    // Clearing first keeps a second Setup from leaving two listeners on one toggle. The tab's type
    // is captured by value, and only switching on counts: the tab that goes dark has nothing to
    // do.
    tab.toggle->onValueChanged.Clear();
    tab.toggle->OnValueChanged(this, [this, type = tab.type](bool on) {
        if (on)
            SelectTab(type, true);
    });
}

void GiftCatalogLayer::ShowCounts()
{
    // A grade missing from the scores counts as 0 and shows x0.
    for (const UserScoreTabInfo& tab : tabInfos)
        tab.countText->SetText("x" + std::to_string(TicketsOf(score, GetScoreType(tab.type))));
}

void GiftCatalogLayer::UpdateList(Catalogs catalogs, Scores scores)
{
    source = std::move(catalogs);
    score = std::move(scores);
    ShowCounts();
    layout->UpdateList(ProductsOf(currentType));
    layout->ScrollToTop();
}

// Sets every toggle without notifying, because a notification would run the listener from
// RegistEvent and enter this method again. With refresh the grid gets the new tab's products;
// either way it returns to the first row.
void GiftCatalogLayer::SelectTab(::bourse_enum::BourseCatalogType type, bool refresh)
{
    currentType = type;
    for (const UserScoreTabInfo& tab : tabInfos) {
        // The lit tab is the one shown, also when the handler chose it.
        tab.toggle->SetIsOnWithoutNotify(tab.type == currentType);
        tab.activeObject->SetActive(tab.type == currentType);
        tab.descriptionObject->SetActive(tab.type == currentType);
    }
    if (refresh)
        layout->UpdateList(ProductsOf(currentType));
    layout->ScrollToTop();
}

// The result of an entry.

void GiftCatalogResultPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(titleText, itemThumb, realItemThumb, itemNameText, okButton);
}

Task<> GiftCatalogResultPopupLayer::OnOpen()
{
    co_await ScalePopupLayer::OnOpen();
    okButton->SetOnClick(this, [this] { Close(); });
}

void GiftCatalogResultPopupLayer::Setup(const ::bourse::BourseProductDetail& product,
                                        const GiftCatalogLookups::ItemCategoryOf& getItemCategory)
{
    titleText->SetText(Localize("応募を受け付けました"));
    // Without a category lookup the picture falls back to the enum's zero value.
    ShowProductPicture(*itemThumb, *realItemThumb, product.item_id(), product.image_url(),
                       getItemCategory ? getItemCategory(product.item_id()) : ::item_enum::ItemCategory{});
    itemNameText->SetText(product.product_name());
}

} // namespace Verant::Pomlet
