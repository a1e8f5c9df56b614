/*
 * Opens the event portal, fills it with the server's answer and routes a tapped banner to the
 * scheme callback, the web view or the browser. Opening adds the layer first and fetches
 * afterwards, so the layer is there while the call runs. Open and OpenWebView start coroutines
 * without waiting for them, so their callers get no result.
 */
#include "app/eventportal/EventPortalHandler.h"

#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/eventportal/EventPortalLayer.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/web/WebViewLayer.h"

#include "eventportal/eventportal.client.h"

namespace Verant::Pomlet {

EventPortalHandler::EventPortalHandler(IAppHandlers& appHandlers, Callback<void(const std::string&)> scheme)
    : AbstractHandler(appHandlers), onScheme(std::move(scheme))
{}

void EventPortalHandler::Open(std::string eventId, bool isDebug)
{
    OpenAsync(std::move(eventId), isDebug).Forget();
}

// The id is taken by value, so it lives on in the coroutine after Open has returned.
Task<> EventPortalHandler::OpenAsync(std::string eventId, bool isDebug)
{
    // An open portal comes to the front and is laid out again.
    const Ref<EventPortalLayer> layer =
        co_await LayerHandler().AddLayerAsync<EventPortalLayer>(LayerType::Middle, SubLayerType::EventPortalLayer);
    eventPortalLayer = layer;
    const Ref<const ::eventportal::GetEventPortalInfoResponse> info = co_await GetEvent(std::move(eventId));
    // Setup runs after a failed call too: info is then null and the layer shows that there is
    // nothing.
    layer->Setup(info, {this, [this](const ::eventportal::EventPortalItem& item) { OnTapItem(item); }}, isDebug);
}

Task<Ref<const ::eventportal::GetEventPortalInfoResponse>> EventPortalHandler::GetEvent(std::string eventId)
{
    ::eventportal::GetEventPortalInfoRequest request;
    // Without an id the field stays unset rather than being sent as an empty one.
    if (!eventId.empty())
        request.set_event_id(std::move(eventId));
    // The request is captured by copy, so the callable does not depend on this coroutine's local.
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::eventportal::EventPortalClient(invoker).GetEventPortalInfo(request);
    });
    co_return result.Error ? nullptr : Ref<const ::eventportal::GetEventPortalInfoResponse>(result.Result);
}

void EventPortalHandler::OnTapItem(const ::eventportal::EventPortalItem& item)
{
    switch (item.tap_scheme_type()) {
    case ::common_enum::LOCAL:
        onScheme(item.tap_path());
        return;
    case ::common_enum::WEB_VIEW:
        OpenWebView(item.tap_path());
        return;
    case ::common_enum::EXTERNAL:
        // The browser opens only http and https addresses.
        OpenInBrowser(item.tap_path());
        return;
    default:
        // Sharing to a social network, and kinds that this game does not know, do nothing.
        return;
    }
}

void EventPortalHandler::OpenWebView(std::string url)
{
    OpenWebViewAsync(std::move(url)).Forget();
}

Task<> EventPortalHandler::OpenWebViewAsync(std::string url)
{
    // Checked before the layer is added, so an empty address opens no blank page.
    if (url.empty())
        co_return;
    const Ref<WebViewStretch> page =
        co_await LayerHandler().AddLayerAsync<WebViewStretch>(LayerType::Front, SubLayerType::WebViewStretch);
    co_await page->Setup(std::move(url), {}, false, {}, {}, false);
}

Task<> EventPortalHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::EventPortalLayer});
    // Starts only once the portal's removal has finished.
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Front, {SubLayerType::WebViewStretch});
}

} // namespace Verant::Pomlet
