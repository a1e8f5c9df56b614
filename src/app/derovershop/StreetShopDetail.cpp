#include "app/derovershop/StreetShopDetail.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <limits>

namespace Verant::Pomlet {

StreetShopDetail::StreetShopDetail(::streetstore::GetDetailReply detail, const ItemLookup& lookup, int discountRate)
    : reply(std::move(detail))
{
    for (const auto& product : reply.product_info_list()) {
        // A product without an item has nothing to show or give.
        if (product.item_list().empty()) {
            Engine::Log::Warning("The street shop's product {0} holds no item and is left out.", product.product_id());
            continue;
        }
        const auto& first = product.item_list(0);
        Ref<const ::master::ClientItemMst> row;
        if (lookup) {
            row = lookup(first.item_id());
            if (!row) {
                Engine::Log::Warning("The street shop's product {0} sells {1}, which no item is; it is left out.",
                                     product.product_id(), first.item_id());
                continue;
            }
        }
        const auto& stock = product.stock_item_info();
        auto item = std::make_shared<DeroverShopItemData>();
        item->productId = product.product_id();
        item->itemId = first.item_id();
        item->name = row ? row->name() : first.item_id();
        if (row) {
            item->description = row->description();
            item->category = row->category();
            item->type = row->type();
            item->rarity = row->rarity();
            item->attribute = row->attribute();
        }
        item->quantity = first.qty();
        item->SetPrice(product.price(), discountRate);
        item->isNew = product.isnew();
        item->isStockUnlimited = stock.base_info().unlimited();
        item->stock = stock.base_info().stock_count();
        item->buyLimit = stock.buy_limit();
        item->buyCount = stock.buy_count();
        items.push_back(std::move(item));
    }
}

std::string StreetShopDetail::Bgm() const
{
    return reply.bgm_name().empty() ? std::string("bgm_derovershop") : reply.bgm_name();
}

std::string StreetShopDetail::SeasonalType() const
{
    return reply.seasonal_feat_type().empty() ? std::string(SeasonalTypeDefault) : reply.seasonal_feat_type();
}

DeroverShopItemRef StreetShopDetail::GetItemDataByProductId(const std::string& productId) const
{
    for (const DeroverShopItemRef& item : items)
        if (item->productId == productId)
            return item;
    return {};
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

std::int64_t StreetShopDetail::GetTotalPrice(const DeroverShopPurchaseMap& purchase) const
{
    std::int64_t total = 0;
    for (const DeroverShopItemRef& item : items)
        if (const int* count = purchase.Find(item->productId))
            total += static_cast<std::int64_t>(PriceOf(*item)) * *count;
    return total;
}

void StreetShopDetail::UpdateStock(const google::protobuf::Map<std::string, ::streetstore::StockInfo>& stocks)
{
    for (const DeroverShopItemRef& item : items) {
        const auto found = stocks.find(item->productId);
        if (found != stocks.end())
            item->UpdateStock(found->second.stock_count());
    }
}

void StreetShopDetail::UpdatePurchased(const google::protobuf::RepeatedPtrField<::common::ItemWithQty>& delivered)
{
    // The delivery lists pieces; a good of several pieces is bought once for each bundle.
    for (const auto& given : delivered)
        for (const DeroverShopItemRef& item : items)
            if (item->itemId == given.item_id())
                item->UpdatePurchasedCount(item->quantity > 1 ? given.qty() / item->quantity : given.qty());
}

namespace {

std::optional<::streetstore::ThanksCardInfo>
PickCard(const google::protobuf::RepeatedPtrField<::streetstore::ThanksCardInfo>& cards)
{
    if (cards.empty())
        return std::nullopt;
    return cards.Get(Engine::Random::Shared().Range(0, cards.size()));
}

} // namespace

std::optional<::streetstore::ThanksCardInfo> StreetShopDetail::GetThanksCard() const
{
    return PickCard(reply.thanks_card_list().card_list_for_self());
}

std::optional<::streetstore::ThanksCardInfo> StreetShopDetail::GetThanksCardPresent() const
{
    return PickCard(reply.thanks_card_list().card_list_for_gift());
}

bool StreetShopDetail::IsClosedError(const std::string& code, const std::string& message)
{
    return code == ErrorMessageShopClosed || message == ErrorMessageShopClosed;
}

DeroverShopDetail::DeroverShopDetail(::streetstore::GetDetailReply detail, const ItemLookup& lookup)
    : StreetShopDetail(std::move(detail), lookup)
{
    SetStockUpdateInterval(static_cast<float>(Reply().stock_update_interval_msec()) / 1000.0f);
}

} // namespace Verant::Pomlet
