#include "app/visit/PotVisitScene.h"

#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/visit/PotVisitHeader.h"

#include "enum/myshop_enum.pb.h"
#include "island/visitor.pb.h"
#include "myshop/myshop.client.h"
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
    // The button greyed at the tap. A refusal (sent already today, the day's limit reached) is the server's message,
    // shown by the call pipeline, and the button stays grey: a second tap would only be refused again.
    if (otherInfo->can_coin_present())
        otherInfo->set_coin_present_sent(true);
    co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::present::CoinPresentClient(invoker).SendCoinPresent(request); });
}

Task<> PotVisitScene::MyShopDisableMessagePopupLayer()
{
    ::myshop::GetDisableReasonParam request;
    request.set_mycode(otherInfo->user_info().mycode());
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).GetDisableReason(request); });
    if (result.Error)
        co_return;
    const std::string message =
        result.Result->disable_reason() == ::myshop_enum::DT_IN_MAINTENANCE
            ? Localize("緊急メンテナンス中のため\nマイショップイベントのご利用を\n停止させていただいております")
            : Localize("{0}さんは\nマイショップイベントに\n参加していないようです",
                       OthersText(otherInfo->user_info().hom().name()));
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly({}, message, Localize("OK"), {}, false);
}

} // namespace Verant::Pomlet
