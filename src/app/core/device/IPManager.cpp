/*
 * Lists the device's addresses from Reachability, filtered by network kind and family, and keeps
 * one per family for the run. IPv4 and IPv6 go through Cached, which calls GetIP on a miss, and
 * that takes the last entry of GetAllIPs. GetIP and GetAllIPs themselves read the current list at
 * each call.
 */
#include "app/core/device/IPManager.h"

#include "engine/core/Global.h"
#include "engine/core/Strings.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Reachability.h"

namespace Verant::Pomlet {

namespace {

using Engine::AddressFamily;
using Engine::NetworkKind;

struct AddressCache {
    std::string ipv4;
    std::string ipv6;
};

const std::string& Cached(std::string& slot, IPManager::Addressfam family)
{
    // An empty slot means not found yet, so a lookup without a result is repeated at the next
    // call. A found address stays even if the network changes later.
    if (slot.empty())
        slot = IPManager::GetIP(family);
    return slot;
}

std::string PaddedLeft(std::string_view text, std::size_t width)
{
    // The widths are compared before subtracting because the unsigned difference would wrap. "en0"
    // at width 6 gets three spaces; longer text is returned whole.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

std::string_view KindName(NetworkKind kind)
{
    return kind == NetworkKind::Wireless ? "Wireless80211" : "Ethernet";
}

} // namespace

const std::string& IPManager::IPv4()
{
    return Cached(Engine::Global<AddressCache>().ipv4, Addressfam::IPv4);
}

const std::string& IPManager::IPv6()
{
    return Cached(Engine::Global<AddressCache>().ipv6, Addressfam::IPv6);
}

std::string IPManager::GetIP(Addressfam family)
{
    const std::vector<std::string> addresses = GetAllIPs(family, false);
    return addresses.empty() ? std::string() : addresses.back();
}

std::vector<std::string> IPManager::GetAllIPs(Addressfam family, bool includeDetails)
{
    const AddressFamily wanted = family == Addressfam::IPv4 ? AddressFamily::IPv4 : AddressFamily::IPv6;
    std::vector<std::string> found;
    for (const Engine::NetworkAddress& address : Engine::Reachability::Get().Addresses()) {
        // KindName relies on this filter, as it names whatever is not wireless "Ethernet".
        if (address.kind != NetworkKind::Wireless && address.kind != NetworkKind::Ethernet)
            continue;
        if (address.family != wanted)
            continue;
        if (includeDetails && family == Addressfam::IPv4)
            found.push_back(address.text + "  " + PaddedLeft(address.interfaceName, 6) +
                            PaddedLeft(KindName(address.kind), 10));
        else
            found.push_back(address.text);
    }
    return found;
}

std::string DeviceIdWrapper::DeviceUniqueIdentifier()
{
    return Engine::DeviceInfo::Get().UniqueId();
}

} // namespace Verant::Pomlet
