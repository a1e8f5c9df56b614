#pragma once

#include "app/Prelude.h"
#include "engine/core/Subscription.h"

namespace Verant::Pomlet {

class UserPrefs;

namespace BackendUtils {

/// Keeps the last link that opened the game in the preferences, where sign-up, the hub and pair work read it.
class DynamicLinksEventHandler {
public:
    static DynamicLinksEventHandler& Instance();

    /// Links are stored only once the preferences are known; hand them over before the backend starts.
    void Init(const Ref<UserPrefs>& localData);
    void RegisterEvent();
    void UnregisterEvent();
    void OnDynamicLink(const std::string& url);

private:
    Weak<UserPrefs> localData;
    Subscription linkEvent;
};

/// Pushed messages go to the notification handler, so this one has nothing to follow.
class PushNotificationEventHandler {
public:
    static PushNotificationEventHandler& Instance();

    void Init() {}
    void RegisterEvent() {}
    void UnregisterEvent() {}
};

/// Checks and starts the mobile backend (push, analytics, crash reports, links) once at start-up. When the device
/// lacks it, nothing of it is used for the rest of the run.
class BackendInitializer {
public:
    static BackendInitializer& Instance();
    /// Lets go of the events and forgets the instance; the next `Instance` starts afresh.
    static void Dispose();

    Task<> Init();
    bool IsInitialized() const { return initialized; }

    void RegisterEvents();
    void UnregisterEvents();

    /// What the backend's own check answered.
    void OnCompleteInitBackendServices(bool available);

private:
    bool initialized = false;
};

} // namespace BackendUtils

} // namespace Verant::Pomlet
