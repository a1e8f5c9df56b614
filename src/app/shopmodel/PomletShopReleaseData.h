#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gacha {
class GachaThemeSummary;
class ThemeInfo;
} // namespace gacha
namespace gacha_enum {
enum GachaType : int;
}
namespace shop {
class ShopReleaseData;
}
namespace shop_enum {
enum ShopSaleType : int;
}

namespace Verant::Pomlet {

/// A gacha theme or a sale as every list of the shop shows it: the release news of the shop list, the revival list
/// of a ticket and the list of every theme. It is made from three messages and holds the union of their fields; what
/// a source does not send keeps its default: empty, false, and the earliest date-time for dates. Dates are local;
/// one counts as set when it is later than the earliest date-time.
struct PomletShopReleaseData {
    explicit PomletShopReleaseData(const ::shop::ShopReleaseData& release);
    explicit PomletShopReleaseData(const ::gacha::GachaThemeSummary& summary);
    explicit PomletShopReleaseData(const ::gacha::ThemeInfo& theme);

    /// A server's milliseconds as a local date-time; below 1 is unset.
    static DateTime InitializeTimeSetting(std::int64_t time);

    /// Whether the theme gives avatar fashion, island items or creature accessories, by its categories.
    bool HasFashion() const;
    bool HasIsland() const;
    bool HasPomletFashion() const;

    std::string Title;
    std::string Text;
    std::string ImageUrl;
    std::string PopImageUrl;
    std::string Link;
    DateTime StartDate = DateTime::Earliest();
    DateTime EndDate = DateTime::Earliest();
    DateTime RevivalEndDate = DateTime::Earliest();
    DateTime OriginStartDate = DateTime::Earliest();
    DateTime OriginEndDate = DateTime::Earliest();
    DateTime RepubStartDate = DateTime::Earliest();
    DateTime RepubEndDate = DateTime::Earliest();
    DateTime LastUseAt = DateTime::Earliest();
    DateTime UseRevivalTicketEndDate = DateTime::Earliest();
    DateTime TicketRevivalEndDate = DateTime::Earliest();
    DateTime OperationRevivalEndDate = DateTime::Earliest();
    bool isNew = false;
    bool isLastDay = false;
    bool isRatioChange = false;
    /// The theme gives a free sample.
    bool isSample = false;
    bool IsRevival = false;
    std::string saleId;
    ::shop_enum::ShopSaleType saleType{};
    /// The theme's end lay after the server's time when the record was made; a theme without an end is not on sale.
    bool OnSale = false;
    std::vector<::gacha_enum::GachaType> CategoryList;
};

} // namespace Verant::Pomlet
