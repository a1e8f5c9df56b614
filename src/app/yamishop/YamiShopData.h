#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace master {
class ClientItemMst;
class ClientPomletMaster;
} // namespace master

namespace store {
class ProductInfo;
class ProductPomletInfo;
class ReviewInfo;
class StoreDetailReply;
class StoreStockInfo;
class TagInfo;
class YamiShopNewsInfo;
class YamiShopProductAppendixInfo;
} // namespace store

namespace Verant::Pomlet {

class MasterHandler;

/// A sale or discount window in server milliseconds.
struct YamiShopTerm {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

/// A coloured label of a product or a news line.
struct YamiShopItemTagData {
    YamiShopItemTagData() = default;
    explicit YamiShopItemTagData(const ::store::TagInfo& tag);
    YamiShopItemTagData(std::string text, Color textColor, Color backgroundColor);

    std::string Text;
    Color TextColor = Color::White();
    Color BackgroundColor = Color::Black();

    /// The tag that a running discount adds.
    static const YamiShopItemTagData& SaleTag();
};

/// One line of the shop's news, which may lead to a product.
struct YamiShopNewsData {
    explicit YamiShopNewsData(const ::store::YamiShopNewsInfo& news);

    std::string ProductId;
    Color CategoryTextColor = Color::White();
    Color CategoryBackgroundColor = Color::Black();
    std::string CategoryName;
    std::string Title;
    Color TitleTextColor;
    std::string Description;
};

/// One review of a product, with an evaluation drawn for it.
struct YamiShopReviewCommentData {
    explicit YamiShopReviewCommentData(const ::store::ReviewInfo& review);

    std::string Image;
    std::string Thumbnail;
    std::string Name;
    std::string Title;
    std::string Comment;
    std::string Evaluation;
};

/// The reviews of a product. The server sends no rating: the evaluations are drawn as the records are made.
struct YamiShopReviewData {
    YamiShopReviewData() = default;
    explicit YamiShopReviewData(const ::store::YamiShopProductAppendixInfo& appendix);

    std::string Evaluation;
    int TotalReviewCount = 0;
    std::vector<YamiShopReviewCommentData> CommentList;
};

/// What an item product and a creature product share: stock, limit, terms, tags and reviews.
class YamiShopProductData : public Object {
public:
    std::string ProductId;
    std::string Id;
    std::string Name;
    std::string Description;
    int StockStatus = 0;
    int Stock = 0;
    int PurchaseLimit = 0;
    int Price = 0;
    /// -1 without a discount.
    int DiscountPrice = -1;
    int PurchasableCount = 0;
    int PurchasedCount = 0;
    bool IsLast = false;
    YamiShopReviewData Review;

    /// Whether the discount runs now; both bounds of its term count as they are.
    bool IsDiscount() const;
    /// Whether it is on sale `offsetMilliseconds` from now.
    virtual bool IsSale(std::int64_t offsetMilliseconds = 0) const = 0;
    /// Its tags, with the sale tag while the discount runs.
    std::vector<YamiShopItemTagData> GetTags() const;
    /// A new stock figure; the room left to the player follows.
    void UpdateStockInfo(int stockCount, int stockStatus);
    /// Recomputes what the player may still buy from the stock, the limit and what was bought.
    void UpdatePurchasableCount();
    bool IsSoldOut() const;
    /// "購入済" once the player has bought up to the limit.
    bool IsPurchasedUp() const { return PurchaseLimit >= 1 && PurchasedCount >= PurchaseLimit; }

protected:
    void ReadCommon(const ::store::YamiShopProductAppendixInfo* appendix, const ::store::StoreStockInfo* base,
                    int buyLimit, int buyCount);

    std::vector<YamiShopItemTagData> tags;
    std::optional<YamiShopTerm> discountTerm;
    std::optional<YamiShopTerm> saleTerm;
};

/// An item for sale: the item master's name and look with the product's price, stock, wishes and pictures.
class YamiShopItemData final : public YamiShopProductData {
public:
    using HavingCount = std::function<int(const std::string&)>;

    YamiShopItemData(const ::store::ProductInfo& product, const ::master::ClientItemMst& item,
                     HavingCount getHavingCount);

    std::vector<std::string> Images;
    int WishCount = 0;
    bool IsWish = false;
    int DiscountPercentage = 0;
    int ItemType = 0;
    int Category = 0;
    /// The count chosen on the list's counter.
    int PurchaseCount = 0;
    bool IsBuggy = false;

    /// An item's sale term has both its bounds as they stand: a 0 is not open.
    bool IsSale(std::int64_t offsetMilliseconds = 0) const override;
    /// The price charged now: the discounted one while the discount runs.
    int UnitPrice() const { return IsDiscount() ? DiscountPrice : Price; }
    int GetHavingCount() const { return getHavingCount ? getHavingCount(Id) : 0; }

private:
    HavingCount getHavingCount;
};

/// A creature species for sale.
class YamiShopPomletItemData final : public YamiShopProductData {
public:
    using CountOf = std::function<int(const std::string&)>;

    YamiShopPomletItemData(const ::store::ProductPomletInfo& product, const ::master::ClientPomletMaster& species,
                           const CountOf& getPomletHavingCount);

    std::string ScientificName;
    int Size = 0;
    int HavingCount = 0;

    /// A bound of 0 or less is open.
    bool IsSale(std::int64_t offsetMilliseconds = 0) const override;
    /// The price charged, which the server holds to: the discounted one whenever there is one, whatever its term says.
    /// The list marks the discount only while its term runs.
    int UnitPrice() const { return DiscountPrice >= 1 ? DiscountPrice : Price; }
};

/// The catalogue of one opening of the hidden shop, built from the store's detail reply.
class YamiShopData final : public Object {
public:
    YamiShopData(const ::store::StoreDetailReply& reply, const MasterHandler& master, bool isBuggy,
                 const YamiShopItemData::HavingCount& getHavingCount,
                 const YamiShopPomletItemData::CountOf& getPomletHavingCount);

    std::vector<YamiShopNewsData> NewsDataList;
    std::vector<Ref<YamiShopItemData>> ItemDataList;
    int StockUpdateInterval = 0;
    std::int64_t CloseDate = 0;
    std::string MissingText;
    std::string NotFoundText;
    std::vector<YamiShopNewsData> PomletNewsDataList;
    std::vector<Ref<YamiShopPomletItemData>> PomletItemDataList;

    bool IsSaleItem() const;
    bool IsSalePomlet() const;
    Ref<YamiShopItemData> FindItem(const std::string& productId) const;
    Ref<YamiShopPomletItemData> FindPomlet(const std::string& productId) const;
};

} // namespace Verant::Pomlet
