/*
 * Turns a store's reply into the records that the club's two shops show. Each catalogue walks the
 * products once, joins each with the master row of its first item, and keeps those that have both
 * the row and the shop's own section. The shared base works out how many pieces can still be
 * bought from the stock, the limit and the pieces bought. Records are held by shared pointers, so
 * a later stock update on one is seen wherever it is listed.
 */
#include "app/voxshop/VoxShopData.h"

#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "enum/item_enum.pb.h"
#include "enum/store_enum.pb.h"
#include "master/item_master.pb.h"
#include "store/store.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace VoxShopDefines {

std::string ExplanationText(VoxItemCategory category)
{
    switch (category) {
    case VoxItemCategory::VoxItem:
        return Localize("よりリッチになったVOXブランドのポムレットのための\nアイテムをご用意いたしました。");
    case VoxItemCategory::SupportersPackItem:
        return Localize("過去のサポーターズパックアイテムを\nお買い求めいただけます。");
    }
    return {};
}

} // namespace VoxShopDefines

// Name, kind and category come from the item master, while price, limit and pieces bought come
// from the store's product.
VoxShopProductData::VoxShopProductData(const ::store::ProductInfo& product, const ::master::ClientItemMst& item,
                                       HavingCount having)
    : Id(item.id()),
      Name(item.name()),
      ProductId(product.product_id()),
      Price(product.price()),
      PurchaseLimit(product.stock_item_info().buy_limit()),
      ItemType(item.type()),
      Category(item.category()),
      rarity(item.rarity()),
      PurchasedCount(product.stock_item_info().buy_count()),
      getHavingCount(std::move(having))
{
    const auto& stockInfo = product.stock_item_info().base_info();
    // Runs in the body because it needs PurchaseLimit and PurchasedCount, which the initialisers
    // have set by then.
    UpdateStockInfo(stockInfo.stock_count(), stockInfo.stock_status());
}

std::int32_t VoxShopProductData::StockOf(std::int32_t stockCount)
{
    return stockCount < 0 ? Unlimited : stockCount;
}

// A limit of 0 means no limit. Limit 5 with 2 bought gives 3; limit 5 with 7 bought gives -2,
// raised to 0. The difference is taken in 64 bits, so a negative bought count cannot overflow it
// before the clamp.
std::int32_t VoxShopProductData::BuyAllowanceOf(std::int32_t purchaseLimit, std::int32_t purchasedCount)
{
    const std::int64_t limit = purchaseLimit == 0 ? Unlimited : purchaseLimit;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(limit - purchasedCount, 0, Unlimited));
}

std::int32_t VoxShopProductData::BuyAllowance() const
{
    return BuyAllowanceOf(PurchaseLimit, PurchasedCount);
}

// The smaller of stock and allowance decides: stock 10, limit 3 and 1 bought leave 2 purchasable.
// PurchasedCount must be current before this is called, since the allowance is worked out from it
// here and not again until the next update.
void VoxShopProductData::UpdateStockInfo(std::int32_t stockCount, int status)
{
    stockStatus = status;
    stock = StockOf(stockCount);
    purchasableCount = std::min(stock, BuyAllowance());
}

// Goes by the status that the store sent, not by the stock figure.
bool VoxShopProductData::SoldOut() const
{
    return stockStatus == ::store_enum::NO_STOCK;
}

int VoxShopProductData::HavingCountNow() const
{
    return getHavingCount ? getHavingCount(Id) : 0;
}

// The description is the store's own text for the product, whereas the supporters' record takes
// the item master's. An empty `freeItemId` marks no product as free.
VoxShopItemData::VoxShopItemData(const ::store::ProductInfo& product, const ::master::ClientItemMst& item,
                                 HavingCount having, const std::string& freeItemId)
    : VoxShopProductData(product, item, std::move(having)),
      IsFreeItem(!freeItemId.empty() && item.id() == freeItemId),
      description(product.description())
{
    for (const auto& image : product.vox_item_shop_info().image_list())
        Images.push_back(image.image_url());
}

// The release text is built from the two members and not from the product, so `releaseYear` and
// `releaseMonth` must stay declared before `releaseData`: members are initialised in the order of
// their declaration.
SupportersShopItemData::SupportersShopItemData(const ::store::ProductInfo& product, const ::master::ClientItemMst& item,
                                               HavingCount having)
    : VoxShopProductData(product, item, std::move(having)),
      releaseYear(product.supporters_item_shop_info().release_year()),
      releaseMonth(product.supporters_item_shop_info().release_month()),
      releaseData(ReleaseText(releaseYear, releaseMonth)),
      description(item.description())
{}

std::string SupportersShopItemData::ReleaseText(int year, int month)
{
    return Localize("{0}年{1}月", year, month);
}

namespace {

/// The item master row of a product's first item; none for a product that names no item the game knows.
Ref<const ::master::ClientItemMst> FirstItemOf(const ::store::ProductInfo& product, const MasterHandler& master)
{
    if (product.item_list().empty())
        return nullptr;
    // Gives null for an unknown item; both catalogues test for it before they dereference the row.
    return master.Item().GetOrDefault(product.item_list(0).item_id());
}

} // namespace

VoxShopData::VoxShopData(const ::store::StoreDetailReply& reply, const MasterHandler& master,
                         const VoxShopProductData::HavingCount& having, const std::string& freeItemId)
{
    // A product that lacks its pictures or an item the game knows cannot be shown; it is left out.
    for (const ::store::ProductInfo& product : reply.product_info_list())
        if (const auto item = FirstItemOf(product, master); item && product.has_vox_item_shop_info())
            itemDataList.push_back(std::make_shared<VoxShopItemData>(product, *item, having, freeItemId));
}

SuppoertersShopData::SuppoertersShopData(const ::store::StoreDetailReply& reply, const MasterHandler& master,
                                         const VoxShopProductData::HavingCount& having)
{
    // The section is tested because protobuf reads an unset one as defaults, and the product would
    // then show year 0 and month 0.
    for (const ::store::ProductInfo& product : reply.product_info_list())
        if (const auto item = FirstItemOf(product, master); item && product.has_supporters_item_shop_info())
            itemDataList.push_back(std::make_shared<SupportersShopItemData>(product, *item, having));
}

std::vector<std::shared_ptr<SupportersShopItemData>>
SuppoertersShopData::ItemsOf(VoxShopDefines::SupportersItemCategory tab) const
{
    using VoxShopDefines::SupportersItemCategory;
    // No category yet: a tab value outside the three cases leaves -1, and the filter below then
    // lets each product through.
    int category = -1;
    switch (tab) {
    case SupportersItemCategory::Diz:
        category = ::item_enum::fashion;
        break;
    case SupportersItemCategory::Pomlet:
        category = ::item_enum::pomlet_fashion;
        break;
    case SupportersItemCategory::Island:
        category = ::item_enum::island;
        break;
    }
    std::vector<std::shared_ptr<SupportersShopItemData>> items;
    for (const auto& item : itemDataList)
        if (category < 0 || item->Category == category)
            items.push_back(item);
    return items;
}

} // namespace Verant::Pomlet
