/*
 * Asks the package shop for its pickups, picks the enjoy pack among them and keeps that pack's id
 * in a locally saved list. Init must finish first, since it sets the target id; without one,
 * SetShowPickupPackage and Dispose do nothing. The flag isShow carries the outcome from entering
 * to leaving and decides whether Dispose writes the id back.
 */
#include "app/creatorshop/CreatorShopPackagePickupController.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/gpshop/CreatorShopZevozuzShopHandler.h"
#include "app/network/INetworkHandler.h"
#include "sale/message/marketshop.pb.h"
#include "sale/shop/packageshop.client.h"

#include <algorithm>
#include <vector>

namespace Verant::Pomlet {

namespace {

using IdList = std::vector<std::string>;

} // namespace

CreatorShopPackagePickupController::CreatorShopPackagePickupController(Ref<INetworkHandler> networkHandler,
                                                                       Ref<UserPrefs> prefs)
    : network(std::move(networkHandler)), localData(prefs)
{}

Task<> CreatorShopPackagePickupController::Init()
{
    const std::optional<::message::PickupProductListReply> pickups = co_await LoadPickupPackageShop();
    // Without the pickups the shop opens all the same, and the record stays as it was.
    if (!pickups)
        co_return;
    targetId = GetPackageProductId(*pickups);
    // An id already listed raises the flag, and Dispose then finds nothing to add. An unlisted one
    // leaves it down, so Dispose writes nothing unless SetShowPickupPackage was called.
    if (targetId)
        isShow = ContainsId();
}

Task<std::optional<::message::PickupProductListReply>> CreatorShopPackagePickupController::LoadPickupPackageShop()
{
    auto result = co_await network->AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::shop::PackageShopClient(invoker).GetPickupPackageProductList({}); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error || !result.Result)
        co_return std::nullopt;
    co_return std::move(*result.Result);
}

std::optional<std::string>
CreatorShopPackagePickupController::GetPackageProductId(const ::message::PickupProductListReply& reply) const
{
    for (const ::message::PickupProductInfo& pickup : reply.products()) {
        const auto& product = pickup.product();
        // An enjoy pack with an empty package id is passed over and the search goes on.
        if (CreatorShopZevozuzShopHandler::IsEnjoyPack(product.bill_product().product_id()) &&
            !product.q7_product_id().empty())
            return product.q7_product_id();
    }
    return std::nullopt;
}

void CreatorShopPackagePickupController::SetShowPickupPackage()
{
    if (!targetId)
        return;
    // The removal is saved at once. With {a, b} listed and b the target, the list is {a} until
    // Dispose makes it {a, b} again.
    RemoveId();
    isShow = true;
}

void CreatorShopPackagePickupController::Dispose()
{
    if (targetId && isShow)
        AddId();
}

bool CreatorShopPackagePickupController::ContainsId() const
{
    // The preferences are held weakly; once they are gone, nothing counts as shown.
    const Ref<UserPrefs> prefs = localData;
    if (!prefs)
        return false;
    const IdList ids = prefs->GetValue<IdList>(LocalSaveKey::ShownPickupGpPackIds, IdList{});
    // Dereferences targetId unchecked, as AddId and RemoveId do, so callers must make sure it is
    // set.
    return std::ranges::find(ids, *targetId) != ids.end();
}

void CreatorShopPackagePickupController::AddId()
{
    const Ref<UserPrefs> prefs = localData;
    if (!prefs)
        return;
    IdList ids = prefs->GetValue<IdList>(LocalSaveKey::ShownPickupGpPackIds, IdList{});
    // Keeps each id from being added twice and spares a save.
    if (std::ranges::find(ids, *targetId) != ids.end())
        return;
    ids.push_back(*targetId);
    prefs->SetValue(LocalSaveKey::ShownPickupGpPackIds, ids);
    prefs->Save();
}

void CreatorShopPackagePickupController::RemoveId()
{
    const Ref<UserPrefs> prefs = localData;
    if (!prefs)
        return;
    IdList ids = prefs->GetValue<IdList>(LocalSaveKey::ShownPickupGpPackIds, IdList{});
    // The erase returns how many entries went; zero means the list is unchanged and needs no save.
    if (std::erase(ids, *targetId) == 0)
        return;
    prefs->SetValue(LocalSaveKey::ShownPickupGpPackIds, ids);
    prefs->Save();
}

} // namespace Verant::Pomlet
