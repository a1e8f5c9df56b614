#include "engine/device/Permissions.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

/// A desktop asks nothing: the files are the player's own, and there is no camera to be had.
class DesktopPermissions final : public Permissions {
public:
    bool IsGranted(Permission permission) const override { return permission == Permission::Storage; }
    bool CanAskAgain(Permission) const override { return false; }

    void Request(Permission permission) override
    {
        if (!IsGranted(permission))
            Log::Info("The camera permission is unavailable on the desktop.");
    }

    bool OpenSettings() override
    {
        Log::Info("The system settings are unavailable on the desktop.");
        return false;
    }
};

} // namespace

Permissions& Permissions::Desktop()
{
    return Global<DesktopPermissions>();
}

} // namespace Engine
