/*
 * Asks for the reason a shop is disabled, turns the answer into one of two messages and shows it
 * in a popup on the front layer.
 */
#include "app/ui/popup/MyShopDisableMessage.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/popup/PopupLayer.h"

#include "enum/myshop_enum.pb.h"
#include "myshop/myshop.client.h"

namespace Verant::Pomlet {

Task<> ShowMyShopDisableMessage(Ref<INetworkHandler> network, Ref<ILayerHandler> layers, std::string mycode,
                                std::string homName)
{
    ::myshop::GetDisableReasonParam request;
    request.set_mycode(mycode);
    // The lambda carries its own copy of the request, so it does not refer to a local of this
    // coroutine.
    const auto result = co_await network->AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).GetDisableReason(request); });
    if (result.Error)
        co_return;
    // Only maintenance has a message of its own; other reasons are all told as the player taking
    // no part.
    const std::string message =
        result.Result->disable_reason() == ::myshop_enum::DT_IN_MAINTENANCE
            ? Localize("緊急メンテナンス中のため\nマイショップイベントのご利用を\n停止させていただいております")
            : Localize("{0}さんは\nマイショップイベントに\n参加していないようです", OthersText(homName));
    const Ref<PopupLayer> popup = co_await layers->AddPopupLayer(LayerType::Front);
    // The empty title hides the popup's header, and with no callback the OK button just closes it.
    popup->SetupNotifyOnly({}, message, Localize("OK"), {});
}

} // namespace Verant::Pomlet
