#pragma once

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The device's own addresses on its wireless and wired networks, kept for the run once found.
namespace IPManager {

enum class Addressfam { IPv4, IPv6 };

const std::string& IPv4();
const std::string& IPv6();
/// The last address of the family, or the empty text.
std::string GetIP(Addressfam family);
/// With details (IPv4 only), each address is followed by its interface's name and kind.
std::vector<std::string> GetAllIPs(Addressfam family, bool includeDetails);

} // namespace IPManager

/// The identifier of this device that sign-up, sign-in and the help pages send.
namespace DeviceIdWrapper {
std::string DeviceUniqueIdentifier();
}

} // namespace Verant::Pomlet
