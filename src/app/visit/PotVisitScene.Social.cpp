#include "app/visit/PotVisitScene.h"

#include "app/core/NotAvailable.h"
#include "app/network/INetworkHandler.h"
#include "app/visit/PotVisitHeader.h"

#include "island/visitor.pb.h"
#include "present/coin_present.client.h"

namespace Verant::Pomlet {

void PotVisitScene::OpenProfile(const std::string&)
{
    NotAvailable("profiles");
}

Task<> PotVisitScene::SendGp()
{
    ::common::MycodeRequest request;
    request.set_mycode(otherInfo->user_info().mycode());
    // The button was greyed at once; when the server refuses, the present counts as not sent.
    const bool couldSend = otherInfo->can_coin_present();
    if (couldSend)
        otherInfo->set_coin_present_sent(true);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::present::CoinPresentClient(invoker).SendCoinPresent(request); });
    if (!result.Error || !couldSend)
        co_return;
    otherInfo->set_coin_present_sent(false);
    if (header)
        header->EnableGpButton();
}

} // namespace Verant::Pomlet
