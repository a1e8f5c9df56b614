#pragma once

#include "app/luckybag/LuckyBagDefines.h"

#include <vector>

namespace luckybag {
class ProductInfo;
class ShopReply;
} // namespace luckybag
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

class ItemMasterRepository;

/// A lucky-bag shop as its screen shows it: the shop's reply, and for each bag its sure items as the item master
/// knows them, how many of them are super rare, and the look of its cell.
class LuckyBagLayoutData {
public:
    struct ProductLayoutInfo {
        /// The bag's record, which the screen's stock updates change in place.
        Ref<::luckybag::ProductInfo> productInfo;
        /// The sure items that the master knows, in the bag's order.
        std::vector<Ref<const ::master::ClientItemMst>> mustGetItemMasterlist;
        bool srIcon = false;
        int srCount = 0;
        /// The bag is sold below its list price: the cell and the preview show their price balloon.
        bool firstBalloon = false;
        LuckyBagDefines::ProductCellType productCellType = LuckyBagDefines::ProductCellType::Normal;
        LuckyBagDefines::ProductIconType productIconType = LuckyBagDefines::ProductIconType::None;
    };

    LuckyBagLayoutData(const ::luckybag::ShopReply& shopReply, const ItemMasterRepository& items);

    const ::luckybag::ShopReply& ShopReply() const { return *shopReply; }
    std::vector<ProductLayoutInfo>& ProductLayoutInfos() { return productLayoutInfos; }
    const std::vector<ProductLayoutInfo>& ProductLayoutInfos() const { return productLayoutInfos; }
    /// The bag of that id; null when the shop has none.
    const ProductLayoutInfo* Find(const std::string& luckyBagId) const;

    /// The bag's look by the category of its first sure item; `None` without one.
    static LuckyBagDefines::ProductIconType IconTypeOf(const ::master::ClientItemMst* firstMustItem);

private:
    Ref<const ::luckybag::ShopReply> shopReply;
    std::vector<ProductLayoutInfo> productLayoutInfos;
};

using ProductLayoutInfo = LuckyBagLayoutData::ProductLayoutInfo;

} // namespace Verant::Pomlet
