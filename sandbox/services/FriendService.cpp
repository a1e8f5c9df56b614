#include "friend/friend.client.h"
#include "sandbox/Service.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/MyShopRules.h"
#include "sandbox/services/UserSummary.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

/// The longest page a list gives, and the page it gives when the client names none.
constexpr int LongestPage = 200;
constexpr int DefaultPage = 50;

/// How many players the search tab recommends.
constexpr int FeaturedCount = 20;

/// One friend with what the order and the filters look at. What the friend's own state holds is read only when the
/// order, a filter or the search asks for it, so that a long list in the usual order reads only the page it gives.
struct Entry {
    Player player;
    std::int64_t since = 0;
    int points = 0;
    std::optional<std::string> name;
    std::optional<std::int64_t> signedInAt;
    std::optional<int> level;
    std::optional<::tree::TreeInfo> tree;
};

std::string Lower(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text;
}

/// A search by name finds a part of the name in any case; one by code finds the whole code.
/// The player's name as the caller reads it.
std::string NameFor(Call& call, const Player& player)
{
    return InLanguage(player.State<stored::Profile>().hom_name(), call.Caller().Account().lang());
}

bool MatchesSearch(Call& call, const Player& player, ::friend_enum::FriendSearchType type, const std::string& text)
{
    if (text.empty())
        return true;
    if (type == ::friend_enum::MYCODE)
        return Lower(player.Mycode()) == Lower(text);
    return Lower(NameFor(call, player)).find(Lower(text)) != std::string::npos;
}

const ::tree::TreeInfo& TreeOf(Call& call, Entry& entry)
{
    if (!entry.tree)
        entry.tree = VisitRules::TreeSeenBy(call, entry.player, call.Caller());
    return *entry.tree;
}

/// The player's shop is open to visitors: sales run, the player takes part and something is on sale.
bool RunsAShop(Call& call, const Player& player)
{
    return MyShopRules::SalesOpen(call) && MyShopRules::TakesPart(call, player) &&
           MyShopRules::UnsoldCount(player.State<stored::MyShop>()) > 0;
}

bool Passes(Call& call, Entry& entry, const Player& viewer, const ::friend_::FriendListParam& request)
{
    for (const int filter : request.inclusion_list()) {
        switch (filter) {
        case ::friend_enum::WATERABLE:
            if (!TreeOf(call, entry).waterable())
                return false;
            break;
        case ::friend_enum::HARVESTABLE:
            if (!TreeOf(call, entry).has_fruits_info() || !TreeOf(call, entry).fruits_info().harvestable())
                return false;
            break;
        case ::friend_enum::TAG_0:
        case ::friend_enum::TAG_1:
        case ::friend_enum::TAG_2:
        case ::friend_enum::TAG_3:
        case ::friend_enum::TAG_4:
            if (UserSummary::TagOf(viewer, entry.player.Mycode()) !=
                ::friend_enum::TAGID_0 + (filter - ::friend_enum::TAG_0))
                return false;
            break;
        case ::friend_enum::TREE:
            if (std::ranges::find(request.inclusion_tree_id_list(),
                                  entry.player.State<stored::Profile>().tree_item_id()) ==
                request.inclusion_tree_id_list().end())
                return false;
            break;
        case ::friend_enum::SHOP_OPENED:
            if (!RunsAShop(call, entry.player))
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

/// Reads what the order needs of each friend.
void ReadOrderKeys(Call& call, std::vector<Entry>& entries, ::friend_enum::FriendOrderType order)
{
    for (Entry& entry : entries)
        switch (order) {
        case ::friend_enum::LOGIN_DESC:
        case ::friend_enum::LOGIN_ASC:
            entry.signedInAt = entry.player.Account().signed_in_at();
            break;
        case ::friend_enum::NAME_DESC:
        case ::friend_enum::NAME_ASC:
            if (!entry.name)
                entry.name = NameFor(call, entry.player);
            break;
        case ::friend_enum::PLAYER_LV_DESC:
        case ::friend_enum::PLAYER_LV_ASC:
            entry.level = entry.player.State<stored::Profile>().level().level();
            break;
        default:
            break;
        }
}

/// Sorts by the order asked for; friends equal in it keep the newest friendship first.
void Order(std::vector<Entry>& entries, ::friend_enum::FriendOrderType order)
{
    std::ranges::stable_sort(entries, std::greater{}, &Entry::since);
    const auto by = [&](auto key, bool ascending) {
        std::ranges::stable_sort(entries, [&](const Entry& one, const Entry& other) {
            return ascending ? key(one) < key(other) : key(other) < key(one);
        });
    };
    switch (order) {
    case ::friend_enum::FRIEND_ASC:
        std::ranges::stable_sort(entries, {}, &Entry::since);
        break;
    case ::friend_enum::LOGIN_DESC:
    case ::friend_enum::LOGIN_ASC:
        by([](const Entry& entry) { return entry.signedInAt.value_or(0); }, order == ::friend_enum::LOGIN_ASC);
        break;
    case ::friend_enum::NAME_DESC:
    case ::friend_enum::NAME_ASC:
        by([](const Entry& entry) { return entry.name.value_or(std::string()); }, order == ::friend_enum::NAME_ASC);
        break;
    case ::friend_enum::FRIENDPOINT_DESC:
    case ::friend_enum::FRIENDPOINT_ASC:
        by([](const Entry& entry) { return entry.points; }, order == ::friend_enum::FRIENDPOINT_ASC);
        break;
    case ::friend_enum::PLAYER_LV_DESC:
    case ::friend_enum::PLAYER_LV_ASC:
        by([](const Entry& entry) { return entry.level.value_or(0); }, order == ::friend_enum::PLAYER_LV_ASC);
        break;
    default:
        break;
    }
}

/// The page that a list parameter names, and where the next one starts: negative after the last.
template<typename T>
std::pair<std::vector<T>, int> Page(const std::vector<T>& all, const ::common::ListParam& param)
{
    const int offset = std::clamp(param.offset(), 0, static_cast<int>(all.size()));
    const int limit = param.limit() <= 0 ? DefaultPage : std::min(param.limit(), LongestPage);
    const int end = std::min(static_cast<int>(all.size()), offset + limit);
    std::vector<T> page(all.begin() + offset, all.begin() + end);
    return {std::move(page), end < static_cast<int>(all.size()) ? end : -1};
}

void FillFriend(Call& call, Entry& entry, int listNo, ::friend_::FriendInfo& info)
{
    const Player viewer = call.Caller();
    const Player owner = entry.player;
    info.set_list_no(listNo);
    UserSummary::Fill(owner, viewer, *info.mutable_user_info());
    info.set_create_time(entry.since);
    // The tree filter offers the trees of the friends, the latest released first.
    if (const auto* treeRow = ItemRow(call, info.user_info().tree_item_id()))
        info.set_tree_released_at(treeRow->start_at());
    const ::tree::TreeInfo& tree = TreeOf(call, entry);
    info.set_can_water(tree.waterable());
    info.set_can_harvest(tree.has_fruits_info() && tree.fruits_info().harvestable());
    info.set_coin_present_sent(VisitRules::SentPresentToday(call, viewer, owner.Mycode()));
    info.set_can_send_coin_present(VisitRules::PresentGoes(call, viewer, owner));
    info.set_received_coin_present(VisitRules::SentPresentToday(call, owner, viewer.Mycode()));
    info.set_is_watered_or_harvested(VisitRules::WateredToday(call, owner, viewer.Mycode()) ||
                                     VisitRules::HarvestedToday(call, owner, viewer.Mycode()));
    if (RunsAShop(call, owner))
        info.set_my_shop_name(MyShopRules::ShopName(owner));
}

/// The caller's friends that pass `admit`, the search and the filters, in the request's order.
std::vector<Entry> SelectFriends(Call& call, const ::friend_::FriendListParam& request,
                                 const std::function<bool(const Player&)>& admit)
{
    const Player viewer = call.Caller();
    const auto& mine = viewer.State<stored::Friends>();
    const auto valueOf = [](const auto& map, const std::string& code) {
        const auto found = map.find(code);
        return found == map.end() ? 0 : found->second;
    };
    std::vector<Entry> entries;
    for (const std::string& code : FriendRules::FriendCodes(viewer)) {
        const auto friendPlayer = FriendRules::ByMycode(call, code);
        if (!friendPlayer || (admit && !admit(*friendPlayer)) ||
            !MatchesSearch(call, *friendPlayer, request.search_type(), request.search_text()))
            continue;
        Entry entry{.player = *friendPlayer,
                    .since = valueOf(mine.since(), code),
                    .points = static_cast<int>(valueOf(mine.points(), code))};
        if (Passes(call, entry, viewer, request))
            entries.push_back(std::move(entry));
    }
    ReadOrderKeys(call, entries, request.order());
    Order(entries, request.order());
    return entries;
}

/// The friends that the request asks for, in its order, with the counts.
void FillFriendList(Call& call, const ::friend_::FriendListParam& request, ::friend_::ListReply& reply)
{
    const Player viewer = call.Caller();
    auto entries = SelectFriends(call, request, {});
    auto [page, next] = Page(entries, request.list_param());
    int listNo = std::clamp(request.list_param().offset(), 0, static_cast<int>(entries.size()));
    for (Entry& entry : page)
        FillFriend(call, entry, listNo++, *reply.add_friend_infos());
    reply.set_next_offset(next);
    reply.set_friend_num(static_cast<int>(FriendRules::FriendCodes(viewer).size()));
    reply.set_friend_filtered_num(static_cast<int>(entries.size()));
    reply.set_friend_max(FriendRules::FriendMax);
    reply.set_send_coin_present_total(VisitRules::PresentsSentToday(call, viewer));
    reply.set_receivable_coin_present_num(FriendRules::WaitingPresents(call, viewer));
    reply.set_send_coin_present_limit(VisitRules::PresentsSent.most);
    reply.set_send_coin_present_limit_origin(VisitRules::PresentsSent.most);
}

/// Players other than the caller, by a test, in the order their accounts were opened.
std::vector<Player> Others(Call& call, const std::function<bool(const Player&)>& test)
{
    std::vector<Player> found;
    for (const Player& player : call.Players())
        if (player != call.Caller() && test(player))
            found.push_back(player);
    return found;
}

void FillUsers(Call& call, const std::vector<Player>& players, const ::common::ListParam& param,
               ::friend_::ListReply& reply)
{
    const auto [page, next] = Page(players, param);
    int listNo = std::clamp(param.offset(), 0, static_cast<int>(players.size()));
    for (const Player& player : page) {
        auto& info = *reply.add_friend_infos();
        info.set_list_no(listNo++);
        UserSummary::Fill(player, call.Caller(), *info.mutable_user_info());
        info.set_create_time(FriendRules::Since(call.Caller(), player.Mycode()));
    }
    reply.set_next_offset(next);
    reply.set_friend_num(static_cast<int>(players.size()));
    reply.set_friend_filtered_num(static_cast<int>(players.size()));
    reply.set_friend_max(FriendRules::FriendMax);
}

} // namespace

FriendRules::FriendPage FriendRules::ListFriends(Call& call, const ::friend_::FriendListParam& request,
                                                 const std::function<bool(const Player&)>& admit)
{
    auto entries = SelectFriends(call, request, admit);
    auto [page, next] = Page(entries, request.list_param());
    FriendPage listed{.nextOffset = next};
    int listNo = std::clamp(request.list_param().offset(), 0, static_cast<int>(entries.size()));
    for (Entry& entry : page) {
        listed.players.push_back(entry.player);
        FillFriend(call, entry, listNo++, listed.infos.emplace_back());
    }
    return listed;
}

SANDBOX_NEW_PLAYER(MycodeIndex)
{
    FriendRules::Index(context, player);
}

SANDBOX_NEW_PLAYER(Friends)
{
    // A neighbour who befriends every player is a friend of each from the start, on both sides.
    for (const Player& other : context.Players()) {
        if (other == player)
            continue;
        const bool otherWelcomes = other.State<stored::Friends>().everyone() && !player.IsNeighbour();
        const bool playerWelcomes = player.State<stored::Friends>().everyone() && !other.IsNeighbour();
        if (otherWelcomes || playerWelcomes)
            FriendRules::Befriend(player, other, context.Now());
    }
}

SANDBOX_CALL(::friend_::Friend::GetFriendList)
{
    FillFriendList(call, request, reply);
}

SANDBOX_CALL(::friend_::Friend::GetFriendCount)
{
    reply.set_friend_num(static_cast<int>(FriendRules::FriendsOf(call, call.Caller()).size()));
}

SANDBOX_CALL(::friend_::Friend::GetFeaturedList)
{
    // Strangers to the player, the latest to sign in first: those who are about. A newcomer who has not named their
    // Diz yet has no one to be shown as, neither side of a block is offered the other, and one whom the player has
    // asked already is not offered again while the request waits.
    const auto& sent = call.Caller().State<stored::FriendRequests>().sent();
    auto players = Others(call, [&](const Player& player) {
        return !VisitRules::AreFriends(player, call.Caller()) && !UserSummary::IsOfficial(player) &&
               !player.State<stored::Profile>().hom_name().empty() && !BlockRules::Apart(player, call.Caller()) &&
               std::ranges::find(sent, player.Mycode(), &stored::FriendRequest::mycode) == sent.end();
    });
    std::ranges::stable_sort(players, std::greater{},
                             [](const Player& player) { return player.Account().signed_in_at(); });
    if (players.size() > FeaturedCount)
        players.erase(players.begin() + FeaturedCount, players.end());
    FillUsers(call, players, request, reply);
}

SANDBOX_CALL(::friend_::Friend::GetUserList)
{
    // The search text is only compared with names and codes in memory.
    const std::string& text = request.search_text();
    if (text.empty()) {
        reply.set_next_offset(-1);
        return;
    }
    // Neither side of a block finds the other.
    const auto players = Others(call, [&](const Player& player) {
        return !BlockRules::Apart(player, call.Caller()) && MatchesSearch(call, player, request.search_type(), text);
    });
    FillUsers(call, players, request.list_param(), reply);
}

SANDBOX_CALL(::friend_::Friend::GetOfficialIslandList)
{
    const auto officials = Others(call, UserSummary::IsOfficial);
    ::common::ListParam all;
    all.set_limit(LongestPage);
    const auto [page, next] = Page(officials, request.has_list_param() ? request.list_param() : all);
    int listNo = 0;
    for (const Player& player : page) {
        auto& info = *reply.add_list();
        info.set_list_no(listNo++);
        UserSummary::Fill(player, call.Caller(), *info.mutable_user_info());
        const auto tree = VisitRules::TreeSeenBy(call, player, call.Caller());
        info.set_can_water(tree.waterable());
        info.set_can_harvest(tree.has_fruits_info() && tree.fruits_info().harvestable());
    }
    reply.set_next_offset(next);
}

} // namespace Sandbox
