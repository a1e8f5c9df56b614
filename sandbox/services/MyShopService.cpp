#include "engine/core/Unicode.h"
#include "enum/myshop_enum.pb.h"
#include "giftbox/giftbox.pb.h"
#include "myshop/myshop.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/DailyRules.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/MyShopRules.h"
#include "sandbox/services/NoticeRules.h"
#include "sandbox/services/Paging.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/SalesRules.h"
#include "sandbox/services/UserSummary.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/myshop.pb.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Players' own shops. The server keeps every figure itself: a listing's price must lie within the item's bounds, a
// purchase must name the price that stands, the buyer pays from the wallet and gets the item in the gift box, and the
// seller's takings after the fee go to the seller's gift box. Items and GP are never made or lost on the way.
namespace Sandbox {

namespace {

using namespace MyShopRules;

/// The visits and sales that a log keeps.
constexpr int RememberedRows = 100;
/// A page of the history's lists when the request names none.
constexpr int PageSize = 50;
/// The GP item, which a gift of takings carries.
constexpr const char* GpItemId = "9100-0-001-CU";

int Utf16Units(const std::string& text)
{
    return static_cast<int>(Engine::Utf16Length(text));
}

void RequireOpen(Call& call)
{
    if (!SalesOpen(call))
        EventOver();
}

void RequireTakingPart(Call& call)
{
    if (!TakesPart(call, call.Caller()))
        throw Refusal("MyShopLevelShortage",
                      "{{まだマイショップを利用できません|You cannot run a shop yet.|還不能使用我的商店}}");
}

const stored::MyShopPrice& PriceOf(Call& call, const std::string& itemId)
{
    const auto* row = ItemRow(call, itemId);
    Require(row != nullptr);
    const std::string rarity = ::item_enum::ItemRarity_Name(row->rarity());
    const auto& prices = Rules(call).prices();
    if (const auto* own = FindRow(prices, &stored::MyShopPrice::rarity, rarity))
        return *own;
    return RequireRow(prices, &stored::MyShopPrice::rarity, std::string());
}

/// Whether the item may stand in a shop at all: known, one that may change hands, and not on the world's list.
bool MayBeSold(Call& call, const std::string& itemId)
{
    const auto* row = ItemRow(call, itemId);
    const auto& never = Rules(call).never_sold_ids();
    return row && row->is_present() && row->category() != ::item_enum::currency &&
           std::find(never.begin(), never.end(), itemId) == never.end();
}

/// The periods in which an item may not be listed, those not over yet: each sale of it, from its start until the
/// world's days after its end, so that a shop never undersells a sale that runs or has only just ended.
std::vector<::myshop::UnsellablePeriod> UnsellablePeriods(Call& call, const std::string& itemId)
{
    constexpr std::int64_t DayMilliseconds = 24LL * 60 * 60 * 1000;
    const std::int64_t after = Rules(call).days_after_end_of_sale() * DayMilliseconds;
    std::vector<::myshop::UnsellablePeriod> periods;
    for (const stored::Sales::Sale& sale : WorldSales(call).sales()) {
        if (!SalesDetail::Sells(sale, itemId))
            continue;
        const SaleTimes times = TimesOf(sale);
        if (times.end + after < call.Now())
            continue;
        auto& period = periods.emplace_back();
        period.set_start_at(times.start);
        period.set_end_at(times.end + after);
    }
    return periods;
}

bool InUnsellablePeriod(Call& call, const std::string& itemId)
{
    return std::ranges::any_of(UnsellablePeriods(call, itemId), [&](const ::myshop::UnsellablePeriod& period) {
        return period.start_at() <= call.Now() && call.Now() <= period.end_at();
    });
}

::myshop::ProductInfo* FindProduct(stored::MyShop& shop, int productIdx)
{
    return FindRow(*shop.mutable_products(), &::myshop::ProductInfo::product_idx, productIdx);
}

/// Where the product stands in its shop, or -1. A repeated field's rows lie apart in memory: only their places count.
int PlaceOf(const stored::MyShop& shop, int productIdx)
{
    for (int place = 0; place < shop.products_size(); ++place)
        if (shop.products(place).product_idx() == productIdx)
            return place;
    return -1;
}

void Remember(google::protobuf::RepeatedPtrField<stored::MyShopSale>& log, stored::MyShopSale sale)
{
    log.Add(std::move(sale));
    std::rotate(log.rbegin(), log.rbegin() + 1, log.rend());
    while (log.size() > RememberedRows)
        log.RemoveLast();
}

/// A gift of the shop's under its name. One that goes to another player than the owner carries the owner's code, so
/// that the box knows whose shop it names.
void Deliver(Call& call, const Player& to, const Player& owner, const std::string& itemId, int qty,
             const std::string& title, const std::string& text)
{
    ::giftbox::GiftboxItem gift;
    if (to.Mycode() != owner.Mycode())
        gift.set_mycode(owner.Mycode());
    gift.set_title(title);
    gift.set_item_id(itemId);
    gift.set_qty(qty);
    gift.set_text(text);
    GiftboxRules::Deliver(call, to, std::move(gift));
}

/// Takes an unsold product off the shelf, back into the owner's belongings.
void ReturnToOwner(Call& call, const Player& owner, const ::myshop::ProductInfo& product)
{
    GiveItem(call, owner.State<stored::Inventory>(), owner.State<stored::Wallet>(), product.item_id(),
             std::max(1, product.qty()));
}

/// A page of rows from `offset`, with the offset of the next page or -1 after the last.
template<typename Rows, typename Fill>
int Page(const Rows& rows, const ::common::ListParam& param, Fill fill)
{
    const int size = static_cast<int>(rows.size());
    const int offset = std::clamp(param.offset(), 0, size);
    const int limit = param.limit() > 0 ? param.limit() : PageSize;
    const int end = PageEnd(size, offset, limit);
    for (int index = offset; index < end; ++index)
        fill(rows[index]);
    return end < size ? end : -1;
}

/// Forgets the favourites and visits of the shops whose owners have blocked the player: to the player they are no one
/// to be found, in these lists as on their islands, and they count against no limit.
void ForgetBlockers(Call& call, const Player& self)
{
    auto& shop = self.State<stored::MyShop>();
    const auto blocks = [&](const stored::MyShopMark& mark) {
        const auto owner = FriendRules::AnyByMycode(call, mark.mycode());
        return owner && BlockRules::Blocks(*owner, self.Mycode());
    };
    for (auto* marks : {shop.mutable_favorites(), shop.mutable_visits()}) {
        const auto gone = std::ranges::remove_if(*marks, blocks);
        marks->erase(gone.begin(), gone.end());
    }
}

} // namespace

// A neighbour's sample shop names its sales as offsets from its set-up, and counts them on the day it is set up.
SANDBOX_NEW_PLAYER(MyShop)
{
    auto& shop = player.State<stored::MyShop>();
    for (auto& product : *shop.mutable_products())
        if (product.sold_at() < 0)
            product.set_sold_at(context.Now() + product.sold_at());
    shop.set_sold_day(Today(context));
}

SANDBOX_CALL(::myshop::MyShop::GetDisableReason)
{
    const auto owner = FriendRules::AnyByMycode(call, request.mycode());
    if (!owner)
        throw Refusal("UserNotFound",
                      "{{このユーザーは見つかりません|This player could not be found.|找不到這位玩家}}");
    reply.set_disable_reason(DisableReason(call, *owner));
}

SANDBOX_CALL(::myshop::MyShop::MyShopInfo)
{
    const Player viewer = call.Caller();
    const Player owner = request.mycode().empty() ? viewer : call.PlayerByMycode(request.mycode());
    if (owner != viewer) {
        if (BlockRules::Blocks(owner, viewer.Mycode()))
            throw BlockRules::Unreachable();
        auto& visits = *viewer.State<stored::MyShop>().mutable_visits();
        if (const auto old = std::ranges::find(visits, owner.Mycode(), &stored::MyShopMark::mycode);
            old != visits.end())
            visits.erase(old);
        stored::MyShopMark visit;
        visit.set_mycode(owner.Mycode());
        visit.set_time(call.Now());
        visits.Add(std::move(visit));
        std::rotate(visits.rbegin(), visits.rbegin() + 1, visits.rend());
        while (visits.size() > RememberedRows)
            visits.RemoveLast();
    }
    Fill(call, owner, viewer, reply, owner == viewer);
}

SANDBOX_CALL(::myshop::MyShop::GetUnsellableItems)
{
    const auto& rules = Rules(call);
    reply.set_days_after_end_of_sale(rules.days_after_end_of_sale());
    for (const auto& item : call.State<stored::Inventory>().items()) {
        if (item.stock() < 1)
            continue;
        if (!MayBeSold(call, item.id())) {
            (*reply.mutable_unsellable_map())[item.id()].set_every_time(true);
            continue;
        }
        for (auto& period : UnsellablePeriods(call, item.id()))
            *(*reply.mutable_unsellable_map())[item.id()].add_unsellable_period_list() = std::move(period);
    }
}

SANDBOX_CALL(::myshop::MyShop::PriceInfo)
{
    Require(MayBeSold(call, request.item_id()));
    const auto& price = PriceOf(call, request.item_id());
    reply.set_min(price.min());
    reply.set_max(price.max());
    reply.set_avr_min(price.avr_min());
    reply.set_avr_max(price.avr_max());
}

SANDBOX_CALL(::myshop::MyShop::UpsertProduct)
{
    RequireOpen(call);
    RequireTakingPart(call);
    Require(request.products_size() == 1);
    const auto& wanted = request.products(0);
    const Player owner = call.Caller();
    auto& shop = ShopOf(call, owner);
    Require(MayBeSold(call, wanted.item_id()));
    const auto& bounds = PriceOf(call, wanted.item_id());
    if (wanted.price() < bounds.min() || wanted.price() > bounds.max())
        throw Refusal("MyShopPriceOutOfRange",
                      "{{販売価格が正しくありません|That price is not allowed.|販售價格不正確}}");

    if (wanted.is_update()) {
        auto* product = FindProduct(shop, wanted.product_idx());
        if (!product || product->item_id() != wanted.item_id()) {
            reply.set_result_code(::myshop_enum::PMR_ITEM_NOT_MATCHED);
            return;
        }
        if (product->is_sold()) {
            reply.set_result_code(::myshop_enum::PMR_ITEM_SOLD_OUT);
            return;
        }
        product->set_price(wanted.price());
        *reply.mutable_product_list() = shop.products();
        return;
    }

    if (InUnsellablePeriod(call, wanted.item_id())) {
        const std::string days = std::to_string(Rules(call).days_after_end_of_sale());
        throw Refusal("MyShopItemOnSale",
                      "{{販売終了日から" + days + "日経過していないアイテムは出品できません|Items can only be sold " +
                          days + " days after their own sale ends.|銷售結束後未滿" + days + "天的道具無法上架}}");
    }
    auto& inventory = owner.State<stored::Inventory>();
    const auto* held = FindRow(inventory.items(), &::item::UserItem::id, wanted.item_id());
    if (held && held->is_locked()) {
        reply.set_result_code(::myshop_enum::PMR_ITEM_LOCKED);
        return;
    }
    if (!held || held->stock() < 1)
        throw Refusal("MyShopItemNotHeld", "{{このアイテムを持っていません|You don't have that item.|你沒有這個道具}}");
    // One copy must be free of the avatar, the creatures and the island.
    if (held->stock() - ItemUse::InUse(call, owner, wanted.item_id()) < 1)
        throw Refusal("MyShopItemInUse",
                      "{{着用中のアイテムのため出品できません|That item is in use and cannot be sold.|"
                      "使用中的道具無法上架}}");
    if (!HasRoom(call, shop))
        throw Refusal("MyShopSellMax",
                      "{{本日の出品上限に達しています|You have reached today's listing limit.|已達到今天的上架上限}}");

    GiveItem(call, inventory, owner.State<stored::Wallet>(), wanted.item_id(), -1);
    shop.set_next_product_idx(shop.next_product_idx() + 1);
    auto& product = *shop.add_products();
    product.set_item_id(wanted.item_id());
    product.set_product_idx(shop.next_product_idx());
    product.set_price(wanted.price());
    product.set_qty(1);
    *reply.mutable_product_list() = shop.products();
}

SANDBOX_CALL(::myshop::MyShop::RemoveProduct)
{
    const Player owner = call.Caller();
    auto& shop = ShopOf(call, owner);
    const bool returns = ReturnsOpen(call);
    for (const auto& target : request.remove_target_list()) {
        auto& result = *reply.add_remove_results();
        result.set_item_idx(target.product_idx());
        result.set_item_id(target.item_id());
        auto* product = FindProduct(shop, target.product_idx());
        if (!returns) {
            result.set_result_code(::myshop_enum::RR_END_SALE);
        } else if (!product || product->item_id() != target.item_id()) {
            result.set_result_code(::myshop_enum::RR_ITEM_NOT_MATCHED);
        } else if (product->is_sold() != target.is_sold()) {
            // The client saw it unsold, and someone bought it meanwhile.
            result.set_result_code(::myshop_enum::RR_ITEM_SOLD_OUT);
        } else {
            if (!product->is_sold())
                ReturnToOwner(call, owner, *product);
            shop.mutable_products()->DeleteSubrange(PlaceOf(shop, target.product_idx()), 1);
            result.set_result_code(::myshop_enum::RR_SUCCESS);
        }
    }
}

SANDBOX_CALL(::myshop::MyShop::OrganizeProduct)
{
    RequireOpen(call);
    auto& shop = ShopOf(call, call.Caller());
    auto& products = *shop.mutable_products();
    const int place = PlaceOf(shop, request.item_idx());
    if (place < 0 || products.Get(place).item_id() != request.item_id())
        return;
    // The rows before it move one place down, and it comes first.
    for (int row = place; row > 0; --row)
        products.SwapElements(row, row - 1);
    *reply.mutable_product_list() = shop.products();
}

SANDBOX_CALL(::myshop::MyShop::UpsertShopInfo)
{
    if (!ReturnsOpen(call))
        EventOver();
    // A shop always has a name: white space of any script, the ideographic space included, is none.
    Require(!Engine::IsBlank(request.shop_name()));
    Require(Utf16Units(request.shop_name()) <= MostNameUnits && IsOneLineName(request.shop_name()));
    // The game types each of the shop's words into a field of one line.
    Require(Utf16Units(request.welcome_messge()) <= MostWelcomeUnits && IsOneLineName(request.welcome_messge()));
    Require(Utf16Units(request.thank_you_message()) <= MostThanksUnits && IsOneLineName(request.thank_you_message()));
    auto& shop = ShopOf(call, call.Caller());
    // Words handed back as the owner read them stay as they were, so that what the shop says by default still reads in
    // each visitor's language rather than in the owner's.
    if (!IsAsShown(request.shop_name(), ShopName(call.Caller())))
        shop.set_shop_name(request.shop_name());
    const auto kept = [&](const std::string& typed, const std::string& shown) {
        return IsAsShown(typed, shown) ? shown : typed;
    };
    shop.set_welcome_message(
        kept(request.welcome_messge(), shop.named() ? shop.welcome_message() : std::string(DefaultWelcome)));
    shop.set_thank_you_message(
        kept(request.thank_you_message(), shop.named() ? shop.thank_you_message() : std::string(DefaultThanks)));
    shop.set_named(true);
}

SANDBOX_CALL(::myshop::MyShop::BuyItem)
{
    RequireOpen(call);
    const Player buyer = call.Caller();
    const Player seller = call.PlayerByMycode(request.mycode());
    if (seller == buyer)
        throw Refusal("MyShopOwnShop",
                      "{{自分のお店の商品は買えません|You cannot buy from your own shop.|不能購買自己商店的商品}}");
    // A buyer whom the seller blocked finds no shop, however the product is named.
    if (BlockRules::Blocks(seller, buyer.Mycode()))
        throw BlockRules::Unreachable();
    auto& shop = ShopOf(call, seller);
    auto* product = FindProduct(shop, request.product_idx());
    if (!product || product->item_id() != request.item_id() || product->is_sold()) {
        reply.set_result_code(::myshop_enum::BR_DONE);
        return;
    }
    if (product->price() != request.price()) {
        reply.set_result_code(::myshop_enum::BR_PRICE_CHANGED);
        reply.set_new_price(product->price());
        return;
    }
    const DailyLimit sales{Rules(call).max_sell_count_day(), "MyShopSoldMax",
                           "{{このお店は本日の販売個数の上限に達しました|This shop has sold all it may today.|"
                           "這家商店已達到今天的販售上限}}"};
    sales.Check(shop.sold_count_today());
    if (!SpendGp(buyer.State<stored::Wallet>(), product->price()))
        throw Refusal("ZevozuzShortage", "{{GPが足りません|You don't have enough GP.|GP不足}}");

    product->set_is_sold(true);
    product->set_sold_at(call.Now());
    product->set_need_sold_effect(true);
    shop.set_sold_count_today(shop.sold_count_today() + 1);
    const std::string shopName = ShopName(seller);
    const std::string giftsWords = ShopName(seller, Embedding::InMarkup);
    const auto takings = Takings(product->price(), Rules(call).percent_fee());
    Deliver(call, buyer, seller, product->item_id(), 1,
            "{{マイショップでのお買い物|Bought in a shop|在商店購買的商品}}", giftsWords);
    if (takings > 0)
        Deliver(call, seller, seller, GpItemId, static_cast<int>(takings),
                "{{マイショップの売り上げ|Shop takings|商店的營業額}}", giftsWords);

    stored::MyShopSale sale;
    sale.set_item_id(product->item_id());
    sale.set_price(product->price());
    sale.set_time(call.Now());
    sale.set_shop_name(shopName);
    sale.set_mycode(buyer.Mycode());
    Remember(*shop.mutable_sales(), sale);
    sale.set_mycode(seller.Mycode());
    Remember(*buyer.State<stored::MyShop>().mutable_purchases(), sale);
    NoticeRules::Raise(seller, "my_shop_prod_sold");
    NoticeRules::Raise(seller, "giftbox");
    NoticeRules::Raise(buyer, "giftbox");
}

SANDBOX_CALL(::myshop::MyShop::ClearUpShop)
{
    // A stop for maintenance halts the sales but does not end them: a shop closes only once the event is over.
    if (call.Now() < Event(call).event_end_at())
        throw Refusal("MyShopStillOpen", "{{まだ店じまいはできません|The shop cannot close yet.|還不能關店}}");
    const Player owner = call.Caller();
    auto& shop = ShopOf(call, owner);
    for (const auto& product : shop.products()) {
        if (product.is_sold()) {
            *reply.add_sold_item_list() = product;
            continue;
        }
        SendHome(call, owner, product);
        reply.set_exist_return_product(true);
    }
    shop.clear_products();
    reply.set_success(true);
}

SANDBOX_CALL(::myshop::MyShop::ItemSalesLog)
{
    const Player self = call.Caller();
    auto& shop = ShopOf(call, self);
    const auto& log = request.is_bought() ? shop.purchases() : shop.sales();
    int total = 0;
    for (const auto& sale : shop.sales())
        total += static_cast<int>(Takings(sale.price(), Rules(call).percent_fee()));
    reply.set_sold_price_total(total);
    reply.set_saleable_count_today(std::max(0, Rules(call).max_sell_count_day() - shop.sold_count_today()));
    reply.set_next_offset(Page(log, request.list_param(), [&](const stored::MyShopSale& sale) {
        auto& row = *reply.add_log_list();
        if (const auto other = FriendRules::AnyByMycode(call, sale.mycode()))
            UserSummary::Fill(*other, self, *row.mutable_user_info());
        row.set_price(sale.price());
        row.set_item_id(sale.item_id());
        row.set_log_create_time(sale.time());
        row.set_shop_name(sale.shop_name());
    }));
}

SANDBOX_CALL(::myshop::MyShop::ModifyFavoriteShop)
{
    const Player self = call.Caller();
    ForgetBlockers(call, self);
    auto& favorites = *self.State<stored::MyShop>().mutable_favorites();
    for (const std::string& mycode : request.mycode_list()) {
        const auto found = std::ranges::find(favorites, mycode, &stored::MyShopMark::mycode);
        if (!request.is_favorite()) {
            if (found != favorites.end())
                favorites.erase(found);
            continue;
        }
        if (found != favorites.end())
            continue;
        const auto owner = FriendRules::ByMycode(call, mycode);
        Require(mycode != self.Mycode() && owner.has_value());
        if (BlockRules::Blocks(*owner, self.Mycode()))
            throw BlockRules::Unreachable();
        if (favorites.size() >= Rules(call).favorite_max())
            throw Refusal("MyShopFavoriteMax",
                          "{{お気に入り店舗数が上限に達しています|You have as many favourite shops as you can.|"
                          "收藏的商店已達上限}}");
        stored::MyShopMark mark;
        mark.set_mycode(mycode);
        mark.set_time(call.Now());
        *favorites.Add() = std::move(mark);
    }
}

SANDBOX_CALL(::myshop::MyShop::GetFavoriteShopList)
{
    const Player self = call.Caller();
    ForgetBlockers(call, self);
    struct Row {
        Player owner;
        const stored::MyShopMark* mark;
    };
    std::vector<Row> rows;
    for (const auto& mark : self.State<stored::MyShop>().favorites())
        if (const auto owner = FriendRules::AnyByMycode(call, mark.mycode()))
            rows.push_back({*owner, &mark});
    const auto login = [](const Row& row) { return row.owner.Account().signed_in_at(); };
    const auto name = [](const Row& row) { return row.owner.State<stored::Profile>().hom_name(); };
    switch (request.order()) {
    case ::myshop_enum::ADD_TIME_DESC:
        std::ranges::reverse(rows);
        break;
    case ::myshop_enum::LOGIN_ASC:
        std::ranges::stable_sort(rows, {}, login);
        break;
    case ::myshop_enum::LOGIN_DESC:
        std::ranges::stable_sort(rows, std::greater<>(), login);
        break;
    case ::myshop_enum::NAME_ASC:
        std::ranges::stable_sort(rows, {}, name);
        break;
    case ::myshop_enum::NAME_DESC:
        std::ranges::stable_sort(rows, std::greater<>(), name);
        break;
    default:
        break;
    }
    reply.set_favorite_max(Rules(call).favorite_max());
    reply.set_cur_favorite_count(static_cast<int>(rows.size()));
    reply.set_next_offset(Page(rows, request.list_param(), [&](const Row& row) {
        auto& info = *reply.add_favorite_shop_list();
        UserSummary::Fill(row.owner, self, *info.mutable_user_info());
        info.set_shop_name(ShopName(row.owner));
        info.set_is_closed(!TakesPart(call, row.owner) || !SalesOpen(call));
    }));
}

SANDBOX_CALL(::myshop::MyShop::GetVisitLog)
{
    const Player self = call.Caller();
    ForgetBlockers(call, self);
    std::vector<std::pair<Player, std::int64_t>> rows;
    for (const auto& visit : self.State<stored::MyShop>().visits())
        if (const auto owner = FriendRules::AnyByMycode(call, visit.mycode()))
            rows.emplace_back(*owner, visit.time());
    reply.set_next_offset(Page(rows, request.list_param(), [&](const std::pair<Player, std::int64_t>& row) {
        auto& log = *reply.add_visit_log_list();
        UserSummary::Fill(row.first, self, *log.mutable_shop_info()->mutable_user_info());
        log.mutable_shop_info()->set_shop_name(ShopName(row.first));
        log.mutable_shop_info()->set_is_closed(!TakesPart(call, row.first) || !SalesOpen(call));
        log.set_visit_time(row.second);
    }));
}

} // namespace Sandbox
