#pragma once

#include "app/Prelude.h"
#include "app/derovershop/DeroverShopItemData.h"
#include "app/shopmodel/DisplayParam.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "master/item_master.pb.h"
#include "streetstore/streetstore.pb.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

class IDeroverShopShopClose;
class INetworkHandler;
class IUserModel;
class MasterHandler;

/// The store and term that a street shop is opened for; an empty term asks for the store's open term.
struct DeroverShopIdInfo {
    std::string storeId;
    std::string termId;
};

/// The server's message code for a shop whose term is over: every call of the shop is refused with it.
inline constexpr std::string_view ErrorMessageShopClosed = "StreetStoreClosed";

/// A street shop's detail as the server sent it, with its goods kept fresh by the stock polls and the purchases. It
/// is made for a store and a term, asks the server for the rest, and builds the goods when the main screen opens.
class StreetShopDetail : public Object {
public:
    /// The item master's row of an item id, or none.
    using ItemLookup = std::function<Ref<const ::master::ClientItemMst>(const std::string&)>;

    explicit StreetShopDetail(DeroverShopIdInfo idInfo);
    ~StreetShopDetail() override;

    virtual bool IsCreatorShop() const = 0;
    /// The shop's own sums never discount; a shop that sells at a discount prices at it.
    virtual bool IsDiscount() const { return false; }
    /// Asks the server for the detail and takes it: false when it did not come, and then the shop is being left,
    /// for the home island when the server said that the shop has closed.
    Task<bool> Load(Ref<INetworkHandler> network, Weak<IDeroverShopShopClose> shopClose);
    /// Takes the server's detail; the goods are built apart, by `UpdateItemList`.
    virtual void ApplyData(const ::streetstore::GetDetailReply& reply);

    const std::string& StoreId() const { return storeId; }
    const std::string& TermId() const { return termId; }
    /// The store and term of this detail, as a poll asks for them.
    DeroverShopIdInfo IdInfo() const { return {storeId, termId}; }
    const std::string& Name() const { return reply.name(); }
    ::billing_enum::CurrencyType CurrencyType() const { return reply.currency_type(); }
    const ::streetstore::ThanksCardList& ThanksCardList() const { return reply.thanks_card_list(); }
    /// The end of sale, in the server's milliseconds.
    std::int64_t EndAt() const { return reply.end_at(); }
    /// The music of the shop; a detail that names none plays the shop's own.
    std::string Bgm() const;
    /// The name under which the season dresses the shop's screens; a detail that names none takes the street
    /// shops' own.
    std::string SeasonalType() const;
    static constexpr const char* SeasonalTypeDefault = "DeroverShop";
    /// Seconds between two stock polls; a shop that sets none never polls by itself.
    float StockUpdateInterval() const { return stockUpdateInterval; }
    /// The percent that the goods are built with.
    int DiscountRate() const { return discountRate; }
    const std::vector<DeroverShopItemRef>& Items() const { return items; }
    const google::protobuf::RepeatedPtrField<::streetstore::GiftWrapInfo>& GiftWraps() const
    {
        return reply.gift_wrap_list();
    }

    /// Builds the goods from the products, one for each product, after the first of its items. A product without an
    /// item, or whose item the master lacks, is left out, with a line in the log. Without a lookup every product with
    /// an item is kept, named by its item id.
    void UpdateItemList(const ItemLookup& lookup);
    /// The first good of the product, or none.
    DeroverShopItemRef GetItemDataByProductId(const std::string& productId) const;
    /// The first item of every product, each once, for their downloads: the goods may not have been built yet.
    std::vector<std::string> GetItemIds() const;
    /// The price of one of the good for this player: a shop that sells at a discount asks less of some players.
    virtual int PriceOf(const DeroverShopItemData& item) const { return item.price; }

    /// The price of the goods of the map, in the shop's order, at the shop's prices; products that it does not sell
    /// add nothing. In 64 bits: a total above `DeroverShopMostTotal` cannot be paid.
    std::int64_t GetTotalPrice(const DeroverShopPurchaseMap& purchase) const;
    /// Takes the stocks of a poll; a product that the poll leaves out, or a good without limit, keeps what it had.
    void UpdateStock(const google::protobuf::Map<std::string, ::streetstore::StockInfo>& stocks);
    /// Counts what a purchase delivered as bought, for every good of the delivered item.
    void UpdatePurchased(const google::protobuf::RepeatedPtrField<::common::ItemWithQty>& delivered);
    /// A card of the shop's own for a purchase, chosen at random; none when the shop has none.
    std::optional<::streetstore::ThanksCardInfo> GetThanksCard() const;
    /// A card of the shop's own for a present, chosen at random; none when the shop has none.
    std::optional<::streetstore::ThanksCardInfo> GetThanksCardPresent() const;
    /// "On sale until" the end of sale, in the device's time.
    std::string GetTermText() const;
    /// The goods that the master knows, each as the try-on list shows it, with what the player owns of it.
    DisplayParamList GetTryListParam(const MasterHandler& master, const IUserModel& user) const;

    /// The kinds of the goods.
    static std::set<::item_enum::ItemCategory> GetCategories(const std::vector<DeroverShopItemRef>& items);
    /// A good as the try-on list shows it: the item's kind, type, rarity and attribute, and how many the player owns.
    static DisplayParam CreateDisplayParam(const DeroverShopItemData& item, int ownedCount);
    /// Whether a failed call's message code says that the shop has closed.
    static bool IsClosedCode(const std::string& code);

protected:
    const ::streetstore::GetDetailReply& Reply() const { return reply; }
    void SetStockUpdateInterval(float seconds) { stockUpdateInterval = seconds; }
    void SetDiscountRate(int percent) { discountRate = percent; }

private:
    Task<Ref<::streetstore::GetDetailReply>> LoadDetail(Ref<INetworkHandler> network,
                                                        Weak<IDeroverShopShopClose> shopClose);

    std::string storeId;
    std::string termId;
    ::streetstore::GetDetailReply reply;
    std::vector<DeroverShopItemRef> items;
    float stockUpdateInterval = std::numeric_limits<float>::max();
    int discountRate = 0;
};

/// The detail of the shop run by the park's shopkeeper: its stock is polled at the interval the server sets, and it
/// shows a strip of banners.
class DeroverShopDetail final : public StreetShopDetail {
public:
    using StreetShopDetail::StreetShopDetail;

    bool IsCreatorShop() const override { return false; }
    /// Also the poll's interval and the banners.
    void ApplyData(const ::streetstore::GetDetailReply& reply) override;
    const google::protobuf::RepeatedPtrField<::streetstore::BannerInfo>& Banners() const
    {
        return Reply().banner_list();
    }
};

} // namespace Verant::Pomlet
