#include "app/derovershop/DeroverShopHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopLayer.h"
#include "app/derovershop/DeroverShopTryLayer.h"
#include "app/network/INetworkHandler.h"
#include "engine/reactive/Streams.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

DeroverShopHandler::DeroverShopHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler,
                                       Weak<ZevozuzShopHandler> gpShop)
    : StreetShopHandlerBase(appHandlers, soundHandler, std::move(gpShop))
{}

DeroverShopHandler::~DeroverShopHandler() = default;

std::unique_ptr<StreetShopDetail> DeroverShopHandler::CreateDetail(::streetstore::GetDetailReply reply,
                                                                   const StreetShopDetail::ItemLookup& lookup)
{
    return std::make_unique<StreetShopDetail>(std::move(reply), lookup);
}

Task<> DeroverShopHandler::Init(Weak<DeroverShopIslandController> islandController)
{
    // Beneath the main screen for the whole visit: try-on mode only hides the main screen.
    const Ref<DeroverShopTryLayer> tryLayer = co_await DeroverShopTryLayer::Open(this, std::move(islandController));
    const auto layer =
        co_await LayerHandler().AddLayerAsync<DeroverShopLayer>(LayerType::Middle, SubLayerType::DeroverShopLayer);
    layer->Setup(*this, {this, [this] { CloseShop(false); }});
    layer->ApplyTryLayer(tryLayer);
    streetShopLayer = layer;
    StartUpdate(false);
}

void DeroverShopHandler::Dispose()
{
    // Nothing polls again once the shop goes: a screen that closes with the scene asks in vain.
    StreetShopHandlerBase::Dispose();
    polling = false;
    stockTimer.Dispose();
}

void DeroverShopHandler::StartUpdate(bool loadSoon)
{
    stockTimer.Dispose();
    polling = GetShopDetail() && !IsLeaving();
    if (!polling)
        return;
    if (loadSoon)
        LoadStock().Forget();
    if (const double seconds = Detail().StockUpdateSeconds(); seconds > 0)
        stockTimer = Streams::Timer(seconds).Subscribe(this, [this](Unit) { LoadStock().Forget(); });
}

void DeroverShopHandler::StopUpdate()
{
    polling = false;
    stockTimer.Dispose();
}

void DeroverShopHandler::RegisterTarget(IDeroverShopStockUpdate& target)
{
    for (const auto& each : targets)
        if (each.Get() == &target)
            return;
    targets.emplace_back(&target);
}

void DeroverShopHandler::UnregisterTarget(IDeroverShopStockUpdate& target)
{
    std::erase_if(targets, [&](const auto& each) { return !each.Get() || each.Get() == &target; });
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

Task<> DeroverShopHandler::LoadStock()
{
    ::streetstore::GetStockedInfoRequest request;
    request.set_store_id(Detail().StoreId());
    request.set_term_id(Detail().TermId());
    const Weak<DeroverShopHandler> self = this;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).GetStockedInfo(request); },
        UseConnecting::No, NetworkErrorNotifyRule::CloseTiming);
    // The shop may have been left while the poll was out, or while its error popup was open.
    if (!self.Lock() || !polling || IsLeaving())
        co_return;
    if (result.Error) {
        // The error popup has told the player already; a closed shop sends them home without a word of its own.
        if (StreetShopDetail::IsClosedError(result.Error->StatusMessage(), result.Error->Message())) {
            StopUpdate();
            CloseShop(true);
            co_return;
        }
    } else if (result.Result) {
        Detail().UpdateStock(result.Result->stock_list());
        // The main screen first: the other screens show what it has taken.
        if (const Ref<DeroverShopLayer> layer = streetShopLayer)
            layer->UpdateStock();
        for (const auto& target : std::vector(targets))
            if (const Ref<IDeroverShopStockUpdate> screen = target)
                screen->UpdateStock();
    }
    // A poll asked for at once leaves the timer running.
    if (!stockTimer.IsActive())
        StartUpdate(false);
}

} // namespace Verant::Pomlet
