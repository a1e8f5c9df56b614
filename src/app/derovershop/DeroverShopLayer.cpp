#include "app/derovershop/DeroverShopLayer.h"

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/derovershop/DeroverShopCartLayer.h"
#include "app/derovershop/DeroverShopHandler.h"
#include "app/derovershop/DeroverShopItemListLayer.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/derovershop/DeroverShopUIController.h"
#include "app/derovershop/SwipeImageViewerLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/ParkStreetInfo.h"
#include "app/ui/OthersText.h"
#include "app/ui/seasonal/SeasonalTarget.h"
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
#include "framework/list/LayoutGroup.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopDisplayItemListCell);
REGISTER_COMPONENT(DeroverShopDisplayItemListController);
REGISTER_COMPONENT(DeroverShopBannerItem);
REGISTER_COMPONENT(DeroverShopBannerController);
REGISTER_COMPONENT(DeroverShopLayer);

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

void DeroverShopDisplayItemListCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbButton, itemThumb, nameText, priceText, stockText, limitText, newBadge, soldOutCover, counter,
           addCartButton, addCartDisableObject, purchaseButton);
}

void DeroverShopDisplayItemListCell::Init(DeroverShopDisplayItemListController& list, Weak<DeroverShopHandler> shop,
                                          DeroverShopCartProxy& proxy)
{
    observer = &list;
    handlers = std::move(shop);
    cartProxy = &proxy;
    counter->Init({this, [this] { CountUp(); }}, {this, [this] { CountDown(); }});
    addCartButton->SetOnClick(this, [this] { AddCart(); });
    purchaseButton->SetOnClick(this, [this] { OpenDetail(DeroverShopItemDetailLayer::ViewMode::Purchase).Forget(); });
    thumbButton->SetOnClick(this, [this] { OpenDetail(DeroverShopItemDetailLayer::ViewMode::Info).Forget(); });
}

bool DeroverShopDisplayItemListCell::UpdateData(int index)
{
    if (const Ref<DeroverShopDisplayItemListController> list = observer)
        list->OnUpdateIndex(*this, index);
    return true;
}

void DeroverShopDisplayItemListCell::Apply(DeroverShopDisplayItemRef shown)
{
    data = std::move(shown);
    // Named by its product, so that each good's cell can be told from the others.
    Trellis::ShowListCell(GetNode(), data ? &data->item->productId : nullptr);
    if (data)
        Refresh();
}

int DeroverShopDisplayItemListCell::InCart() const
{
    return cartProxy && data ? cartProxy->Cart().GetCartItemCount(data->item->productId) : 0;
}

void DeroverShopDisplayItemListCell::Refresh()
{
    if (!data)
        return;
    const DeroverShopItemData& item = Item();
    if (shownThumb != item.itemId) {
        shownThumb = item.itemId;
        itemThumb->SetItemThumbnailAsync(item.category, IconSize::L, item.itemId);
    }
    nameText->SetText(item.quantity > 1 ? Format("{0} x{1}", item.name, item.quantity) : item.name);
    priceText->SetText(DeroverShopTexts::PriceText(item));
    stockText->SetText(DeroverShopTexts::StockText(item));
    limitText->SetText(DeroverShopTexts::LimitText(item));
    newBadge->SetActive(item.isNew && !item.SoldOut());
    soldOutCover->SetActive(item.SoldOut());
    // What the player has bought meanwhile may leave less room under the limit.
    data->purchaseCount = std::min(data->purchaseCount, std::max(0, item.PurchasableCount() - InCart()));
    UpdateButtons();
}

void DeroverShopDisplayItemListCell::UpdateButtons()
{
    const int count = data ? data->purchaseCount : 0;
    counter->SetCount(count);
    addCartButton->SetInteractable(count > 0);
    addCartDisableObject->SetActive(count == 0);
}

void DeroverShopDisplayItemListCell::CountUp()
{
    if (!data)
        return;
    const DeroverShopItemData& item = Item();
    if (item.HasLimit() && item.IsLimitPurchaseCount(static_cast<std::int64_t>(InCart()) + data->purchaseCount)) {
        counter->ShowBalloon(DeroverShopTexts::BalloonText(item));
        return;
    }
    data->purchaseCount = item.ClampPurchaseCount(static_cast<std::int64_t>(data->purchaseCount) + 1);
    UpdateButtons();
}

void DeroverShopDisplayItemListCell::CountDown()
{
    if (!data)
        return;
    data->purchaseCount = Item().ClampPurchaseCount(static_cast<std::int64_t>(data->purchaseCount) - 1);
    UpdateButtons();
}

void DeroverShopDisplayItemListCell::AddCart()
{
    if (!cartProxy || !data || data->purchaseCount < 1)
        return;
    cartProxy->Cart().AddCart(data->item, data->purchaseCount);
    cartProxy->UpdateCount(true);
    data->purchaseCount = 0;
    UpdateButtons();
}

Task<> DeroverShopDisplayItemListCell::OpenDetail(DeroverShopItemDetailLayer::ViewMode mode)
{
    if (!data)
        co_return;
    const bool purchase = mode == DeroverShopItemDetailLayer::ViewMode::Purchase;
    co_await DeroverShopItemDetailLayer::Open({.handlers = handlers,
                                               .closeHandler = purchase ? this : nullptr,
                                               .itemData = data->item,
                                               .purchaseCount = data->purchaseCount,
                                               .cartProxy = cartProxy,
                                               .mode = mode});
}

void DeroverShopDisplayItemListCell::OnItemDetailClose(const DeroverShopItemData& closed, int count,
                                                       DeroverShopItemDetailLayer::CloseType type)
{
    using CloseType = DeroverShopItemDetailLayer::CloseType;
    // The cell may show another good by now: the count goes to the good that the page was about.
    if (!data || data->item->productId != closed.productId)
        return;
    if (type == CloseType::AddCart) {
        data->purchaseCount = Item().ClampPurchaseCount(count);
        AddCart();
    } else if (type == CloseType::Purchase || type == CloseType::Present) {
        data->purchaseCount = 0;
        UpdateButtons();
    }
}

// The goods grid

void DeroverShopDisplayItemListController::Describe(Fields& fields)
{
    FIELDS(cellTemplate);
}

void DeroverShopDisplayItemListController::Init(Weak<DeroverShopHandler> shop,
                                                const std::vector<DeroverShopItemRef>& goods,
                                                DeroverShopCartProxy& proxy)
{
    handlers = std::move(shop);
    cartProxy = &proxy;
    model.CreateItemList(goods);
    cellTemplate->GetNode().SetActive(false);
    const Ref<RectTransform> window(ScrollRect().Rectangle());
    cells.clear();
    List().InitializeToClear(Trellis::LayoutGroup::Scroll::Vertical, window, static_cast<int>(ViewList().size()),
                             {window->Width(), cellTemplate->Rectangle().Height()},
                             {this, [this] { return CreateCell(); }});
    initialized = true;
}

Ref<UiComponent> DeroverShopDisplayItemListController::CreateCell()
{
    // The template wears the season's look already, and every cell copies it.
    const Ref<DeroverShopDisplayItemListCell> cell = Instantiate(cellTemplate, Ref<Node>(List().GetNode()));
    cell->GetNode().SetActive(true);
    cell->Init(*this, handlers, *cartProxy);
    cells.push_back(cell);
    return cell;
}

void DeroverShopDisplayItemListController::OnUpdateIndex(DeroverShopDisplayItemListCell& cell, int index)
{
    cell.Apply(model.At(index));
}

void DeroverShopDisplayItemListController::SelectCategory(DeroverShopItemCategory category)
{
    if (!initialized)
        return;
    model.SelectCategory(category);
    List().ForceUpdate(static_cast<int>(ViewList().size()));
    ScrollRect().SetVerticalNormalizedPosition(1);
}

void DeroverShopDisplayItemListController::UpdateStock()
{
    for (const Ref<DeroverShopDisplayItemListCell>& cell : std::vector(cells))
        if (cell)
            cell->Refresh();
}

bool DeroverShopDisplayItemListController::ScrollTo(const std::string& productId)
{
    const auto& viewList = ViewList();
    const auto found = std::ranges::find_if(
        viewList, [&](const DeroverShopDisplayItemRef& shown) { return shown->item->productId == productId; });
    if (found == viewList.end())
        return false;
    const Vec2 offset = List().OffsetShowing(static_cast<int>(found - viewList.begin()));
    ScrollRect().SetOffset(glm::clamp(offset, Vec2(0), ScrollRect().Range()));
    return true;
}

DeroverShopLayer::DeroverShopLayer() = default;
DeroverShopLayer::~DeroverShopLayer() = default;

void DeroverShopLayer::Describe(Fields& fields)
{
    StreetShopLayerBase::Describe(fields);
    FIELDS(shopNameText, emptyText, listController, uiController, tabController, bannerController);
    OPTIONAL_FIELDS(seasonalManager);
}

std::string DeroverShopLayer::GetTermText(std::int64_t endAt)
{
    if (endAt <= 0)
        return {};
    return Localize("販売期間 ~{0}", Park::FormatStoreOpening(endAt));
}

void DeroverShopLayer::Setup(DeroverShopHandler& shop)
{
    StreetShopLayerBase::Init(shop, seasonalManager.Get());
    handlers = &shop;
    DeroverShopHandler& handlers = shop;
    const DeroverShopDetail& detail = handlers.GetShopDetail();
    // The shop's name comes from the server, as its owner set it.
    shopNameText->SetText(OthersText(detail.Name()));
    bannerController->Init(Ref<ILayerHandler>(&handlers.LayerHandler()), detail.Banners());
    uiController->Init(handlers, CartProxy(), GetTermText(detail.EndAt()), Weak<IDeroverShopSwitchTryMode>(this));
    tabController->Init(detail.Items(), Weak<IDeroverShopSelectCategory>(listController));
    listController->Init(&handlers, detail.Items(), CartProxy());
    emptyText->GetNode().SetActive(detail.Items().empty());
}

void DeroverShopLayer::SelectCategory(DeroverShopItemCategory category)
{
    tabController->SelectCategory(category);
}

DeroverShopItemCategory DeroverShopLayer::SelectedCategory() const
{
    return tabController->SelectedCategory();
}

void DeroverShopLayer::UpdateStock(const DeroverShopStockMap& stocks)
{
    if (const Ref<DeroverShopHandler> shop = handlers)
        shop->GetShopDetail().UpdateStock(stocks);
    UpdateStock();
}

void DeroverShopLayer::UpdateStock()
{
    listController->UpdateStock();
}

} // namespace Verant::Pomlet
