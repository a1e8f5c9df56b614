#pragma once

#include "engine/device/DeviceService.h"

#include <string>
#include <string_view>

namespace Engine {

/// Where the player keeps pictures: on the desktop, the game's folder among the user's pictures.
class PhotoLibrary : public DeviceService<PhotoLibrary> {
public:
    static PhotoLibrary& Desktop();

    /// Adds a picture and never replaces one. False, with a line in the log, if it could not be saved.
    virtual bool Save(const std::string& fileName, std::string_view fileBytes) = 0;
};

} // namespace Engine
