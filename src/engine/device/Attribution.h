#pragma once

#include "engine/core/Callback.h"
#include "engine/device/DeviceService.h"

#include <map>
#include <string>

namespace Engine {

struct AttributionSettings {
    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

    std::string appToken;
    Environment environment = Environment::Sandbox;
    LogLevel logLevel = LogLevel::Info;
    bool allowSuppressedLog = false;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredLinks = true;
};

struct AttributionEvent {
    std::string token;
    std::map<std::string, std::string> callbackParameters = {};
};

/// The outside service that tells which advertisement brought a player.
class Attribution : public DeviceService<Attribution> {
public:
    static Attribution& Desktop();

    /// False if the service is not there.
    virtual bool Start(const AttributionSettings& settings) = 0;
    virtual void SetPushToken(const std::string& token) = 0;
    virtual void Track(const AttributionEvent& event) = 0;

    /// The player's answer to the system's question whether apps may track them: 0 not asked yet, 1 restricted,
    /// 2 denied, 3 allowed. Negative where the system has no such question, as here.
    virtual int TrackingAuthorizationStatus() { return -1; }
    /// Puts the system's question, and tells the answer as above.
    virtual void RequestTrackingAuthorization(Callback<void(int status)> onAnswer)
    {
        onAnswer(TrackingAuthorizationStatus());
    }
};

} // namespace Engine
