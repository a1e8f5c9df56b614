#include "engine/device/DeviceCamera.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

class DesktopDeviceCamera final : public DeviceCamera {
public:
    bool Start() override
    {
        Log::Info("The camera is unavailable on the desktop.");
        return false;
    }

    void Stop() override {}
    std::shared_ptr<const Bitmap> Frame() const override { return nullptr; }
};

} // namespace

DeviceCamera& DeviceCamera::Desktop()
{
    return Global<DesktopDeviceCamera>();
}

} // namespace Engine
