#pragma once

#include "app/Prelude.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class PomletProperty;
class PomletMasterRepository;

/// How the creatures of the storage cages are ordered and narrowed when one is chosen to be dressed.
namespace PomletStorageSort {

/// The values are the storage screen's.
enum class SortType {
    NONE = 0,
    NO_ASC = 1,
    NO_DESC = 2,
    NAME_ASC = 3,
    NAME_DESC = 4,
    GET_ASC = 5,
    GET_DESC = 6,
    RELEASE_ASC = 7,
    RELEASE_DESC = 8,
    LEVEL_ASC = 9,
    LEVEL_DESC = 10,
};

struct Setting {
    SortType sortType = SortType::NO_ASC;
    std::vector<std::string> pomletIds;
    bool radidivivOnly = false;
    bool dozodozazOnly = false;

    /// A species list or either flag.
    bool IsFilterOn() const { return !pomletIds.empty() || radidivivOnly || dozodozazOnly; }
};

/// The creatures of the species listed, if any, in the setting's order; equal keys keep the given order.
std::vector<Ref<PomletProperty>> Sorted(std::vector<Ref<PomletProperty>> pomlets, const Setting& setting,
                                        const PomletMasterRepository& species);
/// The label of a sort, in the player's language.
std::string SortName(SortType type);
/// The descending ones show the downward arrow.
bool IsDescending(SortType type);

} // namespace PomletStorageSort

} // namespace Verant::Pomlet
