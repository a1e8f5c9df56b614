/*
 * Keeps the package shops, replacing the list with each reply, and picks the open ones by the
 * clock at each read.
 */
#include "app/master/schedules/PackageShopMasterRepository.h"

#include "app/master/schedules/Periods.h"
#include "sale/shop/packageshop.client.h"

namespace Verant::Pomlet {

MasterRows<::message::CommonShopInfo> PackageShopMasterRepository::GetPackageShopMaster() const
{
    // Open strictly after `open_at`; a `close_at` of 0 never closes.
    return RowsInForce(Masters(), [](const ::message::CommonShopInfo& shop, std::int64_t now) {
        // Unlike `IsInPeriod`, both ends are excluded: a shop with 1000 and 2000 is open from 1001
        // to 1999.
        return shop.open_at() < now && (shop.close_at() == 0 || now < shop.close_at());
    });
}

void PackageShopMasterRepository::UpdateMaster(const Ref<const ::message::OpenCommonShopInfoReply>& reply)
{
    masters = PartsOf(reply, reply->open_shops());
    Stamp();
}

UnaryCall<::message::OpenCommonShopInfoReply> PackageShopMasterRepository::StartCall(CallInvoker& invoker) const
{
    return ::shop::PackageShopClient(invoker).GetOpenPackageShops({});
}

} // namespace Verant::Pomlet
