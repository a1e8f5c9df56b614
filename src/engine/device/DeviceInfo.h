#pragma once

#include "engine/device/DeviceService.h"

#include <string>

namespace Engine {

/// Facts about the device.
class DeviceInfo : public DeviceService<DeviceInfo> {
public:
    static DeviceInfo& Desktop();

    /// 32 hexadecimal digits that stay the same for this installation and tell nothing about the machine.
    virtual std::string UniqueId() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Model() const = 0;
    virtual std::string OperatingSystem() const = 0;

    /// The system language as an ISO 639 code ("ja"). Chinese is "zh-TW" in traditional script, else "zh-CN".
    virtual std::string Language() const = 0;
    /// The memory the system has, in megabytes; 0 when it does not say.
    virtual long long SystemMemoryMegabytes() const = 0;
};

} // namespace Engine
