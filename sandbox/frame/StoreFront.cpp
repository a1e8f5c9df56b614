/*
 * Plays the store over one shared message that holds the signing key, the transactions and the
 * subscriptions. Purchase records a transaction with its signed receipt, Unfinished lists it again
 * until Finish marks it, and Verify checks a receipt by signing its text anew with the same key.
 * Bodies that are no JSON object and ids that are not found are answered with an error status and
 * an empty object, not with an exception.
 */
#include "sandbox/frame/StoreFront.h"

#include "sandbox/frame/Context.h"
#include "sandbox/frame/Secrets.h"
#include "sandbox/state/billing.pb.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Sandbox::StoreFront {

namespace {

constexpr int BadRequest = 400;
constexpr int NotFound = 404;
// 2,592,000,000, more than 32 bits hold, so the product starts from a long long.
constexpr std::int64_t PlanMilliseconds = 30LL * 24 * 60 * 60 * 1000;

stored::StoreFront& Front(Context& context)
{
    auto& front = context.Shared<stored::StoreFront>("store-front");
    // Made on first use and then kept, since a receipt verifies only under the key that signed it.
    if (front.key().empty())
        front.set_key(NewSecret());
    return front;
}

// The pointer leads into the catalogue's own message, so it must not be used after the products
// there change. Null means that the id is unknown.
const stored::StoreCatalogue::Product* FindProduct(Context& context, const std::string& id)
{
    for (const auto& product : context.World<stored::StoreCatalogue>("billing/store").products())
        if (product.id() == id)
            return &product;
    return nullptr;
}

bool Subscribed(const stored::StoreFront& front, const std::string& account, const std::string& productId,
                std::int64_t now)
{
    // An account can have several rows for one product, as each purchase of a plan adds one. A
    // single row still running is enough, and one whose end equals `now` has ended.
    for (const auto& subscription : front.subscriptions())
        if (subscription.account() == account && subscription.product_id() == productId && subscription.until() > now)
            return true;
    return false;
}

nlohmann::json ToJson(const stored::StoreFront::Transaction& transaction)
{
    // The receipt stays a string inside the JSON rather than a nested object, so that the client
    // can return exactly the text that was signed.
    return {{"transaction", transaction.id()},
            {"product", transaction.product_id()},
            {"receipt", transaction.receipt()},
            {"signature", transaction.signature()}};
}

std::optional<nlohmann::json> ParseObject(const std::string& body)
{
    // With exceptions off, malformed text gives a discarded value, which is no object either, so
    // one test covers both cases.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    return json;
}

std::string StringOf(const nlohmann::json& json, const char* key)
{
    const auto found = json.find(key);
    // A missing key and a value of another type both read as empty text, so callers need to test
    // only for that.
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

Answer Products(Context& context, const std::string& ids, const std::string& account)
{
    const auto& front = Front(context);
    nlohmann::json products = nlohmann::json::array();
    std::size_t start = 0;
    // For "a,b" the pieces start at 0 and 2, and after the last one `start` is 4, past the size of
    // 3, which ends the loop. An empty list is looked up once, as an empty id.
    while (start <= ids.size()) {
        const std::size_t comma = std::min(ids.find(',', start), ids.size());
        const std::string id = ids.substr(start, comma - start);
        start = comma + 1;
        const auto* product = FindProduct(context, id);
        // Unknown ids are left out, so the answer may hold fewer products than were asked for, or
        // none, with status 200.
        if (!product)
            continue;
        products.push_back({{"id", product->id()},
                            {"price", product->price_text()},
                            {"plan", product->kind() == stored::StoreCatalogue::PLAN},
                            {"subscribed", Subscribed(front, account, product->id(), context.Now())}});
    }
    return {.json = nlohmann::json{{"products", products}}.dump()};
}

Answer Purchase(Context& context, const std::string& body)
{
    const auto request = ParseObject(body);
    if (!request)
        return {BadRequest, "{}"};
    const std::string productId = StringOf(*request, "product");
    const std::string account = StringOf(*request, "account");
    const auto* product = FindProduct(context, productId);
    // Refused before anything is recorded, so a failed purchase uses up no transaction number.
    if (!product || account.empty())
        return {NotFound, "{}"};
    auto& front = Front(context);
    auto& transaction = *front.add_transactions();
    transaction.set_id(fmt::format("store-{}", context.NextNumber("store-transaction")));
    transaction.set_product_id(productId);
    transaction.set_account(account);
    transaction.set_order_no(StringOf(*request, "order"));
    transaction.set_time(context.Now());
    // The text is made once and stored, because the signature covers its exact bytes. The id,
    // order and time must be set before this, as they are read back from the transaction.
    transaction.set_receipt(nlohmann::json{
        {"transaction", transaction.id()},
        {"product", productId},
        {"account", account},
        {"order", transaction.order_no()},
        {"time",
         transaction.time()}}.dump());
    transaction.set_signature(Sign(front.key(), transaction.receipt()));
    if (product->kind() == stored::StoreCatalogue::PLAN) {
        auto& subscription = *front.add_subscriptions();
        subscription.set_account(account);
        subscription.set_product_id(productId);
        // Counted from now, not from the end of a plan already running: a second purchase on day
        // 10 runs to day 40.
        subscription.set_until(context.Now() + PlanMilliseconds);
    }
    return {.json = ToJson(transaction).dump()};
}

Answer Unfinished(Context& context, const std::string& account)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& transaction : Front(context).transactions())
        if (transaction.account() == account && !transaction.finished())
            list.push_back(ToJson(transaction));
    return {.json = nlohmann::json{{"transactions", list}}.dump()};
}

Answer Finish(Context& context, const std::string& body)
{
    const auto request = ParseObject(body);
    if (!request)
        return {BadRequest, "{}"};
    const std::string id = StringOf(*request, "transaction");
    // A finished transaction stays in the list, so finishing it again succeeds as well.
    for (auto& transaction : *Front(context).mutable_transactions())
        if (transaction.id() == id) {
            transaction.set_finished(true);
            return {.json = "{}"};
        }
    return {NotFound, "{}"};
}

std::optional<Receipt> Verify(Context& context, const std::string& receipt, const std::string& signature)
{
    // The signature is checked over the text as received before any of it is parsed, so the words
    // returned are ones signed with this key.
    if (!SameSecret(Sign(Front(context).key(), receipt), signature))
        return std::nullopt;
    const auto words = ParseObject(receipt);
    if (!words)
        return std::nullopt;
    // A word that the receipt lacks comes back empty; the order is empty when the purchase named
    // none.
    return Receipt{StringOf(*words, "transaction"), StringOf(*words, "product"), StringOf(*words, "account"),
                   StringOf(*words, "order")};
}

} // namespace Sandbox::StoreFront
