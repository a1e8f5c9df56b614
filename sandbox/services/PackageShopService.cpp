#include "sale/shop/packageshop.client.h"
#include "sandbox/Service.h"

namespace Sandbox {

SANDBOX_CALL(::shop::PackageShop::GetOpenPackageShops)
{
    reply = call.World<::message::OpenCommonShopInfoReply>("masters/package-shops");
}

} // namespace Sandbox
