/*
 * Asks the billing server for one coin's products and hands the reply to the caller, first passing
 * the membership it carries to the user model's operator. A failed call returns null before the
 * model is touched.
 */
#include "app/gpshop/ProductListCall.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/network/INetworkHandler.h"
#include "billing/billing.client.h"

namespace Verant::Pomlet {

Task<Ref<const ::billing::ProductListReply>> LoadProductList(AbstractHandler& handler, int coinNo)
{
    ::billing::ProductListRequest request;
    request.set_coin_no(coinNo);
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::billing::BillingClient(invoker).ProductList(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return nullptr;
    // A reply without a membership passes null, so the operator hears of the absence as well.
    handler.UserModel().Operator().UpdateVoxMemberInfo(
        result.Result->has_vox_member_info() ? &result.Result->vox_member_info() : nullptr);
    co_return result.Result;
}

} // namespace Verant::Pomlet
