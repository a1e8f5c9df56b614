/*
 * Turns a shop's reply into what its screen draws: for each bag a copy of its record, its sure
 * items looked up in the item master, and the marks, cell look and icon worked out from them. The
 * constructor does this work once, and Find then looks entries up by bag id. Records are held by
 * reference, so a copied entry still sees stock changes made through another.
 */
#include "app/luckybag/LuckyBagLayoutData.h"

#include "app/master/items/ItemMasterRepository.h"
#include "engine/core/Shared.h"
#include "enum/item_enum.pb.h"
#include "gacha/luckybag.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

using LuckyBagDefines::ProductCellType;
using LuckyBagDefines::ProductIconType;

LuckyBagLayoutData::LuckyBagLayoutData(const ::luckybag::ShopReply& reply, const ItemMasterRepository& items)
    : shopReply(MakeShared<::luckybag::ShopReply>(reply))
{
    for (const ::luckybag::ProductInfo& product : reply.product_info_list()) {
        ProductLayoutInfo info;
        info.productInfo = MakeShared<::luckybag::ProductInfo>(product);
        // An id the master does not know is left out, so the super-rare count and the icon below
        // rest on the known items alone.
        for (const auto& must : product.must_get_item_list())
            if (const auto row = items.GetOrDefault(must.item_id()))
                info.mustGetItemMasterlist.push_back(row);
        for (const auto& row : info.mustGetItemMasterlist)
            if (row->rarity() == ::item_enum::SUPER_RARE)
                ++info.srCount;
        // With two known items, one of them super rare, srCount is 1 and the cell type is Sr; with
        // none it is Normal.
        info.srIcon = info.srCount >= 1;
        info.productCellType = info.srIcon ? ProductCellType::Sr : ProductCellType::Normal;
        info.firstBalloon = product.origin_price() != product.price();
        info.productIconType =
            IconTypeOf(info.mustGetItemMasterlist.empty() ? nullptr : info.mustGetItemMasterlist.front().Get());
        productLayoutInfos.push_back(std::move(info));
    }
}

// The pointer leads into productLayoutInfos, so it holds only until that vector changes. If an id
// occurs twice, the first bag wins.
const LuckyBagLayoutData::ProductLayoutInfo* LuckyBagLayoutData::Find(const std::string& luckyBagId) const
{
    for (const ProductLayoutInfo& info : productLayoutInfos)
        if (info.productInfo->lucky_bag_id() == luckyBagId)
            return &info;
    return nullptr;
}

ProductIconType LuckyBagLayoutData::IconTypeOf(const ::master::ClientItemMst* firstMustItem)
{
    if (!firstMustItem)
        return ProductIconType::None;
    switch (firstMustItem->category()) {
    case ::item_enum::fashion:
        return ProductIconType::Diz;
    case ::item_enum::island:
        return ProductIconType::Island;
    case ::item_enum::pomlet_fashion:
        return ProductIconType::Pomlet;
    default:
        return ProductIconType::None;
    }
}

} // namespace Verant::Pomlet
