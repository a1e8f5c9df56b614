#pragma once

#include "app/Prelude.h"
#include "app/shopmodel/PomletShopReleaseData.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class ShopGachaSelectLayer;

/// The constants of the gacha lists: which lists there are, how they sort and filter, and where their parts stand.
namespace ShopGachaListSetting {

/// `RELEASE_ASC` puts the theme that started last first.
enum class ShopSort { RELEASE_ASC = 0, RELEASE_DESC = 1, EXECUTION_ASC = 2, EXECUTION_DESC = 3 };
enum class GachaListType { NONE = 0, REVIVAL_LIST = 1, USE_TICKET_LIST = 2, ALL_LIST = 3 };
enum class TabMenu { SORT = 0, FILTER = 1, TEXT_FILTER = 2 };
/// A set of bits: the categories a theme must give one of.
enum class ShopFilter { NONE = 0, ISLAND = 1, FASHION = 2, POMLET_FASHION = 4, ALL = 7 };

/// The top of the list under the sort bar, under the revival notice, and the title's right edge beside the bar.
inline constexpr float GACHALIST_POS_Y = -210;
inline constexpr float GACHALIST_ATTENTION_POS_Y = -240;
inline constexpr float GACHALIST_TITLE_WIDTH = -250;

/// "販売期間" or "ガチャ実行日", in the language of the first call.
const std::string& SortTypeTitleDictionary(ShopSort sort);
/// Whether the list has the sort and filter bar: only the list of every theme.
bool FilterSettings(GachaListType type);
/// The list's title, in the language of the first call.
const std::string& TitleDictionary(GachaListType type);

inline ShopFilter operator^(ShopFilter a, ShopFilter b)
{
    return static_cast<ShopFilter>(static_cast<int>(a) ^ static_cast<int>(b));
}

inline bool HasAll(ShopFilter set, ShopFilter bits)
{
    return (static_cast<int>(set) & static_cast<int>(bits)) == static_cast<int>(bits);
}

} // namespace ShopGachaListSetting

/// How the list of every theme is sorted and narrowed.
struct ShopGachaSortSettings {
    ShopGachaListSetting::ShopSort SortSetting = ShopGachaListSetting::ShopSort::RELEASE_ASC;
    ShopGachaListSetting::ShopFilter FilterSetting = ShopGachaListSetting::ShopFilter::NONE;
    std::string FilterText;
    /// Ended themes are listed too.
    bool IsContains = false;

    bool IsAsc() const;
    bool IsCategoryFilter() const;
    bool IsTextFilter() const { return !FilterText.empty(); }
    const std::string& SortIconText() const { return ShopGachaListSetting::SortTypeTitleDictionary(SortSetting); }
};

/// A snapshot of a sort model's settings.
struct ShopGachaSortValueObject {
    bool IsContains = false;
    ShopGachaListSetting::ShopSort SortSetting = ShopGachaListSetting::ShopSort::RELEASE_ASC;
    ShopGachaListSetting::ShopFilter FilterSetting = ShopGachaListSetting::ShopFilter::NONE;
    std::string FilterText;
};

/// The settings being edited in the sort popup beside those the list was last built with.
class ShopGachaSortParam : public Object {
public:
    explicit ShopGachaSortParam(const ShopGachaSortValueObject& value);

    ShopGachaSortSettings currentSettings;
    ShopGachaSortSettings initialSettings;

    /// Drops the edits.
    void InitParam() { currentSettings = initialSettings; }
    /// Keeps the edits.
    void UpdateParam() { initialSettings = currentSettings; }
};

/// Tells the list screen that made it of new settings.
class ShopSortProxy final : public Object {
public:
    explicit ShopSortProxy(Weak<ShopGachaSelectLayer> selectLayer) : selectLayer(std::move(selectLayer)) {}
    void OnChangeItemList(const Ref<ShopGachaSortParam>& param);

private:
    Weak<ShopGachaSelectLayer> selectLayer;
};

/// Turns a list of themes into the list shown, in four steps: ended themes, category, keyword, order.
class ShopGachaSortModel {
public:
    ShopGachaSortValueObject GetSortValueObject() const;
    void SetParam(const ShopGachaSortParam& param);

    /// Without ended themes, unless they are asked for; a revival theme never counts as ended.
    std::vector<PomletShopReleaseData> ThemeListFilterdContais(std::vector<PomletShopReleaseData> list) const;
    /// The themes that give a category of the filter.
    std::vector<PomletShopReleaseData> GetThemeFilterdList(std::vector<PomletShopReleaseData> list) const;
    /// The themes whose title holds the keyword, as typed.
    std::vector<PomletShopReleaseData> GetThemeKeywordFilterdList(std::vector<PomletShopReleaseData> list) const;
    /// Sorted stably, so that themes equal on every key keep their order.
    std::vector<PomletShopReleaseData> GetThemeSortList(std::vector<PomletShopReleaseData> list) const;
    /// The four steps in their order.
    std::vector<PomletShopReleaseData> SortAndFilter(std::vector<PomletShopReleaseData> list) const;

    ShopGachaSortSettings settings;
};

} // namespace Verant::Pomlet
