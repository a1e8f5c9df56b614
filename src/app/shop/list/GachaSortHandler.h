#pragma once

#include "app/core/AbstractHandler.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7InputField;

/// The order of the shop scene's own gacha list settings, and the categories they keep.
enum class GachaSortType { PERIOD_ASC = 0, PERIOD_DESC = 1, EXECUTION_ASC = 2, EXECUTION_DESC = 3 };
enum class GachaCategoryEnum { None = 0, Island = 1, Diz = 2, Pomlet = 3 };

namespace DefineGachaSort {

inline constexpr const char* FileName = "GachaSortHandler";
/// "販売期間" or "ガチャ実行日", as they stand.
std::string SortTypeName(GachaSortType type);

} // namespace DefineGachaSort

/// One set of the scene's gacha list settings.
struct GachaListFilterSetting {
    GachaSortType SortType = GachaSortType::PERIOD_ASC;
    std::vector<GachaCategoryEnum> Category;
    int ItemNum = 0;
    std::string KeywordSetting;

    void SetSetting(GachaSortType sort, std::vector<GachaCategoryEnum> categories, int itemNum, std::string keyword);
    /// The same order, count, keyword and categories, whatever the categories' order.
    bool isEqual(const GachaListFilterSetting& other) const;
    /// Writes the categories and then the order to the log.
    void LogSetting() const;
};

/// Keeps the shop scene's gacha list settings, which start as the plain list's defaults: by sale period, no category,
/// no keyword.
class GachaSortHandler final : public AbstractHandler {
public:
    using AbstractHandler::AbstractHandler;

    /// Takes the new settings when they differ.
    void OnChangeSortTypeInSelectType(const GachaListFilterSetting& resetting);
    const GachaListFilterSetting& Setting() const { return setting; }

private:
    GachaListFilterSetting setting;
};

/// A sort button with its order, its direction and a mark while a filter is on, beside a search field.
class GachaItemsSortComponent final : public UiComponent {
public:
    void Setup(Callback<> onOpenGachaListSortPopup);
    void SetupSortType(const std::string& text, bool isAsc, bool isFilterOn);
    /// Keeps emoji out of the field: a text with one puts the last accepted one back.
    void OnValueChanged(const std::string& text);
    /// Passes the trimmed keyword on.
    void EndEdit();
    void SetOnSearch(Callback<void(const std::string&)> search) { onSearch = std::move(search); }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> sortSelectButton;
    Ref<Text> sortTypeText;
    Ref<Node> sortAscIconObject;
    Ref<Node> sortDescIconObject;
    Ref<Node> filterOn;
    Ref<Q7InputField> searchInputField;
    Callback<void(const std::string&)> onSearch;
    Callback<> onOpenGachaListSortPopup;
    std::string validatedText;
};

/// The label of the order in force, with a mark while a filter is on.
class ShopGachaListSortButton final : public UiComponent {
public:
    void Setup(const std::string& sortType, bool isFiltered);
    void Describe(Fields& fields) override;

private:
    Ref<Text> sortButtonText;
    Ref<Node> filterIcon;
};

} // namespace Verant::Pomlet
