#include "app/storage/special/SpecialStorageDefines.h"

#include "app/storage/StorageDefine.h"
#include "engine/core/EnumNames.h"
#include "enum/pomlet_enum.pb.h"
#include "pomlet/storage.pb.h"

namespace Verant::Pomlet::SpecialStorageDefines {

namespace {

/// The special storage offers the first sorts of the storage list, by the same numbers, and orders and names them
/// alike.
StorageDefine::SortType AsStorageSort(SortType type)
{
    static_assert(static_cast<int>(SortType::NONE) == static_cast<int>(StorageDefine::SortType::NONE));
    static_assert(static_cast<int>(SortType::NO_ASC) == static_cast<int>(StorageDefine::SortType::NO_ASC));
    static_assert(static_cast<int>(SortType::NO_DESC) == static_cast<int>(StorageDefine::SortType::NO_DESC));
    static_assert(static_cast<int>(SortType::NAME_ASC) == static_cast<int>(StorageDefine::SortType::NAME_ASC));
    static_assert(static_cast<int>(SortType::NAME_DESC) == static_cast<int>(StorageDefine::SortType::NAME_DESC));
    return static_cast<StorageDefine::SortType>(type);
}

} // namespace

std::string SortTypeName(SortType type)
{
    return StorageDefine::Define::SortTypeName(AsStorageSort(type), FileName);
}

bool IsDescending(SortType type)
{
    return StorageDefine::Define::IsDescending(AsStorageSort(type));
}

SortType ParseSortType(std::string_view name)
{
    // Only its own sorts' names: the storage list's others name none here.
    return ParseEnum<SortType>(name).value_or(SortType::NONE);
}

::pomlet::PomletSortInfo GetProtoSortType(SortType type)
{
    return StorageDefine::GetProtoSortType(AsStorageSort(type));
}

void SpecialStorageFilterSetting::ResetFilter()
{
    sortType = SortType::NO_ASC;
    radidiviv = true;
    dozodozaz = true;
}

} // namespace Verant::Pomlet::SpecialStorageDefines
