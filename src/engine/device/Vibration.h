#pragma once

#include "engine/device/DeviceService.h"

namespace Engine {

/// The device's vibration motor, for a buzz that calls for the player's attention.
class Vibration : public DeviceService<Vibration> {
public:
    static Vibration& Desktop();

    /// One short buzz. False, with a line in the log, where the device has no motor.
    virtual bool Vibrate() = 0;
};

} // namespace Engine
