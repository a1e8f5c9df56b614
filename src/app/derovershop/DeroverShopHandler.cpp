/*
 * Ties the shop's main screen to the purchase flow: Init opens the screen and hands it to the
 * base, OnPurchase refreshes its stock, and CartProxy reaches the cart through it. The screen is
 * held weakly, so the last two check that it is still there.
 */
#include "app/derovershop/DeroverShopHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopLayer.h"
#include "app/derovershop/DeroverShopTryLayer.h"

namespace Verant::Pomlet {

DeroverShopHandler::~DeroverShopHandler() = default;

Ref<StreetShopDetail> DeroverShopHandler::CreateDetail(DeroverShopIdInfo idInfo)
{
    // GetShopDetail casts the detail to this type, so what is made here must be a
    // DeroverShopDetail.
    return Make<DeroverShopDetail>(std::move(idInfo));
}

Task<> DeroverShopHandler::Init(Weak<IGetDeroverShopIslandController> islandController)
{
    const Ref<DeroverShopLayer> layer = co_await DeroverShopLayer::Open(*this, std::move(islandController));
    streetShopLayer = layer;
    SetStreetShopLayer(layer);
}

void DeroverShopHandler::OnPurchase()
{
    StreetShopHandlerBase::OnPurchase();
    // The goods show what the player may still buy of them.
    if (const Ref<DeroverShopLayer> layer = streetShopLayer)
        layer->UpdateStock();
}

DeroverShopCartProxy* DeroverShopHandler::CartProxy() const
{
    const Ref<DeroverShopLayer> layer = streetShopLayer;
    return layer ? &layer->CartProxy() : nullptr;
}

} // namespace Verant::Pomlet
