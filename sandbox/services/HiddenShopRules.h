#pragma once

#include "enum/store_enum.pb.h"
#include "master/setting_master.pb.h"
#include "pomlet/storage.pb.h"
#include "sandbox/frame/Call.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/services/DailyRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/hiddenshop.pb.h"
#include "store/store.pb.h"

#include <algorithm>
#include <array>
#include <string>

// The hidden shop's stain and goods. The stain lies on one screen a game day (Japan time) and moves at midnight; the
// side menu's fixed stain is always on. The goods sell from a stock that every player shares, afresh each day.
namespace Sandbox::HiddenShopRules {

/// The screens of the game that a day's stain may lie on, in turn: the board's thread of shops and more among them.
inline constexpr std::array StainCycle = {::store_enum::SETTING,        ::store_enum::ETC,
                                          ::store_enum::DAVOZERO_FOODS, ::store_enum::LABO_WORK,
                                          ::store_enum::ZIVEVO_SHOP,    ::store_enum::SOCIAL_BBS_SHOP_ETC};
/// How many days of the schedule the setting master carries on either side of today.
inline constexpr int ScheduleDaysBefore = 1;
inline constexpr int ScheduleDaysAfter = 6;
/// The tag under which the creatures waiting for a buyer stay apart from those that storage hands out.
inline constexpr const char* WaitingTag = "hidden-shop";
inline constexpr int IndividualsPerSpecies = 3;

inline std::int64_t DayStart(std::int64_t day)
{
    return day * MillisecondsPerDay - JapanOffsetMilliseconds;
}

inline ::store_enum::StainLocation StainOn(std::int64_t day)
{
    return StainCycle[static_cast<std::size_t>(day % static_cast<std::int64_t>(StainCycle.size()))];
}

/// The schedule as the setting master sends it: a day each, ends included.
inline void FillSchedule(::master::YamiShopSetting& setting, std::int64_t now)
{
    setting.clear_stain_schedule_list();
    const std::int64_t today = GameDay(now);
    for (std::int64_t day = today - ScheduleDaysBefore; day <= today + ScheduleDaysAfter; ++day) {
        auto& entry = *setting.add_stain_schedule_list();
        entry.set_location(StainOn(day));
        entry.set_start_time(DayStart(day));
        entry.set_end_time(DayStart(day + 1) - 1);
    }
}

inline const ::store::StoreDetailReply& Catalogue(Call& call)
{
    return call.World<::store::StoreDetailReply>("hidden-shop");
}

inline bool IsHiddenShop(Call& call, const std::string& storeId)
{
    const auto& settings = call.World<::master::ClientSettingMstReply>("masters/settings");
    return !storeId.empty() && storeId == settings.store_setting().default_secondary_currency_store_id() &&
           storeId == Catalogue(call).store_id();
}

/// Whether the product is one of the hidden shop's goods.
inline bool Sells(Call& call, const std::string& productId)
{
    const auto& products = Catalogue(call).product_info_list();
    return std::ranges::any_of(products,
                               [&productId](const auto& product) { return product.product_id() == productId; });
}

/// Whether a player who came by these stains finds the shop open now.
inline bool Reached(Call& call, ::store_enum::StainLocation location, ::store_enum::FixedStainLocation fixed)
{
    if (location != ::store_enum::STAIN_LOCATION_NONE && location == StainOn(Today(call)))
        return true;
    if (fixed == ::store_enum::FIXED_STAIN_LOCATION_NONE)
        return false;
    const auto& settings = call.World<::master::ClientSettingMstReply>("masters/settings");
    for (const auto& entry : settings.yami_shop_setting().fixed_stain_list())
        if (entry.location() == fixed)
            return true;
    return false;
}

inline stored::HiddenShopSales& Sales(Call& call)
{
    return call.Shared<stored::HiddenShopSales>("hidden-shop/" + std::to_string(Today(call)));
}

/// The player's purchases of today.
inline stored::HiddenShopPurchases& Purchases(Call& call)
{
    return ForToday(call, call.State<stored::HiddenShopPurchases>(), &stored::HiddenShopPurchases::day,
                    &stored::HiddenShopPurchases::set_day,
                    [](stored::HiddenShopPurchases& purchases) { purchases.Clear(); });
}

/// What is left of a product's stock of the day; negative for no end.
inline int StockLeft(Call& call, const ::store::StoreItemStockInfo& stock, const std::string& productId)
{
    const int initial = stock.base_info().stock_count();
    if (initial < 0)
        return -1;
    const auto& sold = Sales(call).sold();
    const auto found = sold.find(productId);
    return std::max(0, initial - (found == sold.end() ? 0 : found->second));
}

inline ::store::StoreStockInfo StockOf(Call& call, const ::store::StoreItemStockInfo& stock,
                                       const std::string& productId)
{
    ::store::StoreStockInfo info;
    const int left = StockLeft(call, stock, productId);
    info.set_stock_count(left);
    const int initial = stock.base_info().stock_count();
    info.set_stock_status(left < 0                           ? ::store_enum::INFINITE_STOCK
                          : left == 0                        ? ::store_enum::NO_STOCK
                          : left * 4 <= initial || left <= 2 ? ::store_enum::LOW_STOCK
                                                             : ::store_enum::IN_STOCK);
    return info;
}

inline int BoughtToday(Call& call, const std::string& productId)
{
    const auto& bought = Purchases(call).bought();
    const auto found = bought.find(productId);
    return found == bought.end() ? 0 : found->second;
}

/// The price charged today: the discount runs for the day of the stain.
inline int PriceOf(const ::store::YamiShopProductAppendixInfo& appendix, int price)
{
    return appendix.has_discount_info() && appendix.discount_info().discount_price() >= 1
               ? appendix.discount_info().discount_price()
               : price;
}

/// Refuses an order that the stock of the day or the player's limit cannot take.
inline void RequireRoom(Call& call, const ::store::StoreItemStockInfo& stock, const std::string& productId,
                        int quantity)
{
    const int left = StockLeft(call, stock, productId);
    if (left >= 0 && quantity > left)
        throw Refusal("SoldOut", "{{うりきれてしまいました|It has sold out.|已經賣完了}}");
    if (stock.buy_limit() > 0) {
        const DailyLimit bought{stock.buy_limit(), "BuyLimitOver",
                                "{{これ以上は買えません|You can't buy any more of it.|無法再購買}}"};
        bought.Check(BoughtToday(call, productId), quantity);
    }
}

inline void RecordSale(Call& call, const std::string& productId, int quantity)
{
    (*Sales(call).mutable_sold())[productId] += quantity;
    (*Purchases(call).mutable_bought())[productId] += quantity;
}

/// The shop as a player who came by these stains finds it: today's goods with the day's stock and the player's own
/// purchases and wishes, or nothing on sale when the stain is not in force there.
void Detail(Call& call, const ::store::StoreGetRequest& request, ::store::StoreDetailReply& reply);
void Stock(Call& call, ::store::StoreStockInfoList& reply);
/// Sells an order whole or refuses it whole.
void Buy(Call& call, const ::store::StoreBuyRequest& request, ::store::StoreBuyReply& reply);
/// The creatures of a species that wait for a buyer, as many as are always on offer.
void OfferIndividuals(Call& call, const std::string& pomletId, ::pomlet::GetReceivablePomletListResultData& reply);

} // namespace Sandbox::HiddenShopRules
