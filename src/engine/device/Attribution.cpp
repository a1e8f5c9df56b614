/*
 * Stands in for install attribution on the desktop, where there is none: starting reports failure,
 * and push tokens and events are logged and dropped.
 */
#include "engine/device/Attribution.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

class DesktopAttribution final : public Attribution {
public:
    bool Start(const AttributionSettings&) override
    {
        Log::Info("Install attribution is unavailable on the desktop.");
        return false;
    }

    void SetPushToken(const std::string&) override { LogDropped("a push token"); }
    void Track(const AttributionEvent&) override { LogDropped("an event"); }

private:
    // Logs only the kind of thing dropped, never the token or the event's contents.
    static void LogDropped(std::string_view what) { Log::Debug("Attribution is unavailable; {0} is dropped.", what); }
};

} // namespace

Attribution& Attribution::Desktop()
{
    return Global<DesktopAttribution>();
}

} // namespace Engine
