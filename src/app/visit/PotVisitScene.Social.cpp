#include "app/visit/PotVisitScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/network/INetworkHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/ui/popup/MyShopDisableMessage.h"
#include "app/visit/PotVisitHeader.h"

#include "island/visitor.pb.h"
#include "present/coin_present.client.h"

namespace Verant::Pomlet {

void PotVisitScene::OpenProfile(const std::string& mycode)
{
    // The visitor is on that island already.
    profileHandler->OpenProfile(mycode, true, false, {}, {});
}

Task<> PotVisitScene::SendGp()
{
    ::common::MycodeRequest request;
    request.set_mycode(otherInfo->user_info().mycode());
    // The button greyed at the tap. A refusal (sent already today, the day's limit reached) is the server's message,
    // shown by the call pipeline, and the button stays grey: a second tap would only be refused again.
    if (otherInfo->can_coin_present())
        otherInfo->set_coin_present_sent(true);
    co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::present::CoinPresentClient(invoker).SendCoinPresent(request); });
}

Task<> PotVisitScene::MyShopDisableMessagePopupLayer()
{
    co_await ShowMyShopDisableMessage(Ref<INetworkHandler>(&Network()), Ref<ILayerHandler>(&LayerHandler()),
                                      otherInfo->user_info().mycode(), otherInfo->user_info().hom().name());
}

} // namespace Verant::Pomlet
