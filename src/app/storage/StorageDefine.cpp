/*
 * Translates the storage enumerations into the forms that the screens and the server use: labels
 * in the player's language, the arrow of a sort, the protobuf sort request and island slot
 * numbers. The functions are plain lookups that share no changing state. Several of them compute
 * with the numeric values of the enums instead of naming each case, so renumbering `SortType` or
 * the party status changes their results. The row accessors at the end let callers ask any cage
 * for its creature's uid, with an empty string for a cage without one.
 */
#include "app/storage/StorageDefine.h"

#include "app/localization/LocalizeManager.h"
#include "engine/core/EnumNames.h"
#include "enum/common_enum.pb.h"
#include "enum/pomlet_enum.pb.h"
#include "pomlet/pomlet.pb.h"
#include "pomlet/storage.pb.h"

namespace Verant::Pomlet::StorageDefine {

namespace Define {

std::string SortTypeName(SortType type, std::string_view fileName)
{
    const auto label = [fileName](std::string_view japanese) {
        return LocalizeManager::Instance().Get(japanese, fileName);
    };
    switch (type) {
    case SortType::NO_ASC:
    case SortType::NO_DESC:
        return label("配布開始順");
    case SortType::NAME_ASC:
    case SortType::NAME_DESC:
        return label("種名順");
    case SortType::GET_ASC:
    case SortType::GET_DESC:
        return label("入手順");
    case SortType::RELEASE_ASC:
    case SortType::RELEASE_DESC:
        return label("リリース順");
    case SortType::LEVEL_ASC:
    case SortType::LEVEL_DESC:
        return label("レベル順");
    default:
        return label("なし");
    }
}

bool IsDescending(SortType type)
{
    // The pairs are numbered from 1 to 10 with ascending odd and descending even, so parity
    // decides: `GET_DESC` (6) gives true, `GET_ASC` (5) false. `NONE` is 0 and even too, and only
    // the lower bound of 2 keeps it out. A pair added after 10 needs a higher upper bound.
    const int value = static_cast<int>(type);
    return value >= 2 && value <= 10 && value % 2 == 0;
}

void StorageFilterSetting::ResetFilter()
{
    // Names the same sort as `DEFAULT_SORT_TYPE`, so the two have to change together. Afterwards
    // `IsFilterOn` is false.
    sortType = SortType::NO_ASC;
    pomletIdList.clear();
    radidivivOnly = false;
    dozodozazOnly = false;
}

} // namespace Define

::pomlet::PomletSortInfo GetProtoSortType(SortType type)
{
    using enum SortType;
    const auto make = [](::pomlet_enum::PomletListSortType sort, ::common_enum::OrderType order) {
        ::pomlet::PomletSortInfo info;
        info.set_sort_type(sort);
        info.set_order_type(order);
        return info;
    };
    // `NO_ASC` has no case of its own: it shares the default with `NONE` and any unlisted value,
    // so a request always carries a valid order.
    switch (type) {
    case NO_DESC:
        return make(::pomlet_enum::POMLET_NO, ::common_enum::DESCENDING);
    case NAME_ASC:
        return make(::pomlet_enum::SCIENTIFIC_NAME, ::common_enum::ASCENDING);
    case NAME_DESC:
        return make(::pomlet_enum::SCIENTIFIC_NAME, ::common_enum::DESCENDING);
    // Here the arrow and the request part: `IsDescending` is false for `GET_ASC`, yet `DESCENDING`
    // is sent.
    case GET_ASC:
        return make(::pomlet_enum::RECEIVE, ::common_enum::DESCENDING);
    case GET_DESC:
        return make(::pomlet_enum::RECEIVE, ::common_enum::ASCENDING);
    case RELEASE_ASC:
        return make(::pomlet_enum::RELEASE, ::common_enum::ASCENDING);
    case RELEASE_DESC:
        return make(::pomlet_enum::RELEASE, ::common_enum::DESCENDING);
    case LEVEL_ASC:
        return make(::pomlet_enum::POMLET_LEVEL, ::common_enum::ASCENDING);
    case LEVEL_DESC:
        return make(::pomlet_enum::POMLET_LEVEL, ::common_enum::DESCENDING);
    default:
        return make(::pomlet_enum::POMLET_NO, ::common_enum::ASCENDING);
    }
}

SortType ParseSortType(std::string_view name)
{
    return ParseEnum<SortType>(name).value_or(SortType::NONE);
}

int MemberStatusToSlotNumber(::pomlet_enum::PomletPartyMemberStatus status)
{
    const int value = static_cast<int>(status);
    return value >= 1 && value <= 3 ? value : 0;
}

::pomlet_enum::PomletPartyMemberStatus SlotNumberToMemberStatus(int index)
{
    // The inverse of `MemberStatusToSlotNumber`, shifted by one: index 0 becomes status 1, which
    // reads back as slot 1, while -1 or 3 gives `IN_STORAGE`.
    return index >= 0 && index < Define::IslandSlotCount
               ? static_cast<::pomlet_enum::PomletPartyMemberStatus>(index + 1)
               : ::pomlet_enum::IN_STORAGE;
}

bool StorageListLayoutData::HasPomlet() const
{
    // Both parts are tested because `Uid` dereferences the message on the strength of this answer.
    return status == ::pomlet_enum::POMLET_SLOT && pomletInfo;
}

const std::string& StorageListLayoutData::Uid() const
{
    // Static because a reference is returned: a local string would be gone before the caller reads
    // it.
    static const std::string none;
    return HasPomlet() ? pomletInfo->pomlet_uid() : none;
}

} // namespace Verant::Pomlet::StorageDefine
