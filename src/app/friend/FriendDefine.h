#pragma once

#include "app/Prelude.h"
#include "app/core/FriendSortPrefs.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace friend_enum {
enum FriendOrderType : int;
enum FriendFilterType : int;
} // namespace friend_enum

namespace friend_ {
class GetTagStateListReply;
}

namespace Verant::Pomlet {

class UserPrefs;

/// The order and the filters of a friend list. The handler and the screens share one instance; a confirmed choice
/// that differs puts a new instance in its place.
class FriendSortSetting final : public Object {
public:
    using Filters = std::optional<std::vector<::friend_enum::FriendFilterType>>;

    FriendSortSetting(::friend_enum::FriendOrderType order, Filters filters);

    ::friend_enum::FriendOrderType OrderType() const { return orderType; }
    /// Absent means no filter; so does an empty list, but the two are different settings to `IsEqual`.
    const Filters& FilterSetting() const { return filterSetting; }

    void Initialize(::friend_enum::FriendOrderType order, Filters filters);
    void SetSortType(::friend_enum::FriendOrderType order) { orderType = order; }
    void SetFilterSetting(Filters filters) { filterSetting = std::move(filters); }

    /// The ascending member of each pair of orders.
    bool IsOrderTypeAsc() const;
    bool IsOnFilter() const;
    /// True when no filter is set, else only when every one of `filters` is among this setting's.
    bool CheckFilter(const std::vector<::friend_enum::FriendFilterType>& filters) const;
    /// The same order and the same filters in any order; an absent list equals only an absent one.
    bool IsEqual(const FriendSortSetting& other) const;
    Ref<FriendSortSetting> Copy() const;

private:
    ::friend_enum::FriendOrderType orderType;
    Filters filterSetting;
};

/// The tabs of the friend list.
enum class FriendCategory { Friend = 0, Applying = 1, Accepting = 2, Search = 3 };

/// The friend lists' constants and labels.
namespace FriendDefine {

/// Why the pick-a-friend list is open.
enum class OpenSelectType { None = 0, Present = 1, Trade = 2 };

/// The most trees that the tree filter may hold.
constexpr int MaxTreeNum = 10;

/// The label of an order, in the player's language; both directions of a pair share one.
std::string GetOrderTypeName(::friend_enum::FriendOrderType order);

/// Gives each tag that the player has not named its default name, in the player's language.
void NameUnnamedTags(::friend_::GetTagStateListReply& reply);

} // namespace FriendDefine

} // namespace Verant::Pomlet
