/*
 * Opens the portal of social pages and answers its buttons. Open fetches a fresh status, finds or
 * adds the layer, and hands it callbacks that lead back here. The link and follow buttons each
 * make a server call, and the address in the answer is opened outside the game. The player's
 * return runs Open again, so the portal shows the status as it stands after the visit.
 */
#include "app/sns/SnsHandler.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/sns/SnsLayers.h"
#include "app/ui/web/WebViewLayer.h"
#include "social/sns.client.h"

namespace Verant::Pomlet {

void SnsHandler::Open()
{
    OpenAsync().Forget();
}

Task<> SnsHandler::OpenAsync()
{
    // The status comes before any work on the layer, so a failed call leaves the screen as it was.
    const Ref<const ::social::SNSStatus> status = co_await GetSnsStatus();
    if (!status)
        co_return;
    // A portal that is still alive is set up again in place; a new one is added only when the weak
    // reference yields none.
    Ref<SnsMainLayer> portal = snsMainLayer.Lock();
    if (!portal) {
        portal = co_await LayerHandler().AddLayerAsync<SnsMainLayer>(LayerType::Middle, SubLayerType::SnsMainLayer);
        snsMainLayer = portal;
    }
    portal->Setup(status.Get(), {this, [this](::social::SNSType type) { OnOpenSnsPage(type).Forget(); }},
                  {this, [this] { OnFollow().Forget(); }}, {this, [this] { Open(); }},
                  {this, [this] { OnOpenHelpPage().Forget(); }},
                  LocalData().GetValue<std::string>(LocalSaveKey::Language, ""));
    // Only a reward that the player went out for is announced.
    if (status->toaster_required() && isTryingLinking)
        LayerHandler().AddNewsToast(ToastType::Gift, Localize("報酬をプレゼントボックスに贈りました"));
}

Task<> SnsHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle,
                                                  {SubLayerType::SnsMainLayer, SubLayerType::SnsPopup});
}

Task<Ref<const ::social::SNSStatus>> SnsHandler::GetSnsStatus()
{
    ::social::SNSStatusRequest request;
    request.set_from_main_page(true);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::social::SNSClient(invoker).GetSNSStatus(request); });
    // An error turns into null, which OpenAsync takes as its sign to stop.
    co_return result.Error ? nullptr : Ref<const ::social::SNSStatus>(result.Result);
}

Task<> SnsHandler::OnOpenSnsPage(::social::SNSType type)
{
    ::social::SNSLinkRequest request;
    request.set_sns_type(type);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::social::SNSClient(invoker).SNSLink(request); });
    if (result.Error)
        co_return;
    // Set before the page opens, so that the Open that runs on the player's return already finds
    // it. Nothing here clears it again, so it also counts for later visits.
    isTryingLinking = true;
    OpenOutside(result.Result->sns_url());
}

Task<> SnsHandler::OnFollow()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::social::SNSClient(invoker).Follow({}); });
    if (result.Error)
        co_return;
    // Success and the address are tested apart: one answer may refresh the portal, send the player
    // out, or do both.
    if (result.Result->success())
        Open();
    if (!result.Result->sns_url().empty()) {
        isTryingLinking = true;
        OpenOutside(result.Result->sns_url());
    }
}

Task<> SnsHandler::OnOpenHelpPage()
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await popup->Setup(ExternalUrlPage::SnsHelp, true, {}, {});
}

void SnsHandler::OpenOutside(const std::string& url)
{
    // The browser takes http and https addresses only, whatever the server sends. A page that the game shows itself,
    // where no browser starts, brings the player back when it closes, as the browser's does when the game has the
    // focus again.
    OpenInBrowser(url, {this, [this] { Open(); }});
}

} // namespace Verant::Pomlet
