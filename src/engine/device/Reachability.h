#pragma once

#include "engine/device/DeviceService.h"

#include <string>
#include <vector>

namespace Engine {

enum class NetworkKind { Loopback, Ethernet, Wireless, Other };
enum class AddressFamily { IPv4, IPv6 };

/// One address of a network interface that is up.
struct NetworkAddress {
    std::string interfaceName;
    NetworkKind kind = NetworkKind::Other;
    AddressFamily family = AddressFamily::IPv4;
    std::string text;
};

/// The device's networks.
class Reachability : public DeviceService<Reachability> {
public:
    static Reachability& Desktop();

    /// In the order in which the system lists them.
    virtual std::vector<NetworkAddress> Addresses() const = 0;

    /// Whether there is any network. Loopback counts, since the servers may run on this machine.
    bool IsOnline() const { return !Addresses().empty(); }
};

} // namespace Engine
