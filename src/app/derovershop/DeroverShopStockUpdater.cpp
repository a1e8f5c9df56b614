/*
 * Polls the shop's stock on a timer and passes each result on. The updater's frame Update feeds
 * time to the model, which says when a poll is due; the model then keeps the stock or the error
 * and calls back into OnLoadStock. From there the stock goes to the registered screens, or a
 * closed shop ends the polling. Init must come first, since the start, stop and frame calls do
 * nothing without a model.
 */
#include "app/derovershop/DeroverShopStockUpdater.h"

#include "app/network/INetworkHandler.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

DeroverShopStockUpdateModel::DeroverShopStockUpdateModel(DeroverShopIdInfo ids, Weak<IGetDeroverShopHandlers> network,
                                                         float pollInterval)
    : idInfo(std::move(ids)), networkHandler(std::move(network)), interval(pollInterval)
{}

void DeroverShopStockUpdateModel::StartUpdate()
{
    isUpdate = true;
    deltaTime = 0;
}

void DeroverShopStockUpdateModel::StopUpdate()
{
    isUpdate = false;
    deltaTime = 0;
}

bool DeroverShopStockUpdateModel::Update(float frameDelta)
{
    // With an interval of 5 and frames of 2, the count goes 2, 4, 6 and the third frame returns
    // true. The extra 1 is dropped, not carried into the next period.
    if (!isUpdate || isLoading)
        return false;
    deltaTime += frameDelta;
    if (interval > deltaTime)
        return false;
    deltaTime = 0;
    return true;
}

Task<> DeroverShopStockUpdateModel::LoadStock(Callback<void()> onLoaded)
{
    // The strong reference keeps the shop's handlers alive across the await. If they have gone
    // already, the callback never comes.
    const Ref<IGetDeroverShopHandlers> shop = networkHandler;
    if (!shop)
        co_return;
    // Update counts no time while isLoading is set, so a flag left up would end the polling; the
    // guard ties its reset to the scope.
    Hold loading({this, [this] { isLoading = false; }});
    isLoading = true;
    ::streetstore::GetStockedInfoRequest request;
    request.set_store_id(idInfo.storeId);
    request.set_term_id(idInfo.termId);
    const auto result = co_await shop->Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).GetStockedInfo(request); },
        UseConnecting::No, NetworkErrorNotifyRule::CloseTiming);
    // A failure leaves the last good stock in place, and a good answer does not clear an older
    // error.
    if (result.Error)
        error = *result.Error;
    else if (result.Result)
        stockList = result.Result->stock_list();
    loading.Release();
    onLoaded();
}

DeroverShopStockUpdater::DeroverShopStockUpdater() = default;
DeroverShopStockUpdater::~DeroverShopStockUpdater() = default;

Ref<Node> DeroverShopStockUpdater::CreateNode(Node& parent)
{
    return Node::Create("StockUpdater", Ref<Node>(&parent));
}

void DeroverShopStockUpdater::Init(DeroverShopIdInfo idInfo, Weak<IGetDeroverShopHandlers> networkHandler,
                                   float interval)
{
    model = Make<DeroverShopStockUpdateModel>(std::move(idInfo), std::move(networkHandler), interval);
}

void DeroverShopStockUpdater::StartUpdate(bool isLoadSoon)
{
    if (!model)
        return;
    model->StartUpdate();
    if (isLoadSoon)
        LoadStock();
}

void DeroverShopStockUpdater::StopUpdate()
{
    if (model)
        model->StopUpdate();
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
    // Entries whose screen has gone are swept out along with the one asked for.
    std::erase_if(targets, [&](const auto& each) { return !each.Get() || each.Get() == &target; });
}

void DeroverShopStockUpdater::Update()
{
    if (model && model->Update(Time::Delta()))
        LoadStock();
}

void DeroverShopStockUpdater::LoadStock()
{
    // The answer comes to the updater only while it is there: a screen gone with its shop is told nothing.
    model->LoadStock({this, [this] { OnLoadStock(); }}).Forget();
}

void DeroverShopStockUpdater::OnLoadStock()
{
    // Polling was stopped while the poll was out, by a purchase or by leaving: what it brought is stale.
    if (!model->IsUpdate()) {
        // An error left here would make the next poll look failed even if it succeeded.
        model->ClearError();
        return;
    }
    if (model->Error())
        FailedLoadStock();
    else
        UpdateStock();
}

void DeroverShopStockUpdater::UpdateStock()
{
    // The stock and the list are both copied, so a screen may register or unregister while it is
    // being told.
    const DeroverShopStockMap stocks = model->StockList();
    for (const auto& target : std::vector(targets))
        if (const Ref<IDeroverShopStockUpdate> screen = target)
            screen->UpdateStock(stocks);
}

void DeroverShopStockUpdater::FailedLoadStock()
{
    const GrpcClientException& error = *model->Error();
    // The error popup has told the player already; any other failure is asked again after the interval.
    if (!StreetShopDetail::IsClosedCode(error.StatusMessage())) {
        model->ClearError();
        return;
    }
    // Polling stops before the shop is left, so no new poll falls due during the leaving.
    StopUpdate();
    if (const Ref<IDeroverShopShopClose> close = shopClose)
        close->CloseShop(true);
}

} // namespace Verant::Pomlet
