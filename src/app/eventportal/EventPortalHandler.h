#pragma once

#include "app/core/AbstractHandler.h"

#include <string>

namespace eventportal {
class EventPortalItem;
class GetEventPortalInfoResponse;
} // namespace eventportal

namespace Verant::Pomlet {

class EventPortalLayer;

/// The portal of one event: its header, a pinned banner and the list of banners that the operators arranged, each a
/// way into the game, to a page inside it or to the browser. It is fetched anew at every opening. The home island
/// keeps one while it is open.
class EventPortalHandler final : public AbstractHandler {
public:
    EventPortalHandler(IAppHandlers& appHandlers, Callback<void(const std::string&)> onScheme);

    /// Opens the portal of the event, or lays out the open one again with what the server says now.
    void Open(std::string eventId, bool isDebug);
    /// Follows a banner's link.
    void OnTapItem(const ::eventportal::EventPortalItem& item);
    /// A page over the whole screen, above the portal.
    void OpenWebView(std::string url);
    /// Takes the portal away, and then the page over it.
    Task<> Unload();

private:
    Task<> OpenAsync(std::string eventId, bool isDebug);
    Task<> OpenWebViewAsync(std::string url);
    /// None when the call failed; the player has been told.
    Task<Ref<const ::eventportal::GetEventPortalInfoResponse>> GetEvent(std::string eventId);

    Weak<EventPortalLayer> eventPortalLayer;
    Callback<void(const std::string&)> onScheme;
};

} // namespace Verant::Pomlet
