#pragma once

#include "engine/core/Callback.h"
#include "engine/device/DeviceService.h"

#include <string>
#include <vector>

namespace Engine {

/// Hears what the content library has to tell.
struct ContentSdkListener {
    Callback<void(bool success)> onInitialized = {};
    Callback<void(const std::string& message)> onLogged = {};
    Callback<void(const std::string& contentId, int responseCode)> onViewDismissed = {};
    Callback<void(const std::string& contentId, int statusCode)> onViewStatusChanged = {};
};

/// The maker's native content library, whose methods are called by name.
class ContentSdk : public DeviceService<ContentSdk> {
public:
    static ContentSdk& Desktop();

    /// Starts the library with a JSON configuration. The listener hears whether that worked.
    virtual void Initialize(const std::string& configuration, ContentSdkListener listener) = 0;
    virtual void ShowContentView(ContentSdkListener listener) = 0;

    /// Calls a method that answers nothing; numbers are passed as decimal text.
    virtual void Call(const std::string& method, const std::vector<std::string>& arguments = {}) = 0;

    /// Calls a method that answers yes or no.
    virtual bool Ask(const std::string& method) = 0;
};

} // namespace Engine
