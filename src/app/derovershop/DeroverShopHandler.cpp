#include "app/derovershop/DeroverShopHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopLayer.h"
#include "app/derovershop/DeroverShopStockUpdater.h"
#include "app/derovershop/DeroverShopTryLayer.h"

namespace Verant::Pomlet {

DeroverShopHandler::DeroverShopHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler,
                                       Weak<ZevozuzShopHandler> gpShop)
    : StreetShopHandlerBase(appHandlers, soundHandler, std::move(gpShop))
{}

DeroverShopHandler::~DeroverShopHandler() = default;

std::unique_ptr<StreetShopDetail> DeroverShopHandler::CreateDetail(::streetstore::GetDetailReply reply,
                                                                   const StreetShopDetail::ItemLookup& lookup)
{
    return std::make_unique<DeroverShopDetail>(std::move(reply), lookup);
}

Task<> DeroverShopHandler::Init(Weak<DeroverShopIslandController> islandController)
{
    // Beneath the main screen for the whole visit: try-on mode only hides the main screen.
    const Ref<DeroverShopTryLayer> tryLayer = co_await DeroverShopTryLayer::Open(this, std::move(islandController));
    const auto layer =
        co_await LayerHandler().AddLayerAsync<DeroverShopLayer>(LayerType::Middle, SubLayerType::DeroverShopLayer);
    layer->Setup(*this);
    layer->ApplyTryLayer(tryLayer);
    streetShopLayer = layer;
    // The polls live on the main screen and go with it. The main screen is told first: it writes the stock into the
    // goods that the other screens show.
    const DeroverShopDetail& detail = GetShopDetail();
    const Ref<DeroverShopStockUpdater> updater = DeroverShopStockUpdater::Generate(
        layer->GetNode(), detail.IdInfo(), Weak<IGetDeroverShopHandlers>(this), detail.StockUpdateInterval());
    SetStockUpdater(updater);
    updater->RegisterTarget(*layer);
    updater->StartUpdate(false);
}

void DeroverShopHandler::OnPurchase()
{
    if (const Ref<DeroverShopLayer> layer = streetShopLayer) {
        layer->UpdateStock();
        layer->SetDirtyToTry();
    }
}

DeroverShopCartProxy* DeroverShopHandler::CartProxy() const
{
    const Ref<DeroverShopLayer> layer = streetShopLayer;
    return layer ? &layer->CartProxy() : nullptr;
}

} // namespace Verant::Pomlet
