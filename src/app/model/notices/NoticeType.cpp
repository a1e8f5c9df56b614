/*
 * Translates between notices and the server's keys through one table, in which a key's position is
 * the numeric value of its notice. One direction indexes the table and the other searches it and
 * turns the position back into a notice.
 */
#include "app/model/notices/NoticeType.h"

#include <algorithm>
#include <array>

namespace Verant::Pomlet {

namespace {

/// The server's key of each notice, by value.
constexpr std::array<std::string_view, 47> KeyStrings{
    "",
    "friend",
    "giftbox",
    "fruit_collection",
    "zn_mypage",
    "zn_watch",
    "quest",
    "quest_clear",
    "mission_clear",
    "friend_req_allow",
    "gacha_ticket",
    "duro_yell_send",
    "duro_yell_receive",
    "vozovo_store",
    "visitor",
    "vip_month",
    "stories_new",
    "bbs_mythread",
    "coin_present_send",
    "coin_present_receive",
    "infomation",
    "gp_sale_1",
    "gp_sale_2",
    "gp_sale_5",
    "gp_sale_10",
    "shop_new",
    "gp_sale_3",
    "bbs_reply",
    "trading",
    "anniversary",
    "gp_step_up_1",
    "gp_step_up_2",
    "gp_step_up_3",
    "gp_step_up_4",
    "bbs_mentioned",
    "new_coord",
    "new_hom_trick",
    "expire_hp_recovery_item",
    "my_shop",
    "my_shop_prod_sold",
    "my_shop_disable",
    "beginner_quest",
    "beginner_quest_exist_reward",
    "gift_use_deadline",
    "gift_receipt_deadline",
    "beginner_quest_not_end_user",
    "load_map_new_area",
};

// Ties the table's size to the last enumerator: 46 + 1 = 47. A notice added at the end has to be
// named here too. The order of the keys is not checked, so a key must be placed exactly where its
// enumerator stands.
static_assert(KeyStrings.size() == static_cast<std::size_t>(NoticeType::LoadMapNewArea) + 1);

} // namespace

std::string_view KeyToString(NoticeType type)
{
    // A negative value turns into a huge index, so the single bound check below covers both ends.
    const auto index = static_cast<std::size_t>(type);
    return index < KeyStrings.size() ? KeyStrings[index] : std::string_view();
}

NoticeType StringToKey(std::string_view key)
{
    if (key.empty())
        return NoticeType::Unknown;
    // The match is exact, including case and spelling. For example, "quest" is found at position
    // 6, which is NoticeType::Quest.
    const auto found = std::find(KeyStrings.begin(), KeyStrings.end(), key);
    return found == KeyStrings.end() ? NoticeType::Unknown : static_cast<NoticeType>(found - KeyStrings.begin());
}

} // namespace Verant::Pomlet
