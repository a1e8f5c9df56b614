/*
 * Runs the present screen of a creator's shop, with a price panel that holds two totals and
 * switches its discount with the player's status. Init fills the panel and then registers the
 * screen with the shop's status updater, if there is one; closing unregisters it. Item details and
 * the thanks card open as the creator shop's own screens.
 */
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

namespace {

/// The status updater of the shop, when the shop has one.
CreatorShopVipStatusUpdater* UpdaterOf(const Weak<IGetDeroverShopHandlers>& handlers)
{
    // A shop that is gone and one that offers no updater both end as null, since a dynamic_cast of
    // null gives null. The result is a plain pointer and this reference to the shop ends on
    // return, so use it at once and don't store it.
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    const auto* source = dynamic_cast<const IGetCreatorShopVipStatusUpdater*>(shop.Get());
    return source ? source->GetUpdater() : nullptr;
}

} // namespace

void CreatorShopPresentLayer::Describe(Fields& fields)
{
    StreetShopPresentLayerBase::Describe(fields);
    FIELDS(priceController);
}

Task<Ref<CreatorShopPresentLayer>> CreatorShopPresentLayer::Open(Weak<IGetDeroverShopHandlers> handlers,
                                                                 DeroverShopPurchaseMap purchaseItems,
                                                                 Weak<IDeroverShopPresentCloseHandler> closeHandler,
                                                                 Weak<IDeroverShopPurchaseResultHandler> resultHandler,
                                                                 bool isCart)
{
    return ScreenClass::Narrow<CreatorShopPresentLayer>(
        OpenAs(SubLayerType::CreatorShopPresentLayer, std::move(handlers), std::move(purchaseItems),
               std::move(closeHandler), std::move(resultHandler), isCart));
}

void CreatorShopPresentLayer::Init(Weak<IGetDeroverShopHandlers> handlers, const DeroverShopPurchaseMap& purchaseItems,
                                   Weak<IDeroverShopPresentCloseHandler> closeHandler,
                                   Weak<IDeroverShopPurchaseResultHandler> resultHandler, bool isCart)
{
    // The handlers are copied here, not moved, because they are needed again below.
    StreetShopPresentLayerBase::Init(handlers, purchaseItems, std::move(closeHandler), std::move(resultHandler),
                                     isCart);
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    // Without the shop the panel stays unfilled and the screen is not registered for status
    // changes.
    if (!shop)
        return;
    // The panel's totals leave the wrap out: none is chosen yet.
    priceController->Init(shop->UserModel(), GetGoodsTotalPrice(false), GetGoodsTotalPrice(true),
                          shop->GetShopDetail().IsDiscount());
    // Registration follows the panel's setup because OnUpdateVipStatus writes to that panel.
    if (CreatorShopVipStatusUpdater* updater = UpdaterOf(handlers))
        updater->RegisterTarget(*this);
}

void CreatorShopPresentLayer::UpdateTotalPrice()
{
    // Unlike the goods totals given in Init, these come from GetTotalPrice. The first one also
    // drives the present button and the wraps, so it is computed once and used for both.
    const std::int64_t total = GetTotalPrice(false);
    priceController->UpdateTotalPrice(total, GetTotalPrice(true));
    UpdatePresentButtonAndWraps(total);
}

void CreatorShopPresentLayer::OnUpdateVipStatus(const CreatorShopVipInfo& info)
{
    // No total is computed again: the panel already holds both figures and only needs to know
    // which case applies.
    priceController->UpdateDiscount(info.IsVip());
}

Task<> CreatorShopPresentLayer::OpenItemDetail(Weak<IDeroverShopItemDetailCloseHandler> closeHandler,
                                               DeroverShopItemRef item, int count)
{
    const Ref<IGetDeroverShopHandlers> shop = Handlers();
    // If the shop is gone or is of another kind, the task ends without opening anything, and
    // closeHandler is not passed on.
    if (auto* creatorShop = dynamic_cast<CreatorShopHandler*>(shop.Get()))
        co_await CreatorShopItemDetailLayer::Open(*creatorShop, std::move(closeHandler), std::move(item), count);
}

Task<> CreatorShopPresentLayer::ShowThanksCard(DeroverShopPurchaseMap purchasedItems)
{
    co_await CreatorShopThanksCardLayer::Open(Handlers(), std::move(purchasedItems), true);
}

Task<> CreatorShopPresentLayer::OnClose(CloseMode mode)
{
    // Unregistering comes before the await, so that no status change reaches this screen while the
    // base class is closing it. If the shop has already gone, there is no updater to leave.
    if (CreatorShopVipStatusUpdater* updater = UpdaterOf(Handlers()))
        updater->UnregisterTarget(*this);
    co_await StreetShopPresentLayerBase::OnClose(mode);
}

} // namespace Verant::Pomlet
