/*
 * Passes web addresses to the desktop's xdg-open program. Callers go through Open, which checks
 * the address first, so Launch gets nothing but http and https.
 */
#include "engine/device/Browser.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/device/DesktopProgram.h"
#include "engine/net/Url.h"

namespace Engine {

namespace {

class DesktopBrowser final : public Browser {
    bool Launch(const std::string& url) override { return StartDesktopProgram({"xdg-open", url}); }
};

} // namespace

Browser& Browser::Desktop()
{
    return Global<DesktopBrowser>();
}

bool Browser::Open(const std::string& url)
{
    if (IsWebUrl(url))
        return Launch(url);
    Log::Warning("The browser is only given http and https addresses.");
    return false;
}

} // namespace Engine
