#include "engine/device/DeviceCamera.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

/// A desktop lists no camera: a picture that the player has is read from the photos instead.
class DesktopDeviceCamera final : public DeviceCamera {
public:
    std::vector<CameraDevice> Devices() const override { return {}; }

    bool Start(const std::string&, Vec2Int, int) override
    {
        Log::Info("The camera is unavailable on the desktop.");
        return false;
    }

    void Stop() override {}
    bool IsPlaying() const override { return false; }
    std::shared_ptr<const Bitmap> Frame() const override { return nullptr; }
    int RotationAngle() const override { return 0; }
    bool IsVerticallyMirrored() const override { return false; }
};

} // namespace

DeviceCamera& DeviceCamera::Desktop()
{
    return Global<DesktopDeviceCamera>();
}

} // namespace Engine
