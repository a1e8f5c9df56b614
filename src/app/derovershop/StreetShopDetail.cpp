/*
 * Fetches one street shop's detail from the server and turns it into goods that the screens can
 * list, price and count. Load sends the request and passes the reply to ApplyData, which keeps a
 * copy; UpdateItemList then builds the goods from that copy. Prices, stock, purchases and the
 * try-on list walk the built goods, so they find nothing until both steps are done. GetItemIds,
 * the music, the seasonal name and the thanks cards read the reply itself and need only the load.
 * Stock polls and purchases later change the goods in place.
 */
#include "app/derovershop/StreetShopDetail.h"

#include "app/core/TimeUtility.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/network/INetworkHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "streetstore/streetstore.client.h"

#include <algorithm>
#include <limits>

namespace Verant::Pomlet {

StreetShopDetail::StreetShopDetail(DeroverShopIdInfo idInfo)
    : storeId(std::move(idInfo.storeId)), termId(std::move(idInfo.termId))
{}

StreetShopDetail::~StreetShopDetail() = default;

Task<bool> StreetShopDetail::Load(Ref<INetworkHandler> network, Weak<IDeroverShopShopClose> shopClose)
{
    const Ref<::streetstore::GetDetailReply> detail = co_await LoadDetail(std::move(network), std::move(shopClose));
    if (!detail)
        co_return false;
    // This call is virtual, so a kind of shop that overrides ApplyData takes its own extras from
    // the same reply before Load reports success.
    ApplyData(*detail);
    co_return true;
}

Task<Ref<::streetstore::GetDetailReply>> StreetShopDetail::LoadDetail(Ref<INetworkHandler> network,
                                                                      Weak<IDeroverShopShopClose> shopClose)
{
    ::streetstore::GetDetailRequest request;
    request.set_store_id(storeId);
    request.set_term_id(termId);
    // The lambda carries its own copy of the request, so the call does not lean on this
    // coroutine's local variable.
    const auto result = co_await network->AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).GetDetail(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::CloseTiming);
    // Only a reply without an error counts. A call that ends with neither error nor result falls
    // through too, with `closed` false, and the player leaves the usual way.
    if (!result.Error && result.Result)
        co_return result.Result;
    // A shop found closed on entry sends the player home; any other failure back where they came from. The entry's
    // refusal names the closing in its text; one that names it in its code, with the player's words as its text, is
    // a closed shop too, or its visitor would be sent back to its door.
    const bool closed = result.Error && (result.Error->Message() == ErrorMessageShopClosed ||
                                         IsClosedCode(result.Error->StatusMessage()));
    // The handler is held weakly over the wait and may be gone by now; then there is no one left
    // to tell. The way out starts before the null goes back, so the caller of Load has only to
    // stop.
    if (const Ref<IDeroverShopShopClose> close = shopClose)
        close->CloseShop(closed);
    co_return nullptr;
}

void StreetShopDetail::ApplyData(const ::streetstore::GetDetailReply& detail)
{
    reply = detail;
    // The reply's ids replace the ones asked for. A shop opened with an empty term learns here
    // which term it got, and IdInfo hands that term to the stock polls.
    storeId = reply.store_id();
    termId = reply.term_id();
}

void StreetShopDetail::UpdateItemList(const ItemLookup& lookup)
{
    // The list is rebuilt from nothing, so a second call does not double the goods.
    items.clear();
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
        // The row is null here only when no lookup was given. The percent is read at this moment,
        // so a shop that discounts has to set it before the goods are built.
        items.push_back(DeroverShopItemData::FromProduct(product, row.Get(), discountRate));
    }
}

// An unset protobuf string reads as empty, so one check covers a name never sent and a detail not
// yet loaded.
std::string StreetShopDetail::Bgm() const
{
    return reply.bgm_name().empty() ? std::string("bgm_derovershop") : reply.bgm_name();
}

std::string StreetShopDetail::SeasonalType() const
{
    return reply.seasonal_feat_type().empty() ? std::string(SeasonalTypeDefault) : reply.seasonal_feat_type();
}

// A linear search in the shop's order. Products left out by UpdateItemList are not found even
// though the reply lists them, so a caller has to expect an empty reference.
DeroverShopItemRef StreetShopDetail::GetItemDataByProductId(const std::string& productId) const
{
    for (const DeroverShopItemRef& item : items)
        if (item->productId == productId)
            return item;
    return {};
}

std::vector<std::string> StreetShopDetail::GetItemIds() const
{
    // Only a product's first item is shown and tried on.
    std::vector<std::string> ids;
    // The server's order is kept: products whose first items are A, B and A give A, B.
    for (const auto& product : reply.product_info_list())
        if (!product.item_list().empty() && std::ranges::find(ids, product.item_list(0).item_id()) == ids.end())
            ids.push_back(product.item_list(0).item_id());
    return ids;
}

std::int64_t StreetShopDetail::GetTotalPrice(const DeroverShopPurchaseMap& purchase) const
{
    std::int64_t total = 0;
    // The price is widened before the multiplication, as the product of two ints could overflow:
    // 2,000,000 times 2,000 is already beyond 32 bits. Two goods at 300 and one at 500 add up to
    // 1,100.
    for (const DeroverShopItemRef& item : items)
        if (const int* count = purchase.Find(item->productId))
            total += static_cast<std::int64_t>(PriceOf(*item)) * *count;
    return total;
}

void StreetShopDetail::UpdateStock(const google::protobuf::Map<std::string, ::streetstore::StockInfo>& stocks)
{
    // Walking the goods and not the map passes over stocks of products that were left out of the
    // list.
    for (const DeroverShopItemRef& item : items) {
        const auto found = stocks.find(item->productId);
        if (found != stocks.end())
            item->UpdateStock(found->second.stock_count());
    }
}

// Matching goes by item id, as the delivery names no product. With a bundle of 10, a delivery of
// 30 pieces counts as 3 purchases. A quantity of 1 or less takes the pieces as they are, which
// also keeps a zero out of the division.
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
    // An empty list has no index to draw, so it is answered before the random pick.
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

bool StreetShopDetail::IsClosedCode(const std::string& code)
{
    return code == ErrorMessageShopClosed;
}

std::string StreetShopDetail::GetTermText() const
{
    // A shop that names no end of sale shows no term.
    if (EndAt() <= 0)
        return {};
    const DateTime endAt = TimeUtility::ServerTimeToUtcDateTime(EndAt()).ToLocal();
    return Localize("販売期間 ~{0}", TimeUtility::ToPomletDateTimeUseSlashString(endAt));
}

DisplayParamList StreetShopDetail::GetTryListParam(const MasterHandler& master, const IUserModel& user) const
{
    DisplayParamList list;
    for (const DeroverShopItemRef& item : items) {
        // Goods built without a lookup may hold items that the master lacks, so the check is made
        // again here.
        if (!master.Item().GetOrDefault(item->itemId))
            continue;
        DisplayParam param = CreateDisplayParam(*item, user.Own().HavingCount(item->itemId));
        // The try-on list tells its entries apart by their place.
        param.displayId = static_cast<int>(list.size());
        // The id was taken from the size before this push, so ids run 0, 1, 2 without gaps even
        // when goods were skipped.
        list.push_back({std::move(param)});
    }
    return list;
}

std::set<::item_enum::ItemCategory> StreetShopDetail::GetCategories(const std::vector<DeroverShopItemRef>& items)
{
    std::set<::item_enum::ItemCategory> categories;
    for (const DeroverShopItemRef& item : items)
        categories.insert(item->category);
    return categories;
}

// Leaves `displayId` unset, since a single good does not know its place; GetTryListParam fills it
// in.
DisplayParam StreetShopDetail::CreateDisplayParam(const DeroverShopItemData& item, int ownedCount)
{
    DisplayParam param;
    param.itemId = item.itemId;
    param.category = item.category;
    param.type = static_cast<int>(item.type);
    param.rarity = item.rarity;
    param.attribute = item.attribute;
    param.userStock = ownedCount;
    return param;
}

void DeroverShopDetail::ApplyData(const ::streetstore::GetDetailReply& detail)
{
    StreetShopDetail::ApplyData(detail);
    // Milliseconds become seconds in floating point, so 1,500 gives 1.5 and not 1.
    SetStockUpdateInterval(static_cast<float>(detail.stock_update_interval_msec()) / 1000.0f);
}

} // namespace Verant::Pomlet
