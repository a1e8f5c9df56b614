/*
 * Keeps a friend list's order and filters as one value that can be tested, compared and copied,
 * and supplies the labels for orders and unnamed tags. The tests on filters start from IsOnFilter,
 * which treats an absent list and an empty one alike. The label functions localize at each call
 * instead of storing finished text.
 */
#include "app/friend/FriendDefine.h"

#include "app/core/StoredEnumName.h"
#include "app/core/UserPrefs.h"
#include "app/localization/LocalizeManager.h"

#include "enum/friend_enum.pb.h"
#include "friend/tag.pb.h"

#include <algorithm>
#include <map>

namespace Verant::Pomlet {

FriendSortSetting::FriendSortSetting(::friend_enum::FriendOrderType order, Filters filters)
    : orderType(order), filterSetting(std::move(filters))
{}

void FriendSortSetting::Initialize(::friend_enum::FriendOrderType order, Filters filters)
{
    orderType = order;
    filterSetting = std::move(filters);
}

bool FriendSortSetting::IsOrderTypeAsc() const
{
    const int order = orderType;
    // Relies on the enum's numbering: from 0 to 9 the odd value is the ascending one, so 3 gives
    // true and 2 gives false, while 11 fails the range check.
    return order >= 0 && order <= 9 && order % 2 == 1;
}

bool FriendSortSetting::IsOnFilter() const
{
    return filterSetting && !filterSetting->empty();
}

bool FriendSortSetting::CheckFilter(const std::vector<::friend_enum::FriendFilterType>& filters) const
{
    if (!IsOnFilter())
        return true;
    // With filters 1 and 2 set, asking for 1 passes and asking for 1 and 3 fails; an empty
    // question passes.
    return std::ranges::all_of(filters, [this](::friend_enum::FriendFilterType filter) {
        return std::ranges::find(*filterSetting, filter) != filterSetting->end();
    });
}

bool FriendSortSetting::IsEqual(const FriendSortSetting& other) const
{
    if (orderType != other.orderType)
        return false;
    // An absent list or a difference in size ends here, and the result is true just when both
    // lists are absent. Two empty lists go on to the check below and are equal.
    if (!filterSetting || !other.filterSetting || filterSetting->size() != other.filterSetting->size())
        return !filterSetting && !other.filterSetting;
    // Equal sizes make one direction enough, as long as neither list repeats a filter.
    return std::ranges::all_of(*filterSetting, [&other](::friend_enum::FriendFilterType filter) {
        return std::ranges::find(*other.filterSetting, filter) != other.filterSetting->end();
    });
}

Ref<FriendSortSetting> FriendSortSetting::Copy() const
{
    // The filters are copied by value, so changing the copy leaves the shared setting as it was.
    return Make<FriendSortSetting>(orderType, filterSetting);
}

namespace FriendDefine {

std::string GetOrderTypeName(::friend_enum::FriendOrderType order)
{
    switch (order) {
    case ::friend_enum::FRIEND_DESC:
    case ::friend_enum::FRIEND_ASC:
        return Localize("フレンドになった順");
    case ::friend_enum::LOGIN_DESC:
    case ::friend_enum::LOGIN_ASC:
        return Localize("ログイン順");
    case ::friend_enum::NAME_DESC:
    case ::friend_enum::NAME_ASC:
        return Localize("名前順");
    case ::friend_enum::FRIENDPOINT_DESC:
    case ::friend_enum::FRIENDPOINT_ASC:
        return Localize("フレンドポイント順");
    case ::friend_enum::PLAYER_LV_DESC:
    case ::friend_enum::PLAYER_LV_ASC:
        return Localize("ホムレベル順");
    default:
        return {};
    }
}

void NameUnnamedTags(::friend_::GetTagStateListReply& reply)
{
    // Holds keys, not finished labels, because the table is built once and Localize has to run at
    // each call.
    static const std::map<::friend_enum::FriendTagId, const char*> defaultNames = {
        {::friend_enum::TAGID_0, "お気に入り１"}, {::friend_enum::TAGID_1, "お気に入り２"},
        {::friend_enum::TAGID_2, "お気に入り３"}, {::friend_enum::TAGID_3, "お気に入り４"},
        {::friend_enum::TAGID_4, "お気に入り５"},
    };
    // Edits the reply in place; a tag outside the table keeps its empty name.
    for (auto& state : *reply.mutable_tag_state_list())
        if (state.tag_name().empty())
            if (const auto found = defaultNames.find(state.tag_id()); found != defaultNames.end())
                state.set_tag_name(Localize(found->second));
}

} // namespace FriendDefine

} // namespace Verant::Pomlet
