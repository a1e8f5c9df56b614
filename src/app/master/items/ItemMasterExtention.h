#pragma once

#include <string>

namespace master {
class ClientItemMst;
} // namespace master

namespace Verant::Pomlet::ItemMasterExtention {

/// A count for a tight place: "×3", "3枚" for tickets, "3dd" for a currency, "Cage +3" for a function.
std::string ToSimpleCountString(const ::master::ClientItemMst& item, int count);
/// The same without the "×".
std::string ToDetailCountString(const ::master::ClientItemMst& item, int count);

} // namespace Verant::Pomlet::ItemMasterExtention
