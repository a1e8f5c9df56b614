/*
 * Checks how a friend list's sort setting compares, filters and is stored as text. One
 * table-driven test covers equality and copying, another the direction of an order and the filter
 * questions, and the last sends order names through FriendDefine and back. The tests share no
 * state.
 */
#include "support/EngineTest.h"

#include "app/friend/FriendDefine.h"
#include "enum/friend_enum.pb.h"

using namespace Verant::Pomlet;

namespace {

using Filters = FriendSortSetting::Filters;
using namespace ::friend_enum;

TEST(FriendSortSetting, SettingsAreEqualByOrderAndTheSetOfFiltersAndAnAbsentListEqualsOnlyAnAbsentOne)
{
    struct Case {
        FriendOrderType leftOrder;
        Filters left;
        FriendOrderType rightOrder;
        Filters right;
        bool equal;
    };
    // Order and filters must both match, but the sequence of the filters doesn't count: swapping
    // TAG_0 and WATERABLE stays equal until NAME_ASC meets NAME_DESC. An absent list and an empty
    // one are two different values.
    const Case cases[] = {
        {NAME_ASC, std::vector{TAG_0, WATERABLE}, NAME_ASC, std::vector{WATERABLE, TAG_0}, true},
        {NAME_ASC, std::vector{TAG_0, WATERABLE}, NAME_DESC, std::vector{WATERABLE, TAG_0}, false},
        {FRIEND_DESC, std::nullopt, FRIEND_DESC, std::nullopt, true},
        {FRIEND_DESC, std::nullopt, FRIEND_DESC, std::vector<FriendFilterType>{}, false},
        {FRIEND_DESC, std::vector<FriendFilterType>{}, FRIEND_DESC, std::vector<FriendFilterType>{}, true},
        {LOGIN_DESC, std::vector{TAG_1}, LOGIN_DESC, std::vector{TAG_1, TAG_2}, false},
        {LOGIN_DESC, std::vector{TAG_1, TAG_1}, LOGIN_DESC, std::vector{TAG_1, TAG_2}, true},
    };
    for (const Case& test : cases) {
        const FriendSortSetting left(test.leftOrder, test.left);
        const FriendSortSetting right(test.rightOrder, test.right);
        EXPECT_EQ(left.IsEqual(right), test.equal) << FriendOrderType_Name(test.leftOrder);
        EXPECT_TRUE(left.Copy()->IsEqual(left));
    }
}

TEST(FriendSortSetting, TheOddOrdersAreAscendingAndOnlyAListWithFiltersFilters)
{
    // The range runs past both ends: of the two values after the maximum one is odd, so parity
    // alone can't pass for ascending.
    for (int order = FriendOrderType_MIN - 1; order <= FriendOrderType_MAX + 2; ++order)
        EXPECT_EQ(FriendSortSetting(static_cast<FriendOrderType>(order), std::nullopt).IsOrderTypeAsc(),
                  order >= FriendOrderType_MIN && order <= FriendOrderType_MAX && order % 2 == 1)
            << order;
    EXPECT_FALSE(FriendSortSetting(FRIEND_DESC, std::nullopt).IsOnFilter());
    EXPECT_FALSE(FriendSortSetting(FRIEND_DESC, std::vector<FriendFilterType>{}).IsOnFilter());
    const FriendSortSetting tagged(FRIEND_DESC, std::vector{TAG_2, TREE});
    EXPECT_TRUE(tagged.IsOnFilter());
    EXPECT_TRUE(tagged.CheckFilter({TREE}));
    // Every filter asked for must be in the list: TREE is, WATERABLE isn't, so the pair fails.
    EXPECT_FALSE(tagged.CheckFilter({TREE, WATERABLE}));
    EXPECT_TRUE(FriendSortSetting(FRIEND_DESC, std::nullopt).CheckFilter({WATERABLE}));
}

TEST(FriendSortSetting, OrdersAreStoredByTheirPascalNamesAndAnUnknownNameIsTheNewestFriendsFirst)
{
    EXPECT_EQ(FriendDefine::OrderTypeStoredName(FRIENDPOINT_DESC), "FriendpointDesc");
    EXPECT_EQ(FriendDefine::OrderTypeStoredName(PLAYER_LV_ASC), "PlayerLvAsc");
    // A name that failed to parse would come back as FRIEND_DESC, so each other order proves its
    // own name here.
    for (int order = FriendOrderType_MIN; order <= FriendOrderType_MAX; ++order) {
        const auto type = static_cast<FriendOrderType>(order);
        EXPECT_EQ(FriendDefine::ParseOrderType(FriendDefine::OrderTypeStoredName(type)), type);
    }
    // Matching is case-sensitive: PlayerLvAsc is stored, and its lower-case form counts as
    // unknown.
    EXPECT_EQ(FriendDefine::ParseOrderType("playerlvasc"), FRIEND_DESC);
    EXPECT_EQ(FriendDefine::ParseOrderType(""), FRIEND_DESC);
}

} // namespace
