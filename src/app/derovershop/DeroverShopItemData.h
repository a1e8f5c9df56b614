#pragma once

#include "app/Prelude.h"
#include "engine/core/OrderedMap.h"
#include "master/item_master.pb.h"

#include <cstdint>
#include <memory>
#include <string>

namespace master {
class ClientItemMst;
} // namespace master
namespace streetstore {
class ProductInfo;
} // namespace streetstore

namespace Verant::Pomlet {

/// Goods to buy, by product id, in the order the player put them together: the cart's order, which the thanks
/// card's rows follow.
using DeroverShopPurchaseMap = Engine::OrderedMap<std::string, int>;

/// The most a single total may be: a total above it cannot be paid in one order.
inline constexpr std::int64_t DeroverShopMostTotal = 2'147'483'647;

/// One good of a street shop as its screens show it: the product with the stock left and the player's purchases.
/// One object stands for each good, shared by every screen, and the stock polls and purchases change it in place.
struct DeroverShopItemData {
    std::string productId;
    std::string itemId;
    std::string name;
    std::string description;
    ::item_enum::ItemCategory category = ::item_enum::item_category_none;
    ::item_type_enum::ItemType type = ::item_type_enum::ItemType();
    ::item_enum::ItemRarity rarity = ::item_enum::ITEM_RARITY_NONE;
    ::item_enum::ItemAttribute attribute = ::item_enum::ItemAttribute();
    int quantity = 1;
    int price = 0;
    /// The price at the shop's discount for its frequent buyers; the full price where the shop gives none.
    int discountPrice = 0;
    bool isNew = false;
    bool isStockUnlimited = false;
    int stock = 0;
    /// The last stock poll changed the stock.
    bool isStockUpdated = false;
    int buyLimit = 0;
    int buyCount = 0;

    /// The good of a product, described by the item master's row of its first item (none: named by its item id),
    /// priced at the shop's discount rate for its discount price.
    static std::shared_ptr<DeroverShopItemData> FromProduct(const ::streetstore::ProductInfo& product,
                                                            const ::master::ClientItemMst* master, int discountRate);

    /// A price less `rate` percent, reckoned in single precision as the server does, a half going to the even
    /// whole number: 5 at 50 is 2, 7 at 50 is 4.
    static int GetDiscountPrice(int price, int rate);
    /// Sets the price and the discount price that goes with it.
    void SetPrice(int fullPrice, int discountRate);
    int GetPriceByDiscount(bool isDiscount) const { return isDiscount ? discountPrice : price; }

    bool HasLimit() const { return buyLimit > 0; }
    bool IsSoldOut() const { return !isStockUnlimited && stock <= 0; }
    /// How many more the player's own limit allows; a good without limit allows any 32-bit count.
    int PurchasableCount() const;
    /// The count kept between 0 and the purchasable count.
    int ClampPurchaseCount(std::int64_t count) const;
    /// Whether a count has reached what the player may still buy.
    bool IsLimitPurchaseCount(std::int64_t count) const { return count >= PurchasableCount(); }
    /// How many the player may buy now: what the stock has left, and what remains of the player's own limit.
    std::int64_t Buyable() const;
    bool SoldOut() const { return Buyable() <= 0; }
    bool IsSuperRare() const { return rarity == ::item_enum::SUPER_RARE; }

    /// A poll's stock count: marks whether it moved. A good without limit of stock has no count to change.
    void UpdateStock(int count);
    /// Counts a purchase of `count` as the player's, which leaves that much less under the player's limit.
    void UpdatePurchasedCount(int count);

    /// "Price: 300 GP", at the full price.
    std::string GetPriceText() const;
    /// How many are left; nothing for a good without limit of stock.
    std::string GetStockText() const;
    /// The player's own limit; nothing for a good without one.
    std::string GetLimitCountText() const;
    /// The counter's balloon at the limit: the limit itself, not what is left of it.
    std::string GetBalloonText() const;
    /// A total or a balance with its thousands grouped.
    static std::string GetPriceText(std::int64_t value);
};

/// The goods of one kind of item, as the main screens' tabs choose them.
enum class DeroverShopItemCategory { Island = 0, Diz = 1, Pomlet = 2, All = 3 };

/// Whether a good belongs under a tab.
bool IsInCategory(const DeroverShopItemData& item, DeroverShopItemCategory category);

using DeroverShopItemRef = std::shared_ptr<DeroverShopItemData>;

} // namespace Verant::Pomlet
