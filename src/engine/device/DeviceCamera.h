#pragma once

#include "engine/core/Math.h"
#include "engine/device/DeviceService.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Bitmap;

/// One of the device's cameras.
struct CameraDevice {
    std::string name;
    /// Whether it looks at the player rather than away.
    bool isFrontFacing = false;
};

/// The cameras of the device and the live picture of the one that is open.
class DeviceCamera : public DeviceService<DeviceCamera> {
public:
    static DeviceCamera& Desktop();

    /// In the device's order; none on a device without a camera.
    virtual std::vector<CameraDevice> Devices() const = 0;
    /// Opens the camera of that name, asking for pictures of about this size and rate. False if it cannot.
    virtual bool Start(const std::string& device, Vec2Int requestedSize, int requestedFramesPerSecond) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;

    /// The newest picture, as the sensor gives it; null while the camera is stopped.
    virtual std::shared_ptr<const Bitmap> Frame() const = 0;
    /// How far, in degrees clockwise, the picture must be turned to stand upright.
    virtual int RotationAngle() const = 0;
    /// Whether the picture comes upside down, mirrored about its horizontal middle.
    virtual bool IsVerticallyMirrored() const = 0;
};

} // namespace Engine
