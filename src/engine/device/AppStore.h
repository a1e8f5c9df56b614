#pragma once

#include "engine/async/Task.h"
#include "engine/device/DeviceService.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// A product as the store sells it to one account.
struct StoreProduct {
    std::string id;
    /// In the player's currency, as the store writes it: "¥120".
    std::string priceText;
    /// A plan that renews each month, rather than something bought once.
    bool plan = false;
    /// The account holds the plan now.
    bool subscribed = false;
};

/// A payment that the store took, with the receipt that it signed for the game's server.
struct StoreTransaction {
    std::string id;
    std::string productId;
    std::string receipt;
    std::string signature;
};

enum class StoreOutcome {
    Purchased,
    /// The player stepped back in the store's own sheet; nothing was paid.
    Cancelled,
    /// The store refused or could not be reached; nothing was paid.
    Failed,
    /// There is no store here.
    Unavailable,
};

struct StorePurchaseResult {
    StoreOutcome outcome = StoreOutcome::Unavailable;
    /// Filled for a purchase.
    StoreTransaction transaction;
};

/// The device's store, where real money buys the game's products. It never grants anything itself: the game hands
/// the signed receipt to its server, and tells the store to finish the transaction once the server has granted it;
/// until then the store hands it again among the unfinished ones. The desktop form speaks to the store stand-in at a
/// configured address; without one it is unavailable.
class AppStore : public DeviceService<AppStore> {
public:
    static AppStore& Desktop();

    /// Where the desktop form finds its store; empty leaves it unavailable.
    virtual void SetAddress(std::string address) = 0;
    virtual bool Available() const = 0;
    /// The products among these ids that the store sells, priced for the account; none when it did not answer.
    virtual Task<std::optional<std::vector<StoreProduct>>> LoadProducts(std::vector<std::string> ids,
                                                                        std::string account) = 0;
    /// Takes the payment for a product. The order number goes into the receipt untouched.
    virtual Task<StorePurchaseResult> Purchase(std::string productId, std::string account, std::string orderNo) = 0;
    /// The payments taken for the account that the game has not finished; none when the store did not answer.
    virtual Task<std::optional<std::vector<StoreTransaction>>> Unfinished(std::string account) = 0;
    /// The game has granted the transaction: the store lets it go. False when the store did not hear it.
    virtual Task<bool> Finish(std::string transactionId) = 0;
};

} // namespace Engine
