// The settings' ways to the social networks: the portal and the link with the game's page.

#include "app/settings/SettingHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/sns/SnsHandler.h"
#include "app/sns/SnsLayers.h"
#include "app/ui/popup/PopupLayer.h"
#include "social/sns.client.h"

namespace Verant::Pomlet {

void SettingHandler::OpenSnsOfficialList()
{
    // The title's and the other scenes' menus have no portal.
    const Ref<SnsHandler> sns = snsHandler.Lock();
    // Leaves before the link screen is touched, so without a portal that screen stays open.
    if (!sns)
        return;
    sns->Open();
    if (const Ref<SnsLinkSettingLayer> linkScreen = snsLinkSettingLayer.Lock())
        linkScreen->Close();
}

Task<> SettingHandler::OpenSnsLinkSetting()
{
    ::social::SNSStatusRequest request;
    request.set_from_main_page(false);
    // The status is fetched before the screen is added, because `Setup` needs the reply. A failed
    // call therefore opens nothing.
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::social::SNSClient(invoker).GetSNSStatus(request); });
    if (result.Error)
        co_return;
    const auto screen = co_await LayerHandler().AddLayerAsync<SnsLinkSettingLayer>(LayerType::Middle,
                                                                                   SubLayerType::SnsLinkSettingLayer);
    // `OpenSnsOfficialList` closes the screen through this weak reference and
    // `OnTwitterDisconnect` moves its toggle. Once the screen is gone, `Lock` yields null and both
    // skip it.
    snsLinkSettingLayer = screen;
    screen->Setup(*result.Result, {this, [this] { OpenSnsOfficialList(); }},
                  {this, [this] { OnTwitterConfirm().Forget(); }});
}

Task<> SettingHandler::OnTwitterConfirm()
{
    // Looks on the middle layer, where the link screen lies, and not on the front one that the
    // steps for leaving the game use.
    Ref<PopupLayer> popup = LayerHandler().GetLayer<PopupLayer>(LayerType::Middle, SubLayerType::Popup);
    if (!popup)
        popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect(
        {}, Localize("SNSアカウントの連携を解除すると\n継続報酬が受け取れなくなります\n \n連携を解除しますか？"), "OK",
        Localize("キャンセル"), {this, [this](bool yes) {
                                     // A no sends nothing, and the link stays as it is.
                                     if (yes)
                                         OnTwitterDisconnect().Forget();
                                 }});
}

Task<> SettingHandler::OnTwitterDisconnect()
{
    ::social::SNSLinkRequest request;
    request.set_sns_type(::social::Twitter);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::social::SNSClient(invoker).Disconnect(request); });
    // On an error the toggle keeps its position, since the account is still taken as linked.
    if (result.Error)
        co_return;
    // The screen may have been closed while the call ran, hence the fresh `Lock` after the await.
    if (const Ref<SnsLinkSettingLayer> linkScreen = snsLinkSettingLayer.Lock())
        linkScreen->SetToggle(false);
}

} // namespace Verant::Pomlet
