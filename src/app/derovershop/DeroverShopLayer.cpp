#include "app/derovershop/DeroverShopLayer.h"

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/derovershop/DeroverShopCartLayer.h"
#include "app/derovershop/DeroverShopHandler.h"
#include "app/derovershop/DeroverShopItemListLayer.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/derovershop/SwipeImageViewerLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/ParkStreetInfo.h"
#include "app/ui/OthersText.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "engine/ui/controls/Toggle.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopGoodsRow);
REGISTER_COMPONENT(DeroverShopBannerItem);
REGISTER_COMPONENT(DeroverShopBannerController);
REGISTER_COMPONENT(DeroverShopLayer);

bool IsInCategory(const DeroverShopItemData& item, DeroverShopItemCategory category)
{
    switch (category) {
    case DeroverShopItemCategory::Island:
        return item.category == ::item_enum::island;
    case DeroverShopItemCategory::Diz:
        return item.category == ::item_enum::fashion;
    case DeroverShopItemCategory::Pomlet:
        return item.category == ::item_enum::pomlet_fashion;
    case DeroverShopItemCategory::All:
        return true;
    }
    return true;
}

// The banners

void DeroverShopBannerItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, image);
}

void DeroverShopBannerItem::Init(const std::string& imageUrl, int index, Callback<void(int)> onClick)
{
    image->SetTextureAsync(imageUrl);
    button->SetOnClick(this, [onClick, index] {
        if (onClick)
            onClick(index);
    });
}

void DeroverShopBannerController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(scrollSnap, bannerTemplate, paginationTemplate);
    fields.Add("interval", interval, Fields::Need::Optional);
}

void DeroverShopBannerController::Init(Ref<ILayerHandler> layerHandler,
                                       const google::protobuf::RepeatedPtrField<::streetstore::BannerInfo>& list)
{
    layers = std::move(layerHandler);
    banners.assign(list.begin(), list.end());
    bannerTemplate->GetNode().SetActive(false);
    paginationTemplate->GetNode().SetActive(false);
    GetNode().SetActive(!banners.empty());
    for (int index = 0; index < static_cast<int>(banners.size()); ++index) {
        const Ref<Engine::Toggle> dot = Instantiate(paginationTemplate, paginationTemplate->GetNode().Parent());
        dot->GetNode().SetActive(true);
        const Ref<DeroverShopBannerItem> banner = Instantiate(bannerTemplate);
        banner->Init(banners[index].image_url(), index, {this, [this](int tapped) { OpenViewer(tapped).Forget(); }});
        scrollSnap->AddPanel(banner->GetNode(), index);
    }
    isUpdate = true;
    deltaTime = 0;
}

void DeroverShopBannerController::Update()
{
    if (!isUpdate || banners.size() < 2)
        return;
    // A player holding the strip holds its turning too.
    if (scrollSnap->IsPressed()) {
        deltaTime = 0;
        return;
    }
    deltaTime += Engine::Time::Delta();
    if (deltaTime >= interval) {
        scrollSnap->GoToNextPanel();
        deltaTime = 0;
    }
}

Task<> DeroverShopBannerController::OpenViewer(int index)
{
    SwipeImageViewerLayer::Arguments arguments;
    for (const auto& banner : banners) {
        arguments.imageUrls.push_back(banner.large_image_url().empty() ? banner.image_url() : banner.large_image_url());
        // A banner's words are the shop's, shown as written.
        arguments.descriptions.push_back(OthersText(banner.description()));
    }
    arguments.index = index;
    arguments.onIndexChanged = {this, [this](int shown) { scrollSnap->GoToPanel(shown); }};
    arguments.onClose = {this, [this] {
                             isUpdate = true;
                             deltaTime = 0;
                         }};
    const Ref<ILayerHandler> layerHandler = layers;
    if (!layerHandler)
        co_return;
    co_await SwipeImageViewerLayer::Open(layerHandler, std::move(arguments));
    isUpdate = false;
}

void DeroverShopGoodsRow::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbButton, itemThumb, nameText, priceText, stockText, limitText, newBadge, soldOutCover, counter,
           addCartButton, addCartDisableObject, purchaseButton);
}

std::string DeroverShopGoodsRow::GetStockText(const DeroverShopItemData& item)
{
    return DeroverShopTexts::StockText(item);
}

void DeroverShopGoodsRow::Init(Weak<DeroverShopHandler> shop, DeroverShopCartProxy& proxy, DeroverShopItemRef good)
{
    handlers = std::move(shop);
    cartProxy = &proxy;
    item = std::move(good);
    counter->Init({this, [this] { CountUp(); }}, {this, [this] { CountDown(); }});
    addCartButton->SetOnClick(this, [this] { AddCart(); });
    purchaseButton->SetOnClick(this, [this] { OpenDetail(DeroverShopItemDetailLayer::ViewMode::Purchase).Forget(); });
    thumbButton->SetOnClick(this, [this] { OpenDetail(DeroverShopItemDetailLayer::ViewMode::Info).Forget(); });
    Refresh();
}

void DeroverShopGoodsRow::Refresh()
{
    if (shownThumb != item->itemId) {
        shownThumb = item->itemId;
        itemThumb->SetItemThumbnailAsync(item->category, IconSize::L, item->itemId);
    }
    nameText->SetText(item->quantity > 1 ? Format("{0} x{1}", item->name, item->quantity) : item->name);
    priceText->SetText(DeroverShopTexts::PriceText(*item));
    stockText->SetText(GetStockText(*item));
    limitText->SetText(DeroverShopTexts::LimitText(*item));
    newBadge->SetActive(item->isNew && !item->SoldOut());
    soldOutCover->SetActive(item->SoldOut());
    // What the player has bought meanwhile may leave less room under the limit.
    const int inCart = cartProxy ? cartProxy->Cart().GetCartItemCount(item->productId) : 0;
    purchaseCount = std::min(purchaseCount, std::max(0, item->PurchasableCount() - inCart));
    UpdateButtons();
}

void DeroverShopGoodsRow::UpdateButtons()
{
    counter->SetCount(purchaseCount);
    addCartButton->SetInteractable(purchaseCount > 0);
    addCartDisableObject->SetActive(purchaseCount == 0);
}

void DeroverShopGoodsRow::CountUp()
{
    const int inCart = cartProxy ? cartProxy->Cart().GetCartItemCount(item->productId) : 0;
    if (item->HasLimit() && item->IsLimitPurchaseCount(static_cast<std::int64_t>(inCart) + purchaseCount)) {
        counter->ShowBalloon(DeroverShopTexts::BalloonText(*item));
        return;
    }
    purchaseCount = item->ClampPurchaseCount(static_cast<std::int64_t>(purchaseCount) + 1);
    UpdateButtons();
}

void DeroverShopGoodsRow::CountDown()
{
    purchaseCount = item->ClampPurchaseCount(static_cast<std::int64_t>(purchaseCount) - 1);
    UpdateButtons();
}

void DeroverShopGoodsRow::AddCart()
{
    if (!cartProxy || purchaseCount < 1)
        return;
    cartProxy->Cart().AddCart(item, purchaseCount);
    cartProxy->UpdateCount(true);
    purchaseCount = 0;
    UpdateButtons();
}

Task<> DeroverShopGoodsRow::OpenDetail(DeroverShopItemDetailLayer::ViewMode mode)
{
    const bool purchase = mode == DeroverShopItemDetailLayer::ViewMode::Purchase;
    co_await DeroverShopItemDetailLayer::Open({.handlers = handlers,
                                               .closeHandler = purchase ? this : nullptr,
                                               .itemData = item,
                                               .purchaseCount = purchaseCount,
                                               .cartProxy = cartProxy,
                                               .mode = mode});
}

void DeroverShopGoodsRow::OnItemDetailClose(const DeroverShopItemData&, int count,
                                            DeroverShopItemDetailLayer::CloseType type)
{
    using CloseType = DeroverShopItemDetailLayer::CloseType;
    if (type == CloseType::AddCart) {
        purchaseCount = item->ClampPurchaseCount(count);
        AddCart();
    } else if (type == CloseType::Purchase || type == CloseType::Present) {
        purchaseCount = 0;
        UpdateButtons();
    }
}

DeroverShopLayer::DeroverShopLayer() = default;
DeroverShopLayer::~DeroverShopLayer() = default;

void DeroverShopLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(shopNameText, termText, emptyText, goodsParent, goodsRow, closeButton, cartButton, reloadButton,
           reloadButtonDisableObject, helpButton, listButton, tryButton, tabs, allToggle, islandToggle, homToggle,
           pomletToggle, goodsScroll, bannerController);
}

std::string DeroverShopLayer::GetTermText(std::int64_t endAt)
{
    if (endAt <= 0)
        return {};
    return Localize("販売期間 ~{0}", Park::FormatStoreOpening(endAt));
}

void DeroverShopLayer::Setup(DeroverShopHandler& shop, Callback<> close)
{
    handlers = &shop;
    onClose = std::move(close);
    DeroverShopHandler& handlers = shop;
    const StreetShopDetail& detail = handlers.Detail();
    // The shop's name comes from the server, as its owner set it.
    shopNameText->SetText(OthersText(detail.Name()));
    termText->SetText(GetTermText(detail.EndAt()));
    goodsRow->GetNode().SetActive(false);
    for (const Ref<DeroverShopGoodsRow>& row : rows)
        row->GetNode().Destroy();
    rows.clear();
    for (const DeroverShopItemRef& item : detail.Items()) {
        const Ref<DeroverShopGoodsRow> row = Instantiate(goodsRow, goodsParent);
        // Named by its product, so that each good's row can be told from the others.
        row->GetNode().SetName(item->productId);
        row->GetNode().SetActive(true);
        row->Init(&handlers, cartProxy, item);
        rows.push_back(row);
    }
    emptyText->GetNode().SetActive(rows.empty());
    cartButton->Init(&handlers, cartProxy);
    bannerController->Init(Ref<ILayerHandler>(&handlers.LayerHandler()), detail.Banners());
    SetupTabs();
    reloadButton->SetOnClick(this, [this] { Reload().Forget(); });
    reloadButtonDisableObject->SetActive(false);
    helpButton->SetOnClick(this, [this] { OpenHelp().Forget(); });
    listButton->SetOnClick(this, [this] { DeroverShopItemListLayer::Open(this->handlers).Forget(); });
    tryButton->SetOnClick(this, [this] { SwitchTryMode(true); });
}

void DeroverShopLayer::ApplyTryLayer(Ref<DeroverShopTryLayer> layer)
{
    tryLayer = layer;
    const Ref<DeroverShopHandler> shop = handlers;
    if (!layer || !shop)
        return;
    layer->SetModeSwitch(Weak<IDeroverShopSwitchTryMode>(this));
    layer->SetItemCategories(DeroverShopTryLayer::GetCategories(shop->Detail()));
    layer->UpdateList(DeroverShopTryLayer::GetTryListParam(shop->Detail(), shop->Master(), shop->UserModel()));
}

void DeroverShopLayer::SwitchTryMode(bool isShowTry)
{
    const Ref<DeroverShopTryLayer> layer = tryLayer.Lock();
    const Ref<DeroverShopHandler> shop = handlers;
    // What the player owns counts in the list: it is built anew after a purchase.
    if (isTryDirty && layer && shop) {
        layer->UpdateList(DeroverShopTryLayer::GetTryListParam(shop->Detail(), shop->Master(), shop->UserModel()));
        isTryDirty = false;
    }
    GetNode().SetActive(!isShowTry);
    if (isShowTry && layer)
        layer->ShowTry();
}

void DeroverShopLayer::SetupTabs()
{
    bool island = false;
    bool diz = false;
    bool pomlet = false;
    int kinds = 0;
    for (const Ref<DeroverShopGoodsRow>& row : rows) {
        const DeroverShopItemData& item = row->Item();
        island |= IsInCategory(item, DeroverShopItemCategory::Island);
        diz |= IsInCategory(item, DeroverShopItemCategory::Diz);
        pomlet |= IsInCategory(item, DeroverShopItemCategory::Pomlet);
    }
    std::vector<::item_enum::ItemCategory> categories;
    for (const Ref<DeroverShopGoodsRow>& row : rows)
        if (std::ranges::find(categories, row->Item().category) == categories.end())
            categories.push_back(row->Item().category);
    kinds = static_cast<int>(categories.size());
    // One kind of goods needs no tabs.
    tabs->SetActive(kinds >= 2);
    islandToggle->GetNode().SetActive(island);
    homToggle->GetNode().SetActive(diz);
    pomletToggle->GetNode().SetActive(pomlet);
    // A tab answers as it turns on: the group turns the old one off first.
    const auto bind = [this](const Ref<Engine::Toggle>& toggle, DeroverShopItemCategory category) {
        toggle->OnValueChanged(this, [this, category](bool on) {
            if (on)
                SelectCategory(category);
        });
    };
    bind(allToggle, DeroverShopItemCategory::All);
    bind(islandToggle, DeroverShopItemCategory::Island);
    bind(homToggle, DeroverShopItemCategory::Diz);
    bind(pomletToggle, DeroverShopItemCategory::Pomlet);
}

void DeroverShopLayer::SelectCategory(DeroverShopItemCategory category)
{
    selectedCategory = category;
    for (const Ref<DeroverShopGoodsRow>& row : rows)
        row->GetNode().SetActive(IsInCategory(row->Item(), category));
    goodsScroll->ScrollToTop();
}

Task<> DeroverShopLayer::Reload()
{
    const Ref<DeroverShopHandler> shop = handlers;
    if (!shop)
        co_return;
    shop->StartUpdate(true);
    reloadButton->SetInteractable(false);
    reloadButtonDisableObject->SetActive(true);
    const Weak<DeroverShopLayer> self = this;
    co_await Engine::Delay(ReloadButtonCoolTime);
    if (!self.Lock())
        co_return;
    reloadButton->SetInteractable(true);
    reloadButtonDisableObject->SetActive(false);
}

Task<> DeroverShopLayer::OpenHelp()
{
    const Ref<DeroverShopHandler> shop = handlers;
    if (!shop)
        co_return;
    const auto page =
        co_await shop->LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::DeroverShopHelp, true, {}, {});
}

void DeroverShopLayer::UpdateStock()
{
    for (const Ref<DeroverShopGoodsRow>& row : rows)
        row->Refresh();
}

Task<> DeroverShopLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void DeroverShopLayer::OnBack(BackReason reason)
{
    if (const Ref<DeroverShopHandler> shop = handlers; shop && shop->SceneHandler().IsLoading())
        return;
    // In try-on mode the key first brings back the controls slid away, then the goods.
    if (const Ref<DeroverShopTryLayer> layer = tryLayer.Lock(); layer && layer->NoticeBackKey())
        return;
    if (!GetNode().IsActiveSelf()) {
        GetNode().SetActive(true);
        return;
    }
    Close();
    AbstractSubLayer::OnBack(reason);
}

void DeroverShopLayer::Close()
{
    // Once: a second tap while the scene switches leaves nothing to do.
    if (const Callback<> close = std::exchange(onClose, {}))
        close();
}

} // namespace Verant::Pomlet
