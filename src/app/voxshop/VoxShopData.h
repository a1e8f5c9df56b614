#pragma once

#include "app/Prelude.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace master {
class ClientItemMst;
}
namespace store {
class ProductInfo;
class StoreDetailReply;
} // namespace store

namespace Verant::Pomlet {

class MasterHandler;

/// The members' club's two shops and the supporters' tabs.
namespace VoxShopDefines {

/// The tabs of the supporters' shop: the avatar's clothes, the creatures' and the island's goods.
enum class SupportersItemCategory { Diz = 0, Pomlet = 1, Island = 2 };
/// The club's two shops: its own goods and the goods of earlier supporters' packs.
enum class VoxItemCategory { VoxItem = 0, SupportersPackItem = 1 };

inline constexpr SupportersItemCategory SUPPORTERS_ITEM_INITIAL_TAB_TYPE = SupportersItemCategory::Diz;
inline constexpr VoxItemCategory INITIAL_TAB_TYPE = VoxItemCategory::VoxItem;

/// What each shop sells, in the player's language.
std::string ExplanationText(VoxItemCategory category);

} // namespace VoxShopDefines

/// One product of a club shop as the screens show it and the purchases and stock polls change it. A stock that never
/// runs out and a product without a buy limit count as the largest 32-bit number.
class VoxShopProductData {
public:
    using HavingCount = std::function<int(const std::string& itemId)>;

    static constexpr std::int32_t Unlimited = 2'147'483'647;

    VoxShopProductData(const ::store::ProductInfo& product, const ::master::ClientItemMst& item,
                       HavingCount getHavingCount);
    virtual ~VoxShopProductData() = default;

    const std::string Id;
    const std::string Name;
    const std::string ProductId;
    const std::int32_t Price;
    const std::int32_t PurchaseLimit;
    const int ItemType;
    const int Category;
    int rarity;
    std::int32_t PurchaseCount = 0;
    std::int32_t PurchasedCount = 0;
    HavingCount getHavingCount;

    int StockStatus() const { return stockStatus; }
    std::int32_t Stock() const { return stock; }
    std::int32_t PurchasableCount() const { return purchasableCount; }
    bool SoldOut() const;
    /// How many more the player may buy by the limit alone: the limit less what was bought, never below 0.
    std::int32_t BuyAllowance() const;
    /// Applies a stock poll's figures, and works the purchasable count out again from the pieces bought.
    void UpdateStockInfo(std::int32_t stockCount, int stockStatus);
    /// The pieces of the item that the player owns; 0 without a way to ask.
    int HavingCountNow() const;
    virtual const std::string& Description() const = 0;

    /// The record's stock for a stock count: a negative count never runs out.
    static std::int32_t StockOf(std::int32_t stockCount);
    static std::int32_t BuyAllowanceOf(std::int32_t purchaseLimit, std::int32_t purchasedCount);

private:
    int stockStatus = 0;
    std::int32_t stock = 0;
    std::int32_t purchasableCount = 0;
};

/// A product of the club's own item shop, with its pictures, and whether it is this month's free item.
class VoxShopItemData final : public VoxShopProductData {
public:
    VoxShopItemData(const ::store::ProductInfo& product, const ::master::ClientItemMst& item,
                    HavingCount getHavingCount, const std::string& freeItemId);

    const std::string& Description() const override { return description; }

    std::vector<std::string> Images;
    bool IsFreeItem = false;

private:
    std::string description;
};

/// A product of the supporters' shop, with the month its pack first came out.
class SupportersShopItemData final : public VoxShopProductData {
public:
    SupportersShopItemData(const ::store::ProductInfo& product, const ::master::ClientItemMst& item,
                           HavingCount getHavingCount);

    const std::string& Description() const override { return description; }
    /// "2021年5月", in the player's language.
    static std::string ReleaseText(int year, int month);

    const std::vector<std::string> Images;
    const std::int32_t releaseYear;
    const std::int32_t releaseMonth;
    std::string releaseData;

private:
    std::string description;
};

/// The club item shop's catalogue, in the store's order; the records are shared with the screens.
class VoxShopData {
public:
    VoxShopData(const ::store::StoreDetailReply& reply, const MasterHandler& master,
                const VoxShopProductData::HavingCount& getHavingCount, const std::string& freeItemId);

    const std::vector<std::shared_ptr<VoxShopItemData>>& ItemDataList() const { return itemDataList; }

private:
    std::vector<std::shared_ptr<VoxShopItemData>> itemDataList;
};

/// The supporters' shop's catalogue, in the store's order.
class SuppoertersShopData {
public:
    SuppoertersShopData(const ::store::StoreDetailReply& reply, const MasterHandler& master,
                        const VoxShopProductData::HavingCount& getHavingCount);

    const std::vector<std::shared_ptr<SupportersShopItemData>>& ItemDataList() const { return itemDataList; }
    /// The products of one tab, in the store's order; any other value gives them all.
    std::vector<std::shared_ptr<SupportersShopItemData>> ItemsOf(VoxShopDefines::SupportersItemCategory tab) const;

private:
    std::vector<std::shared_ptr<SupportersShopItemData>> itemDataList;
};

} // namespace Verant::Pomlet
