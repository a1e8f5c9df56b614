#include "app/derovershop/StreetShopDetail.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace Verant::Pomlet {

namespace {

constexpr const char* ShopClosedCode = "StreetStoreClosed";

} // namespace

std::int64_t DeroverShopItemData::Buyable() const
{
    std::int64_t left = unlimited ? std::numeric_limits<std::int32_t>::max() : stock;
    if (buyLimit > 0)
        left = std::min<std::int64_t>(left, std::max(0, buyLimit - buyCount));
    return std::max<std::int64_t>(0, left);
}

StreetShopDetail::StreetShopDetail(::streetstore::GetDetailReply detail) : reply(std::move(detail))
{
    for (const auto& product : reply.product_info_list()) {
        // A product without an item has nothing to show or give.
        if (product.item_list().empty()) {
            Engine::Log::Warning("The street shop's product {0} holds no item and is left out.", product.product_id());
            continue;
        }
        const auto& stock = product.stock_item_info();
        items.push_back({.productId = product.product_id(),
                         .itemId = product.item_list(0).item_id(),
                         .quantity = product.item_list(0).qty(),
                         .price = product.price(),
                         .isNew = product.isnew(),
                         .unlimited = stock.base_info().unlimited(),
                         .stock = stock.base_info().stock_count(),
                         .buyLimit = stock.buy_limit(),
                         .buyCount = stock.buy_count()});
    }
}

std::string StreetShopDetail::Bgm() const
{
    return reply.bgm_name().empty() ? std::string("bgm_derovershop") : reply.bgm_name();
}

const DeroverShopItemData* StreetShopDetail::FindItem(const std::string& productId) const
{
    const auto found = std::ranges::find(items, productId, &DeroverShopItemData::productId);
    return found == items.end() ? nullptr : &*found;
}

std::vector<std::string> StreetShopDetail::GetItemIds() const
{
    std::vector<std::string> ids;
    for (const auto& product : reply.product_info_list())
        for (const auto& item : product.item_list())
            if (std::ranges::find(ids, item.item_id()) == ids.end())
                ids.push_back(item.item_id());
    return ids;
}

void StreetShopDetail::UpdateStock(const google::protobuf::Map<std::string, ::streetstore::StockInfo>& stocks)
{
    for (auto& item : items) {
        const auto found = stocks.find(item.productId);
        if (found == stocks.end())
            continue;
        item.unlimited = found->second.unlimited();
        item.stock = found->second.stock_count();
    }
}

bool StreetShopDetail::IsClosedError(const std::string& code, const std::string& message)
{
    return code == ShopClosedCode || message == ShopClosedCode;
}

} // namespace Verant::Pomlet
