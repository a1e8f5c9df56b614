#include "engine/core/Unicode.h"
#include "giftbox/giftbox.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/CreatorStoreRules.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/StreetStoreRules.h"
#include "sandbox/services/UserSummary.h"
#include "sandbox/services/VisitRules.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "streetstore/streetstore.client.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox {
namespace {

using namespace StreetStoreRules;

[[noreturn]] void Closed()
{
    throw Refusal("StreetStoreClosed", "{{このお店は閉店しました|This shop has closed.|這間商店已經打烊了}}");
}

/// The open term of a store: the asked one, or with no term id the store's term that sells now.
::streetstore::StreetStoreInfo OpenTerm(Call& call, const std::string& storeId, const std::string& termId)
{
    for (const auto& store : StandingStores(call))
        if (store.store_id() == storeId && (termId.empty() || store.term_id() == termId) && Selling(store, call.Now()))
            return store;
    Closed();
}

const stored::StreetStoreCatalogue& CatalogueOf(Call& call, const std::string& storeId)
{
    for (const auto& catalogue : call.World<stored::StreetStoreGoods>("street-stores").stores())
        if (catalogue.store_id() == storeId)
            return catalogue;
    Closed();
}

stored::StreetStoreSales& SalesOf(Call& call, const std::string& termId)
{
    return call.Shared<stored::StreetStoreSales>("street-store/" + termId);
}

int Sold(const stored::StreetStoreSales& sales, const std::string& productId)
{
    const auto found = sales.sold().find(productId);
    return found == sales.sold().end() ? 0 : found->second;
}

::streetstore::StockInfo StockOf(const ::streetstore::ProductInfo& product, const stored::StreetStoreSales& sales)
{
    ::streetstore::StockInfo stock;
    const auto& base = product.stock_item_info().base_info();
    stock.set_unlimited(base.unlimited());
    if (!base.unlimited())
        stock.set_stock_count(std::max(0, base.stock_count() - Sold(sales, product.product_id())));
    return stock;
}

std::string PurchaseKey(const std::string& termId, const std::string& productId)
{
    return termId + "/" + productId;
}

int Bought(Call& call, const std::string& termId, const std::string& productId)
{
    const auto& bought = call.State<stored::StreetStorePurchases>().bought();
    const auto found = bought.find(PurchaseKey(termId, productId));
    return found == bought.end() ? 0 : found->second;
}

/// How many of a product the caller may still buy: the shared stock, and what is left of the player's limit.
int Available(Call& call, const std::string& termId, const ::streetstore::ProductInfo& product,
              const stored::StreetStoreSales& sales)
{
    const auto stock = StockOf(product, sales);
    int available = stock.unlimited() ? std::numeric_limits<int>::max() : stock.stock_count();
    if (const int limit = product.stock_item_info().buy_limit(); limit > 0)
        available = std::min(available, std::max(0, limit - Bought(call, termId, product.product_id())));
    return available;
}

const ::streetstore::ProductInfo* FindProduct(const stored::StreetStoreCatalogue& catalogue, const std::string& id)
{
    for (const auto& product : catalogue.products())
        if (product.product_id() == id)
            return &product;
    return nullptr;
}

} // namespace

// The open store's goods with the stock left and the caller's purchases; a store that is not open is closed.
SANDBOX_CALL(::streetstore::StreetStore::GetDetail)
{
    const auto term = OpenTerm(call, request.store_id(), request.term_id());
    const auto& catalogue = CatalogueOf(call, term.store_id());
    const auto& sales = SalesOf(call, term.term_id());
    reply.set_store_id(term.store_id());
    reply.set_term_id(term.term_id());
    reply.set_name(catalogue.name());
    reply.set_currency_type(::billing_enum::primary_coin);
    reply.set_stock_update_interval_msec(catalogue.stock_update_interval_msec());
    reply.set_end_at(term.end_at());
    *reply.mutable_banner_list() = catalogue.banners();
    *reply.mutable_gift_wrap_list() = catalogue.gift_wraps();
    *reply.mutable_thanks_card_list() = catalogue.thanks_cards();
    for (auto product : catalogue.products()) {
        auto& info = *product.mutable_stock_item_info();
        *info.mutable_base_info() = StockOf(product, sales);
        info.set_buy_count(Bought(call, term.term_id(), product.product_id()));
        product.mutable_term()->set_start_time(term.start_at());
        product.mutable_term()->set_end_time(term.end_at());
        *reply.add_product_info_list() = std::move(product);
    }
    CreatorStoreRules::AddCreatorDetail(call, catalogue, call.State<stored::StorePurchases>(),
                                        call.State<stored::CreatorStoreVisits>(), term.term_id(), reply);
}

SANDBOX_CALL(::streetstore::StreetStore::GetStockedInfo)
{
    const auto term = OpenTerm(call, request.store_id(), request.term_id());
    const auto& sales = SalesOf(call, term.term_id());
    for (const auto& product : CatalogueOf(call, term.store_id()).products())
        (*reply.mutable_stock_list())[product.product_id()] = StockOf(product, sales);
}

namespace {

/// The order sorted by product id, so that the differences come in the same order whatever the map's; a product
/// that the store does not sell, or a count below one, refuses it.
std::vector<std::pair<std::string, int>> OrderOf(const google::protobuf::Map<std::string, std::int32_t>& map,
                                                 const stored::StreetStoreCatalogue& catalogue)
{
    Require(!map.empty());
    std::vector<std::pair<std::string, int>> order(map.begin(), map.end());
    std::ranges::sort(order);
    for (const auto& [id, quantity] : order)
        Require(FindProduct(catalogue, id) != nullptr && quantity >= 1);
    return order;
}

/// The differences of an order that the stock or the caller's limits cannot fill; none when it can be sold whole.
template<typename Reply>
bool Short(Call& call, const std::string& termId, const stored::StreetStoreCatalogue& catalogue,
           const stored::StreetStoreSales& sales, const std::vector<std::pair<std::string, int>>& order, Reply& reply)
{
    for (const auto& [id, quantity] : order)
        if (const int available = Available(call, termId, *FindProduct(catalogue, id), sales); available < quantity) {
            auto& diff = *reply.add_diff_list();
            diff.set_product_id(id);
            diff.set_desired(quantity);
            diff.set_available(available);
        }
    return !reply.diff_list().empty();
}

/// The store's own total of an order: a frequent buyer of a creator's store pays the lowered prices.
std::int64_t TotalOf(Call& call, const stored::StreetStoreCatalogue& catalogue,
                     const std::vector<std::pair<std::string, int>>& order)
{
    const bool vip = CreatorStoreRules::IsVip(call, catalogue, call.State<stored::StorePurchases>());
    std::int64_t total = 0;
    for (const auto& [id, quantity] : order)
        total += static_cast<std::int64_t>(CreatorStoreRules::PriceFor(vip, catalogue, *FindProduct(catalogue, id))) *
                 quantity;
    return total;
}

[[noreturn]] void PriceChanged()
{
    throw Refusal("StreetStorePriceChanged", "{{価格が変更されました|The prices have changed.|價格已變更}}");
}

/// Counts the order as sold from the shared stock and as bought by the caller.
void Sell(Call& call, const std::string& termId, stored::StreetStoreSales& sales,
          const std::vector<std::pair<std::string, int>>& order)
{
    auto& bought = *call.State<stored::StreetStorePurchases>().mutable_bought();
    for (const auto& [id, quantity] : order) {
        (*sales.mutable_sold())[id] += quantity;
        bought[PurchaseKey(termId, id)] += quantity;
    }
}

/// The longest words of a present, in UTF-16 units.
constexpr int MostGiftMessageUnits = 100;

} // namespace

// An order is sold whole or not at all: a product of which fewer are left than asked answers the difference and
// takes nothing. The total must be the store's own; GP short refuses the order.
SANDBOX_CALL(::streetstore::StreetStore::Buy)
{
    const auto term = OpenTerm(call, request.store_id(), request.term_id());
    const auto& catalogue = CatalogueOf(call, term.store_id());
    auto& sales = SalesOf(call, term.term_id());
    const auto order = OrderOf(request.product_id_to_qty_map(), catalogue);
    if (Short(call, term.term_id(), catalogue, sales, order, reply))
        return;
    const std::int64_t total = TotalOf(call, catalogue, order);
    if (total != request.total_price())
        PriceChanged();
    if (!SpendGp(call.State<stored::Wallet>(), total))
        throw Refusal("ZevozuzShortage", "{{GPが足りません|You don't have enough GP.|GP不足}}");
    auto& inventory = call.State<stored::Inventory>();
    auto& wallet = call.State<stored::Wallet>();
    Sell(call, term.term_id(), sales, order);
    for (const auto& [id, quantity] : order)
        for (const auto& item : FindProduct(catalogue, id)->item_list()) {
            GiveItem(call, inventory, wallet, item.item_id(), item.qty() * quantity);
            auto& given = *reply.add_item_list();
            given.set_item_id(item.item_id());
            given.set_qty(item.qty() * quantity);
        }
    reply.set_use_seq(std::to_string(call.NextNumber("street-store")));
}

// A purchase for a friend: sold as an order is, with the wrap's price in the total, and delivered to the friend's
// gift box with the buyer's name and words. It counts toward the buyer's limits.
SANDBOX_CALL(::streetstore::StreetStore::BuyForGift)
{
    const auto term = OpenTerm(call, request.store_id(), request.term_id());
    const auto& catalogue = CatalogueOf(call, term.store_id());
    auto& sales = SalesOf(call, term.term_id());
    const Player sender = call.Caller();
    const auto receiver = FriendRules::ByMycode(call, request.receiver_mycode());
    if (!receiver || *receiver == sender || !VisitRules::AreFriends(sender, *receiver) ||
        BlockRules::Apart(sender, *receiver))
        throw Refusal("NotFriend",
                      "{{フレンドにだけプレゼントを贈れます|You can only send presents to friends.|只能送禮物給好友}}");
    const std::string& words = request.message_info().message_text();
    Require(!words.empty() && Engine::Utf16Length(words) <= MostGiftMessageUnits);
    const ::streetstore::GiftWrapInfo* wrap = nullptr;
    if (!request.wrap_id().empty()) {
        wrap = FindRow(catalogue.gift_wraps(), &::streetstore::GiftWrapInfo::id, request.wrap_id());
        Require(wrap != nullptr);
    }
    const auto order = OrderOf(request.product_id_to_qty_map(), catalogue);
    if (Short(call, term.term_id(), catalogue, sales, order, reply))
        return;
    const std::int64_t total = TotalOf(call, catalogue, order) + (wrap ? wrap->price() : 0);
    if (total != request.total_price())
        PriceChanged();
    if (!SpendGp(sender.State<stored::Wallet>(), total))
        throw Refusal("ZevozuzShortage", "{{GPが足りません|You don't have enough GP.|GP不足}}");
    Sell(call, term.term_id(), sales, order);

    ::giftbox::GiftboxItem gift;
    gift.set_is_user_present(true);
    gift.set_mycode(sender.Mycode());
    gift.set_nickname(sender.State<stored::Profile>().hom_name());
    gift.set_text(words);
    if (wrap)
        gift.set_gift_wrap_type(wrap->wrap_type());
    ::common::SimpleUserInfo shown;
    UserSummary::Fill(sender, *receiver, shown);
    gift.set_thumb_url1(shown.hom().thumb_url());
    if (shown.pomlet_list_size() > 0)
        gift.set_thumb_url2(shown.pomlet_list(0).thumb_url());
    // The friend's island marks the gift box until they look.
    for (const auto& [id, quantity] : order)
        for (const auto& item : FindProduct(catalogue, id)->item_list()) {
            gift.set_item_id(item.item_id());
            gift.set_qty(item.qty() * quantity);
            GiftboxRules::Deliver(call, *receiver, gift);
            auto& given = *reply.add_item_list();
            given.set_item_id(item.item_id());
            given.set_qty(item.qty() * quantity);
        }
    reply.set_use_seq(std::to_string(call.NextNumber("street-store")));
}

// The stores of the streets that are announced, open or still standing closed now.
SANDBOX_CALL(::streetstore::StreetStore::GetStreetStoreSchedule)
{
    for (auto& store : StandingStores(call))
        *reply.add_store_info_list() = std::move(store);
}

namespace {

/// The open term of a creator's store, found by its term id alone, with the store's catalogue.
std::pair<::streetstore::StreetStoreInfo, const stored::StreetStoreCatalogue*> CreatorTerm(Call& call,
                                                                                           const std::string& termId)
{
    Require(!termId.empty());
    for (const auto& store : StandingStores(call))
        if (store.term_id() == termId && Selling(store, call.Now())) {
            const auto& catalogue = CatalogueOf(call, store.store_id());
            Require(CreatorStoreRules::IsCreatorStore(catalogue));
            return {store, &catalogue};
        }
    Closed();
}

} // namespace

// Whether the caller holds the frequent buyers' status of a creator's store in its open term.
SANDBOX_CALL(::streetstore::StreetStore::GetVipStatus)
{
    const auto [term, catalogue] = CreatorTerm(call, request.term_id());
    *reply.mutable_vip_info() = CreatorStoreRules::VipInfoFor(call, *catalogue, call.State<stored::StorePurchases>(),
                                                              call.State<stored::CreatorStoreVisits>(), term.term_id());
}

// A frequent buyer receives the term's souvenir once, into the present box; anyone else is refused.
SANDBOX_CALL(::streetstore::StreetStore::ReceiveNovelty)
{
    const auto [term, catalogue] = CreatorTerm(call, request.term_id());
    const auto& novelty = catalogue->creator().vip_info().vip_novelty_info();
    Require(!novelty.id().empty() && novelty.id() == request.novelty_id());
    if (!CreatorStoreRules::IsVip(call, *catalogue, call.State<stored::StorePurchases>()))
        throw Refusal("StreetStoreNotVip", "{{おみやげはエンジョイパックを買うともらえます|The souvenir comes with the "
                                           "enjoy pack.|購買歡樂包即可獲得紀念品}}");
    auto& visits = call.State<stored::CreatorStoreVisits>();
    if (CreatorStoreRules::Contains(visits.received_novelty_terms(), term.term_id()))
        throw Refusal("StreetStoreNoveltyReceived",
                      "{{おみやげはもう受け取っています|You have already received the souvenir.|已經領取過紀念品了}}");
    visits.add_received_novelty_terms(term.term_id());
    CreatorStoreRules::DeliverNovelty(call, novelty, call.Caller());
    reply.set_success(true);
}

} // namespace Sandbox
