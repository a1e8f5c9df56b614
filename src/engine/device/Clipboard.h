#pragma once

#include "engine/device/DeviceService.h"

#include <string>

namespace Engine {

/// The text that the player has copied.
class Clipboard : public DeviceService<Clipboard> {
public:
    static Clipboard& Desktop();

    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

} // namespace Engine
