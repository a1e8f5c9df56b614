#include "app/storage/special/SpecialStorageDefines.h"

#include "app/localization/LocalizeManager.h"
#include "engine/core/EnumNames.h"
#include "enum/common_enum.pb.h"
#include "enum/pomlet_enum.pb.h"
#include "pomlet/storage.pb.h"

namespace Verant::Pomlet::SpecialStorageDefines {

std::string SortTypeName(SortType type)
{
    const auto label = [](std::string_view japanese) { return LocalizeManager::Instance().Get(japanese, FileName); };
    switch (type) {
    case SortType::NO_ASC:
    case SortType::NO_DESC:
        return label("配布開始順");
    case SortType::NAME_ASC:
    case SortType::NAME_DESC:
        return label("種名順");
    default:
        return label("なし");
    }
}

bool IsDescending(SortType type)
{
    return type == SortType::NO_DESC || type == SortType::NAME_DESC;
}

SortType ParseSortType(std::string_view name)
{
    return ParseEnum<SortType>(name).value_or(SortType::NONE);
}

::pomlet::PomletSortInfo GetProtoSortType(SortType type)
{
    ::pomlet::PomletSortInfo info;
    const bool byName = type == SortType::NAME_ASC || type == SortType::NAME_DESC;
    info.set_sort_type(byName ? ::pomlet_enum::SCIENTIFIC_NAME : ::pomlet_enum::POMLET_NO);
    info.set_order_type(IsDescending(type) ? ::common_enum::DESCENDING : ::common_enum::ASCENDING);
    return info;
}

void SpecialStorageFilterSetting::ResetFilter()
{
    sortType = SortType::NO_ASC;
    radidiviv = true;
    dozodozaz = true;
}

} // namespace Verant::Pomlet::SpecialStorageDefines
