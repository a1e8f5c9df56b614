#include "app/creatorshop/CreatorShopVipStatusUpdater.h"

#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "engine/core/ScopeGuard.h"
#include "streetstore/streetstore.client.h"

#include <algorithm>

namespace Verant::Pomlet {

CreatorShopVipStatusUpdater::CreatorShopVipStatusUpdater(Ref<CreatorShopVipInfo> vipInfo, std::string term,
                                                         Ref<INetworkHandler> networkHandler, IUserModel& userModel)
    : info(std::move(vipInfo)), termId(std::move(term)), network(std::move(networkHandler))
{
    const auto& total = userModel.Wallet().TotalZevozuz();
    gp = total.Value();
    // The value that comes at once on subscribing is the one just read, and starts nothing.
    gpSubscription = total.Subscribe(this, [this](std::int64_t value) { OnUpdateGp(value); });
}

void CreatorShopVipStatusUpdater::RegisterTarget(ICreatorShopVipStatusUpdateHandler& target)
{
    std::erase_if(targets, [](const Weak<ICreatorShopVipStatusUpdateHandler>& each) { return !each; });
    if (std::ranges::none_of(targets, [&](const auto& each) { return each.Get() == &target; }))
        targets.emplace_back(&target);
}

void CreatorShopVipStatusUpdater::UnregisterTarget(ICreatorShopVipStatusUpdateHandler& target)
{
    std::erase_if(targets, [&](const auto& each) { return !each || each.Get() == &target; });
}

void CreatorShopVipStatusUpdater::Dispose()
{
    gpSubscription.Dispose();
}

void CreatorShopVipStatusUpdater::OnUpdateGp(std::int64_t total)
{
    const bool grown = total > gp;
    gp = total;
    if (grown)
        Load().Forget();
}

Task<> CreatorShopVipStatusUpdater::Load()
{
    if (loading || info->IsVip())
        co_return;
    loading = true;
    // Cleared on every path, so that a failed call does not stop the later ones of the visit.
    const ScopeGuard done([this] { loading = false; });
    ::streetstore::GetVipStatusRequest request;
    request.set_term_id(termId);
    const auto result = co_await network->AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).GetVipStatus(request); },
        UseConnecting::No, NetworkErrorNotifyRule::CloseTiming);
    if (result.Error || !result.Result || !result.Result->has_vip_info())
        co_return;
    if (result.Result->vip_info().is_vip() == info->IsVip())
        co_return;
    info->SetVip(result.Result->vip_info().is_vip());
    OnUpdateVipStatus();
}

void CreatorShopVipStatusUpdater::OnUpdateVipStatus()
{
    // A target may register or leave while it hears of the change.
    for (const Weak<ICreatorShopVipStatusUpdateHandler>& target : std::vector(targets))
        if (const Ref<ICreatorShopVipStatusUpdateHandler> each = target)
            each->OnUpdateVipStatus(*info);
    if (info->IsVip())
        Dispose();
}

} // namespace Verant::Pomlet
