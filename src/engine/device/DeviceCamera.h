#pragma once

#include "engine/device/DeviceService.h"

#include <memory>

namespace Engine {

class Bitmap;

/// The camera of the device.
class DeviceCamera : public DeviceService<DeviceCamera> {
public:
    static DeviceCamera& Desktop();

    /// False if there is no camera.
    virtual bool Start() = 0;
    virtual void Stop() = 0;

    /// The newest picture; null while the camera is stopped.
    virtual std::shared_ptr<const Bitmap> Frame() const = 0;
};

} // namespace Engine
