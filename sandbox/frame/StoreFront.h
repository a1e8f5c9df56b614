#pragma once

#include <optional>
#include <string>

namespace Sandbox {

class Context;

/// The stand-in of the device's store, on the web endpoint under /store/. The game's desktop form of the store asks
/// it for prices, buys through it (no money moves) and is handed a receipt that the store signs with a key of its
/// own, which the game's server alone checks.
namespace StoreFront {

struct Answer {
    int status = 200;
    std::string json;
};

/// GET /store/products?ids=a,b&account=X: the products known among those ids, with their prices and whether the
/// account holds the plan.
Answer Products(Context& context, const std::string& ids, const std::string& account);
/// POST /store/purchase {"product","account","order"}: takes the "money" and gives a signed receipt.
Answer Purchase(Context& context, const std::string& body);
/// GET /store/unfinished?account=X: the purchases paid for whose grant the game has not confirmed.
Answer Unfinished(Context& context, const std::string& account);
/// POST /store/finish {"transaction"}: the game has granted it.
Answer Finish(Context& context, const std::string& body);

/// What a receipt says.
struct Receipt {
    std::string transaction;
    std::string productId;
    std::string account;
    std::string orderNo;
};

/// The receipt's words when the store signed them, else none.
std::optional<Receipt> Verify(Context& context, const std::string& receipt, const std::string& signature);

} // namespace StoreFront

} // namespace Sandbox
