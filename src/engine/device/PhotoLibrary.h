#pragma once

#include "engine/device/DeviceService.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Where the player keeps pictures: on the desktop, the game's folder among the user's pictures.
class PhotoLibrary : public DeviceService<PhotoLibrary> {
public:
    static PhotoLibrary& Desktop();

    /// Adds a picture and never replaces one. False, with a line in the log, if it could not be saved.
    virtual bool Save(const std::string& fileName, std::string_view fileBytes) = 0;
    /// The names of the pictures kept there, the newest first.
    virtual std::vector<std::string> List() const = 0;
    /// The contents of a picture of `List`; nothing for any other name.
    virtual std::optional<std::string> Load(const std::string& fileName) const = 0;
};

} // namespace Engine
