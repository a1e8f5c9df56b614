#pragma once

#include "app/Prelude.h"

#include <cstdint>
#include <string>
#include <vector>

namespace streetstore {
class BuyReply;
} // namespace streetstore

namespace Verant::Pomlet {

class CreatorShopHandler;

/// The goods of one order, in the order the player chose them.
struct CreatorShopOrderLine {
    std::string productId;
    int count = 0;
};
using CreatorShopOrder = std::vector<CreatorShopOrderLine>;

/// How an order ended.
enum class CreatorShopPurchaseResult { Purchased, SoldOut, Short, NotEnoughGp, Failed };

/// Buys an order of a creator shop for GP at the prices that the player pays now: it checks the wallet first, sends
/// the order with the shop's own total, and on success takes the GP and gives the goods in the user model at once.
/// A refusal for stock changes nothing; a closed shop ends the visit.
class CreatorShopPurchase final {
public:
    /// The shop's total of the order, in 64 bits; a total above the 32-bit range cannot be paid.
    static std::int64_t TotalPrice(const CreatorShopHandler& handler, const CreatorShopOrder& order);

    static Task<CreatorShopPurchaseResult> Buy(Ref<CreatorShopHandler> handler, CreatorShopOrder order);
};

} // namespace Verant::Pomlet
