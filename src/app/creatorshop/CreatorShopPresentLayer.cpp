#include "app/creatorshop/CreatorShopPresentLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopItemDetailLayer.h"
#include "app/creatorshop/CreatorShopPurchasePrice.h"
#include "app/creatorshop/CreatorShopThanksCardLayer.h"
#include "app/creatorshop/CreatorShopVipStatusUpdater.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopPresentLayer);

void CreatorShopPresentLayer::Describe(Fields& fields)
{
    StreetShopPresentLayerBase::Describe(fields);
    FIELDS(priceController);
}

Task<Ref<CreatorShopPresentLayer>> CreatorShopPresentLayer::Open(CreatorShopHandler& shop,
                                                                 DeroverShopPurchaseMap purchaseItems,
                                                                 Weak<IDeroverShopPresentCloseHandler> closeHandler,
                                                                 Weak<IDeroverShopPurchaseResultHandler> resultHandler,
                                                                 bool isCart)
{
    const Ref<CreatorShopHandler> owner(&shop);
    const Ref<CreatorShopPresentLayer> layer = co_await shop.LayerHandler().AddLayerAsync<CreatorShopPresentLayer>(
        LayerType::Middle, SubLayerType::CreatorShopPresentLayer);
    layer->Init(*owner, purchaseItems, std::move(closeHandler), std::move(resultHandler), isCart);
    owner->MoveFrontGlobalHeader();
    co_return layer;
}

void CreatorShopPresentLayer::Init(CreatorShopHandler& shop, const DeroverShopPurchaseMap& purchaseItems,
                                   Weak<IDeroverShopPresentCloseHandler> closeHandler,
                                   Weak<IDeroverShopPurchaseResultHandler> resultHandler, bool isCart)
{
    handler = &shop;
    // The panel's totals leave the wrap out until the goods are shown.
    const auto [total, discountTotal] =
        CreatorShopPurchasePriceController::TotalsOf(shop.CreatorDetail(), purchaseItems);
    priceController->Init(shop.UserModel(), total, discountTotal, shop.CreatorDetail().IsDiscount());
    StreetShopPresentLayerBase::Init(Weak<IGetDeroverShopHandlers>(&shop), purchaseItems, std::move(closeHandler),
                                     std::move(resultHandler), isCart);
    if (CreatorShopVipStatusUpdater* updater = shop.GetUpdater())
        updater->RegisterTarget(*this);
}

void CreatorShopPresentLayer::ShowTotalPrice()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop)
        return;
    const auto [goods, discountGoods] =
        CreatorShopPurchasePriceController::TotalsOf(shop->CreatorDetail(), ListModel().GetPurchaseItems(true));
    // The wrap counts once there are goods, as the base's total does.
    const std::int64_t wrap = goods > 0 ? WrapPrice() : 0;
    priceController->UpdateTotalPrice(goods + wrap, discountGoods + wrap);
}

void CreatorShopPresentLayer::OnUpdateVipStatus(const CreatorShopVipInfo& info)
{
    priceController->UpdateDiscount(info.IsVip());
}

Task<> CreatorShopPresentLayer::OpenItemDetail(std::size_t index)
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop || index >= ListModel().List().size())
        co_return;
    const DeroverShopPresentItemData& data = ListModel().List()[index];
    co_await CreatorShopItemDetailLayer::Open(*shop, this, data.itemData, data.count);
}

void CreatorShopPresentLayer::ShowThanksCard(const DeroverShopPurchaseMap& purchasedItems)
{
    if (const Ref<CreatorShopHandler> shop = handler)
        CreatorShopThanksCardLayer::Open(*shop, purchasedItems, true).Forget();
}

Task<> CreatorShopPresentLayer::OnClose(CloseMode mode)
{
    if (const Ref<CreatorShopHandler> shop = handler)
        if (CreatorShopVipStatusUpdater* updater = shop->GetUpdater())
            updater->UnregisterTarget(*this);
    co_await StreetShopPresentLayerBase::OnClose(mode);
}

} // namespace Verant::Pomlet
