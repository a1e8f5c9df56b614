#include "app/creatorshop/CreatorShopVipStatusUpdater.h"

#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "engine/core/ScopeGuard.h"
#include "streetstore/streetstore.client.h"

#include <algorithm>

namespace Verant::Pomlet {

CreatorShopVipStatusUpdateModel::CreatorShopVipStatusUpdateModel(Ref<CreatorShopVipInfo> vipInfo, std::string term,
                                                                 Ref<INetworkHandler> network, std::int64_t total)
    : info(std::move(vipInfo)), termId(std::move(term)), networkHandler(std::move(network)), gp(total)
{}

bool CreatorShopVipStatusUpdateModel::UpdateGp(std::int64_t total)
{
    const bool grown = total > gp;
    gp = total;
    return grown;
}

Task<> CreatorShopVipStatusUpdateModel::Load(Callback<> onChanged)
{
    if (isLoading || info->IsVip())
        co_return;
    isLoading = true;
    // Cleared on every path, so that a failed call does not stop the later ones of the visit.
    const ScopeGuard done([this] { isLoading = false; });
    ::streetstore::GetVipStatusRequest request;
    request.set_term_id(termId);
    const auto result = co_await networkHandler->AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).GetVipStatus(request); },
        UseConnecting::No, NetworkErrorNotifyRule::CloseTiming);
    // A reply without the status tells nothing.
    if (result.Error || !result.Result || !result.Result->has_vip_info())
        co_return;
    if (result.Result->vip_info().is_vip() == info->IsVip())
        co_return;
    // Only the flag changes: the discount and the souvenir stay those of the shop's detail.
    info->SetVip(result.Result->vip_info().is_vip());
    if (onChanged)
        onChanged();
}

CreatorShopVipStatusUpdater::CreatorShopVipStatusUpdater(Ref<CreatorShopVipInfo> vipInfo, std::string term,
                                                         Ref<INetworkHandler> networkHandler, IUserModel& userModel)
{
    const auto& total = userModel.Wallet().TotalZevozuz();
    model = Make<CreatorShopVipStatusUpdateModel>(std::move(vipInfo), std::move(term), std::move(networkHandler),
                                                  total.Value());
    // The value that comes at once on subscribing is the one just read, and starts nothing.
    disposable = total.Subscribe(this, [this](std::int64_t value) { OnUpdateGp(value); });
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
    disposable.Dispose();
}

void CreatorShopVipStatusUpdater::AskAgain()
{
    if (disposable.IsActive())
        model->Load({this, [this] { OnUpdateVipStatus(); }}).Forget();
}

void CreatorShopVipStatusUpdater::OnUpdateGp(std::int64_t total)
{
    if (model->UpdateGp(total))
        model->Load({this, [this] { OnUpdateVipStatus(); }}).Forget();
}

void CreatorShopVipStatusUpdater::OnUpdateVipStatus()
{
    // A target may register or leave while it hears of the change.
    for (const Weak<ICreatorShopVipStatusUpdateHandler>& target : std::vector(targets))
        if (const Ref<ICreatorShopVipStatusUpdateHandler> each = target)
            each->OnUpdateVipStatus(model->Info());
    if (model->Info().IsVip())
        Dispose();
}

} // namespace Verant::Pomlet
