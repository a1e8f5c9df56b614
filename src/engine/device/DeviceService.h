#pragma once

#include <utility>

namespace Engine {

/// The base of an interface to something that the device provides. `Clipboard::Get()` is the desktop's form of it,
/// unless a stand-in exists. Main thread only.
template<typename Service>
class DeviceService {
public:
    /// The base of a form that takes the desktop's place for as long as it lives.
    class StandIn : public Service {
    protected:
        StandIn() : replaced(std::exchange(standIn, this)) {}
        ~StandIn() override { standIn = replaced; }

    private:
        Service* replaced;
    };

    static Service& Get() { return standIn ? *standIn : Service::Desktop(); }

    DeviceService& operator=(const DeviceService&) = delete;
    virtual ~DeviceService() = default;

private:
    // Only the interface that names itself here makes one.
    friend Service;
    DeviceService() = default;
    DeviceService(const DeviceService&) = delete;

    static inline Service* standIn = nullptr;
};

} // namespace Engine
