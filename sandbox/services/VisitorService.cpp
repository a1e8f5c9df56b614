#include "island/visitor.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/MyShopRules.h"
#include "sandbox/services/NoticeRules.h"
#include "sandbox/services/Paging.h"
#include "sandbox/services/UserSummary.h"
#include "sandbox/services/VisitRules.h"
#include "tutorial/tutorial.client.h"

#include <optional>
#include <utility>
#include <vector>

namespace Sandbox {

namespace {

/// The visitors that an island remembers.
constexpr int RememberedVisitors = 30;

bool HasCreatures(const Player& player)
{
    const auto& pomlets = player.State<stored::Creatures>().pomlets();
    return std::ranges::any_of(pomlets, UserSummary::IsShown);
}

/// Notes the visit on the owner's island, the latest first.
void RememberVisit(Call& call, const Player& owner, const Player& visitor)
{
    auto& visitors = *owner.State<stored::Visits>().mutable_visitors();
    const auto old = std::ranges::find(visitors, visitor.Mycode(), &stored::Visits::Visitor::mycode);
    if (old != visitors.end())
        visitors.erase(old);
    stored::Visits::Visitor row;
    row.set_mycode(visitor.Mycode());
    row.set_visit_time(call.Now());
    visitors.Add(std::move(row));
    std::rotate(visitors.rbegin(), visitors.rbegin() + 1, visitors.rend());
    while (visitors.size() > RememberedVisitors)
        visitors.RemoveLast();
    // The owner's footprints show a badge until the owner has looked.
    NoticeRules::Raise(owner, "visitor");
}

[[noreturn]] void NoIsland()
{
    throw Refusal("VisitorNotFound",
                  "{{おでかけできる島が見つかりませんでした|No island to visit was found.|找不到可以拜訪的小島}}");
}

void FillHome(Call& call, const Player& owner, ::island::VisitorHomeReply& reply)
{
    const Player visitor = call.Caller();
    if (owner == visitor)
        throw Refusal("VisitSelf", "{{自分の島にはおでかけできません|That is your own island.|不能拜訪自己的小島}}");
    // A player who blocked the visitor is out of the visitor's reach, and a player the visitor blocks is kept out of
    // theirs until the block is lifted.
    if (BlockRules::Blocks(owner, visitor.Mycode()))
        throw BlockRules::Unreachable("VisitorNotFound");
    if (BlockRules::Blocks(visitor, owner.Mycode()))
        throw BlockRules::Blocking();
    UserSummary::Fill(owner, visitor, *reply.mutable_user_info());
    const auto& outfit = owner.State<::fashion::CoordinateBundle>();
    if (outfit.has_hom())
        *reply.mutable_hom_coord() = outfit.hom();
    *reply.mutable_island_items() = owner.State<::island::IslandEquipItemInfo>().equip_items();
    *reply.mutable_tree_info() = VisitRules::TreeSeenBy(call, owner, visitor);
    const bool friends = VisitRules::AreFriends(owner, visitor);
    reply.set_friend_status(friends ? ::friend_enum::FRIEND : ::friend_enum::NONE_FRIEND);
    reply.set_coin_present_sent(VisitRules::SentPresentToday(call, visitor, owner.Mycode()));
    reply.set_can_coin_present(VisitRules::PresentGoes(call, visitor, owner));

    // The visitor's main creature comes along.
    for (const ::pomlet::PomletInfo& pomlet : visitor.State<stored::Creatures>().pomlets()) {
        if (pomlet.member_status() != ::pomlet_enum::MAIN_POMLET)
            continue;
        reply.mutable_own_pomlet_info()->set_pomlet_uid(pomlet.pomlet_uid());
        *reply.mutable_own_pomlet_info()->mutable_feed_info() = pomlet.feed_info();
    }
    MyShopRules::Fill(call, owner, visitor, *reply.mutable_my_shop_info());
    RememberVisit(call, owner, visitor);
    VisitRules::PutOnIsland(visitor, owner);
}

/// How soon a random visit comes to an island: the sample neighbours' own furnished islands first, then the other
/// neighbours, then every other account, whatever order their accounts were opened in; among them strangers before
/// friends, whom the friend visit finds.
std::pair<int, bool> VisitRank(const Player& player, const Player& visitor)
{
    const int kind = player.HasOwn<::island::IslandEquipItemInfo>() ? 0 : player.IsNeighbour() ? 1 : 2;
    return {kind, VisitRules::AreFriends(player, visitor)};
}

/// The players whose islands can be visited, in a fixed order.
std::vector<Player> Islands(Call& call)
{
    std::vector<Player> islands;
    const Player visitor = call.Caller();
    for (const Player& player : call.Players())
        if (player != visitor && !player.Account().closed() && HasCreatures(player) &&
            !UserSummary::IsOfficial(player) && !BlockRules::Apart(player, visitor))
            islands.push_back(player);
    std::ranges::stable_sort(islands, {}, [&](const Player& player) { return VisitRank(player, visitor); });
    return islands;
}

/// The island after the one visited last of this kind, round and round.
std::optional<Player> Next(const std::vector<Player>& islands, std::string& last)
{
    if (islands.empty())
        return std::nullopt;
    auto found = std::ranges::find(islands, last, &Player::Mycode);
    found = found == islands.end() || std::next(found) == islands.end() ? islands.begin() : std::next(found);
    last = found->Mycode();
    return *found;
}

/// The visitors of the caller's island that can be visited back, the latest first: not one who has left the game, and
/// no one on either side of a block, whose island a return visit could not reach.
std::vector<std::pair<Player, const stored::Visits::Visitor*>> Footprints(Call& call)
{
    std::vector<std::pair<Player, const stored::Visits::Visitor*>> visitors;
    const Player owner = call.Caller();
    for (const auto& row : call.State<stored::Visits>().visitors())
        if (const auto player = call.FindPlayer(
                [&](const stored::Account& account) { return account.mycode() == row.mycode() && !account.closed(); });
            player && !BlockRules::Apart(*player, owner))
            visitors.emplace_back(*player, &row);
    return visitors;
}

bool Matches(Call& call, const Player& owner, const ::island::FriendVisitorHomeParam& request)
{
    const Player visitor = call.Caller();
    const auto tree = VisitRules::TreeSeenBy(call, owner, visitor);
    for (const int filter : request.inclusion_list()) {
        if (filter == ::friend_enum::WATERABLE && !tree.waterable())
            return false;
        if (filter == ::friend_enum::HARVESTABLE && !(tree.has_fruits_info() && tree.fruits_info().harvestable()))
            return false;
    }
    return true;
}

} // namespace

SANDBOX_CALL(::island::Visitor::GetVisitorHome)
{
    if (!request.mycode().empty()) {
        FillHome(call, call.PlayerByMycode(request.mycode()), reply);
        return;
    }
    auto& last = *call.State<stored::Visits>().mutable_last_random();
    const auto owner = Next(Islands(call), last);
    if (!owner)
        NoIsland();
    FillHome(call, *owner, reply);
}

SANDBOX_CALL(::island::Visitor::GetFriendVisitorHome)
{
    if (!request.mycode().empty()) {
        FillHome(call, call.PlayerByMycode(request.mycode()), reply);
        return;
    }
    std::vector<Player> friends;
    for (const Player& player : Islands(call))
        if (VisitRules::AreFriends(player, call.Caller()) && Matches(call, player, request))
            friends.push_back(player);
    auto& last = *call.State<stored::Visits>().mutable_last_friend();
    const auto owner = Next(friends, last);
    if (!owner)
        NoIsland();
    FillHome(call, *owner, reply);
}

// The next-shop buttons: a shop that sells now and is not the player's, round and round, or the player's favourite
// shops in the order chosen.
SANDBOX_CALL(::island::Visitor::GetVisitorMyShop)
{
    if (!MyShopRules::SalesOpen(call))
        MyShopRules::EventOver();
    std::vector<Player> shops;
    const auto open = [&](const Player& player) {
        return MyShopRules::TakesPart(call, player) && !player.State<stored::MyShop>().products().empty();
    };
    if (request.req_type() == ::visitor_enum::VT_FAVORITE_SHOP) {
        for (const auto& mark : call.State<stored::MyShop>().favorites())
            if (const auto owner = FriendRules::ByMycode(call, mark.mycode());
                owner && open(*owner) && !BlockRules::Blocks(*owner, call.Caller().Mycode()))
                shops.push_back(*owner);
        if (request.favorite_shop_order() == ::myshop_enum::ADD_TIME_DESC)
            std::ranges::reverse(shops);
    } else {
        for (const Player& player : Islands(call))
            if (open(player))
                shops.push_back(player);
    }
    auto& last = *call.State<stored::Visits>().mutable_last_shop();
    const auto owner = Next(shops, last);
    if (!owner)
        throw Refusal("MyShopNotFound", "{{お店が見つかりませんでした|No shop was found.|找不到商店}}");
    FillHome(call, *owner, reply);
}

SANDBOX_CALL(::island::Visitor::GetReturnVisitorHome)
{
    if (!request.mycode().empty()) {
        FillHome(call, call.PlayerByMycode(request.mycode()), reply);
        return;
    }
    std::vector<Player> visitors;
    for (const auto& [player, row] : Footprints(call))
        visitors.push_back(player);
    auto& last = *call.State<stored::Visits>().mutable_last_return();
    const auto owner = Next(visitors, last);
    if (!owner)
        NoIsland();
    FillHome(call, *owner, reply);
}

SANDBOX_CALL(::island::Visitor::ReturnList)
{
    // The island's visitors, the latest first, in pages.
    const auto visitors = Footprints(call);
    const int offset = std::clamp(request.offset(), 0, static_cast<int>(visitors.size()));
    const int limit = request.limit() <= 0 ? RememberedVisitors : request.limit();
    const int end = PageEnd(static_cast<int>(visitors.size()), offset, limit);
    for (int index = offset; index < end; ++index) {
        const auto& [player, row] = visitors[index];
        auto& info = *reply.add_visitors();
        UserSummary::Fill(player, call.Caller(), *info.mutable_user_info());
        info.set_visit_time(row->visit_time());
        info.set_visitor_action_type(row->visitor_action_type());
    }
    reply.set_next_offset(end < static_cast<int>(visitors.size()) ? end : -1);
}

// The tutorial's visit goes to the first island in the random visit's order whose tree the newcomer can water, so
// that its lesson can be played; the random visit's round is not moved by it.
SANDBOX_CALL(::tutorial::Tutorial::GetTutorialVisitorMycode)
{
    Require(request.phase() >= 1);
    const Player visitor = call.Caller();
    for (const Player& owner : Islands(call)) {
        if (VisitRules::TreeSeenBy(call, owner, visitor).waterable()) {
            reply.set_mycode(owner.Mycode());
            return;
        }
    }
    NoIsland();
}

} // namespace Sandbox
