/*
 * Runs the lucky bag shop screen, which doubles as the controls of try-on mode. Setup fills
 * banners, product cells, tabs and the item list; choosing a cell opens its preview in place of
 * the banners, and later stock or data updates find their cells by bag id. Taps leave through two
 * sets of callbacks, `shop` and `tryDelegate`. The latter should be set before Setup, which
 * already passes some of its callbacks on. OnOpen records the resting layout that SetLayerShow
 * returns to, so it has to run before the screen is hidden or shown.
 */
#include "app/luckybag/LuckyBagLayer.h"

#include "app/shop/theme/ShopTryOnSwitches.h"

#include "app/core/TimeUtility.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/dressup/pomlet/DressupPomletChangePanel.h"
#include "app/localization/LocalizeManager.h"
#include "app/luckybag/LuckyBagProductItem.h"
#include "app/model/account/PomletProperty.h"
#include "app/shop/theme/ShopItemListLayout.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "enum/item_enum.pb.h"
#include "enum/luckybag_enum.pb.h"
#include "gacha/luckybag.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyBagBannerItem);
REGISTER_COMPONENT(LuckyBagLayer);

namespace Define = LuckyBagDefines::Define;

namespace {

/// Room below the try-on list, so that its last row clears the screen's buttons.
constexpr int BottomPaddingOffset = 90;
// Counted from Setup; the repeating interval is created only after this has passed.
constexpr double BannerStartSeconds = 2.0;
constexpr double BannerIntervalSeconds = 4.0;
constexpr int ReloadRestMilliseconds = 2000;
constexpr float ToggleOffAlpha = 0.7f;
/// The hidden footer's button stays this far above the bottom edge.
constexpr float HiddenButtonLift = 128;

/// The category a tab's name spells, `item_category_none` for a name that is none.
::item_enum::ItemCategory CategoryOfName(const std::string& name)
{
    ::item_enum::ItemCategory category = ::item_enum::item_category_none;
    // The name must match an enum value exactly: a tab node named "fashion" yields `fashion`,
    // while a renamed node falls back to none and loses its category.
    if (!::item_enum::ItemCategory_Parse(name, &category))
        category = ::item_enum::item_category_none;
    return category;
}

} // namespace

void LuckyBagBannerItem::Describe(Fields& fields)
{
    ShopBannerItem::Describe(fields);
    FIELDS(luckyBagLayer);
}

void LuckyBagBannerItem::OnTap(int index)
{
    // The banner does not keep its layer alive, so a tap that arrives after the layer is gone does
    // nothing.
    if (const Ref<LuckyBagLayer> layer = luckyBagLayer.Lock())
        layer->OnClickBanner(index);
}

void LuckyBagLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, header, body, footer, closeButton, helpButton, backButton, endDate, previewParent, bagNameBg, bagName,
           piece, detail1, detail2, previewImage, randomSingleThumbnailParent, singleThumbnailParent, singleThumbnail,
           multiThumbnailParent, multiThumbnail, fixedItemParent, luckyBagPreviewFixedItem, firstPriceBalloon,
           originPrice, originGpLabel, curretPrice, currentGpLabel, priceArrow, stock, buttonsBg, buyButton,
           buyButtonDisableImage, soldOutBalloon, buyButtonText, tryButton, tryButtonText, tryIcon, ratioButton,
           hideUiButton, hideArrow, switchBgButton, reloadButton, guaranteeButton, leftButton, rightButton,
           paginationParent, bannerCarousel, luckyBagBannerItem, paginationToggle, productScroll, productParent,
           luckyBagProductItem, shopItemListLayout, scrollContent, shopItemScroll, shopItemScrollRectTransform,
           itemNameParent, itemName, getCount, toggleParent, toggles, homOnOffButton, homOnOffIcon, pomletOnOffButton,
           pomletOnOffIcon, pomletPanelParent, dressupPomletChangePanel, pomletUndoButton, pomletResetButton);
    // A layout may leave these out, so carouselSide and stageToolParent are tested before use. The
    // fields listed above are used without such a test and have to be present.
    OPTIONAL_FIELDS(stageToolParent, carouselSide, logoParent, headerBg, bodyBg, noteBg, closeButtonImage,
                    closeButtonIcon, helpButtonImage, helpButtonIcon, noteText, periodStartText, periodEndText);
}

Task<> LuckyBagLayer::OnOpen()
{
    SafeAreaExpansionTop(*header);
    SafeAreaExpansionBottom(*bg);
    SafeAreaExpansionBottom(*footer);
    // The stage keeps clear of the footer: it learns where the footer's top stands whenever its size changes.
    Streams::EveryFrame()
        .Select([this](Unit) { return footer->Size(); })
        .DistinctUntilChanged()
        .Subscribe(this, [this](Vec2) {
            // The rectangle's y is its lower edge, so y + height is the top: with y = -50 and a
            // height of 200 the top lies at 150 in local space, which is then converted to world
            // space.
            const Rect area = footer->LocalRect();
            worldHeightProperty.SetValue(footer->GetNode().LocalToWorld(Vec3(0, area.y + area.height, 0)).y);
        });
    // Taken before any slide has moved the footer or the button. Reading them later could record a
    // hidden or half-way position, and SetLayerShow(true) would then bring the controls back to
    // the wrong place.
    footerDefaultPosition = footer->AnchoredPosition();
    footerDefaultSize = footer->SizeDelta();
    hideButtonDefaultPosition = hideUiButton->Rectangle().AnchoredPosition();
    if (const Ref<Canvas> canvas = Rectangle().GetCanvas())
        canvasSize = RectTransform::Of(canvas->GetNode())->Size();
    WireControls();
    co_await AbstractSubLayer::OnOpen();
}

// The handlers look up `shop` and `tryDelegate` when the tap comes, not when they are wired.
// Wiring may therefore happen before the callbacks are supplied, replacing them needs no new
// wiring, and a tap whose callback is unset has no effect.
void LuckyBagLayer::WireControls()
{
    closeButton->OnClick(this, [this] {
        if (shop.onClose)
            shop.onClose();
    });
    helpButton->OnClick(this, [this] {
        if (shop.onHelp)
            shop.onHelp();
    });
    backButton->OnClick(this, [this] { LeavePreview(); });
    leftButton->OnClick(this, [this] {
        // The sound handler arrives with Setup, while the buttons are wired in OnOpen, so it may
        // still be null here.
        if (soundHandler)
            soundHandler->PlaySystemSe(SeType::BannerSlide);
        bannerCarousel->GoToPreviousPanel();
    });
    rightButton->OnClick(this, [this] {
        if (soundHandler)
            soundHandler->PlaySystemSe(SeType::BannerSlide);
        bannerCarousel->GoToNextPanel();
    });
    buyButton->OnClick(this, [this] { OnBuy(); });
    ratioButton->OnClick(this, [this] {
        if (shop.onRatio)
            shop.onRatio();
    });
    tryButton->OnClick(this, [this] {
        if (shop.onTry)
            shop.onTry();
    });
    tryButtonText->SetText(Localize("試着"));
    switchBgButton->OnClick(this, [this] {
        if (tryDelegate.onSwitchBg)
            tryDelegate.onSwitchBg();
    });
    hideUiButton->OnClick(this, [this] {
        if (tryDelegate.onShowUi)
            tryDelegate.onShowUi();
    });
    pomletUndoButton->OnClick(this, [this] {
        if (tryDelegate.onUndoPomlet)
            tryDelegate.onUndoPomlet();
    });
    pomletResetButton->OnClick(this, [this] {
        if (tryDelegate.onResetPomlet)
            tryDelegate.onResetPomlet();
    });
    pomletOnOffButton->OnValueChanged(this, [this](bool on) {
        // Only the icon shows the state, dimmed when off; the effect on the stage is left to the
        // callback.
        pomletOnOffIcon->SetAlpha(on ? 1 : ToggleOffAlpha);
        if (tryDelegate.pomletOn)
            tryDelegate.pomletOn(on);
    });
    homOnOffButton->OnValueChanged(this, [this](bool on) {
        homOnOffIcon->SetAlpha(on ? 1 : ToggleOffAlpha);
        if (tryDelegate.homOn)
            tryDelegate.homOn(on);
    });
    reloadButton->OnClick(this, [this] { OnReload(); });
    guaranteeButton->OnClick(this, [this] { OnGuarantee(); });
}

void LuckyBagLayer::OnReload()
{
    // Switched off before the callback runs, so that a quick second tap cannot ask for another
    // reload. The rest is a fixed two seconds from the tap and does not depend on when the reload
    // finishes.
    reloadButton->SetInteractable(false);
    if (shop.onReload)
        shop.onReload();
    RestReloadButton().Forget();
}

Task<> LuckyBagLayer::RestReloadButton()
{
    // Tied to the layer's lifetime, so the button is not touched after the layer has gone.
    co_await DelayMilliseconds(ReloadRestMilliseconds, Lifetime());
    reloadButton->SetInteractable(true);
}

void LuckyBagLayer::OnGuarantee()
{
    // Hidden as soon as it is tapped, so one offer is not taken up twice. ShowGuaranteeButton is
    // the way to bring it back.
    guaranteeButton->SetActive(false);
    // The latest data, so that the refresh after the pick does not bring back the stock and stamps of the opening.
    const Ref<LuckyBagLayoutData> data = latestData ? latestData : currentData;
    if (shop.guarantee && data)
        shop.guarantee(*data);
}

void LuckyBagLayer::OnBack(BackReason)
{
    // Closes the shop even from an open preview, just as the close button does. Only the on-screen
    // back button steps from the preview to the banners.
    if (shop.onClose)
        shop.onClose();
}

void LuckyBagLayer::SetTryDelegate(LuckyBagTryDelegate delegate)
{
    tryDelegate = std::move(delegate);
}

void LuckyBagLayer::Setup(ISoundHandler& sound, Ref<LuckyBagLayoutData> data, const DisplayParamList& items,
                          const std::vector<Ref<PomletProperty>>& pomlets, LuckyBagShopDelegate callbacks,
                          const PomletSkinSetting* skin)
{
    if (skin)
        ApplySkin(*skin);
    soundHandler = &sound;
    // Both start as the same data. `currentData` stays as it was at the opening, while
    // RefreshProduct replaces `latestData`.
    currentData = data;
    latestData = std::move(data);
    shop = std::move(callbacks);
    endDate->SetText("～" + TimeUtility::ToPomletDateTimeString(currentData->ShopReply().end_at()));
    SetSwitchedOn(*buyButton, true, OffTap::TellsWhy, buyButtonDisableImage.Get());
    soldOutBalloon->SetActive(false);
    BuildTabs(items);
    ShowPreviewSide(false);
    BuildBanners();
    BuildProducts();
    FillItemList(items);
    ShowCollectCount();
    // The first pomlet starts out as the chosen one. The emptiness test is needed because front()
    // on an empty vector is undefined.
    dressupPomletChangePanel->Setup(pomlets,
                                    {this,
                                     [this](Ref<PomletProperty> pomlet) {
                                         if (tryDelegate.onSelectPmolet && pomlet)
                                             tryDelegate.onSelectPmolet(*pomlet);
                                     }},
                                    {this,
                                     [this] {
                                         if (tryDelegate.onOpenStorage)
                                             tryDelegate.onOpenStorage();
                                     }},
                                    pomlets.empty() ? std::string() : pomlets.front()->PomletUid());
    StartBannersLater().Forget();
    guaranteeButton->SetActive(currentData->ShopReply().tenjou_status() == ::luckybag_enum::AVAILABLE);
}

void LuckyBagLayer::ApplySkin(const PomletSkinSetting& skin)
{
    Recolour({headerBg, bodyBg, noteBg}, skin.luckyBagBgColor);
    Recolour({closeButtonImage, helpButtonImage}, skin.luckyBagButtonColor);
    Recolour({closeButtonIcon, helpButtonIcon}, skin.luckyBagButtonTextColor);
    Recolour({noteText, periodStartText, periodEndText}, skin.luckyBagTextColor);
    // Coloured on its own because it is a required field, unlike the optional parts in the lists
    // above.
    endDate->SetColor(skin.luckyBagTextColor);
    Redecorate(skin.luckyBagLogo, logoParent);
}

void LuckyBagLayer::UpdateItems(const DisplayParamList& items)
{
    FillItemList(items);
    ShowCollectCount();
}

void LuckyBagLayer::FillItemList(const DisplayParamList& items)
{
    shopItemListLayout->Setup(BottomPaddingOffset, tryDelegate.onSelectItem, tryDelegate.isEquipped);
    shopItemListLayout->SetPot(items, "Island Item");
    shopItemListLayout->SetFashion(items, "Diz Fashion");
    shopItemListLayout->SetPomlet(items, "Pomlet Accessory");
    shopItemListLayout->SetTryMode(true);
}

void LuckyBagLayer::ShowCollectCount()
{
    // The numbers are read back from the list layout, so the list has to be filled before this is
    // called. Both Setup and UpdateItems keep that order.
    const CollectStatus status = shopItemListLayout->GetCollectStatus();
    getCount->SetText(Localize("GET {0}種類/全{1}種類", status.owned, status.total));
}

void LuckyBagLayer::BuildTabs(const DisplayParamList& items)
{
    // Listeners of an earlier Setup go first; otherwise one tap on a tab would be handled twice.
    tabListeners.Clear();
    keyValuePairs.clear();
    tabOrder.clear();
    for (const Ref<PomletToggle>& tab : toggles) {
        const ::item_enum::ItemCategory category = CategoryOfName(tab->GetNode().Name());
        // `tabOrder` keeps the order of `toggles` and holds a category once. If two tabs spell the
        // same category, it keeps the place of the first, but the later toggle is the one stored
        // and shown.
        if (!keyValuePairs.contains(category))
            tabOrder.push_back(category);
        keyValuePairs[category] = tab;
        tab->SetActive(false);
    }
    bool first = true;
    for (const ::item_enum::ItemCategory category : tabOrder) {
        // An entry belongs to the category of its first parameter, and empty entries are passed
        // over. A tab whose category has no entry stays hidden and gets no listener.
        const bool listed = std::ranges::any_of(items, [category](const std::vector<DisplayParam>& entry) {
            return !entry.empty() && entry.front().category == category;
        });
        if (!listed)
            continue;
        const Ref<PomletToggle>& tab = keyValuePairs[category];
        tab->SetActive(true);
        if (first) {
            first = false;
            // The first listed tab is chosen silently: its listener is added only further down,
            // and SelectTab is called directly. `onSelectTab` therefore does not hear of this
            // initial choice, only of later changes.
            tab->SetIsOnWithoutNotify(true);
            SelectTab(category);
        }
        tabListeners.Add(tab->OnValueChanged(this, [this, category](bool on) {
            // Toggles report going off as well as on. Acting on both would select the category
            // that is just being left.
            if (!on)
                return;
            if (tryDelegate.onSelectTab)
                tryDelegate.onSelectTab(category);
            SelectTab(category);
        }));
    }
    // The row stays hidden until try-on mode shows it, although a tab is already selected.
    toggleParent->SetActive(false);
}

float LuckyBagLayer::SectionScrollPosition(float sectionY, float contentHeight, float viewportHeight)
{
    return ShopItemListLayout::SectionScrollPosition(sectionY, contentHeight, viewportHeight);
}

ShopTryOnSwitches LuckyBagLayer::TryOnSwitches() const
{
    return {*homOnOffButton, *pomletOnOffButton, *switchBgButton, *pomletPanelParent};
}

void LuckyBagLayer::SelectTab(::item_enum::ItemCategory category)
{
    // Remembered so that SetLayerShow can bring back the right switches after the screen was
    // hidden.
    currentFocusCategory = category;
    const bool island = category == ::item_enum::island;
    TryOnSwitches().ShowFor(category, true, true, tryDelegate.resetBg);
    if (!skipUpdateScrollPosition) {
        // Stays empty for a category outside the three below, and the scroll position is then 0.
        std::optional<Vec2> section;
        if (category == ::item_enum::fashion)
            section = shopItemListLayout->FashionPosition();
        else if (island)
            section = shopItemListLayout->PotPosition();
        else if (category == ::item_enum::pomlet_fashion)
            section = shopItemListLayout->PomletPosition();
        const float position =
            section ? SectionScrollPosition(section->y, scrollContent->Height(), shopItemScrollRectTransform->Height())
                    : 0.0f;
        shopItemScroll->SetVerticalNormalizedPosition(position);
    }
    // The flag covers one call only, so the next tap on a tab scrolls to its section again.
    skipUpdateScrollPosition = false;
}

void LuckyBagLayer::SelectItem(::item_enum::ItemCategory category)
{
    const auto found = keyValuePairs.find(category);
    // Leaves before the flag is raised when the tab is already on. No change would be reported
    // then, so nothing would clear the flag, and the next real tab change would fail to scroll.
    if (found == keyValuePairs.end() || found->second->IsOn())
        return;
    // Must come before SetIsOn, whose notification runs the tab listener and through it SelectTab.
    // With the flag up, the tab changes but the list keeps its scroll position instead of jumping
    // to the start of the section.
    skipUpdateScrollPosition = true;
    found->second->SetIsOn(true);
}

void LuckyBagLayer::BuildBanners()
{
    std::vector<std::string> urls;
    for (const auto& banner : currentData->ShopReply().banner_list())
        urls.push_back(banner.image_url());
    FillBannerCarousel(*bannerCarousel, luckyBagBannerItem, *paginationToggle, urls);
}

Task<> LuckyBagLayer::StartBannersLater()
{
    co_await Delay(BannerStartSeconds, Lifetime());
    // The timer keeps ticking while banners are paused; `isPlayBanner` only decides whether a tick
    // turns the carousel.
    bannerTimer = Streams::Interval(BannerIntervalSeconds).Subscribe(this, [this](std::int64_t) {
        if (isPlayBanner)
            TurnBanner(*bannerCarousel);
    });
}

void LuckyBagLayer::BuildProducts()
{
    // Cells of an earlier Setup are destroyed first, or the new ones would be added beside them.
    for (const Ref<LuckyBagProductItem>& cell : currentProducts)
        cell->GetNode().Destroy();
    currentProducts.clear();
    for (const ProductLayoutInfo& info : currentData->ProductLayoutInfos()) {
        const Ref<LuckyBagProductItem> cell = Instantiate(luckyBagProductItem, productParent);
        // The template is hidden at the end of this method, so copies made by a later call would
        // start out hidden too.
        cell->SetActive(true);
        cell->Setup(info, {this, [this](const ProductLayoutInfo& chosen) { SelectProduct(chosen); }},
                    currentData->ShopReply().tenjou_status());
        currentProducts.push_back(cell);
    }
    luckyBagProductItem->SetActive(false);
}

void LuckyBagLayer::ShowPreviewSide(bool preview)
{
    buttonsBg->SetActive(preview);
    buyButton->SetActive(preview);
    previewParent->SetActive(preview);
    bannerCarousel->GetNode().Parent()->SetActive(!preview);
    if (carouselSide)
        carouselSide->SetActive(!preview);
    paginationParent->SetActive(!preview);
    leftButton->SetActive(!preview);
    rightButton->SetActive(!preview);
}

void LuckyBagLayer::LeavePreview()
{
    ShowPreviewSide(false);
    // The carousel goes back to its first banner, whichever one was showing when the preview
    // opened.
    bannerCarousel->GoToPanel(0);
    for (const Ref<LuckyBagProductItem>& cell : currentProducts)
        cell->UpdateSelect(false);
}

void LuckyBagLayer::SelectProduct(const ProductLayoutInfo& info)
{
    selectedProduct = info;
    // The balloon may still be up from a tap on another sold-out bag.
    soldOutBalloon->SetActive(false);
    const ::luckybag::ProductInfo& product = *info.productInfo;
    for (const Ref<LuckyBagProductItem>& cell : currentProducts)
        cell->UpdateSelect(cell->CurrentId() == product.lucky_bag_id());
    ShowPreviewSide(true);
    bagNameBg->SetColor(info.productCellType == LuckyBagDefines::ProductCellType::Sr ? Define::SrBgColor
                                                                                     : Define::NormalBgColor);
    bagName->SetText(product.lucky_bag_name());
    piece->SetText(Localize("{0}個入りBAG", product.item_num()));
    detail1->SetText(product.detail_text_1());
    detail2->SetText(product.detail_text_2());
    previewImage->SetTextureAsync(product.banner_url(), false, {}, false);

    curretPrice->SetText(std::to_string(product.price()));
    // With an origin price of 500 and a price of 300, both are shown with the arrow between them,
    // and 300 takes the sale colour. With 300 and 300 only the current price remains, in the
    // normal colour.
    const bool discounted = product.origin_price() != product.price();
    priceArrow->SetActive(discounted);
    originPrice->SetActive(discounted);
    originGpLabel->SetActive(discounted);
    if (discounted)
        originPrice->SetText(std::to_string(product.origin_price()));
    const Color priceColour = discounted ? Define::salePriceColor : Define::normalPriceColor;
    curretPrice->SetColor(priceColour);
    currentGpLabel->SetColor(priceColour);
    firstPriceBalloon->SetActive(info.firstBalloon);

    const auto& rows = info.mustGetItemMasterlist;
    // Exactly one of the three thumbnail areas is on: the random one for a bag without sure items,
    // the single one for one item, the multiple one for two or more.
    randomSingleThumbnailParent->SetActive(rows.empty());
    singleThumbnailParent->SetActive(rows.size() == 1);
    multiThumbnailParent->SetActive(rows.size() > 1);
    if (rows.size() == 1)
        singleThumbnail->Setup(*rows.front());
    if (rows.size() > 1) {
        // The bag shown before may have filled more slots than this one, so all are hidden before
        // the needed ones come back.
        for (const Ref<LuckyBagPreviewFixedItem>& slot : multiThumbnail)
            slot->SetActive(false);
        // Bounded by both sizes: with five items and four slots, the first four get a thumbnail.
        // The lines built below still list all five.
        for (std::size_t index = 0; index < rows.size() && index < multiThumbnail.size(); ++index) {
            multiThumbnail[index]->SetActive(true);
            multiThumbnail[index]->Setup(*rows[index]);
        }
    }
    // The template sits among its own copies and has to survive, since the next loop instantiates
    // from it.
    for (const Ref<Node>& child : fixedItemParent->Children())
        if (child.Get() != &luckyBagPreviewFixedItem->GetNode())
            child->Destroy();
    for (const auto& row : rows) {
        const Ref<LuckyBagPreviewFixedItem> line = Instantiate(luckyBagPreviewFixedItem, fixedItemParent);
        line->SetActive(true);
        line->Setup(*row);
    }
    luckyBagPreviewFixedItem->SetActive(false);
    ShowPreviewStock(product.stock_info());
}

void LuckyBagLayer::ShowPreviewStock(const ::luckybag::StockInfo& stockInfo)
{
    // Without a limit the stock number has no meaning, so this leaves before it is read.
    if (stockInfo.stock_status() == ::luckybag::INFINITE_STOCK) {
        buyButton->SetButtonSound(UISeType::OK);
        stock->SetText(Localize("購入制限なし"));
        buyButtonText->SetText(Localize("購　入"));
        SetSwitchedOn(*buyButton, true, OffTap::TellsWhy, buyButtonDisableImage.Get());
        return;
    }
    // At a stock of 0 the count turns red, the label reads SOLD OUT and the tap sounds NG; at 1
    // the bag can still be bought.
    const bool soldOut = stockInfo.stock() < 1;
    buyButton->SetButtonSound(soldOut ? UISeType::NG : UISeType::OK);
    stock->SetText(soldOut ? Localize("あと <color=#ff0000>{0}</color>個", stockInfo.stock())
                           : Localize("あと {0}個", stockInfo.stock()));
    buyButtonText->SetText(soldOut ? Localize("SOLD OUT") : Localize("購　入"));
    // A sold-out bag looks off, and a tap shows its balloon again.
    SetSwitchedOn(*buyButton, !soldOut, OffTap::TellsWhy, buyButtonDisableImage.Get());
}

void LuckyBagLayer::OnBuy()
{
    if (!selectedProduct)
        return;
    const ::luckybag::StockInfo& stockInfo = selectedProduct->productInfo->stock_info();
    // A bag without a limit is in stock whatever its number says.
    if (stockInfo.stock_status() != ::luckybag::INFINITE_STOCK && stockInfo.stock() < 1) {
        // Switching it off first makes the balloon activate anew. If it were already showing,
        // setting it to true alone would change nothing.
        soldOutBalloon->SetActive(false);
        soldOutBalloon->SetActive(true);
        return;
    }
    if (shop.onBuy)
        shop.onBuy(*selectedProduct);
}

void LuckyBagLayer::UpdateStock(const std::map<std::string, ::luckybag::StockInfo>& stocks)
{
    for (const Ref<LuckyBagProductItem>& cell : currentProducts) {
        const auto found = stocks.find(cell->CurrentId());
        // A bag missing from the map keeps the stock it had, so a partial update is allowed.
        if (found == stocks.end())
            continue;
        cell->UpdateStock(found->second);
        // The stored product needs the new stock as well, because OnBuy decides from it and not
        // from the cell.
        if (selectedProduct && selectedProduct->productInfo->lucky_bag_id() == cell->CurrentId()) {
            *selectedProduct->productInfo->mutable_stock_info() = found->second;
            ShowPreviewStock(found->second);
        }
    }
}

void LuckyBagLayer::RefreshProduct(Ref<LuckyBagLayoutData> data, bool alreadyUse)
{
    latestData = data;
    for (const Ref<LuckyBagProductItem>& cell : currentProducts) {
        const ProductLayoutInfo* info = data->Find(cell->CurrentId());
        // A bag that the new data no longer holds keeps its cell and its old contents; cells are
        // neither added nor removed here.
        if (!info)
            continue;
        // A used guarantee marks every refreshed cell as used. Otherwise the status is the one
        // from the opening, not the one in the new data.
        cell->UpdateData(*info, alreadyUse ? ::luckybag_enum::ALREADY_USED : currentData->ShopReply().tenjou_status());
        // Selecting the bag again renews both the preview and the stored product that OnBuy reads.
        if (selectedProduct && selectedProduct->productInfo->lucky_bag_id() == cell->CurrentId())
            SelectProduct(*info);
    }
}

void LuckyBagLayer::PrepareCall(bool flg, Ref<LuckyBagLayoutData> data)
{
    if (!flg)
        return;
    // Does what a tap on the guarantee button does, but with the data passed in rather than the
    // latest held by the layer.
    guaranteeButton->SetActive(false);
    if (shop.guarantee && data)
        shop.guarantee(*data);
}

void LuckyBagLayer::ShowGuaranteeButton()
{
    guaranteeButton->SetActive(true);
}

void LuckyBagLayer::SwithTryMode(bool isTryMode)
{
    // Kept for SetLayerShow, which may show the tab row only in this mode.
    tryMode = isTryMode;
    header->SetActive(!isTryMode);
    body->SetActive(!isTryMode);
    productScroll->SetActive(!isTryMode);
    reloadButton->SetActive(!isTryMode);
    itemNameParent->SetActive(isTryMode);
    toggleParent->SetActive(isTryMode);
    if (stageToolParent)
        stageToolParent->SetActive(isTryMode);
    // Out of try-on mode the shop covers the stage: there is nothing to hide the screen for.
    hideUiButton->SetActive(isTryMode);
    buttonsBg->SetColor(isTryMode ? Define::tryingButtonsBgColor : Define::buttonsBgColor);
    if (isTryMode) {
        tryButtonText->SetText(Localize("戻る"));
        // A negative x scale mirrors the icon while the button means going back.
        tryIcon->GetNode().SetLocalScale(Vec3(-1, 1, 1));
        // The bar is needed here even if no preview was open, but buying is not offered while
        // trying on.
        buttonsBg->SetActive(true);
        buyButton->SetActive(false);
        return;
    }
    tryButtonText->SetText(Localize("試着"));
    tryIcon->GetNode().SetLocalScale(Vec3(1, 1, 1));
    // Try-on mode leaves `previewParent` alone, so its own flag still tells which side was open.
    // IsActiveSelf reads that flag whatever the state of its parents.
    ShowPreviewSide(previewParent->IsActiveSelf());
}

void LuckyBagLayer::SetLayerShow(bool show, bool immediately)
{
    // Finishes a footer slide still under way, so that the new one does not compete with it.
    Tweens::Complete(footer->GetNode());
    closeButton->SetActive(show);
    buttonsBg->SetActive(show);
    // The tab row belongs to try-on mode.
    toggleParent->SetActive(show && tryMode);
    tryButton->SetActive(show);
    ratioButton->SetActive(show);
    if (show) {
        // Selecting the tab again restores the switches of its category, and it also scrolls the
        // list to that section.
        SelectTab(currentFocusCategory);
    } else {
        TryOnSwitches().Hide();
    }
    hideArrow->GetNode().SetLocalEuler(Vec3(0, 0, show ? 0 : 180));

    Vec2 footerPosition = footerDefaultPosition;
    Vec2 footerSize = footerDefaultSize;
    Vec2 buttonPosition = hideButtonDefaultPosition;
    if (!show) {
        // A full canvas height down takes the footer off the screen, and its height shrinks to
        // nothing.
        footerPosition.y = -canvasSize.y;
        footerSize.y = 0;
        // With insets of 44 at the top and 34 at the bottom, the button rests at 44 + 34 + 128 =
        // 206.
        const auto& insets = GetSafeAreaSize();
        // The button stands on the bottom edge, so it comes to rest this far above it, where the footer stood.
        buttonPosition.y = insets.top + insets.bottom + HiddenButtonLift;
    }
    if (immediately) {
        footer->SetAnchoredPosition(footerPosition);
        footer->SetSizeDelta(footerSize);
        hideUiButton->Rectangle().SetAnchoredPosition(buttonPosition);
        return;
    }
    // Each step takes half the transition. With a transition of 0.4 seconds the footer slides for
    // 0.2, then resizes for 0.2, while the button moves during the first half.
    const float duration = 0.5f * (show ? InTransitionDuration() : OutTransitionDuration());
    Tweens::Slide(footer->GetNode(), footerPosition, duration, Ease::InSine).BoundTo(this);
    Tweens::NewSequence()
        .Wait(duration)
        .Append(Tweens::Resize(footer->GetNode(), footerSize, duration, Ease::InSine))
        .BoundTo(this);
    Tweens::Slide(hideUiButton->GetNode(), buttonPosition, duration, Ease::InSine).BoundTo(this);
}

void LuckyBagLayer::SetItemName(const std::string& name)
{
    itemName->SetText(name);
}

void LuckyBagLayer::UpdateSelect()
{
    shopItemListLayout->UpdateSelect();
}

void LuckyBagLayer::SelectedInStorage()
{
    dressupPomletChangePanel->SelectedInStorage();
}

void LuckyBagLayer::EnableUndo(bool value)
{
    pomletUndoButton->SetInteractable(value);
}

void LuckyBagLayer::EnableReset(bool value)
{
    pomletResetButton->SetInteractable(value);
}

void LuckyBagLayer::MoveToPanel(int num)
{
    bannerCarousel->GoToPanel(num);
}

void LuckyBagLayer::SetPlayBanner(bool value)
{
    // Affects only the automatic turning; the arrows and MoveToPanel work either way. After a
    // pause, turning resumes with the next tick of the timer.
    isPlayBanner = value;
}

void LuckyBagLayer::OnClickBanner(int index)
{
    // The index comes from the tapped LuckyBagBannerItem and is passed on unchanged.
    if (tryDelegate.onSelectImage)
        tryDelegate.onSelectImage(index);
}

} // namespace Verant::Pomlet
