/*
 * Copies the server's fees into one set of fields and works out what a list of items costs. The
 * trade and present replies name their figures differently, but both setups fill the same fields,
 * so the totals need not know which screen they serve. A setup has to run before the totals mean
 * anything, because the fees start at zero.
 */
#include "app/trade/CommissionDataModel.h"

#include "present/present.pb.h"
#include "trade/trade.pb.h"

#include <limits>

namespace Verant::Pomlet {

void CommissionDataModel::SetupCommissionDataForTrade(const ::trade::SettingReply& setting)
{
    GpCommission = setting.commission();
    OriginalGpCommission = setting.commission_origin();
    GpPointBonusForGp = setting.gp_point_bonus();
    DiscountCampaignForGp = setting.discount_campaign();
    // An absent part reads as zeros: fruit is then given free, which is what the server would charge for it.
    const auto& verera = setting.setting_info_dd();
    VereraCommission = verera.commission();
    OriginalVereraCommission = verera.commission_origin();
    GpPointBonusForVerera = verera.gp_point_bonus();
    DiscountCampaignForVerera = verera.discount_campaign();
}

// Here the verera figures sit in the reply itself, beside those for GP, instead of in a nested
// part.
void CommissionDataModel::SetupCommissionDataForPresent(const ::present::SettingReply& setting)
{
    GpCommission = setting.send_one_item_price();
    OriginalGpCommission = setting.send_one_item_origin_price();
    GpPointBonusForGp = setting.month_total_bonus();
    DiscountCampaignForGp = setting.discount_campaign();
    VereraCommission = setting.send_one_item_price_dd();
    OriginalVereraCommission = setting.send_one_item_origin_price_dd();
    GpPointBonusForVerera = setting.month_total_bonus_dd();
    DiscountCampaignForVerera = setting.discount_campaign_dd();
}

// Null entries are skipped. With 3 pieces of type 600 and 2 of another type, this gives 2 and
// VereraPieces gives 3, so no piece is charged twice.
std::int64_t CommissionDataModel::GpPieces(const ItemInfoList& items)
{
    std::int64_t pieces = 0;
    for (const auto& item : items)
        if (item && item->Type != FruitItemType)
            pieces += item->Cnt;
    return pieces;
}

std::int64_t CommissionDataModel::VereraPieces(const ItemInfoList& items)
{
    std::int64_t pieces = 0;
    for (const auto& item : items)
        if (item && item->Type == FruitItemType)
            pieces += item->Cnt;
    return pieces;
}

// The piece count is already 64 bits wide, so the product is too: 50,000 pieces at 50,000 GP give
// 2,500,000,000, which 32 bits could not hold.
std::int64_t CommissionDataModel::CalcTotalGpCommission(const ItemInfoList& items) const
{
    return GpPieces(items) * GpCommission;
}

std::int64_t CommissionDataModel::CalcTotalOriginalGpCommission(const ItemInfoList& items) const
{
    return GpPieces(items) * OriginalGpCommission;
}

std::int64_t CommissionDataModel::CalcTotalVereraCommission(const ItemInfoList& items) const
{
    return VereraPieces(items) * VereraCommission;
}

std::int64_t CommissionDataModel::CalcTotalOriginalVereraCommission(const ItemInfoList& items) const
{
    return VereraPieces(items) * OriginalVereraCommission;
}

// 2,147,483,647 still fits; one more, or a negative total, does not.
bool CommissionDataModel::FitsRequest(std::int64_t total)
{
    return total >= 0 && total <= std::numeric_limits<std::int32_t>::max();
}

} // namespace Verant::Pomlet
