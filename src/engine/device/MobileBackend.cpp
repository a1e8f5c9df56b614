/*
 * Answers for the outside service on a desktop: requests return tasks that are already completed,
 * with false or no token, and events and user ids are dropped with a debug line. The signals of
 * the interface are not emitted here.
 */
#include "engine/device/MobileBackend.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

class DesktopMobileBackend final : public MobileBackend {
public:
    Task<bool> Start() override
    {
        Log::Info("Push messages, analytics, crash reports and links are unavailable on the desktop.");
        return CompletedTask(false);
    }

    Task<bool> RequestPushPermission() override { return CompletedTask(false); }
    // The braces make an empty optional, which means no token.
    Task<std::optional<std::string>> FetchPushToken() override { return CompletedTask<std::optional<std::string>>({}); }

    void LogEvent(const std::string& name, const std::map<std::string, std::string>&) override
    {
        Log::Debug("Analytics are unavailable; the event {0} is dropped.", name);
    }

    void SetCrashReportUser(const std::string&) override { Log::Debug("Crash reports are unavailable."); }
};

} // namespace

MobileBackend& MobileBackend::Desktop()
{
    return Global<DesktopMobileBackend>();
}

} // namespace Engine
