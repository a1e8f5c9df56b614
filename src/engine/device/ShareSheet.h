#pragma once

#include "engine/device/DeviceService.h"

#include <string>

namespace Engine {

struct SharedItem {
    std::string text;
    std::string url = {};
    std::string imagePath = {};
};

/// Hands a text, with an address or a picture, to another application.
class ShareSheet : public DeviceService<ShareSheet> {
public:
    static ShareSheet& Desktop();

    /// False if there is nothing to share it with.
    virtual bool Share(const SharedItem& item) = 0;
};

} // namespace Engine
