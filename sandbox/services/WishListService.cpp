#include "master/setting_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/SalesRules.h"
#include "sandbox/state/recipe.pb.h"
#include "wishlist/wishlist.client.h"

namespace Sandbox {

namespace {

/// The limit when the settings give none.
constexpr int DefaultMaxWishes = 30;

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

/// The members' club shops are left out of the list, as the client leaves them out of its shops.
bool IsClubShop(const std::string& storeId)
{
    return storeId == "VOX_ITEM_SHOP" || storeId == "SUPPORTERS_ITEM_SHOP";
}

bool Sells(const stored::Sales::Sale& sale, const std::string& itemId)
{
    return std::find(sale.item_ids().begin(), sale.item_ids().end(), itemId) != sale.item_ids().end();
}

/// The sale as one entry of the general list.
template<typename Detail>
void AddEntry(::wishlist::ItemDetailInfo& info, const stored::Sales::Sale& sale, const Detail& detail)
{
    auto& entry = *info.add_list();
    *entry.mutable_id_info() = ShopIdOf(sale);
    entry.set_name(detail.name());
    entry.set_banner_url(sale.banner_url());
    entry.set_start_time(detail.start_time());
    entry.set_end_time(detail.end_time());
    entry.set_is_revival(sale.is_revival());
}

/// Every sale of the item by kind, and the general list in the order the client lists the kinds: gachas, lucky bags,
/// street shops, then stores.
void FillSales(Call& call, const std::string& itemId, ::wishlist::ItemDetailInfo& info)
{
    std::vector<const stored::Sales::Sale*> sales;
    for (const stored::Sales::Sale& sale : WorldSales(call).sales())
        if (Sells(sale, itemId))
            sales.push_back(&sale);
    for (const auto* sale : sales)
        if (sale->has_gacha()) {
            *info.add_gacha_list() = sale->gacha();
            AddEntry(info, *sale, sale->gacha());
        }
    for (const auto* sale : sales)
        if (sale->has_lucky_bag()) {
            *info.add_lucky_bag_list() = sale->lucky_bag();
            AddEntry(info, *sale, sale->lucky_bag());
        }
    for (const auto* sale : sales)
        if (sale->has_street_store()) {
            *info.add_street_store_list() = sale->street_store();
            AddEntry(info, *sale, sale->street_store());
        }
    for (const auto* sale : sales)
        if (sale->has_store()) {
            *info.add_store_list() = sale->store();
            if (!IsClubShop(sale->store().store_id()))
                AddEntry(info, *sale, sale->store());
        }
}

} // namespace

SANDBOX_CALL(::wishlist::WishList::List)
{
    const Player owner = request.mycode().empty() ? call.Caller() : call.PlayerByMycode(request.mycode());
    FillWishes(owner.State<stored::Lists>(), reply);
}

SANDBOX_CALL(::wishlist::WishList::Regist)
{
    auto& lists = call.State<stored::Lists>();
    Require(ItemRow(call, request.item_id()) != nullptr);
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
    wishes.erase(std::remove_if(wishes.begin(), wishes.end(),
                                [&](const auto& wish) { return wish.item_id() == request.item_id(); }),
                 wishes.end());
    FillWishes(lists, reply);
}

SANDBOX_CALL(::wishlist::WishList::DetailInfo)
{
    const auto* row = ItemRow(call, request.item_id());
    Require(row != nullptr);
    auto& info = *reply.mutable_item_info();
    info.set_id(row->id());
    info.set_item_release_date(row->start_at());
    int wishes = 0;
    for (const Player& player : call.Players())
        if (FindRow(player.State<stored::Lists>().wishes(), &::wishlist::WishItemInfo::item_id, row->id()))
            ++wishes;
    info.set_wish_count(wishes);
    FillSales(call, row->id(), info);
    // Nothing ties an item up yet: trades and the players' shops add their marks to `status_list`.
}

SANDBOX_CALL(::wishlist::WishList::RequestResale)
{
    const std::string shop = ShopKey(request);
    Require(!shop.empty());
    // The request is remembered for every item that the shop sold, which the recipe hints tell.
    std::vector<std::string> itemIds;
    for (const stored::Sales::Sale& sale : WorldSales(call).sales())
        if (ShopKey(ShopIdOf(sale)) == shop)
            itemIds.insert(itemIds.end(), sale.item_ids().begin(), sale.item_ids().end());
    Require(!itemIds.empty());
    auto& days = *call.State<stored::ResaleRequests>().mutable_days();
    const std::int64_t today = GameDay(call.Now());
    if (std::any_of(itemIds.begin(), itemIds.end(), [&](const std::string& id) {
            const auto found = days.find(id);
            return found != days.end() && found->second == today;
        }))
        throw Refusal(
            "ResaleAlreadyRequested",
            "{{再販依頼ができるのは1日1回までです|You can ask for a re-sale once a day.|每天只能申請一次再販}}");
    for (const std::string& id : itemIds)
        days[id] = today;
}

SANDBOX_CALL(::wishlist::WishList::GetMaxCount)
{
    reply.set_max_count(MaxWishes(call));
}

} // namespace Sandbox
