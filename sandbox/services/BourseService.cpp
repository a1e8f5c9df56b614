#include "bourse/bourse.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/bourse.pb.h"
#include "sandbox/state/giftbox.pb.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The gift catalogue: lot tickets of three grades, goods that the gacha gives, are exchanged for goods sent to the gift
// box, for entries into prize draws, or for fruits of the player's choice. The server keeps the tickets and the
// limits, and checks every order against its own catalogue, never the client's figures.
namespace Sandbox {

namespace {

const stored::BourseWorld& Catalogues(Context& context)
{
    return context.World<stored::BourseWorld>("bourse");
}

/// The catalogue of the id, the first for an empty or unknown one.
const stored::Bourse* CatalogueOf(Context& context, const std::string& bourseId)
{
    const auto& world = Catalogues(context);
    if (world.bourses().empty())
        return nullptr;
    const auto* found = FindRow(world.bourses(), &stored::Bourse::bourse_id, bourseId);
    return found ? found : &world.bourses(0);
}

/// The product of that id in any catalogue, or null.
const ::bourse::BourseProductDetail* ProductOf(Context& context, const std::string& productId)
{
    for (const auto& bourse : Catalogues(context).bourses())
        for (const auto& catalog : bourse.catalog_list())
            if (const auto* product =
                    FindRow(catalog.product_detail_list(), &::bourse::BourseProductDetail::product_id, productId))
                return product;
    return nullptr;
}

/// The item type of the lot tickets of a grade: the gacha hands them out as goods.
int TicketType(::score_enum::UserScoreType grade)
{
    return ::item_type_enum::GACHA_LOT_GRADE_1 + (static_cast<int>(grade) - ::score_enum::GACHA_LOT_GRADE_1);
}

/// The player's lot tickets of a grade: the pieces of every ticket item of that grade.
std::int64_t TicketsOf(Context& context, const stored::Inventory& inventory, ::score_enum::UserScoreType grade)
{
    std::int64_t tickets = 0;
    for (const auto& item : inventory.items())
        if (const auto* row = ItemRow(context, item.id()); row && row->type() == TicketType(grade))
            tickets += item.stock();
    return tickets;
}

/// Takes that many tickets of a grade, from the ticket items in turn.
void SpendTickets(Context& context, stored::Inventory& inventory, ::score_enum::UserScoreType grade,
                  std::int64_t tickets)
{
    for (auto& item : *inventory.mutable_items()) {
        const auto* row = ItemRow(context, item.id());
        if (!row || row->type() != TicketType(grade))
            continue;
        const std::int64_t taken = std::min<std::int64_t>(tickets, item.stock());
        item.set_stock(static_cast<int>(item.stock() - taken));
        tickets -= taken;
    }
}

void FillScores(Context& context, const stored::Inventory& inventory,
                google::protobuf::RepeatedPtrField<::bourse::ScoreDesc>& scores)
{
    for (const auto grade :
         {::score_enum::GACHA_LOT_GRADE_1, ::score_enum::GACHA_LOT_GRADE_2, ::score_enum::GACHA_LOT_GRADE_3}) {
        auto& score = *scores.Add();
        score.set_score_type(grade);
        score.set_amount(TicketsOf(context, inventory, grade));
    }
}

/// Whether a product's stock is counted: a prize draw's, when it shows one.
bool HasStock(const ::bourse::BourseProductDetail& product)
{
    return product.product_type() == ::bourse_enum::PRIZE_COMPETITION && product.stock() >= 0;
}

} // namespace

SANDBOX_CALL(::bourse::Bourse::GetCatalogList)
{
    const stored::Bourse* bourse = CatalogueOf(call, request.bourse_id());
    auto& tickets = call.State<stored::LotTickets>();
    FillScores(call, call.State<stored::Inventory>(), *reply.mutable_score_desc_list());
    if (!bourse)
        return;
    const auto& stock = call.Shared<stored::BourseStock>();
    for (const auto& catalog : bourse->catalog_list()) {
        auto& shown = *reply.add_catalog_list();
        shown = catalog;
        for (auto& product : *shown.mutable_product_detail_list()) {
            const auto counted = tickets.exchange_counts().find(product.product_id());
            product.set_exchange_count(counted == tickets.exchange_counts().end() ? 0 : counted->second);
            if (HasStock(product)) {
                const auto taken = stock.taken().find(product.product_id());
                product.set_stock(std::max(0, product.stock() - (taken == stock.taken().end() ? 0 : taken->second)));
            }
        }
    }
}

SANDBOX_CALL(::bourse::Bourse::GetFruitSelection)
{
    Require(!(request.is_radidiviv() && request.is_dozodozaz()));
    const auto& inventory = call.State<stored::Inventory>();
    std::vector<::bourse::FruitData> fruits;
    for (const auto& offered : Catalogues(call).fruits()) {
        if ((request.is_radidiviv() && offered.kind() != ::item_type_enum::RADIDIVIV) ||
            (request.is_dozodozaz() && offered.kind() != ::item_type_enum::DOZODOZAZ))
            continue;
        const auto* row = ItemRow(call, offered.item_id());
        if (!row)
            continue;
        ::bourse::FruitData fruit;
        fruit.set_item_id(row->id());
        fruit.set_name(row->name());
        fruit.set_description(row->description());
        fruit.set_start_time(offered.start_time());
        if (const auto* held = FindRow(inventory.items(), &::item::UserItem::id, row->id()))
            fruit.set_amount(held->stock());
        fruits.push_back(std::move(fruit));
    }
    const bool byAmount = request.fruit_order() == ::bourse_enum::FRUIT_ORDER_AMOUNT;
    const bool descending = request.order_type() == ::common_enum::DESCENDING;
    std::stable_sort(fruits.begin(), fruits.end(), [&](const auto& one, const auto& other) {
        const std::int64_t left = byAmount ? one.amount() : one.start_time();
        const std::int64_t right = byAmount ? other.amount() : other.start_time();
        return descending ? left > right : left < right;
    });
    for (auto& fruit : fruits)
        *reply.add_fruit_list() = std::move(fruit);
}

SANDBOX_CALL(::bourse::Bourse::ExchangeScoreForProductList)
{
    const auto* product = ProductOf(call, request.product_id());
    Require(product != nullptr && request.qty() > 0);
    // The order is priced as the catalogue lists it.
    Require(request.price_info().score_type() == product->price_info().score_type() &&
            request.price_info().amount() == product->price_info().amount());

    // A fruit selection names its fruits, as many as the orders give, all of them offered; nothing else names any.
    // Summed wide, so that no counts named can wrap a fruit's sum; each is then within what the paid orders give.
    std::map<std::string, std::int64_t> fruits;
    std::vector<std::string> order;
    std::int64_t pieces = 0;
    for (const auto& item : request.item_list()) {
        Require(item.qty() > 0 && FindRow(Catalogues(call).fruits(), &stored::OfferedFruit::item_id, item.item_id()));
        if (fruits.try_emplace(item.item_id(), 0).second)
            order.push_back(item.item_id());
        fruits[item.item_id()] += item.qty();
        pieces += item.qty();
    }
    if (product->product_type() == ::bourse_enum::FRUIT_SELECTION_ITEM)
        Require(pieces == static_cast<std::int64_t>(request.qty()) * product->qty());
    else
        Require(fruits.empty());

    auto& tickets = call.State<stored::LotTickets>();
    auto& inventory = call.State<stored::Inventory>();
    const auto grade = product->price_info().score_type();
    const std::int64_t price = static_cast<std::int64_t>(request.qty()) * product->price_info().amount();
    if (TicketsOf(call, inventory, grade) < price)
        throw Refusal("ScoreShortage",
                      "{{くじチケットが不足しています|You don't have enough lot tickets.|抽獎券不足}}");
    const int counted = (*tickets.mutable_exchange_counts())[product->product_id()];
    if (product->exchange_limit() >= 1 && counted + request.qty() > product->exchange_limit())
        throw Refusal("ExchangeLimit",
                      "{{交換上限に達しています|You have reached the exchange limit.|已達到交換上限}}");
    auto& stock = call.Shared<stored::BourseStock>();
    if (HasStock(*product) && (*stock.mutable_taken())[product->product_id()] + request.qty() > product->stock())
        throw Refusal("OutOfStock", "{{在庫がありません|None are left.|沒有庫存}}");

    SpendTickets(call, inventory, grade, price);
    (*tickets.mutable_exchange_counts())[product->product_id()] = counted + request.qty();
    if (HasStock(*product))
        (*stock.mutable_taken())[product->product_id()] += request.qty();

    // A prize draw takes the entry; everything else waits in the gift box.
    std::vector<std::pair<std::string, int>> given;
    if (product->product_type() == ::bourse_enum::FRUIT_SELECTION_ITEM) {
        for (const std::string& id : order)
            given.emplace_back(id, static_cast<int>(fruits[id]));
    } else if (product->product_type() != ::bourse_enum::PRIZE_COMPETITION && !product->item_id().empty()) {
        given.emplace_back(product->item_id(), request.qty() * product->qty());
    }
    for (const auto& [id, qty] : given) {
        ::giftbox::GiftboxItem gift;
        gift.set_title("{{ギフトカタログ|Gift catalogue|禮物目錄}}");
        gift.set_text(product->product_name());
        gift.set_item_id(id);
        gift.set_qty(qty);
        GiftboxRules::Deliver(call, call.Caller(), gift);
        auto& item = *reply.add_item_list();
        item.set_item_id(id);
        item.set_qty(qty);
    }
    reply.set_send_present_box(!given.empty());
    FillScores(call, inventory, *reply.mutable_score_desc_list());
}

} // namespace Sandbox
