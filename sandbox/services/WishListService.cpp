/*
 * Keeps the players' wish lists and takes their requests for a shop's re-sale. Registering and
 * unregistering change the caller's own stored lists and answer with the whole list, while listing
 * may also read another player's, less the private wishes. Re-sale requests are kept apart from
 * the wishes, as day marks for each item, and the same marks serve to hold the caller to the daily
 * limit.
 */
#include "master/setting_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/DailyRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/PrivateListRules.h"
#include "sandbox/services/SalesRules.h"
#include "sandbox/state/recipe.pb.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>

namespace Sandbox {

namespace {

/// The limit when the settings give none.
constexpr int DefaultMaxWishes = 30;
/// A shop's re-sale may be asked for once a game day.
constexpr DailyLimit ResalesAsked{
    1, "ResaleAlreadyRequested",
    "{{再販依頼ができるのは1日1回までです|You can ask for a re-sale once a day.|每天只能申請一次再販}}"};

// Protobuf reads an unset number as 0, so zero and below mean "not configured" and give 30. A
// setting of 0 therefore does not close the list.
int MaxWishes(Call& call)
{
    const int configured =
        call.World<::master::ClientSettingMstReply>("masters/settings").wishlist_setting().max_wishlist();
    return configured > 0 ? configured : DefaultMaxWishes;
}

void FillWishes(const stored::Lists& lists, ::wishlist::WishListReply& reply)
{
    *reply.mutable_item_list() = lists.wishes();
}

} // namespace

SANDBOX_CALL(::wishlist::WishList::List)
{
    const Player owner = ListOwner(call, request.mycode());
    const auto& lists = owner.State<stored::Lists>();
    if (owner == call.Caller()) {
        FillWishes(lists, reply);
        return;
    }
    // Others see the wishes that the owner has not made private.
    for (const ::wishlist::WishItemInfo& wish : lists.wishes())
        if (!IsPrivate(lists, wish.item_id()))
            *reply.add_item_list() = wish;
}

SANDBOX_CALL(::wishlist::WishList::Regist)
{
    auto& lists = call.State<stored::Lists>();
    // Only an item that has a row in the item data can be wished for.
    Require(ItemRow(call, request.item_id()) != nullptr);
    // A wish already listed keeps its place and its first time, and asking again succeeds even
    // when the list is full. The limit concerns new wishes alone: with 30 of 30, a listed item is
    // answered as usual and a 31st is refused.
    if (!FindRow(lists.wishes(), &::wishlist::WishItemInfo::item_id, request.item_id())) {
        if (lists.wishes_size() >= MaxWishes(call))
            throw Refusal("WishListFull", "{{ほしいものリストがいっぱいです|Your wish list is full.|願望清單已滿}}");
        auto& wish = *lists.add_wishes();
        wish.set_item_id(request.item_id());
        wish.set_add_at(call.Now());
    }
    FillWishes(lists, reply);
}

SANDBOX_CALL(::wishlist::WishList::Unregist)
{
    auto& lists = call.State<stored::Lists>();
    auto& wishes = *lists.mutable_wishes();
    // An item that is not listed leaves the list as it was and is no error. The item data is not
    // consulted, so a wish whose item has lost its row can still be removed.
    wishes.erase(std::remove_if(wishes.begin(), wishes.end(),
                                [&](const auto& wish) { return wish.item_id() == request.item_id(); }),
                 wishes.end());
    FillWishes(lists, reply);
}

SANDBOX_CALL(::wishlist::WishList::DetailInfo)
{
    Require(ItemRow(call, request.item_id()) != nullptr);
    FillItemDetail(call, request.item_id(), *reply.mutable_item_info());
}

SANDBOX_CALL(::wishlist::WishList::RequestResale)
{
    const std::string shop = ShopKey(request);
    Require(!shop.empty());
    // The request is remembered for every item that the shop sold, which the recipe hints tell.
    std::vector<std::string> itemIds;
    // A shop may have several sales, and the items of all of them are gathered.
    for (const stored::Sales::Sale& sale : WorldSales(call).sales())
        if (ShopKey(ShopIdOf(sale)) == shop)
            itemIds.insert(itemIds.end(), sale.item_ids().begin(), sale.item_ids().end());
    Require(!itemIds.empty());
    auto& days = *call.State<stored::ResaleRequests>().mutable_days();
    // What is counted is the shop's items already marked today, not the requests. The check must
    // precede the marking below, which would otherwise raise the count by itself.
    ResalesAsked.Check(static_cast<int>(
        std::ranges::count_if(itemIds, [&](const std::string& id) { return DoneToday(call, days, id); })));
    for (const std::string& id : itemIds)
        MarkDoneToday(call, days, id);
}

SANDBOX_CALL(::wishlist::WishList::GetMaxCount)
{
    reply.set_max_count(MaxWishes(call));
}

} // namespace Sandbox
