/*
 * Lists the addresses of the interfaces that are up by walking the system's linked list: AddressOf
 * filters and formats each entry, and KindOf classifies those that pass.
 */
#include "engine/device/Reachability.h"

#include "engine/core/Files.h"
#include "engine/core/Global.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <optional>

namespace Engine {

namespace {

NetworkKind KindOf(const ifaddrs& entry)
{
    if (entry.ifa_flags & IFF_LOOPBACK)
        return NetworkKind::Loopback;
    // Asked before the broadcast flag, because a wireless interface usually carries that flag too
    // and would otherwise count as Ethernet.
    if (Files::Exists(Files::Path("/sys/class/net") / entry.ifa_name / "wireless"))
        return NetworkKind::Wireless;
    return entry.ifa_flags & IFF_BROADCAST ? NetworkKind::Ethernet : NetworkKind::Other;
}

std::optional<NetworkAddress> AddressOf(const ifaddrs& entry)
{
    // An interface without an address has a null `ifa_addr`; AF_UNSPEC then makes the next check
    // drop it before the pointer is read.
    const int family = entry.ifa_addr ? entry.ifa_addr->sa_family : AF_UNSPEC;
    if (!(entry.ifa_flags & IFF_UP) || (family != AF_INET && family != AF_INET6))
        return std::nullopt;

    char text[INET6_ADDRSTRLEN] = {};
    if (family == AF_INET)
        inet_ntop(family, &reinterpret_cast<const sockaddr_in*>(entry.ifa_addr)->sin_addr, text, sizeof text);
    else
        inet_ntop(family, &reinterpret_cast<const sockaddr_in6*>(entry.ifa_addr)->sin6_addr, text, sizeof text);
    return {{entry.ifa_name, KindOf(entry), family == AF_INET ? AddressFamily::IPv4 : AddressFamily::IPv6, text}};
}

class DesktopReachability final : public Reachability {
public:
    std::vector<NetworkAddress> Addresses() const override
    {
        // Where the system keeps its interfaces secret, a call should be tried and not refused.
        ifaddrs* first = nullptr;
        if (getifaddrs(&first) != 0)
            return {{"lo", NetworkKind::Loopback, AddressFamily::IPv4, "127.0.0.1"}};
        // Frees the whole list on every way out, even when the vector throws while growing. The
        // entries hold strings of their own, so they outlive it.
        const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, &freeifaddrs);

        std::vector<NetworkAddress> addresses;
        for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
            if (auto address = AddressOf(*entry))
                addresses.push_back(std::move(*address));
        }
        return addresses;
    }
};

} // namespace

Reachability& Reachability::Desktop()
{
    return Global<DesktopReachability>();
}

} // namespace Engine
