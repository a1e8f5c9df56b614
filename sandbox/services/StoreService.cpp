/*
 * Answers shop pages, purchases and stock queries by finding which kind of shop a request means: a
 * club shop, the hidden shop or the feed store. The first two are passed on to ClubShopRules and
 * HiddenShopRules, while the feed store is handled here from world data. Buying from it checks the
 * whole basket first, then takes the dd, then gives the goods.
 */
#include "master/setting_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/ClubShopRules.h"
#include "sandbox/services/HiddenShopRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"
#include "store/store.client.h"

namespace Sandbox {

namespace {

/// The stores that the sample world has, by the setting that names each.
const ::store::StoreDetailReply& FeedStore(Call& call)
{
    return call.World<::store::StoreDetailReply>("stores");
}

// The id must match both the setting and the store data. An empty id is turned away first, since
// an unset protobuf string is also empty and would compare equal.
bool IsFeedStore(Call& call, const std::string& storeId)
{
    const auto& settings = call.World<::master::ClientSettingMstReply>("masters/settings");
    return !storeId.empty() && storeId == settings.store_setting().feed_store_id() &&
           storeId == FeedStore(call).store_id();
}

const ::store::ProductInfo* FindProduct(Call& call, const std::string& productId)
{
    for (const ::store::ProductInfo& product : FeedStore(call).product_info_list())
        if (product.product_id() == productId)
            return &product;
    return nullptr;
}

// A missing term or an end time below 1 means the sale has no end. The end itself is excluded: at
// exactly end_time the product is gone.
bool OnSale(const ::store::ProductInfo& product, std::int64_t now)
{
    return !product.has_term() || product.term().end_time() < 1 || now < product.term().end_time();
}

} // namespace

SANDBOX_CALL(::store::Store::GetDetail)
{
    if (const auto* club = ClubShopRules::FindStore(call, request.store_id())) {
        // Membership is required before anything about the club shop is written to the reply.
        ClubShopRules::RequireMember(call);
        ClubShopRules::Describe(call, *club, reply);
        return;
    }
    if (HiddenShopRules::IsHiddenShop(call, request.store_id())) {
        HiddenShopRules::Detail(call, request, reply);
        return;
    }
    if (!IsFeedStore(call, request.store_id()))
        throw Refusal("StoreNotFound", "{{おみせがみつかりません|That shop can't be found.|找不到這家店}}");
    // Copies the store for its other fields, then rebuilds the product list with only what is
    // still on sale; the shared world data stays untouched.
    reply = FeedStore(call);
    reply.clear_product_info_list();
    for (const ::store::ProductInfo& product : FeedStore(call).product_info_list())
        if (OnSale(product, call.Now()))
            *reply.add_product_info_list() = product;
    reply.set_request_time(call.Now());
}

SANDBOX_CALL(::store::Store::Buy)
{
    // Must come first, because the lines below read the first entry of the map.
    Require(!request.product_id_to_qty_map().empty());
    // One entry decides which shop handles the whole basket. Protobuf maps have no defined order,
    // so in a mixed basket that may be any of its products.
    if (ClubShopRules::StoreOfProduct(call, request.product_id_to_qty_map().begin()->first)) {
        ClubShopRules::Buy(call, request, reply);
        return;
    }
    // Each store sells only its own goods.
    if (HiddenShopRules::Sells(call, request.product_id_to_qty_map().begin()->first)) {
        HiddenShopRules::Buy(call, request, reply);
        return;
    }
    const int most =
        call.World<::master::ClientSettingMstReply>("masters/settings").store_setting().max_of_qty_per_sku();
    std::int64_t total = 0;
    for (const auto& [productId, quantity] : request.product_id_to_qty_map()) {
        const ::store::ProductInfo* product = FindProduct(call, productId);
        if (!product || !OnSale(*product, call.Now()))
            throw Refusal("ProductNotFound", "{{もううっていません|That is no longer on sale.|已經停止販售}}");
        // A maximum of zero or less means no cap. With a maximum of 10, quantities 1 to 10 pass;
        // with 0, anything from 1 up does.
        Require(quantity >= 1 && (most <= 0 || quantity <= most));
        // Widened before multiplying: 50,000 times 50,000 is 2,500,000,000, too much for 32 bits.
        total += static_cast<std::int64_t>(product->price()) * quantity;
    }
    // The client tells what it thinks the purchase costs; a stale price is refused.
    if (total != request.total_price())
        throw Refusal("PriceChanged", "{{ねだんがかわりました|The price has changed.|價格已變更}}");
    auto& wallet = call.State<stored::Wallet>();
    // Payment comes after every product, quantity and price check, and before any goods are given.
    if (!SpendDd(wallet, total))
        throw Refusal("VereraShortage", "{{ddが足りません|You don't have enough dd.|dd不足}}");
    auto& inventory = call.State<stored::Inventory>();
    // FindProduct can't return null here, since the first loop already refused the basket if any
    // product was missing.
    for (const auto& [productId, quantity] : request.product_id_to_qty_map())
        GiveProduct(call, inventory, wallet, FindProduct(call, productId)->item_list(), quantity,
                    *reply.mutable_item_list());
    reply.set_use_seq(std::to_string(call.NextNumber("store-purchase")));
    // Looks at the items collected in the reply, so a purchase counts once for the quest however
    // much food it holds. Items without a master row are passed over.
    const bool food = std::ranges::any_of(reply.item_list(), [&](const ::common::ItemWithQty& item) {
        const auto* row = ItemRow(call, item.item_id());
        return row != nullptr && row->category() == ::item_enum::food;
    });
    if (food)
        QuestRules::Count(call, QuestAct::BuyFood);
}

// Only the hidden shop and the club shops report stock; any other id, the feed store's included,
// is refused as not found.
SANDBOX_CALL(::store::Store::GetStockedInfo)
{
    if (HiddenShopRules::IsHiddenShop(call, request.store_id())) {
        HiddenShopRules::Stock(call, reply);
        return;
    }
    const auto* club = ClubShopRules::FindStore(call, request.store_id());
    if (!club)
        throw Refusal("StoreNotFound", "{{おみせがみつかりません|That shop can't be found.|找不到這家店}}");
    ClubShopRules::RequireMember(call);
    ClubShopRules::DescribeStock(call, *club, reply);
}

} // namespace Sandbox
