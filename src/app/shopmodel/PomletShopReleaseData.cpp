/*
 * Turns three server messages, a release news entry, a theme summary and a full theme, into one
 * record type, so that lists can treat them alike. Each constructor copies what its message
 * carries and leaves the other members at their defaults. Dates pass through
 * `InitializeTimeSetting`, while `OnSale` is worked out from the raw server milliseconds. The
 * three category questions read `CategoryList`, which only the `ThemeInfo` constructor fills, so a
 * record just made from either of the other messages answers false to them.
 */
#include "app/shopmodel/PomletShopReleaseData.h"

#include "app/core/TimeUtility.h"
#include "app/shopmodel/ShopDates.h"
#include "gacha/gacha.pb.h"
#include "gacha/revival.pb.h"
#include "sale/shop/shop.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// One shared type is enough; an empty `categories` gives false.
bool HasAny(const std::vector<::gacha_enum::GachaType>& categories, std::initializer_list<::gacha_enum::GachaType> any)
{
    return std::ranges::any_of(categories, [&](auto type) { return std::ranges::find(any, type) != any.end(); });
}

} // namespace

// A number that protobuf did not receive reads as 0, which becomes the earliest date-time, the
// same value the date members start with. A date left out by the server and one that a constructor
// never sets therefore look alike.
DateTime PomletShopReleaseData::InitializeTimeSetting(std::int64_t time)
{
    return ShopLocalDate(time);
}

// `revival_gacha_end_date` fills both `RevivalEndDate` and `OperationRevivalEndDate`. `StartDate`
// stays unset.
PomletShopReleaseData::PomletShopReleaseData(const ::shop::ShopReleaseData& release)
    : Title(release.title()),
      Text(release.org_text()),
      ImageUrl(release.image_url()),
      Link(release.link()),
      EndDate(InitializeTimeSetting(release.end_date())),
      RevivalEndDate(InitializeTimeSetting(release.revival_gacha_end_date())),
      TicketRevivalEndDate(InitializeTimeSetting(release.ticket_revival_gacha_end_date())),
      OperationRevivalEndDate(InitializeTimeSetting(release.revival_gacha_end_date())),
      isNew(release.status().is_new()),
      isLastDay(release.status().is_last_day()),
      isRatioChange(release.status().is_ratio_change()),
      isSample(release.has_freebie()),
      saleId(release.sale_id()),
      saleType(release.sale_type())
{}

// The link is built from the theme's id: theme 5 gives "/gacha?theme_id=5".
PomletShopReleaseData::PomletShopReleaseData(const ::gacha::GachaThemeSummary& summary)
    : Title(summary.title()),
      Text(summary.text()),
      ImageUrl(summary.image_url()),
      PopImageUrl(summary.pop_image_url()),
      Link("/gacha?theme_id=" + std::to_string(summary.gacha_theme_id())),
      StartDate(InitializeTimeSetting(summary.start_date())),
      EndDate(InitializeTimeSetting(summary.end_date())),
      RepubStartDate(InitializeTimeSetting(summary.repub_start_date())),
      RepubEndDate(InitializeTimeSetting(summary.repub_end_date())),
      UseRevivalTicketEndDate(InitializeTimeSetting(summary.new_end_date())),
      TicketRevivalEndDate(InitializeTimeSetting(summary.ticket_repub_end_date())),
      OperationRevivalEndDate(InitializeTimeSetting(summary.operation_repub_end_date()))
{}

PomletShopReleaseData::PomletShopReleaseData(const ::gacha::ThemeInfo& theme)
    : Title(theme.theme_name()),
      Text(theme.theme_text()),
      ImageUrl(theme.img_url()),
      Link(theme.link()),
      StartDate(InitializeTimeSetting(theme.start_at())),
      EndDate(InitializeTimeSetting(theme.end_at())),
      OriginStartDate(InitializeTimeSetting(theme.original_start_at())),
      OriginEndDate(InitializeTimeSetting(theme.original_end_at())),
      LastUseAt(InitializeTimeSetting(theme.last_use_at())),
      TicketRevivalEndDate(InitializeTimeSetting(theme.ticket_repub_end_at())),
      OperationRevivalEndDate(InitializeTimeSetting(theme.operation_repub_end_at())),
      isNew(theme.status().is_new()),
      isLastDay(theme.status().is_last_day()),
      isRatioChange(theme.status().is_ratio_change()),
      isSample(theme.has_freebie()),
      IsRevival(theme.is_revival()),
      // Instants, so that the device's zone cannot move the end.
      OnSale(theme.end_at() >= 1 && theme.end_at() > TimeUtility::GetCurrentUnixTimestampMillis())
{
    // Protobuf hands over repeated enum values as plain ints, hence the cast. A number the enum
    // does not name is kept, and matches none of the category questions.
    for (const int type : theme.category_list())
        CategoryList.push_back(static_cast<::gacha_enum::GachaType>(type));
}

bool PomletShopReleaseData::HasFashion() const
{
    return HasAny(CategoryList, {::gacha_enum::FASHION, ::gacha_enum::FASHION_AND_POMLET_FASHION, ::gacha_enum::ALL});
}

bool PomletShopReleaseData::HasIsland() const
{
    return HasAny(CategoryList, {::gacha_enum::ISLAND, ::gacha_enum::ISLAND_AND_FASHION,
                                 ::gacha_enum::ISLAND_AND_POMLET_FASHION, ::gacha_enum::ALL});
}

// Combined categories can answer several questions: `FASHION_AND_POMLET_FASHION` satisfies this
// one and `HasFashion`, `ISLAND_AND_POMLET_FASHION` this one and `HasIsland`, and `ALL` satisfies
// all three.
bool PomletShopReleaseData::HasPomletFashion() const
{
    return HasAny(CategoryList, {::gacha_enum::POMLET_FASHION, ::gacha_enum::FASHION_AND_POMLET_FASHION,
                                 ::gacha_enum::ISLAND_AND_POMLET_FASHION, ::gacha_enum::ALL});
}

} // namespace Verant::Pomlet
