#pragma once

#include "engine/device/DeviceService.h"

#include <string>

namespace Engine {

/// The player's own web browser.
class Browser : public DeviceService<Browser> {
public:
    static Browser& Desktop();

    /// Shows a page. False, with a line in the log, unless the address is http or https and a browser was started.
    bool Open(const std::string& url);

protected:
    virtual bool Launch(const std::string& url) = 0;
};

} // namespace Engine
