#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {
class PomletWearingItem;
}

/// A creature's worn list: entries whose `order`, counted from 1 without gaps, is the order in which the items are
/// put on, sent to the server and attached. The list's own order is only the order of arrival.
namespace Verant::Pomlet::PomletFashionExtension {

using WornList = std::vector<::common::PomletWearingItem>;

/// The ids by `order`; entries of equal order keep their places.
std::vector<std::string> ToIds(const WornList& list);
/// The first entry of the id, or null.
const ::common::PomletWearingItem* GetEquipped(const WornList& list, std::string_view id);
/// Adds the id last in the wearing order.
void PutOn(WornList& list, const std::string& id);
/// Removes the id's first entry, if any.
void TakeOff(WornList& list, std::string_view id);
/// Numbers the entries 1, 2, 3 ... in their wearing order, leaving them where they are in the list.
void SortOrder(WornList& list);

} // namespace Verant::Pomlet::PomletFashionExtension
