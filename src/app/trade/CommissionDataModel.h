#pragma once

#include "app/ui/items/ItemInfo.h"

#include <cstdint>

namespace present {
class SettingReply;
}
namespace trade {
class SettingReply;
}

namespace Verant::Pomlet {

/// The fees of giving items away, per piece: fruit in verera, everything else in GP, each beside its list price and
/// the marks of what lowered it. The server sets every figure; this only multiplies. The base of the models of the
/// trade and present screens.
class CommissionDataModel {
public:
    /// The item type whose pieces are charged in verera.
    static constexpr int FruitItemType = 600;

    std::int32_t GpCommission = 0;
    std::int32_t OriginalGpCommission = 0;
    bool GpPointBonusForGp = false;
    bool DiscountCampaignForGp = false;
    std::int32_t VereraCommission = 0;
    std::int32_t OriginalVereraCommission = 0;
    bool GpPointBonusForVerera = false;
    bool DiscountCampaignForVerera = false;

    /// GP from the reply itself, verera from its `setting_info_dd`; without that part verera costs nothing.
    void SetupCommissionDataForTrade(const ::trade::SettingReply& setting);
    void SetupCommissionDataForPresent(const ::present::SettingReply& setting);

    /// The totals of a list, pieces times the fee per piece. They are summed in 64 bits, so that no list wraps
    /// round to a small fee; a total beyond what a request can carry is refused by `FitsRequest`.
    std::int64_t CalcTotalGpCommission(const ItemInfoList& items) const;
    std::int64_t CalcTotalOriginalGpCommission(const ItemInfoList& items) const;
    std::int64_t CalcTotalVereraCommission(const ItemInfoList& items) const;
    std::int64_t CalcTotalOriginalVereraCommission(const ItemInfoList& items) const;

    bool IsGppBonus() const { return GpPointBonusForGp || GpPointBonusForVerera; }
    bool IsDiscountCampaign() const { return DiscountCampaignForGp || DiscountCampaignForVerera; }
    bool IsGpSale() const { return GpCommission < OriginalGpCommission; }
    bool IsVereraSale() const { return VereraCommission < OriginalVereraCommission; }

    /// The pieces of a list charged in GP and in verera.
    static std::int64_t GpPieces(const ItemInfoList& items);
    static std::int64_t VereraPieces(const ItemInfoList& items);
    /// Whether a total fits the 32-bit fee of a request.
    static bool FitsRequest(std::int64_t total);
};

} // namespace Verant::Pomlet
