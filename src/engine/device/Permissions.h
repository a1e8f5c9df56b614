#pragma once

#include "engine/device/DeviceService.h"

namespace Engine {

enum class Permission { Camera, Storage };

/// What the player allows the game to use.
class Permissions : public DeviceService<Permissions> {
public:
    static Permissions& Desktop();

    virtual bool IsGranted(Permission permission) const = 0;

    /// Asks the player. The answer shows in IsGranted, some frames later.
    virtual void Request(Permission permission) = 0;

    /// Whether the player has declined and the system would still ask again.
    virtual bool CanAskAgain(Permission permission) const = 0;

    /// Shows the page of the game in the system settings. False if there is none.
    virtual bool OpenSettings() = 0;
};

} // namespace Engine
