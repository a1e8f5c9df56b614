#pragma once

#include "app/Prelude.h"
#include "app/derovershop/DeroverShopItemData.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "master/item_master.pb.h"
#include "streetstore/streetstore.pb.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

/// The store and term that a street shop is opened for; an empty term asks for the store's open term.
struct DeroverShopIdInfo {
    std::string storeId;
    std::string termId;
};

/// The server's message code for a shop whose term is over: every call of the shop is refused with it.
inline constexpr std::string_view ErrorMessageShopClosed = "StreetStoreClosed";

/// A street shop's detail as the server sent it, with its goods kept fresh by the stock polls and the purchases.
class StreetShopDetail {
public:
    /// The item master's row of an item id, or none.
    using ItemLookup = std::function<Ref<const ::master::ClientItemMst>(const std::string&)>;

    /// A product without an item, or whose item the master lacks, is left out. Without a lookup every product with
    /// an item is kept, named by its item id.
    /// A shop that gives its frequent buyers a discount names its rate, in percent, for the goods' discount prices.
    explicit StreetShopDetail(::streetstore::GetDetailReply reply, const ItemLookup& lookup = {}, int discountRate = 0);

    const std::string& StoreId() const { return reply.store_id(); }
    const std::string& TermId() const { return reply.term_id(); }
    /// The store and term of this detail, as a poll asks for them.
    DeroverShopIdInfo IdInfo() const { return {StoreId(), TermId()}; }
    const std::string& Name() const { return reply.name(); }
    std::int64_t EndAt() const { return reply.end_at(); }
    /// The music of the shop; a detail that names none plays the shop's own.
    std::string Bgm() const;
    /// The name under which the season dresses the shop's screens; a detail that names none takes the street
    /// shops' own.
    std::string SeasonalType() const;
    static constexpr const char* SeasonalTypeDefault = "DeroverShop";
    /// Seconds between two stock polls; a shop that sets none never polls by itself.
    float StockUpdateInterval() const { return stockUpdateInterval; }
    const std::vector<DeroverShopItemRef>& Items() const { return items; }
    /// The first good of the product, or none.
    DeroverShopItemRef GetItemDataByProductId(const std::string& productId) const;
    /// The distinct item ids of the goods, for their downloads.
    std::vector<std::string> GetItemIds() const;
    const google::protobuf::RepeatedPtrField<::streetstore::GiftWrapInfo>& GiftWraps() const
    {
        return reply.gift_wrap_list();
    }
    /// The shop's own sums never discount; a shop that sells at a discount prices at it.
    virtual bool IsDiscount() const { return false; }
    virtual bool IsCreatorShop() const = 0;
    /// The price of one of the good for this player: a shop that sells at a discount asks less of some players.
    virtual int PriceOf(const DeroverShopItemData& item) const { return item.price; }
    virtual ~StreetShopDetail() = default;

    /// The price of the goods of the map, in the shop's order, at the shop's prices; products that it does not sell
    /// add nothing. In 64 bits: a total above `DeroverShopMostTotal` cannot be paid.
    std::int64_t GetTotalPrice(const DeroverShopPurchaseMap& purchase) const;
    /// Takes the stocks of a poll; a product that the poll leaves out keeps what it had.
    void UpdateStock(const google::protobuf::Map<std::string, ::streetstore::StockInfo>& stocks);
    /// Counts what a purchase delivered as bought, for every good of the delivered item.
    void UpdatePurchased(const google::protobuf::RepeatedPtrField<::common::ItemWithQty>& delivered);
    /// A card of the shop's own for a purchase, chosen at random; none when the shop has none.
    std::optional<::streetstore::ThanksCardInfo> GetThanksCard() const;
    /// A card of the shop's own for a present, chosen at random; none when the shop has none.
    std::optional<::streetstore::ThanksCardInfo> GetThanksCardPresent() const;

    /// Whether a failed call means that the shop has closed: its code, or the text for a peer that puts it there.
    static bool IsClosedError(const std::string& code, const std::string& message);

protected:
    const ::streetstore::GetDetailReply& Reply() const { return reply; }
    void SetStockUpdateInterval(float seconds) { stockUpdateInterval = seconds; }

private:
    ::streetstore::GetDetailReply reply;
    std::vector<DeroverShopItemRef> items;
    float stockUpdateInterval = std::numeric_limits<float>::max();
};

/// The detail of the shop run by the park's shopkeeper: its stock is polled at the interval the server sets, and it
/// shows a strip of banners.
class DeroverShopDetail final : public StreetShopDetail {
public:
    explicit DeroverShopDetail(::streetstore::GetDetailReply reply, const ItemLookup& lookup = {});

    bool IsCreatorShop() const override { return false; }
    const google::protobuf::RepeatedPtrField<::streetstore::BannerInfo>& Banners() const
    {
        return Reply().banner_list();
    }
};

} // namespace Verant::Pomlet
