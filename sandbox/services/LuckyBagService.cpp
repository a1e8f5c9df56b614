/*
 * Runs the lucky-bag stand: shows the shop, sells bags for GP, hands out the guaranteed pick and
 * tells the odds. Shops, bags and weights are read from the sample world, the number sold is
 * shared by all players, and what was bought or picked is kept per player. Each purchase raises
 * both counts, and `TenjouStatus` derives from the player's own whether the pick can be taken.
 * Taking it marks the shop as picked, which in turn is what allows a message to be left.
 */
#include "gacha/luckybag.client.h"
#include "gacha/ratio.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/GuaranteeRules.h"
#include "sandbox/services/LuckyBagRules.h"

#include <fmt/format.h>

namespace Sandbox {

namespace {

/// Below this many left a bag shows as running low.
constexpr int LowStock = 10;

// Opening hours include the start and exclude the end, and an end below 1 means that the shop does
// not close: with start 100 and end 200, time 199 is open and 200 is not. A shop asked for by id
// is returned whatever the hours, so a caller that needs it open must check that itself, as
// `RequireOpenShop` does. Null when nothing matches.
const stored::LuckyBagWorld::Shop* FindShop(Context& context, const std::string& shopId, std::int64_t now)
{
    for (const auto& shop : context.World<stored::LuckyBagWorld>("lucky-bags").shops()) {
        const auto& reply = shop.shop();
        const bool open = reply.start_at() <= now && (reply.end_at() < 1 || now < reply.end_at());
        // An empty id asks for whichever shop is open.
        if (shopId.empty() ? open : reply.shop_id() == shopId)
            return &shop;
    }
    return nullptr;
}

// The hours are tested again here because `FindShop` ignores them for a named shop.
const stored::LuckyBagWorld::Shop& RequireOpenShop(Call& call, const std::string& shopId)
{
    const auto* shop = FindShop(call, shopId, call.Now());
    // The default instance only gives the reference something to bind to when no shop was found;
    // the test of `shop` comes first below, so its times are not read.
    const auto& reply = shop ? shop->shop() : ::luckybag::ShopReply::default_instance();
    if (!shop || reply.start_at() > call.Now() || (reply.end_at() >= 1 && call.Now() >= reply.end_at()))
        throw Refusal("LuckyBagShopClosed",
                      "{{店じまいしました。\nまたの出店をお楽しみに。|The stand has closed. Look out "
                      "for it again!|已經打烊了。\n敬請期待下次出店。}}");
    return *shop;
}

const stored::LuckyBagWorld::Bag& RequireBag(const stored::LuckyBagWorld::Shop& shop, const std::string& bagId)
{
    return RequireRow(shop.bags(), &stored::LuckyBagWorld::Bag::lucky_bag_id, bagId);
}

::luckybag::StockInfo StockOf(Call& call, const stored::LuckyBagWorld::Bag& bag)
{
    ::luckybag::StockInfo info;
    // A bag whose stock is 0 or less in the world is unlimited, which is not the same as sold out;
    // sold out is only ever a positive stock that sales have used up.
    if (bag.stock() <= 0) {
        info.set_stock_status(::luckybag::INFINITE_STOCK);
        return info;
    }
    const auto& sold = call.Shared<stored::LuckyBagSales>("lucky-bags").sold();
    const auto found = sold.find(bag.lucky_bag_id());
    // A bag without an entry has sold none. The floor of 0 keeps the count from going negative
    // should the world's stock be set below what has already been sold. With a stock of 30, 20
    // sold leaves 10, still in stock, and 21 sold leaves 9, which is low.
    const int left = std::max(0, bag.stock() - (found == sold.end() ? 0 : found->second));
    info.set_stock(left);
    info.set_stock_status(left == 0         ? ::luckybag::NO_STOCK
                          : left < LowStock ? ::luckybag::LOW_STOCK
                                            : ::luckybag::IN_STOCK);
    return info;
}

// Purchases are counted by bag id alone, without the shop, so the same id in two shops shares one
// count.
int Bought(Call& call, const std::string& bagId)
{
    const auto& bought = call.State<stored::LuckyBagRecord>().bought();
    const auto found = bought.find(bagId);
    return found == bought.end() ? 0 : found->second;
}

bool Picked(Call& call, const std::string& shopId)
{
    const auto& picked = call.State<stored::LuckyBagRecord>().picked_shops();
    return std::ranges::find(picked, shopId) != picked.end();
}

/// The guaranteed pick waits once the player has bought one bag of every kind, until it is taken.
::luckybag_enum::LuckyBagTenjouStatus TenjouStatus(Call& call, const stored::LuckyBagWorld::Shop& shop)
{
    // The pick is looked up first, since the purchases stay counted after it is taken and would
    // otherwise make it available again.
    if (Picked(call, shop.shop().shop_id()))
        return ::luckybag_enum::ALREADY_USED;
    for (const auto& bag : shop.bags())
        if (Bought(call, bag.lucky_bag_id()) < 1)
            return ::luckybag_enum::NOT_BOUGHT_ALL_BAGS;
    return ::luckybag_enum::AVAILABLE;
}

} // namespace

SANDBOX_CALL(::luckybag::LuckyBag::ShopRequest)
{
    const auto* shop = FindShop(call, request.shop_id(), call.Now());
    if (!shop)
        return; // No shop open: an empty reply, as the client expects.
    // The world's shop is copied whole, then the fields that depend on the player or on sales are
    // written over the copy. A shop named by id is shown even outside its hours.
    reply = shop->shop();
    reply.set_tenjou_status(TenjouStatus(call, *shop));
    for (auto& product : *reply.mutable_product_info_list()) {
        // Each product needs a bag with the same id: the product carries price and limit, the bag
        // stock and draws.
        const auto& bag = RequireBag(*shop, product.lucky_bag_id());
        *product.mutable_stock_info() = StockOf(call, bag);
        product.set_buy_count(Bought(call, bag.lucky_bag_id()));
        product.set_have_bought(product.buy_count() > 0);
    }
}

SANDBOX_CALL(::luckybag::LuckyBag::StockRequest)
{
    const auto& shop = RequireOpenShop(call, request.shop_id());
    for (const auto& bag : shop.bags())
        (*reply.mutable_stock_list())[bag.lucky_bag_id()] = StockOf(call, bag);
}

// Sells one bag at the server's own price in GP: its sure items and its draws, from the stock that all players share.
SANDBOX_CALL(::luckybag::LuckyBag::BuyRequest)
{
    const auto& shop = RequireOpenShop(call, request.shop_id());
    const auto& bag = RequireBag(shop, request.lucky_bag_id());
    const auto& product =
        RequireRow(shop.shop().product_info_list(), &::luckybag::ProductInfo::lucky_bag_id, bag.lucky_bag_id());
    // The price sent is only compared, never charged: it shows that the player agreed to the
    // current one.
    if (request.price() != product.price())
        throw Refusal("PriceChanged", "{{ねだんがかわりました|The price has changed.|價格已變更}}");
    if (StockOf(call, bag).stock_status() == ::luckybag::NO_STOCK)
        throw Refusal("LuckyBagSoldOut", "{{売り切れました|Sold out.|已售完}}");
    // A limit of 0 or less means none. With a limit of 2, the third purchase is refused.
    if (product.buy_limit() > 0 && Bought(call, bag.lucky_bag_id()) >= product.buy_limit())
        throw Refusal("LuckyBagLimit", "{{もう買えません|You can't buy any more of these.|無法再購買}}");
    auto& wallet = call.State<stored::Wallet>();
    // Payment comes after the checks of price, stock and limit, so that a refusal by one of them
    // costs nothing.
    if (!SpendGp(wallet, product.price()))
        throw Refusal("ZevozuzShortage", "{{GPが足りません|You don't have enough GP.|GP不足}}");
    // Read before the counts below change, so that the reply can tell the completing purchase from
    // later ones. In a shop of bags A and B, buying A reports false, then B true, and another A
    // false, whether or not the pick has been taken by then.
    const bool pickWaited = TenjouStatus(call, shop) != ::luckybag_enum::NOT_BOUGHT_ALL_BAGS;

    auto& record = call.State<stored::GachaRecord>();
    auto& inventory = call.State<stored::Inventory>();
    reply.set_lucky_bag_name(product.lucky_bag_name());
    for (const auto& item : product.must_get_item_list()) {
        GiveItem(call, inventory, wallet, item.item_id(), item.qty());
        *reply.add_must_item_list() = item;
    }
    // However many items a bag draws, the purchase lowers the stock and raises the player's count
    // by one.
    for (const auto& item : DrawBagItems(call, record, call.Caller().Mid(), bag, bag.draws())) {
        GiveItem(call, inventory, wallet, item.item_id(), item.qty());
        *reply.add_item_list() = item;
    }
    (*call.Shared<stored::LuckyBagSales>("lucky-bags").mutable_sold())[bag.lucky_bag_id()] += 1;
    (*call.State<stored::LuckyBagRecord>().mutable_bought())[bag.lucky_bag_id()] += 1;
    // Only the purchase that completes the set earns the pick.
    reply.set_tenjou_available(!pickWaited && TenjouStatus(call, shop) == ::luckybag_enum::AVAILABLE);
}

// The shop's guaranteed pick: one item of its bags' draws, once every kind has been bought, once a shop. The item
// waits in the present box.
SANDBOX_CALL(::luckybag::LuckyBag::SelectTenjouItem)
{
    // The request may leave the shop id empty, so what follows uses the id of the shop that was
    // found.
    const auto& shop = RequireOpenShop(call, request.shop_id());
    if (TenjouStatus(call, shop) != ::luckybag_enum::AVAILABLE)
        throw Refusal("LuckyBagTenjouNotAvailable",
                      "{{いまはアイテムをえらべません|You can't choose an item now.|現在無法選擇道具}}");
    // Only an item that a draw could give may be picked: a pool place with no weight, or a weight
    // of 0, is passed over, just as `DrawBagItems` cannot land on it. If several places hold the
    // item, the first one in bag order decides the quantity.
    const ::common::ItemWithQty* picked = nullptr;
    for (const auto& bag : shop.bags())
        for (int place = 0; place < bag.pool_size() && place < bag.weights_size(); ++place)
            if (!picked && bag.weights(place) > 0 && bag.pool(place).item_id() == request.item_id())
                picked = &bag.pool(place);
    // Refused before the shop is marked, so a wrong item id does not use up the pick.
    if (!picked)
        throw Refusal::BadRequest();
    call.State<stored::LuckyBagRecord>().add_picked_shops(shop.shop().shop_id());
    GuaranteeRules::DeliverPick(call, call.Caller(), shop.shop().shop_name(), picked->item_id(), picked->qty());
    reply.set_success(true);
    reply.set_item_id(picked->item_id());
}

SANDBOX_CALL(::luckybag::LuckyBag::PutTenjouMessage)
{
    const auto& shop = RequireOpenShop(call, request.shop_id());
    // A message can be left only after the pick has been taken, and while the shop is still open.
    if (!Picked(call, shop.shop().shop_id()))
        throw Refusal::BadRequest();
    GuaranteeRules::RequireComment(request.message());
    // The prefix marks the key as a lucky-bag shop's within the stored comments.
    GuaranteeRules::KeepComment(call, call.State<stored::GuaranteeComments>(), "luckybag:" + shop.shop().shop_id(),
                                request.message());
}

// The odds of the bags' draws, each bag's pool by rarity from the rarest down.
SANDBOX_CALL(::ratio::Ratio::LuckeyBagRatioList)
{
    const auto* shop = FindShop(call, request.shop_id(), call.Now());
    // An empty id is refused because `FindShop` would answer it with any open shop. The hours are
    // not checked, so a closed shop's odds can still be read.
    Require(shop != nullptr && !request.shop_id().empty());
    reply.set_theme_name(shop->shop().shop_name());
    *reply.mutable_coorde_info() = shop->shop().coorde_info();
    for (const auto& bag : shop->bags()) {
        auto& odds = *reply.add_ratio_map_list();
        odds.set_name(shop->ratio_name());
        // The total covers the whole bag, not one rarity, so the ratios of all groups together
        // make up the bag's odds. Dividing by it below cannot meet a zero, since only a place with
        // a positive weight gets that far, and that weight is part of the total.
        std::int64_t total = 0;
        for (const int weight : bag.weights())
            total += std::max(0, weight);
        // The pool is gone through once per rarity value, which groups the items and keeps the
        // pool's order within a group.
        for (int rarity = ::item_enum::RETRY; rarity >= ::item_enum::ITEM_RARITY_NONE; --rarity) {
            ::ratio::RatioInfoList group;
            for (int place = 0; place < bag.pool_size() && place < bag.weights_size(); ++place) {
                const auto* row = ItemRow(call, bag.pool(place).item_id());
                // An item without a row has no rarity to be listed under and is left out, though
                // its weight stays in the total.
                if (!row || row->rarity() != rarity || bag.weights(place) <= 0)
                    continue;
                auto& info = *group.add_ratio_list();
                *info.mutable_reward()->add_item_list() = bag.pool(place);
                // A weight of 5 in a total of 40 gives "12.500" and is sent as "12.5".
                std::string text = fmt::format("{:.3f}", 100.0 * bag.weights(place) / total);
                text.erase(text.find_last_not_of('0') + 1);
                // Stripping zeros stops at the point, which protects the zeros of whole numbers:
                // "100.000" becomes "100." and then "100".
                if (text.back() == '.')
                    text.pop_back();
                info.set_ratio(text);
            }
            // Rarities that the bag does not hold get no entry.
            if (group.ratio_list().empty())
                continue;
            auto& entry = *odds.add_ratio_map();
            entry.set_key(::item_enum::ItemRarity_Name(static_cast<::item_enum::ItemRarity>(rarity)));
            *entry.mutable_value() = std::move(group);
        }
    }
}

// Where the lucky-bag stand of the streets is and when it opens; a world without one answers no times at all.
SANDBOX_CALL(::luckybag::LuckyBag::GetStreetInfoRequest)
{
    reply = call.World<::luckybag::StreetInfoReply>("street-events");
}

} // namespace Sandbox
