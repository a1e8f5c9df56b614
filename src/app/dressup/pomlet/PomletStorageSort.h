#pragma once

#include "app/storage/StorageDefine.h"

#include <vector>

namespace Verant::Pomlet {

class PomletProperty;
class PomletMasterRepository;

/// How the creatures of the storage cages are ordered and narrowed when one is chosen to be dressed.
namespace PomletStorageSort {

/// The creatures of the species listed, if any, in the setting's order; equal keys keep the given order. Only the
/// species narrow the list: the two medicine flags need data that a creature's record does not hold.
std::vector<Ref<PomletProperty>> Sorted(std::vector<Ref<PomletProperty>> pomlets,
                                        const StorageDefine::Define::StorageFilterSetting& setting,
                                        const PomletMasterRepository& species);

} // namespace PomletStorageSort

} // namespace Verant::Pomlet
