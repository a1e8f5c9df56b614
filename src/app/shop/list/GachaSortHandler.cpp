/*
 * Keeps the gacha list's sort and filter setting and drives the widgets that show it and take a
 * search keyword. GachaSortHandler holds the setting and replaces it when a different one arrives.
 * The two components do not read it: their setup methods are handed the label and the flags to
 * show. A typed keyword is checked for emoji on each change and leaves through onSearch once
 * editing ends.
 */
#include "app/shop/list/GachaSortHandler.h"

#include "app/core/text/TextValidator.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(GachaItemsSortComponent);
REGISTER_COMPONENT(ShopGachaListSortButton);

std::string DefineGachaSort::SortTypeName(GachaSortType type)
{
    // Both directions of a sort share one label, so PERIOD_ASC and PERIOD_DESC read the same; the
    // direction is told by the icons of SetupSortType. A value outside the enum gives an empty
    // string.
    switch (type) {
    case GachaSortType::PERIOD_ASC:
    case GachaSortType::PERIOD_DESC:
        return std::string(T::_("販売期間"));
    case GachaSortType::EXECUTION_ASC:
    case GachaSortType::EXECUTION_DESC:
        return std::string(T::_("ガチャ実行日"));
    }
    return {};
}

void GachaListFilterSetting::SetSetting(GachaSortType sort, std::vector<GachaCategoryEnum> categories, int itemNum,
                                        std::string keyword)
{
    SortType = sort;
    Category = std::move(categories);
    ItemNum = itemNum;
    KeywordSetting = std::move(keyword);
}

bool GachaListFilterSetting::isEqual(const GachaListFilterSetting& other) const
{
    if (SortType != other.SortType || ItemNum != other.ItemNum || Category.size() != other.Category.size() ||
        KeywordSetting != other.KeywordSetting)
        return false;
    // The order of the categories does not count: the same two categories chosen in reverse are
    // equal. The sizes were compared above, so a setting with a further category does not pass as
    // equal.
    return std::ranges::all_of(Category, [&other](GachaCategoryEnum category) {
        return std::ranges::find(other.Category, category) != other.Category.end();
    });
}

void GachaListFilterSetting::LogSetting() const
{
    for (const GachaCategoryEnum category : Category)
        Log::Info("<color=red>{0}</color>", EnumName(category));
    Log::Info("<color=red>{0}</color>", EnumName(SortType));
}

void GachaSortHandler::OnChangeSortTypeInSelectType(const GachaListFilterSetting& resetting)
{
    // A setting that differs just in the order of its categories counts as equal, so the stored
    // order stays.
    if (!setting.isEqual(resetting))
        setting = resetting;
}

void GachaItemsSortComponent::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(sortSelectButton, sortTypeText, sortAscIconObject, sortDescIconObject, filterOn, searchInputField);
}

void GachaItemsSortComponent::OnCreate()
{
    UiComponent::OnCreate();
    sortSelectButton->OnClick(this, [] {});
    searchInputField->onValueChanged.Connect(this, [this](const std::string& text) { OnValueChanged(text); });
    searchInputField->onEndEdit.Connect(this, [this](const std::string&) { EndEdit(); });
}

void GachaItemsSortComponent::Setup(Callback<> onOpen)
{
    onOpenGachaListSortPopup = std::move(onOpen);
    // The filter mark stays off until SetupSortType tells whether a filter is on.
    filterOn->SetActive(false);
}

void GachaItemsSortComponent::SetupSortType(const std::string& text, bool isAsc, bool isFilterOn)
{
    sortTypeText->SetText(text);
    // Exactly one of the two direction icons shows, so they have to be switched together.
    sortAscIconObject->SetActive(isAsc);
    sortDescIconObject->SetActive(!isAsc);
    filterOn->SetActive(isFilterOn);
}

void GachaItemsSortComponent::OnValueChanged(const std::string& text)
{
    // A change that brings in an emoji is refused whole and the last accepted text returns: after
    // "abc", pasting "d" with an emoji leaves "abc". The text is set without notifying, as this
    // method is itself the listener for changes.
    if (TextValidator::ContainsEmoji(text))
        searchInputField->SetTextWithoutNotify(validatedText);
    else
        validatedText = text;
}

void GachaItemsSortComponent::EndEdit()
{
    // Only the text handed on is trimmed, the field keeps what was typed. An empty keyword is
    // passed on as well, so the listener has to handle it.
    const std::string trimmed(Trim(searchInputField->GetText()));
    if (onSearch)
        onSearch(trimmed);
}

void ShopGachaListSortButton::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(sortButtonText, filterIcon);
}

void ShopGachaListSortButton::Setup(const std::string& sortType, bool isFiltered)
{
    sortButtonText->SetText(sortType);
    filterIcon->SetActive(isFiltered);
}

} // namespace Verant::Pomlet
