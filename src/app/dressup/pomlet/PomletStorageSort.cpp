/*
 * Narrows a list of creatures to the chosen species, then picks one comparison for the sort type
 * and runs a single stable sort with it. The catalogue order comes from the species master, while
 * ids, receive times and levels come from the creature itself. Filtering and comparing dereference
 * the entries, so none may be null.
 */
#include "app/dressup/pomlet/PomletStorageSort.h"

#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/account/PomletProperty.h"

#include "common/common_pomlet.pb.h"
#include "master/pomlet_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet::PomletStorageSort {

namespace {

int CatalogueOrder(const PomletMasterRepository& species, const PomletProperty& pomlet)
{
    const auto row = species.GetOrDefault(pomlet.PomletId());
    // A species without a row counts as 0, so it comes before rows of positive order in NO_ASC and
    // after them in NO_DESC.
    return row ? row->order() : 0;
}

} // namespace

std::vector<Ref<PomletProperty>> Sorted(std::vector<Ref<PomletProperty>> pomlets,
                                        const StorageDefine::Define::StorageFilterSetting& setting,
                                        const PomletMasterRepository& species)
{
    using StorageDefine::SortType;
    const std::vector<std::string>& kinds = setting.pomletIdList;
    // The filter runs before the switch, so that the early return for an unhandled sort type is
    // narrowed too. An empty list of species keeps every creature.
    if (!kinds.empty())
        std::erase_if(pomlets, [&](const Ref<PomletProperty>& pomlet) {
            return std::ranges::find(kinds, pomlet->PomletId()) == kinds.end();
        });
    using Less = bool (*)(const PomletProperty&, const PomletProperty&, const PomletMasterRepository&);
    // A plain function pointer can hold each comparison because none captures; the repository is
    // handed in as an argument instead.
    Less less = nullptr;
    switch (setting.sortType) {
    case SortType::NO_ASC:
    case SortType::NO_DESC:
        less = setting.sortType == SortType::NO_ASC
                   ? Less([](const PomletProperty& a, const PomletProperty& b, const PomletMasterRepository& s) {
                         const int left = CatalogueOrder(s, a), right = CatalogueOrder(s, b);
                         return left != right ? left < right : a.ReceiveTime() < b.ReceiveTime();
                     })
                   : Less([](const PomletProperty& a, const PomletProperty& b, const PomletMasterRepository& s) {
                         const int left = CatalogueOrder(s, a), right = CatalogueOrder(s, b);
                         // Only the catalogue order is reversed: two creatures of one species with
                         // receive times 10 and 20 come out as 10, 20 in both directions.
                         return left != right ? left > right : a.ReceiveTime() < b.ReceiveTime();
                     });
        break;
    case SortType::NAME_ASC:
        less = [](const PomletProperty& a, const PomletProperty& b, const PomletMasterRepository&) {
            return a.PomletId() != b.PomletId() ? a.PomletId() < b.PomletId() : a.ReceiveTime() < b.ReceiveTime();
        };
        break;
    case SortType::NAME_DESC:
        less = [](const PomletProperty& a, const PomletProperty& b, const PomletMasterRepository&) {
            return a.PomletId() != b.PomletId() ? a.PomletId() > b.PomletId() : a.ReceiveTime() < b.ReceiveTime();
        };
        break;
    case SortType::GET_ASC:
        less = [](const PomletProperty& a, const PomletProperty& b, const PomletMasterRepository&) {
            // The larger receive time comes first here: 10 and 20 come out as 20, 10.
            return a.ReceiveTime() > b.ReceiveTime();
        };
        break;
    case SortType::GET_DESC:
        less = [](const PomletProperty& a, const PomletProperty& b, const PomletMasterRepository&) {
            return a.ReceiveTime() < b.ReceiveTime();
        };
        break;
    case SortType::LEVEL_ASC:
        less = [](const PomletProperty& a, const PomletProperty& b, const PomletMasterRepository&) {
            // There is no second key: creatures of equal level keep the order they came in, which
            // relies on the sort being stable.
            return a.ExpInfo().level() < b.ExpInfo().level();
        };
        break;
    case SortType::LEVEL_DESC:
        less = [](const PomletProperty& a, const PomletProperty& b, const PomletMasterRepository&) {
            return a.ExpInfo().level() > b.ExpInfo().level();
        };
        break;
    default:
        return pomlets; // The model's own order.
    }
    std::ranges::stable_sort(
        pomlets, [&](const Ref<PomletProperty>& a, const Ref<PomletProperty>& b) { return less(*a, *b, species); });
    return pomlets;
}

} // namespace Verant::Pomlet::PomletStorageSort
