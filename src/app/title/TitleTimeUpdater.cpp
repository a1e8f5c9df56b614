/*
 * Asks the server for the time and holds the calling coroutine until an answer has arrived.
 * Requests and retries run through callbacks, and the waiting coroutine learns of them only
 * through the shared status field.
 */
#include "app/title/TitleTimeUpdater.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/async/Wait.h"

namespace Verant::Pomlet {

Task<> TitleTimeUpdater::UpdateTimeAsync()
{
    TryUpdateTime();
    // An error leaves this wait unmet, so the caller stays suspended while the player reads the
    // notice and retries.
    co_await WaitUntil(this, [this] { return status == UpdateStatus::Success; });
}

void TitleTimeUpdater::TryUpdateTime()
{
    getTitleSceneHandlers->GetNetworkHandler().UpdateTimeAsync({this, [this] { status = UpdateStatus::Success; }},
                                                               {this,
                                                                [this](const GrpcClientException&) {
                                                                    status = UpdateStatus::Error;
                                                                    OpenRetryPopup().Forget();
                                                                }},
                                                               IsAuth::No);
}

// The notice's button starts a fresh attempt, and another failure opens another notice, so the
// retries form a loop driven by the player.
Task<> TitleTimeUpdater::OpenRetryPopup()
{
    const std::string message = Localize("時間の更新に失敗しました");
    const Ref<PopupLayer> popup = co_await getTitleSceneHandlers->GetLayerHandler().AddPopupLayer(LayerType::System);
    popup->SetupNotifyOnly(message, {this, [this] { TryUpdateTime(); }}, true);
}

} // namespace Verant::Pomlet
