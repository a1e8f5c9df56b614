#include "app/derovershop/DeroverShopHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopLayer.h"
#include "app/derovershop/DeroverShopTryLayer.h"

namespace Verant::Pomlet {

DeroverShopHandler::DeroverShopHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler,
                                       Weak<ZevozuzShopHandler> gpShop)
    : StreetShopHandlerBase(appHandlers, soundHandler, std::move(gpShop))
{}

DeroverShopHandler::~DeroverShopHandler() = default;

Ref<StreetShopDetail> DeroverShopHandler::CreateDetail(DeroverShopIdInfo idInfo)
{
    return Make<DeroverShopDetail>(std::move(idInfo));
}

Task<> DeroverShopHandler::Init(Weak<IGetDeroverShopIslandController> islandController)
{
    // Beneath the main screen for the whole visit: try-on mode only hides the main screen.
    const Ref<DeroverShopTryLayer> tryLayer = co_await DeroverShopTryLayer::Open(this, std::move(islandController));
    const auto layer =
        co_await LayerHandler().AddLayerAsync<DeroverShopLayer>(LayerType::Middle, SubLayerType::DeroverShopLayer);
    layer->Setup(*this);
    layer->ApplyTryLayer(tryLayer);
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
