/*
 * Translates the friend list's stored settings into the enumerations that the server knows. An
 * order is kept as one text, written by `OrderTypeStoredName` and read by `ParseOrderType`; the
 * filters are kept as one flag each, which `StoredFilters` gathers into a list.
 */
#include "app/core/FriendSortPrefs.h"

#include "app/core/StoredEnumName.h"
#include "app/core/UserPrefs.h"

#include "enum/friend_enum.pb.h"

namespace Verant::Pomlet::FriendDefine {

// The length is part of the type in the header too, so both change with a new filter.
const std::array<std::pair<LocalSaveKey, ::friend_enum::FriendFilterType>, 8> FriendFilterKeyList{{
    {LocalSaveKey::FriendFilterTypeWaterable, ::friend_enum::WATERABLE},
    {LocalSaveKey::FriendFilterTypeHarvestable, ::friend_enum::HARVESTABLE},
    {LocalSaveKey::FriendFilterTypeTag0, ::friend_enum::TAG_0},
    {LocalSaveKey::FriendFilterTypeTag1, ::friend_enum::TAG_1},
    {LocalSaveKey::FriendFilterTypeTag2, ::friend_enum::TAG_2},
    {LocalSaveKey::FriendFilterTypeTag3, ::friend_enum::TAG_3},
    {LocalSaveKey::FriendFilterTypeTag4, ::friend_enum::TAG_4},
    {LocalSaveKey::FriendFilterTypeTree, ::friend_enum::TREE},
}};

std::string OrderTypeStoredName(::friend_enum::FriendOrderType order)
{
    return StoredEnumName(::friend_enum::FriendOrderType_Name(order));
}

::friend_enum::FriendOrderType ParseOrderType(const std::string& storedName)
{
    // `FRIEND_DESC` serves callers that name no fallback.
    return ParseOrderType(storedName, ::friend_enum::FRIEND_DESC);
}

::friend_enum::FriendOrderType ParseOrderType(const std::string& storedName, ::friend_enum::FriendOrderType fallback)
{
    return static_cast<::friend_enum::FriendOrderType>(
        ParseStoredEnum(*::friend_enum::FriendOrderType_descriptor(), storedName, fallback));
}

std::optional<std::vector<::friend_enum::FriendFilterType>> StoredFilters(const UserPrefs& prefs)
{
    std::optional<std::vector<::friend_enum::FriendFilterType>> filters;
    for (const auto& [key, filter] : FriendFilterKeyList)
        if (prefs.GetBool(key, false)) {
            // The list is made only at the first filter that is on, so a result never holds an
            // empty list. With `TAG_0` and `TREE` on it holds these two, in that order.
            if (!filters)
                filters.emplace();
            filters->push_back(filter);
        }
    return filters;
}

} // namespace Verant::Pomlet::FriendDefine
