#pragma once

#include "engine/async/Task.h"
#include "engine/core/Signal.h"
#include "engine/device/DeviceService.h"

#include <map>
#include <optional>
#include <string>

namespace Engine {

struct PushMessage {
    std::map<std::string, std::string> data;
    std::string title = {};
    std::string body = {};
};

/// The outside service for push messages, analytics, crash reports and links that open the game.
class MobileBackend : public DeviceService<MobileBackend> {
public:
    static MobileBackend& Desktop();

    /// Checks and starts the service. When the answer is false, nothing else here has an effect.
    virtual Task<bool> Start() = 0;

    virtual Task<bool> RequestPushPermission() = 0;
    virtual Task<std::optional<std::string>> FetchPushToken() = 0;

    virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
    virtual void SetCrashReportUser(const std::string& userId) = 0;

    Signal<const std::string&> pushTokenReceived;
    Signal<const PushMessage&> pushMessageReceived;
    Signal<const std::string&> linkReceived;
};

} // namespace Engine
