/*
 * Holds the rules by which the list of themes is narrowed and sorted, and the titles that go with
 * them. Settings travel as a snapshot from the sort model into a parameter object, where they are
 * edited beside a copy of their earlier state. The proxy hands that object to the list screen, and
 * SetParam takes the edited settings back into the model. SortAndFilter then runs a list through
 * the model's steps, each of which takes the list by value and returns what is left.
 */
#include "app/shop/list/ShopGachaListSetting.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/shop/list/ShopGachaSelectLayer.h"

#include <algorithm>
#include <map>

namespace Verant::Pomlet {

namespace ShopGachaListSetting {

namespace {

/// The tables are looked up once, in the language of that moment.
struct Texts {
    std::string period = LocalizeManager::Instance().Get("販売期間", "GachaListSortSelectPopupLayer");
    std::string execution = LocalizeManager::Instance().Get("ガチャ実行日", "GachaListSortSelectPopupLayer");
    std::string revival = LocalizeManager::Instance().Get("復刻ガチャ一覧", "ShopGachaSortSetting");
    std::string ticket = LocalizeManager::Instance().Get("復刻するテーマをお選びください", "ShopGachaSortSetting");
    std::string all = LocalizeManager::Instance().Get("ガチャ一覧", "ShopGachaSortSetting");
    std::string none;
};

const Texts& TheTexts()
{
    // Built on the first call and kept until the program ends, so the references handed out by the
    // dictionaries stay valid.
    static const Texts texts;
    return texts;
}

} // namespace

const std::string& SortTypeTitleDictionary(ShopSort sort)
{
    const Texts& texts = TheTexts();
    switch (sort) {
    case ShopSort::RELEASE_ASC:
    case ShopSort::RELEASE_DESC:
        return texts.period;
    case ShopSort::EXECUTION_ASC:
    case ShopSort::EXECUTION_DESC:
        return texts.execution;
    }
    // Reached only by a value outside the enumeration, since the switch covers each named order.
    return texts.none;
}

bool FilterSettings(GachaListType type)
{
    return type == GachaListType::ALL_LIST;
}

const std::string& TitleDictionary(GachaListType type)
{
    const Texts& texts = TheTexts();
    switch (type) {
    case GachaListType::REVIVAL_LIST:
        return texts.revival;
    case GachaListType::USE_TICKET_LIST:
        return texts.ticket;
    case GachaListType::ALL_LIST:
        return texts.all;
    case GachaListType::NONE:
        break;
    }
    return texts.none;
}

} // namespace ShopGachaListSetting

using namespace ShopGachaListSetting;

bool ShopGachaSortSettings::IsAsc() const
{
    return SortSetting == ShopSort::RELEASE_ASC || SortSetting == ShopSort::EXECUTION_ASC;
}

bool ShopGachaSortSettings::IsCategoryFilter() const
{
    // ALL counts as no filter, just like NONE, so a theme that gives none of the three categories
    // is still listed under it.
    return FilterSetting != ShopFilter::NONE && FilterSetting != ShopFilter::ALL;
}

ShopGachaSortParam::ShopGachaSortParam(const ShopGachaSortValueObject& value)
{
    currentSettings = {.SortSetting = value.SortSetting,
                       .FilterSetting = value.FilterSetting,
                       .FilterText = value.FilterText,
                       .IsContains = value.IsContains};
    // Both copies start equal, so dropping the edits before any were made changes nothing.
    initialSettings = currentSettings;
}

void ShopSortProxy::OnChangeItemList(const Ref<ShopGachaSortParam>& param)
{
    // The proxy does not keep the screen alive; once the screen is gone the change is silently
    // ignored.
    if (const Ref<ShopGachaSelectLayer> layer = selectLayer.Lock())
        layer->ChangeFilter(param);
}

ShopGachaSortValueObject ShopGachaSortModel::GetSortValueObject() const
{
    return {.IsContains = settings.IsContains,
            .SortSetting = settings.SortSetting,
            .FilterSetting = settings.FilterSetting,
            .FilterText = settings.FilterText};
}

void ShopGachaSortModel::SetParam(const ShopGachaSortParam& param)
{
    // Takes the edited settings, not the initial ones, so edits count here before UpdateParam has
    // kept them.
    settings = param.currentSettings;
}

std::vector<PomletShopReleaseData>
ShopGachaSortModel::ThemeListFilterdContais(std::vector<PomletShopReleaseData> list) const
{
    if (settings.IsContains)
        return list;
    // Both sides are local date-times of one instant's zone, so a theme ends at its moment wherever the player is.
    const DateTime now = TimeUtility::CurrentUtc().ToLocal();
    // The end must lie strictly after now, so a theme whose end equals now is already removed
    // unless it is a revival.
    std::erase_if(list,
                  [now](const PomletShopReleaseData& theme) { return !(theme.EndDate > now || theme.IsRevival); });
    return list;
}

std::vector<PomletShopReleaseData>
ShopGachaSortModel::GetThemeFilterdList(std::vector<PomletShopReleaseData> list) const
{
    if (!settings.IsCategoryFilter())
        return list;
    const ShopFilter filter = settings.FilterSetting;
    // One matching category is enough. A filter of 3 (ISLAND and FASHION) keeps a theme that has
    // only an island and removes one that has only Pomlet fashion, because 3 & 4 is 0.
    std::erase_if(list, [filter](const PomletShopReleaseData& theme) {
        return !((HasAll(filter, ShopFilter::FASHION) && theme.HasFashion()) ||
                 (HasAll(filter, ShopFilter::ISLAND) && theme.HasIsland()) ||
                 (HasAll(filter, ShopFilter::POMLET_FASHION) && theme.HasPomletFashion()));
    });
    return list;
}

std::vector<PomletShopReleaseData>
ShopGachaSortModel::GetThemeKeywordFilterdList(std::vector<PomletShopReleaseData> list) const
{
    if (!settings.IsTextFilter())
        return list;
    const std::string& keyword = settings.FilterText;
    std::erase_if(list, [&keyword](const PomletShopReleaseData& theme) {
        // An exact search for the keyword's bytes anywhere in the title, so upper and lower case
        // differ.
        return theme.Title.find(keyword) == std::string::npos;
    });
    return list;
}

std::vector<PomletShopReleaseData> ShopGachaSortModel::GetThemeSortList(std::vector<PomletShopReleaseData> list) const
{
    using Theme = PomletShopReleaseData;
    // Each order below must return false for two equal themes, as a stable sort requires a strict
    // ordering; hence < and >, not <= or >=.
    const auto sortBy = [&list](auto before) { std::ranges::stable_sort(list, before); };
    switch (settings.SortSetting) {
    case ShopSort::RELEASE_ASC:
        sortBy([](const Theme& a, const Theme& b) { return a.OriginStartDate > b.OriginStartDate; });
        break;
    case ShopSort::RELEASE_DESC:
        // The theme that ends first leads, and of those with the same end the one that started
        // last. Ends of the 8th, 10th and 10th with starts of the 1st, 2nd and 5th give the first
        // theme, then the third, then the second.
        sortBy([](const Theme& a, const Theme& b) {
            if (a.OriginEndDate != b.OriginEndDate)
                return a.OriginEndDate < b.OriginEndDate;
            return a.OriginStartDate > b.OriginStartDate;
        });
        break;
    case ShopSort::EXECUTION_ASC:
        // The latest use leads; themes with the same LastUseAt fall back to the latest start.
        sortBy([](const Theme& a, const Theme& b) {
            if (a.LastUseAt != b.LastUseAt)
                return a.LastUseAt > b.LastUseAt;
            return a.OriginStartDate > b.OriginStartDate;
        });
        break;
    case ShopSort::EXECUTION_DESC:
        // Both keys run opposite to EXECUTION_ASC: the earliest use leads, then the earliest
        // start.
        sortBy([](const Theme& a, const Theme& b) {
            if (a.LastUseAt != b.LastUseAt)
                return a.LastUseAt < b.LastUseAt;
            return a.OriginStartDate < b.OriginStartDate;
        });
        break;
    }
    return list;
}

std::vector<PomletShopReleaseData> ShopGachaSortModel::SortAndFilter(std::vector<PomletShopReleaseData> list) const
{
    // Reads from the inside out. The three filters only remove themes, so their order among
    // themselves does not affect the result; sorting last means that only the remaining themes are
    // compared.
    return GetThemeSortList(GetThemeKeywordFilterdList(GetThemeFilterdList(ThemeListFilterdContais(std::move(list)))));
}

} // namespace Verant::Pomlet
