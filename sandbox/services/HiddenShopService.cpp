/*
 * Answers what the hidden shop shows and sells: a shared catalogue is overlaid with the day's
 * sales, the player's purchases and wishes. Goods are ordered by product id and handed over at
 * once. A creature takes two steps: OfferIndividuals first puts individuals in the player's
 * waiting list, then BuyPomlet sells one of them by its receive id. Both ways of buying check the
 * stock and limit before taking dd, and record the sale afterwards, which is what lowers the stock
 * that later answers give.
 */
#include "sandbox/Service.h"
#include "sandbox/services/HiddenShopRules.h"
#include "sandbox/services/StorageRules.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/storage.pb.h"
#include "store/store.client.h"

#include <algorithm>

namespace Sandbox {

namespace HiddenShopRules {

namespace {

::common::Term TodaysTerm(Call& call)
{
    const std::int64_t day = Sandbox::Today(call);
    ::common::Term term;
    term.set_start_time(DayStart(day));
    // The end is the last millisecond of the day, so that one day's term never overlaps the next.
    term.set_end_time(DayStart(day + 1) - 1);
    return term;
}

/// How many players wish for the item, and whether the caller does.
void FillWishes(Call& call, const std::string& itemId, ::store::WishInfo& wish)
{
    int count = 0;
    for (Player& player : call.Players()) {
        const auto& wishes = player.State<stored::Lists>().wishes();
        // A player adds one at most, however many entries of theirs name the item.
        count += std::ranges::any_of(wishes, [&itemId](const auto& entry) { return entry.item_id() == itemId; });
    }
    const auto& own = call.State<stored::Lists>().wishes();
    wish.set_wish_count(count);
    wish.set_is_wished(std::ranges::any_of(own, [&itemId](const auto& entry) { return entry.item_id() == itemId; }));
}

/// A product as the player sees it today: the day's term and stock, what the player bought.
template<typename Product>
void FillToday(Call& call, Product& product, const ::common::Term& today)
{
    if (!product.has_term())
        *product.mutable_term() = today;
    // The day's starting count is read from the same field that the remainder then overwrites, so
    // this may run only once on a product, and only on a copy of the catalogue. With 10 in stock
    // and 4 sold it writes 6; a second run would take the 4 off again and write 2.
    auto& stock = *product.mutable_stock_item_info();
    *stock.mutable_base_info() = StockOf(call, stock, product.product_id());
    stock.set_buy_count(BoughtToday(call, product.product_id()));
    if (product.yamishop_info().has_discount_info())
        *product.mutable_yamishop_info()->mutable_discount_info()->mutable_term() = today;
}

// The pointer leads into the shared catalogue, not a copy; null when no item has this id.
const ::store::ProductInfo* FindItem(Call& call, const std::string& productId)
{
    for (const ::store::ProductInfo& product : Catalogue(call).product_info_list())
        if (product.product_id() == productId)
            return &product;
    return nullptr;
}

const ::store::ProductPomletInfo* FindPomlet(Call& call, const std::string& productId)
{
    for (const ::store::ProductPomletInfo& product : Catalogue(call).product_pomlet_list())
        if (product.product_id() == productId)
            return &product;
    return nullptr;
}

bool SellsSpecies(Call& call, const std::string& pomletId)
{
    const auto& pomlets = Catalogue(call).product_pomlet_list();
    return std::ranges::any_of(pomlets, [&pomletId](const auto& product) { return product.pomlet_id() == pomletId; });
}

} // namespace

void Detail(Call& call, const ::store::StoreGetRequest& request, ::store::StoreDetailReply& reply)
{
    // A whole copy, since the steps below clear and overwrite parts of it while the catalogue must
    // keep its starting stock.
    reply = Catalogue(call);
    const ::common::Term today = TodaysTerm(call);
    // The term ends one millisecond before midnight, so adding one gives the midnight at which the
    // stain moves. It is set before the stain is checked, so an empty shop tells it too.
    reply.mutable_yamishop_info()->set_close_date(today.end_time() + 1);
    reply.set_request_time(call.Now());
    if (!Reached(call, request.stain_location(), request.fixed_stain_location())) {
        // The stain is not in force where the player came from: the shop stands empty.
        reply.clear_product_info_list();
        reply.clear_product_pomlet_list();
        return;
    }
    for (::store::ProductInfo& product : *reply.mutable_product_info_list()) {
        FillToday(call, product, today);
        // A product's wishes are those for its first item; one without items gets no wish count.
        if (!product.item_list().empty())
            FillWishes(call, product.item_list(0).item_id(), *product.mutable_yamishop_info()->mutable_wish_info());
    }
    for (::store::ProductPomletInfo& product : *reply.mutable_product_pomlet_list())
        FillToday(call, product, today);
}

void Stock(Call& call, ::store::StoreStockInfoList& reply)
{
    for (const ::store::ProductInfo& product : Catalogue(call).product_info_list())
        (*reply.mutable_stock_list())[product.product_id()] =
            StockOf(call, product.stock_item_info(), product.product_id());
    for (const ::store::ProductPomletInfo& product : Catalogue(call).product_pomlet_list())
        (*reply.mutable_stock_pomlet_list())[product.product_id()] =
            StockOf(call, product.stock_item_info(), product.product_id());
}

// Works in two passes over the order: the first only checks and adds up, the second hands out. A
// refusal for one product therefore comes before anything is paid or given for another.
void Buy(Call& call, const ::store::StoreBuyRequest& request, ::store::StoreBuyReply& reply)
{
    Require(!request.product_id_to_qty_map().empty());
    std::int64_t total = 0;
    for (const auto& [productId, quantity] : request.product_id_to_qty_map()) {
        const ::store::ProductInfo* product = FindItem(call, productId);
        // A product without a term of its own has no end to check. The end itself still counts as
        // on sale.
        if (!product || (product->has_term() && product->term().end_time() < call.Now()))
            throw Refusal("ProductNotFound", "{{もううっていません|That is no longer on sale.|已經停止販售}}");
        // Must come before the sum and the stock check: a negative quantity would pass as within
        // stock and lower the total.
        Require(quantity >= 1);
        RequireRoom(call, product->stock_item_info(), productId, quantity);
        // The discounted price counts where there is one: 2 at 300 discounted to 200, and 1 at
        // 500, make 900. The sum is widened to 64 bits before multiplying, so that a large
        // quantity does not overflow.
        total += static_cast<std::int64_t>(PriceOf(product->yamishop_info(), product->price())) * quantity;
    }
    // The client tells what it thinks the order costs; a stale or forged price is refused.
    if (total != request.total_price())
        throw Refusal("PriceChanged", "{{ねだんがかわりました|The price has changed.|價格已變更}}");
    auto& wallet = call.State<stored::Wallet>();
    if (!SpendDd(wallet, total))
        throw Refusal("VereraShortage", "{{ddが足りません|You don't have enough dd.|dd不足}}");
    auto& inventory = call.State<stored::Inventory>();
    for (const auto& [productId, quantity] : request.product_id_to_qty_map()) {
        // The lookup cannot give null here, as the first pass refused any id that the catalogue
        // lacks.
        GiveProduct(call, inventory, wallet, FindItem(call, productId)->item_list(), quantity,
                    *reply.mutable_item_list());
        RecordSale(call, productId, quantity);
    }
    reply.set_use_seq(std::to_string(call.NextNumber("store-purchase")));
}

void OfferIndividuals(Call& call, const std::string& pomletId, ::pomlet::GetReceivablePomletListResultData& reply)
{
    if (!SellsSpecies(call, pomletId))
        throw Refusal("PomletNotOffered", "{{このポムレットはいま配布されていません|This pomlet is not handed out now.|"
                                          "這種波姆現在沒有發放}}");
    auto& waiting = call.State<stored::Waiting>();
    const auto waits = [&pomletId](const stored::WaitingPomlet& individual) {
        return individual.gift_key() == WaitingTag && individual.pomlet_id() == pomletId;
    };
    // Only the shortfall is added: with one already waiting, two more join it. Asking again
    // without buying adds none, so the player sees the same individuals.
    for (auto count = std::ranges::count_if(waiting.individuals(), waits); count < IndividualsPerSpecies; ++count)
        StorageRules::AddIndividual(call, waiting, pomletId, WaitingTag);
    for (const auto& individual : waiting.individuals()) {
        if (!waits(individual))
            continue;
        auto& info = *reply.add_list();
        info.set_receive_id(individual.receive_id());
        info.set_pomlet_id(individual.pomlet_id());
        info.set_birth_time(individual.birth_time());
    }
    reply.set_period(1);
}

} // namespace HiddenShopRules

SANDBOX_CALL(::store::Store::BuyPomlet)
{
    using namespace HiddenShopRules;
    const ::store::ProductPomletInfo* product = FindPomlet(call, request.product_id());
    if (!product)
        throw Refusal("ProductNotFound", "{{もううっていません|That is no longer on sale.|已經停止販售}}");
    auto& waiting = call.State<stored::Waiting>();
    auto& individuals = *waiting.mutable_individuals();
    // The species is matched as well as the receive id, so that an individual cannot be bought
    // through the product, and at the price, of another species.
    const auto chosen = std::ranges::find_if(individuals, [&](const stored::WaitingPomlet& individual) {
        return individual.gift_key() == WaitingTag && individual.pomlet_id() == product->pomlet_id() &&
               individual.receive_id() == request.receive_id();
    });
    if (chosen == individuals.end())
        throw Refusal("ReceiveNotFound", "{{このポムレットはもういません|This pomlet is no longer waiting.|"
                                         "這隻波姆已經不在了}}");
    const int price = PriceOf(product->yamishop_info(), product->price());
    if (request.price() != price)
        throw Refusal("PriceChanged", "{{ねだんがかわりました|The price has changed.|價格已變更}}");
    RequireRoom(call, product->stock_item_info(), product->product_id(), 1);
    auto& creatures = call.State<stored::Creatures>();
    // Set ahead of the checks that answer with an error code instead of throwing, so those replies
    // name the product too.
    reply.set_product_id(product->product_id());
    // The upper limit is tested first because a player at it usually fails the next test as well.
    // With 30 creatures in 30 slots, a limit of 30 gives SlotMaxAndFull and a limit of 50 gives
    // EmptySlotNotExist.
    if (creatures.pomlets_size() >= creatures.max_slot_count()) {
        reply.set_error_code(::store_enum::SlotMaxAndFull);
        return;
    }
    if (creatures.pomlets_size() >= creatures.slot_count()) {
        reply.set_error_code(::store_enum::EmptySlotNotExist);
        return;
    }
    auto& wallet = call.State<stored::Wallet>();
    // Payment comes after every other check, so no refusal above costs the player dd.
    if (!SpendDd(wallet, price)) {
        reply.set_error_code(::store_enum::CoinNotEnough);
        return;
    }
    // The individual must be taken in before it is erased, since erasing ends the use of the
    // iterator. Once erased, its receive id finds nothing and cannot be bought twice.
    reply.set_user_seq(StorageRules::TakeIn(call, creatures, *chosen).pomlet_uid());
    individuals.erase(chosen);
    RecordSale(call, product->product_id(), 1);
}

} // namespace Sandbox
