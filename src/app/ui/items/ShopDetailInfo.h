#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"

#include <string>
#include <vector>

namespace wishlist {
class ItemDetailInfo;
}

namespace Verant::Pomlet {

/// Where an item is or was sold: a gacha, a lucky bag, a store or a street shop, with the sale's name and period and
/// what tells the shop scene which shop to open. Built from the server's detail of the item.
///
///     const ShopDetailInfo chosen(detail, hiddenShopId);      // the one sale that stands for the item
///     for (const ShopDetailInfo& sale : chosen.GetAllGachaList()) ...
struct ShopDetailInfo {
    static constexpr std::string_view GachaType = "Gacha";
    static constexpr std::string_view LuckyBagType = "LuckyBag";
    static constexpr std::string_view StoreType = "Yami";
    static constexpr std::string_view StreetShopType = "DeroverShop";

    ShopDetailInfo() = default;
    /// Chooses the sale that stands for the item: of the first kind that has any, the one that ends last.
    ShopDetailInfo(Ref<const ::wishlist::ItemDetailInfo> detail, std::string yamishopId);

    void SetParam(std::string_view shopType, std::string shopName, std::int64_t startTime, std::int64_t endTime,
                  std::string shopId);
    /// Whether the sale runs now, by the server's clock; both ends count.
    bool IsValidTerm() const;
    /// Every sale of the item as its own entry: gachas, lucky bags, street shops, then stores, without the members'
    /// club shops. Without arguments, this entry's detail and hidden shop.
    std::vector<ShopDetailInfo> GetAllGachaList(Ref<const ::wishlist::ItemDetailInfo> detail = {},
                                                std::string yamishopId = {}) const;

    bool IsValid = false;
    bool IsYamiShopItem = false;
    std::string YamishopId;
    Ref<const ::wishlist::ItemDetailInfo> ItemDetailInfo;
    std::string ShopType;
    std::string ShopName;
    std::string Scheme;
    std::string ShopId;
    /// In the device's time.
    DateTime StartTime = DateTime::Earliest();
    DateTime EndTime = DateTime::Earliest();
    bool isOpen = false;
};

} // namespace Verant::Pomlet
