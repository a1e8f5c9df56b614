#pragma once

#include "app/Prelude.h"
#include "app/core/LocalSaveKey.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace friend_enum {
enum FriendOrderType : int;
enum FriendFilterType : int;
} // namespace friend_enum

namespace Verant::Pomlet {

class UserPrefs;

/// How the device keeps the order and the filters of the friend list: the friend list writes them, and the park's
/// join-up list and the visits to friends' islands ask the server in the same order and with the same filters.
namespace FriendDefine {

/// The keys under which the friend list's filters are stored, with the filter each stands for, in the order in which
/// they are read and sent.
extern const std::array<std::pair<LocalSaveKey, ::friend_enum::FriendFilterType>, 8> FriendFilterKeyList;

/// The name under which an order is stored ("FriendpointDesc"), and back; an unknown name gives `fallback`.
std::string OrderTypeStoredName(::friend_enum::FriendOrderType order);
::friend_enum::FriendOrderType ParseOrderType(const std::string& storedName);
::friend_enum::FriendOrderType ParseOrderType(const std::string& storedName, ::friend_enum::FriendOrderType fallback);

/// The filters stored on the device, in the order of `FriendFilterKeyList`; none when no filter is on.
std::optional<std::vector<::friend_enum::FriendFilterType>> StoredFilters(const UserPrefs& prefs);

} // namespace FriendDefine

} // namespace Verant::Pomlet
