#include "app/derovershop/DeroverShopLayer.h"

#include "app/derovershop/DeroverShopCartLayer.h"
#include "app/derovershop/DeroverShopHandler.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/ParkStreetInfo.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopGoodsRow);
REGISTER_COMPONENT(DeroverShopLayer);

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
    FIELDS(shopNameText, termText, emptyText, goodsParent, goodsRow, closeButton, cartButton);
}

std::string DeroverShopLayer::GetTermText(std::int64_t endAt)
{
    if (endAt <= 0)
        return {};
    return Localize("販売期間 ~{0}", Park::FormatStoreOpening(endAt));
}

void DeroverShopLayer::Setup(DeroverShopHandler& handlers, Callback<> close)
{
    onClose = std::move(close);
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
