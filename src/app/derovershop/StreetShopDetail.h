#pragma once

#include "streetstore/streetstore.pb.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The store and term that a street shop is opened for; an empty term asks for the store's open term.
struct DeroverShopIdInfo {
    std::string storeId;
    std::string termId;
};

/// One good of a street shop as its screens show it: the product with the stock left and the player's purchases.
struct DeroverShopItemData {
    std::string productId;
    std::string itemId;
    int quantity = 1;
    int price = 0;
    bool isNew = false;
    bool unlimited = false;
    int stock = 0;
    int buyLimit = 0;
    int buyCount = 0;

    /// How many the player may still buy: what the stock has left, and what remains of the player's own limit.
    std::int64_t Buyable() const;
    bool SoldOut() const { return Buyable() <= 0; }
};

/// A street shop's detail as the server sent it, with its goods kept fresh by the stock polls.
class StreetShopDetail {
public:
    explicit StreetShopDetail(::streetstore::GetDetailReply reply);

    const std::string& StoreId() const { return reply.store_id(); }
    const std::string& TermId() const { return reply.term_id(); }
    const std::string& Name() const { return reply.name(); }
    std::int64_t EndAt() const { return reply.end_at(); }
    /// The music of the shop; a detail that names none plays the shop's own.
    std::string Bgm() const;
    /// Seconds between two stock polls; 0 or less polls never.
    double StockUpdateSeconds() const { return reply.stock_update_interval_msec() / 1000.0; }
    const std::vector<DeroverShopItemData>& Items() const { return items; }
    const DeroverShopItemData* FindItem(const std::string& productId) const;
    /// The distinct item ids of the goods, for their downloads.
    std::vector<std::string> GetItemIds() const;
    /// Takes the stocks of a poll; a product that the poll leaves out keeps what it had.
    void UpdateStock(const google::protobuf::Map<std::string, ::streetstore::StockInfo>& stocks);

    /// Whether a failed call means that the shop has closed: its code, or the text for a peer that puts it there.
    static bool IsClosedError(const std::string& code, const std::string& message);

private:
    ::streetstore::GetDetailReply reply;
    std::vector<DeroverShopItemData> items;
};

} // namespace Verant::Pomlet
