/*
 * Keeps a list of worn items numbered by wearing order while the list itself stays in order of
 * arrival. ToIds sorts pointers, so the list is not moved, and SortOrder writes the positions it
 * yields back as numbers from 1. PutOn and TakeOff both end in that renumbering, so a removal
 * leaves no gap.
 */
#include "app/dressup/pomlet/PomletFashionExtension.h"

#include "common/common_pomlet.pb.h"

#include <algorithm>

namespace Verant::Pomlet::PomletFashionExtension {

std::vector<std::string> ToIds(const WornList& list)
{
    std::vector<const ::common::PomletWearingItem*> sorted;
    sorted.reserve(list.size());
    for (const auto& entry : list)
        sorted.push_back(&entry);
    std::ranges::stable_sort(sorted, {}, &::common::PomletWearingItem::order);
    std::vector<std::string> ids;
    ids.reserve(sorted.size());
    for (const auto* entry : sorted)
        ids.push_back(entry->id());
    return ids;
}

const ::common::PomletWearingItem* GetEquipped(const WornList& list, std::string_view id)
{
    const auto found = std::ranges::find(list, id, &::common::PomletWearingItem::id);
    // The pointer leads into the list, so a later PutOn or TakeOff may leave it dangling.
    return found == list.end() ? nullptr : &*found;
}

void PutOn(WornList& list, const std::string& id)
{
    ::common::PomletWearingItem entry;
    entry.set_id(id);
    // With three entries numbered 1 to 3 the new one gets 4 and sorts last.
    entry.set_order(static_cast<int>(list.size()) + 1);
    list.push_back(std::move(entry));
    SortOrder(list);
}

void TakeOff(WornList& list, std::string_view id)
{
    const auto found = std::ranges::find(list, id, &::common::PomletWearingItem::id);
    if (found != list.end())
        list.erase(found);
    SortOrder(list);
}

void SortOrder(WornList& list)
{
    int order = 1;
    for (const std::string& id : ToIds(list)) {
        // A repeated id finds its first entry again, as the list is numbered by id.
        const auto found = std::ranges::find(list, id, &::common::PomletWearingItem::id);
        found->set_order(order++);
    }
}

} // namespace Verant::Pomlet::PomletFashionExtension
