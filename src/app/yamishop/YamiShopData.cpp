/*
 * Turns the store's reply into the records that the shop screens show, and answers what is on
 * sale, discounted or still purchasable. The YamiShopData constructor walks the reply, looks up
 * each item or species in the master data and leaves out those it cannot find. Items and creatures
 * share ReadCommon for stock, limits, reviews, tags and discount, but judge their sale terms
 * differently. Terms are compared with the current time on each call, so those answers change as
 * time passes, while PurchasableCount is stored and must be recomputed when its inputs change.
 */
#include "app/yamishop/YamiShopData.h"

#include "app/core/TimeUtility.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/yamishop/YamiShopDefines.h"
#include "engine/core/Random.h"
#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"
#include "store/store.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// The message's own presence flag decides, so a missing term stays distinct from one whose times
// are 0. That matters below: without a term nothing is on sale or discounted.
std::optional<YamiShopTerm> TermOf(bool present, const ::common::Term& term)
{
    if (!present)
        return std::nullopt;
    return YamiShopTerm{term.start_time(), term.end_time()};
}

// Milliseconds, so terms and the offsets given to IsSale are in milliseconds too.
std::int64_t Now()
{
    return TimeUtility::GetCurrentUnixTimestampMillis();
}

// An empty list counts as nothing on sale.
template<typename Record>
bool AnyOnSale(const std::vector<Ref<Record>>& records)
{
    return std::ranges::any_of(records, [](const Ref<Record>& record) { return record->IsSale(); });
}

// A plain search in list order: the first match wins if an id occurs twice, and an empty reference
// means that there is none.
template<typename Record>
Ref<Record> FindByProduct(const std::vector<Ref<Record>>& records, const std::string& productId)
{
    for (const Ref<Record>& record : records)
        if (record->ProductId == productId)
            return record;
    return {};
}

} // namespace

YamiShopItemTagData::YamiShopItemTagData(const ::store::TagInfo& tag)
    : Text(tag.text()),
      TextColor(YamiShopDefines::ParseHtmlColor(tag.text_color(), Color::White())),
      BackgroundColor(YamiShopDefines::ParseHtmlColor(tag.bg_color(), Color::Black()))
{}

YamiShopItemTagData::YamiShopItemTagData(std::string text, Color textColor, Color backgroundColor)
    : Text(std::move(text)), TextColor(textColor), BackgroundColor(backgroundColor)
{}

// Created on first use and shared from then on; GetTags puts a copy into its result.
const YamiShopItemTagData& YamiShopItemTagData::SaleTag()
{
    static const YamiShopItemTagData sale("SALE", Color{1.0f, 0.0f, 0.45f, 1.0f}, Color{0.125f, 0.91f, 0.98f, 1.0f});
    return sale;
}

// A title with a product id gets the link color, one without it the plain color. Members are
// initialized in the order the class declares them, so ProductId has to be declared before
// TitleTextColor, which reads it.
YamiShopNewsData::YamiShopNewsData(const ::store::YamiShopNewsInfo& news)
    : ProductId(news.product_id()),
      CategoryTextColor(YamiShopDefines::ParseHtmlColor(news.tag().text_color(), Color::White())),
      CategoryBackgroundColor(YamiShopDefines::ParseHtmlColor(news.tag().bg_color(), Color::Black())),
      CategoryName(news.tag().text()),
      Title(news.title()),
      TitleTextColor(ProductId.empty() ? YamiShopDefines::NewsTextColor : YamiShopDefines::NewsLinkTextColor),
      Description(news.text())
{}

// The evaluation is not taken from the message: DrawEvaluation() is called without any of its
// data.
YamiShopReviewCommentData::YamiShopReviewCommentData(const ::store::ReviewInfo& review)
    : Image(review.image()),
      Thumbnail(review.user().thumbnail()),
      Name(review.user().name()),
      Title(review.title()),
      Comment(review.text()),
      Evaluation(YamiShopDefines::DrawEvaluation())
{}

// The total is the number of reviews in this message, so an empty appendix gives 0. The overall
// evaluation is drawn separately from those of the comments and is not their average.
YamiShopReviewData::YamiShopReviewData(const ::store::YamiShopProductAppendixInfo& appendix)
    : Evaluation(YamiShopDefines::DrawEvaluation()), TotalReviewCount(appendix.review_list_size())
{
    for (const ::store::ReviewInfo& review : appendix.review_list())
        CommentList.emplace_back(review);
}

bool YamiShopProductData::IsDiscount() const
{
    if (!discountTerm)
        return false;
    const std::int64_t now = Now();
    // Both ends count: with a term from 1000 to 2000, the discount holds at 1000 and at 2000 and
    // is over at 2001. The price itself is not looked at.
    return discountTerm->start <= now && now <= discountTerm->end;
}

std::vector<YamiShopItemTagData> YamiShopProductData::GetTags() const
{
    if (!IsDiscount())
        return tags;
    // The sale tag goes onto a copy, so the stored tags stay as the server sent them and the tag
    // disappears by itself when the term ends.
    std::vector<YamiShopItemTagData> shown = tags;
    shown.push_back(YamiShopItemTagData::SaleTag());
    return shown;
}

void YamiShopProductData::UpdateStockInfo(int stockCount, int stockStatus)
{
    StockStatus = stockStatus;
    // A negative count means that the stock has no limit. The purchasable count depends on Stock,
    // so it is updated right after.
    Stock = stockCount < 0 ? YamiShopDefines::Unlimited : stockCount;
    UpdatePurchasableCount();
}

void YamiShopProductData::UpdatePurchasableCount()
{
    // A limit of 0 means no limit. With a limit of 3, 1 bought and 5 in stock, the room is 2 and
    // so is the result; with 1 in stock it is 1. If more was bought than the limit allows, the
    // room is held at 0. Call this again whenever PurchasedCount, PurchaseLimit or Stock changes.
    const int limit = PurchaseLimit == 0 ? YamiShopDefines::Unlimited : PurchaseLimit;
    const int room = std::max(0, limit - PurchasedCount);
    PurchasableCount = std::min(Stock, room);
}

// Only the status decides. A stock of 0 with another status is not sold out here, though nothing
// can be bought.
bool YamiShopProductData::IsSoldOut() const
{
    return StockStatus == ::store_enum::NO_STOCK;
}

// Both pointers may be null. It appends to the tags without clearing them, so it is meant to run
// once for a record, from the constructor.
void YamiShopProductData::ReadCommon(const ::store::YamiShopProductAppendixInfo* appendix,
                                     const ::store::StoreStockInfo* base, int buyLimit, int buyCount)
{
    // The limit and the count bought must be set before UpdateStockInfo, which computes the
    // purchasable count from them. Without stock information the stock is 0, so nothing can be
    // bought.
    PurchaseLimit = buyLimit;
    PurchasedCount = buyCount;
    UpdateStockInfo(base ? base->stock_count() : 0, base ? base->stock_status() : 0);
    // An empty message stands in for a missing appendix, giving no reviews, tags or discount. It
    // is a local of the whole function because `info` may refer to it.
    const ::store::YamiShopProductAppendixInfo none;
    const auto& info = appendix ? *appendix : none;
    Review = YamiShopReviewData(info);
    for (const ::store::TagInfo& tag : info.tag_list())
        tags.emplace_back(tag);
    if (info.has_discount_info()) {
        DiscountPrice = info.discount_info().discount_price();
        // A discount may come without a term: the price is then set, yet IsDiscount() stays false.
        discountTerm = TermOf(info.discount_info().has_term(), info.discount_info().term());
    }
}

// The function for the owned count is stored, not called here, unlike for creatures, whose count
// is read once on construction.
YamiShopItemData::YamiShopItemData(const ::store::ProductInfo& product, const ::master::ClientItemMst& item,
                                   HavingCount having)
    : getHavingCount(std::move(having))
{
    ProductId = product.product_id();
    Id = item.id();
    Name = item.name();
    Description = item.description();
    Price = product.price();
    ItemType = item.type();
    Category = item.category();
    saleTerm = TermOf(product.has_term(), product.term());
    const auto* appendix = product.has_yamishop_info() ? &product.yamishop_info() : nullptr;
    const auto& stock = product.stock_item_info();
    ReadCommon(appendix, stock.has_base_info() ? &stock.base_info() : nullptr, stock.buy_limit(), stock.buy_count());
    if (appendix) {
        Images.assign(appendix->image_list().begin(), appendix->image_list().end());
        WishCount = appendix->wish_info().wish_count();
        IsWish = appendix->wish_info().is_wished();
        // This needs both prices, so it has to follow ReadCommon, which sets DiscountPrice.
        if (appendix->has_discount_info())
            DiscountPercentage = YamiShopDefines::DiscountPercentage(Price, DiscountPrice);
    }
}

bool YamiShopItemData::IsSale(std::int64_t offset) const
{
    if (!saleTerm)
        return false;
    // The offset moves the moment that is tested: for a start at 5000 and the time 4000, an offset
    // of 1000 already gives true. Here both bounds are taken literally, even when they are 0.
    const std::int64_t at = Now() + offset;
    return saleTerm->start <= at && at <= saleTerm->end;
}

YamiShopPomletItemData::YamiShopPomletItemData(const ::store::ProductPomletInfo& product,
                                               const ::master::ClientPomletMaster& species,
                                               const CountOf& getPomletHavingCount)
{
    ProductId = product.product_id();
    Id = species.pomlet_id();
    Name = species.name();
    ScientificName = species.scientific_name();
    Description = product.description();
    Size = species.size();
    Price = product.price();
    saleTerm = TermOf(product.has_term(), product.term());
    const auto* appendix = product.has_yamishop_info() ? &product.yamishop_info() : nullptr;
    const auto& stock = product.stock_item_info();
    ReadCommon(appendix, stock.has_base_info() ? &stock.base_info() : nullptr, stock.buy_limit(), stock.buy_count());
    // Without a counting function the count is 0, and a negative answer is raised to 0.
    HavingCount = getPomletHavingCount ? std::max(0, getPomletHavingCount(Id)) : 0;
}

bool YamiShopPomletItemData::IsSale(std::int64_t offset) const
{
    if (!saleTerm)
        return false;
    const std::int64_t at = Now() + offset;
    // A bound below 1 is open, unlike for items. With start 0 and end 2000 the creature is on sale
    // up to and including 2000; with both 0 it has no end. A missing term still means not on sale.
    if (saleTerm->start >= 1 && at < saleTerm->start)
        return false;
    return saleTerm->end < 1 || at <= saleTerm->end;
}

YamiShopData::YamiShopData(const ::store::StoreDetailReply& reply, const MasterHandler& master, bool isBuggy,
                           const YamiShopItemData::HavingCount& getHavingCount,
                           const YamiShopPomletItemData::CountOf& getPomletHavingCount)
{
    const ::store::YamiShopDetailInfo& info = reply.yamishop_info();
    for (const ::store::YamiShopNewsInfo& news : info.news_list())
        NewsDataList.emplace_back(news);
    for (const ::store::YamiShopNewsInfo& news : info.pomlet_page_news_list())
        PomletNewsDataList.emplace_back(news);
    for (const ::store::ProductInfo& product : reply.product_info_list()) {
        // The first item stands for the whole product, so a product without items has to be
        // skipped before item_list(0) is read.
        if (product.item_list().empty())
            continue;
        // An item that the master does not know cannot be shown or named: it is left out like an unknown species.
        const auto item = master.Item().GetOrDefault(product.item_list(0).item_id());
        if (!item)
            continue;
        ItemDataList.push_back(Make<YamiShopItemData>(product, *item, getHavingCount));
    }
    // One item is picked at random from those that were kept, which is why this follows the loop.
    // With no items there is nothing to pick from.
    if (isBuggy && !ItemDataList.empty())
        ItemDataList[Random::Shared().Range(0, static_cast<int>(ItemDataList.size()))]->IsBuggy = true;
    for (const ::store::ProductPomletInfo& product : reply.product_pomlet_list()) {
        const auto species = master.Pomlet().GetOrDefault(product.pomlet_id());
        if (!species)
            continue;
        PomletItemDataList.push_back(Make<YamiShopPomletItemData>(product, *species, getPomletHavingCount));
    }
    StockUpdateInterval = reply.stock_update_interval_msec();
    CloseDate = info.close_date();
    MissingText = info.missing_text();
    NotFoundText = info.not_found_text();
}

// Tests the terms anew on each call, so the answer can change without a new reply from the server.
bool YamiShopData::IsSaleItem() const
{
    return AnyOnSale(ItemDataList);
}

bool YamiShopData::IsSalePomlet() const
{
    return AnyOnSale(PomletItemDataList);
}

Ref<YamiShopItemData> YamiShopData::FindItem(const std::string& productId) const
{
    return FindByProduct(ItemDataList, productId);
}

Ref<YamiShopPomletItemData> YamiShopData::FindPomlet(const std::string& productId) const
{
    return FindByProduct(PomletItemDataList, productId);
}

} // namespace Verant::Pomlet
