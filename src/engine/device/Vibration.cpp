/*
 * The desktop has no motor to drive, so each request only leaves a line in the log and reports
 * false.
 */
#include "engine/device/Vibration.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

class DesktopVibration final : public Vibration {
public:
    bool Vibrate() override
    {
        Log::Info("Vibration is unavailable on the desktop.");
        return false;
    }
};

} // namespace

Vibration& Vibration::Desktop()
{
    return Global<DesktopVibration>();
}

} // namespace Engine
