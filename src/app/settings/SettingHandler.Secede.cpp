/*
 * Leads the player out of the game in steps: a screen that asks for the reason, a confirm popup, a
 * final yes-or-no popup and the server call. No step awaits the next one; each hands the screen
 * callbacks that start the following step with `Forget`. The reason is passed along by value from
 * the first step until it goes into the request. `secedeConfirmPopup`, set in the second step, is
 * how the last step reaches the popup to report the outcome.
 */
#include "app/settings/SettingHandler.h"

#include "account/account.client.h"
#include "app/core/IApplicationProvider.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/settings/SecedeLayer.h"
#include "app/ui/popup/PopupLayer.h"

namespace Verant::Pomlet {

Task<> SettingHandler::OpenSecede()
{
    const auto screen = co_await LayerHandler().AddLayerAsync<SecedeLayer>(LayerType::Front, SubLayerType::SecedeLayer);
    screen->Setup(LayerHandler(), SoundHandler(),
                  {this, [this] { OpenWebViewLayer(ExternalUrlPage::SecedeLink, false).Forget(); }},
                  {this, [this](std::string reason) { SecedeQuestionnaireOk(std::move(reason)).Forget(); }});
}

// `reason` is taken by value because the coroutine outlives the callback that starts it; a
// reference would dangle after the first suspension.
Task<> SettingHandler::SecedeQuestionnaireOk(std::string reason)
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<SecedeConfirmPopup>(LayerType::Front, SubLayerType::SecedeConfirmPopup);
    // Kept so that `SendSecedeFromAppRequest` and `Unload` can reach the popup later. The
    // reference is weak, so both test it first.
    secedeConfirmPopup = popup;
    popup->Setup({this, [this, reason] { OpenSecondSecedeConfirm(reason).Forget(); }}, {this, [this] {
                                                                                            if (onSecede)
                                                                                                onSecede();
                                                                                        }});
}

Task<> SettingHandler::OpenSecondSecedeConfirm(std::string reason)
{
    // A popup already on the front layer is reused; a new one is added only when there is none.
    Ref<PopupLayer> popup = LayerHandler().GetLayer<PopupLayer>(LayerType::Front, SubLayerType::Popup);
    if (!popup)
        popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupSelect(Localize("最終確認"),
                       KeepLinesWhole(Localize(
                           "研究所でGP・ddなどのアイテム削除処理に\n時間を要するため、退会後はすぐに\nアカウントを新"
                           "規作成することができない\n場合がございます。予めご了承ください。\n\n<size=24>※アカウ"
                           "ント作成が制限される期間についてはお答えできません。</size>")),
                       Localize("退会する"), Localize("キャンセル"), {this, [this, reason](bool yes) {
                                                                          // A no goes back one step with the same reason, so
                                                                          // the player needn't enter it again.
                                                                          if (yes)
                                                                              SendSecedeFromAppRequest(reason).Forget();
                                                                          else
                                                                              SecedeQuestionnaireOk(reason).Forget();
                                                                      }});
}

Task<> SettingHandler::SendSecedeFromAppRequest(std::string reason)
{
    ::account::SecedeFromAppRequest request;
    request.set_reason(reason);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::account::AccountClient(invoker).SecedeFromApp(request); });
    if (result.Error) {
        // Nothing is cleared: the questionnaire stays open with the reason.
        if (secedeConfirmPopup)
            secedeConfirmPopup->Close(CloseMode::Force);
        // Comes after the confirm popup is closed, so the notice doesn't share the screen with it.
        co_await ShowErrorNotice();
        co_return;
    }
    if (secedeConfirmPopup)
        secedeConfirmPopup->OnRequestResult();
}

} // namespace Verant::Pomlet
