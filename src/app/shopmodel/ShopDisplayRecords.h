#pragma once

#include "app/shopmodel/DisplayParam.h"
#include "engine/core/DateTime.h"

#include <string>
#include <utility>
#include <vector>

namespace store {
class StoreInfo;
}
namespace store_enum {
enum StockStatus : int;
enum StoreProductLockStatus : int;
} // namespace store_enum

namespace Verant::Pomlet {

/// An item of a store's list with what the store has left of it.
struct DisplayStockItem {
    DisplayParam displayParam;
    int storeStock = 0;
    ::store_enum::StockStatus stockStatus{};
};

/// An item of a store's list that a condition unlocks.
struct DisplayLockItem {
    DisplayParam displayParam;
    ::store_enum::StoreProductLockStatus lockStatus{};
    int conditionValue = 0;
    int showCount = 0;
};

/// The icons a theme's entry shows.
enum class ThemeIconType {
    Unknown = 0,
    Fashion = 1,
    FashionA = 2,
    FashionB = 3,
    Pot = 4,
    Mix = 5,
    FashionPair = 6,
    LuckyBag = 7,
    BrandStore = 8,
    VozovoStore = 9,
};

/// One entry of a list of stores: a lucky bag or a brand store, with its icon and end.
struct ThemeItem {
    /// Refuses a store of a kind that has no icon.
    explicit ThemeItem(const ::store::StoreInfo& store);

    std::string Id;
    std::string Name;
    std::string Thumbnail;
    std::vector<std::pair<ThemeIconType, bool>> Types;
    DateTime EndDate = DateTime::Earliest();
    int FirstDiscountRate = 0;
    std::string DiscountLabel;
    bool IsRatioChange = false;
    bool IsLastDay = false;
    bool AllNotDuplicate = false;
    bool AnyNotDuplicate = false;
};

/// A price with its discount and the unit written after it.
class StorePurchasePrice {
public:
    StorePurchasePrice(int originPrice, int discountPrice, int discountRate, std::string currencyUnit)
        : originPrice(originPrice),
          discountPrice(discountPrice),
          discountRate(discountRate),
          currencyUnit(std::move(currencyUnit))
    {}

    int OriginPrice() const { return originPrice; }
    int DistouncPrice() const { return discountPrice; }
    int DiscountRate() const { return discountRate; }
    /// "1200dd": the digits, with the sign first when negative, then the unit.
    std::string AddCurrencyText(int price) const { return std::to_string(price) + currencyUnit; }

private:
    int originPrice;
    int discountPrice;
    int discountRate;

public:
    std::string currencyUnit;
};

} // namespace Verant::Pomlet
