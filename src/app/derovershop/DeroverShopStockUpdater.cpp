#include "app/derovershop/DeroverShopStockUpdater.h"

#include "app/derovershop/StreetShopHandlerBase.h"
#include "app/network/INetworkHandler.h"
#include "engine/reactive/Streams.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

DeroverShopStockUpdater::DeroverShopStockUpdater(StreetShopHandlerBase& owner) : shop(&owner) {}

DeroverShopStockUpdater::~DeroverShopStockUpdater() = default;

void DeroverShopStockUpdater::StartUpdate(bool loadSoon)
{
    stockTimer.Dispose();
    const Ref<StreetShopHandlerBase> owner = shop;
    polling = owner && owner->GetShopDetail() && !owner->IsLeaving();
    if (!polling)
        return;
    if (loadSoon)
        LoadStock().Forget();
    if (const double seconds = owner->Detail().StockUpdateSeconds(); seconds > 0)
        stockTimer = Streams::Timer(seconds).Subscribe(this, [this](Unit) { LoadStock().Forget(); });
}

void DeroverShopStockUpdater::StopUpdate()
{
    polling = false;
    stockTimer.Dispose();
}

void DeroverShopStockUpdater::RegisterTarget(IDeroverShopStockUpdate& target)
{
    for (const auto& each : targets)
        if (each.Get() == &target)
            return;
    targets.emplace_back(&target);
}

void DeroverShopStockUpdater::UnregisterTarget(IDeroverShopStockUpdate& target)
{
    std::erase_if(targets, [&](const auto& each) { return !each.Get() || each.Get() == &target; });
}

Task<> DeroverShopStockUpdater::LoadStock()
{
    INetworkHandler* network = nullptr;
    ::streetstore::GetStockedInfoRequest request;
    if (const Ref<StreetShopHandlerBase> owner = shop) {
        network = &owner->Network();
        request.set_store_id(owner->Detail().StoreId());
        request.set_term_id(owner->Detail().TermId());
    }
    if (!network)
        co_return;
    const Weak<DeroverShopStockUpdater> self = this;
    const auto result = co_await network->AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).GetStockedInfo(request); },
        UseConnecting::No, NetworkErrorNotifyRule::CloseTiming);
    // The shop may have been left while the poll was out, or while its error popup was open.
    if (!self.Lock())
        co_return;
    const Ref<StreetShopHandlerBase> owner = shop;
    if (!owner || !polling || owner->IsLeaving())
        co_return;
    if (result.Error) {
        // The error popup has told the player already; a closed shop sends them home without a word of its own.
        if (StreetShopDetail::IsClosedError(result.Error->StatusMessage(), result.Error->Message())) {
            StopUpdate();
            owner->CloseShop(true);
            co_return;
        }
    } else if (result.Result) {
        owner->Detail().UpdateStock(result.Result->stock_list());
        for (const auto& target : std::vector(targets))
            if (const Ref<IDeroverShopStockUpdate> screen = target)
                screen->UpdateStock();
    }
    // A poll asked for at once leaves the timer running.
    if (!stockTimer.IsActive())
        StartUpdate(false);
}

} // namespace Verant::Pomlet
