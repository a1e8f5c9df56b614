/*
 * Starts the mobile backend and, once it is available, connects incoming links to the preferences.
 * Init runs StartBackend, which reports to OnCompleteInitBackendServices, and that registers the
 * handlers. DynamicLinksEventHandler needs its preferences from Init before a link arrives, or the
 * link is dropped. The handlers are globals of their own and outlive the initializer, so Dispose
 * has to disconnect them itself.
 */
#include "app/core/backend/BackendInitializer.h"

#include "app/core/UserPrefs.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/device/MobileBackend.h"

#include <memory>

namespace Verant::Pomlet::BackendUtils {

namespace {

/// The one initializer of the run, which `Dispose` drops.
struct BackendInstance {
    std::unique_ptr<BackendInitializer> instance;
};

Task<> StartBackend()
{
    bool available = false;
    try {
        available = co_await MobileBackend::Get().Start();
    } catch (const std::exception& error) {
        Log::Warning("The mobile backend did not start: {0}", error.what());
    }
    // A start that threw is reported as unavailable. The instance is looked up again after the
    // wait, so one that was disposed meanwhile is not touched; a fresh one is made instead.
    BackendInitializer::Instance().OnCompleteInitBackendServices(available);
}

} // namespace

DynamicLinksEventHandler& DynamicLinksEventHandler::Instance()
{
    return Global<DynamicLinksEventHandler>();
}

void DynamicLinksEventHandler::Init(const Ref<UserPrefs>& preferences)
{
    localData = preferences;
}

void DynamicLinksEventHandler::RegisterEvent()
{
    // Drops an earlier connection first, so that registering twice does not store each link twice.
    UnregisterEvent();
    linkEvent =
        MobileBackend::Get().linkReceived.Connect([](const std::string& url) { Instance().OnDynamicLink(url); });
}

void DynamicLinksEventHandler::UnregisterEvent()
{
    linkEvent.Dispose();
}

void DynamicLinksEventHandler::OnDynamicLink(const std::string& url)
{
    const Ref<UserPrefs> preferences = localData.Lock();
    if (!preferences) {
        Log::Warning("A link arrived before the preferences were open and is dropped.");
        return;
    }
    // Each link overwrites the one before it.
    preferences->SetValue(LocalSaveKey::DynamicLinksParameter, url);
}

PushNotificationEventHandler& PushNotificationEventHandler::Instance()
{
    return Global<PushNotificationEventHandler>();
}

BackendInitializer& BackendInitializer::Instance()
{
    auto& held = Global<BackendInstance>().instance;
    if (!held)
        held = std::make_unique<BackendInitializer>();
    return *held;
}

void BackendInitializer::Dispose()
{
    // FindGlobal is used so that disposing does not create the holder just to empty it.
    BackendInstance* held = FindGlobal<BackendInstance>();
    if (!held || !held->instance)
        return;
    held->instance->UnregisterEvents();
    held->instance.reset();
}

Task<> BackendInitializer::Init()
{
    // Set only after a successful start, so Init tries again after a failed one.
    if (initialized)
        return {};
    return StartBackend();
}

void BackendInitializer::OnCompleteInitBackendServices(bool available)
{
    if (!available)
        return;
    RegisterEvents();
    initialized = true;
}

void BackendInitializer::RegisterEvents()
{
    DynamicLinksEventHandler::Instance().RegisterEvent();
    PushNotificationEventHandler::Instance().RegisterEvent();
}

void BackendInitializer::UnregisterEvents()
{
    DynamicLinksEventHandler::Instance().UnregisterEvent();
    PushNotificationEventHandler::Instance().UnregisterEvent();
}

} // namespace Verant::Pomlet::BackendUtils
