/*
 * Turns each store operation into an HTTP request to the configured address and its JSON answer
 * into the engine's store types. The public methods check for an address and build the URL or
 * body, then hand over to a coroutine that awaits the fetch. AnswerOf reduces a failed request,
 * broken JSON and a non-object to null, and each coroutine that reads an answer maps that null to
 * its own failure value.
 */
#include "engine/device/AppStore.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/net/Fetch.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

constexpr double StoreTimeoutSeconds = 20;

// Percent-encodes byte by byte, leaving only letters, digits and four marks as they are. A space
// becomes "%20", and "¥", two bytes in UTF-8, becomes "%C2%A5".
std::string QueryEncode(std::string_view text)
{
    std::string encoded;
    for (const char c : text) {
        // The cast matters for bytes above 127: as a negative char they would be outside what
        // isalnum accepts.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~')
            encoded += c;
        else
            encoded += fmt::format("%{:02X}", byte);
    }
    return encoded;
}

/// The answer's JSON object, or null when the store did not answer with one.
nlohmann::json AnswerOf(const HttpResponse& response)
{
    if (!response.Succeeded()) {
        Log::Warning("The store did not answer: {0}",
                     response.error.empty() ? std::to_string(response.status) : response.error);
        return nullptr;
    }
    // With exceptions turned off, malformed JSON yields a discarded value, which is not an object
    // and so ends up as null below.
    nlohmann::json json = nlohmann::json::parse(response.body, nullptr, false);
    return json.is_object() ? json : nullptr;
}

// A missing key and a value of another type both read as empty, so callers need to test only for
// emptiness.
std::string StringOf(const nlohmann::json& json, const char* key)
{
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

StoreTransaction TransactionOf(const nlohmann::json& json)
{
    return {StringOf(json, "transaction"), StringOf(json, "product"), StringOf(json, "receipt"),
            StringOf(json, "signature")};
}

HttpRequest Post(const std::string& url, const nlohmann::json& body)
{
    return {.url = url,
            .method = HttpMethod::Post,
            .headers = {{"Content-Type", "application/json"}},
            .body = body.dump(),
            .timeoutSeconds = StoreTimeoutSeconds};
}

// The URL is taken by value because the coroutine's frame must own it: the caller's temporary is
// gone by the time a suspended fetch resumes.
Task<std::optional<std::vector<StoreProduct>>> FetchProducts(std::string url)
{
    const nlohmann::json answer = AnswerOf(co_await Fetch({.url = url, .timeoutSeconds = StoreTimeoutSeconds}));
    // The key is checked before it is indexed, since operator[] on a const JSON object requires
    // the key to exist. An empty array passes and gives an empty list, which differs from nullopt,
    // the sign of no usable answer.
    if (answer.is_null() || !answer.contains("products") || !answer["products"].is_array())
        co_return std::nullopt;
    std::vector<StoreProduct> products;
    for (const nlohmann::json& each : answer["products"]) {
        if (!each.is_object())
            continue;
        // An absent flag counts as false.
        products.push_back({StringOf(each, "id"), StringOf(each, "price"), each.value("plan", false),
                            each.value("subscribed", false)});
    }
    co_return products;
}

Task<StorePurchaseResult> PostPurchase(std::string url, nlohmann::json body)
{
    const HttpResponse response = co_await Fetch(Post(url, body));
    const nlohmann::json answer = AnswerOf(response);
    if (answer.is_null())
        co_return StorePurchaseResult{.outcome = StoreOutcome::Failed};
    StoreTransaction transaction = TransactionOf(answer);
    // An id and a receipt are the least that makes a purchase. A numeric id fails too, as StringOf
    // reads it as empty, while a missing product or signature is let through.
    if (transaction.id.empty() || transaction.receipt.empty())
        co_return StorePurchaseResult{.outcome = StoreOutcome::Failed};
    co_return StorePurchaseResult{.outcome = StoreOutcome::Purchased, .transaction = std::move(transaction)};
}

Task<std::optional<std::vector<StoreTransaction>>> FetchUnfinished(std::string url)
{
    const nlohmann::json answer = AnswerOf(co_await Fetch({.url = url, .timeoutSeconds = StoreTimeoutSeconds}));
    // As with the products, an empty list means that nothing is pending, and nullopt that this is
    // not known.
    if (answer.is_null() || !answer.contains("transactions") || !answer["transactions"].is_array())
        co_return std::nullopt;
    std::vector<StoreTransaction> transactions;
    for (const nlohmann::json& each : answer["transactions"])
        if (each.is_object())
            transactions.push_back(TransactionOf(each));
    co_return transactions;
}

Task<bool> PostFinish(std::string url, nlohmann::json body)
{
    // Only the success of the request counts; the answer's body is not looked at.
    co_return (co_await Fetch(Post(url, body))).Succeeded();
}

/// Speaks to a store stand-in over HTTP, which takes no money: the one that the sandbox serves.
class DesktopAppStore final : public AppStore {
public:
    void SetAddress(std::string value) override
    {
        address = std::move(value);
        // The paths are appended directly, so the slash must be there. An empty address stays
        // empty, because Available takes that as having no store.
        if (!address.empty() && !address.ends_with('/'))
            address += '/';
    }

    bool Available() const override { return !address.empty(); }

    Task<std::optional<std::vector<StoreProduct>>> LoadProducts(std::vector<std::string> ids,
                                                                std::string account) override
    {
        if (!Available())
            return Unavailable<std::optional<std::vector<StoreProduct>>>("the products");
        // The ids are joined before encoding, so the separators are encoded with them: "a" and "b"
        // travel as "a%2Cb".
        std::string joined;
        for (const std::string& id : ids)
            joined += (joined.empty() ? "" : ",") + id;
        return FetchProducts(
            fmt::format("{}products?ids={}&account={}", address, QueryEncode(joined), QueryEncode(account)));
    }

    Task<StorePurchaseResult> Purchase(std::string productId, std::string account, std::string orderNo) override
    {
        if (!Available())
            return Unavailable<StorePurchaseResult>("a purchase");
        return PostPurchase(address + "purchase",
                            {{"product", std::move(productId)}, {"account", std::move(account)}, {"order", orderNo}});
    }

    Task<std::optional<std::vector<StoreTransaction>>> Unfinished(std::string account) override
    {
        if (!Available())
            return Unavailable<std::optional<std::vector<StoreTransaction>>>("the unfinished purchases");
        return FetchUnfinished(fmt::format("{}unfinished?account={}", address, QueryEncode(account)));
    }

    Task<bool> Finish(std::string transactionId) override
    {
        if (!Available())
            return Unavailable<bool>("a finished purchase");
        return PostFinish(address + "finish", {{"transaction", std::move(transactionId)}});
    }

private:
    // Gives an already completed task, so callers await it like a real request. The default value
    // of T is the failure: nullopt for the lists, false for Finish, and the outcome Unavailable
    // for a purchase.
    template<typename T>
    static Task<T> Unavailable(std::string_view what)
    {
        Log::Info("The store is unavailable on the desktop without a store address; {0} is dropped.", what);
        return CompletedTask(T{});
    }

    std::string address;
};

} // namespace

AppStore& AppStore::Desktop()
{
    return Global<DesktopAppStore>();
}

} // namespace Engine
