/*
 * Edits a working copy of a list's filter setting and hands a new one back through a callback.
 * Setup loads the widgets and the fields from the given setting and hooks up listeners that write
 * each change into those fields, so the caller's setting stays untouched while the player edits.
 * OnConfirm builds a fresh setting from the fields, passes it to the callback and closes, while
 * the back button just closes. Setup has to run before a confirm, because it stores the callback.
 */
#include "app/ui/filter/FilterLayer.h"

#include "app/core/text/TextValidator.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "enum/item_enum.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Filter {

REGISTER_COMPONENT(FilterLayer);

void FilterLayer::SortToggleInfo::Describe(Fields& fields)
{
    FIELDS(type, toggle);
}

void FilterLayer::RarityToggleInfo::Describe(Fields& fields)
{
    FIELDS(rarity, toggle);
}

void FilterLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(backButton, confirmButton, sortToggle, filterToggle, searchToggle, sortContent, filterContent, searchContent,
           sortToggles, rarityToggles, searchInputField);
}

void FilterLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    sortContent->SetActive(true);
    filterContent->SetActive(false);
    searchContent->SetActive(false);
    const std::pair<PomletToggle*, Node*> tabs[] = {{sortToggle.Get(), sortContent.Get()},
                                                    {filterToggle.Get(), filterContent.Get()},
                                                    {searchToggle.Get(), searchContent.Get()}};
    // Each listener holds its own Ref to its panel, since the raw pointers in the array last only
    // as long as this function.
    for (const auto& [tab, content] : tabs)
        tab->OnValueChanged(this, [panel = Ref<Node>(content)](bool on) { panel->SetActive(on); });
}

Task<> FilterLayer::OnOpen()
{
    if (const Ref<Node> background = GetNode().Find("bg"))
        SafeAreaExpansionBottom(*background->Get<RectTransform>());
    backButton->SetOnClick(this, [this] { Close(); });
    confirmButton->SetOnClick(this, &FilterLayer::OnConfirm);
    co_await AbstractSubLayer::OnOpen();
}

void FilterLayer::Setup(const ItemFilterSetting& setting, Callback<void(const ItemFilterSetting&)> onConfirm,
                        const std::vector<SortType>& hiddenSortItem)
{
    onConfirmCallback = std::move(onConfirm);
    filterItemNum = setting.ItemNumSetting;
    currentSortType = setting.SortTypeSetting;
    getSellableStatus = setting.GetMyShopSellableStatus;
    for (SortToggleInfo& info : sortToggles) {
        // Only a toggle going on writes the type, so the one going off cannot overwrite the
        // choice, whichever of the two reports first.
        info.toggle->OnValueChanged(this, [this, type = info.type](bool on) {
            if (on)
                currentSortType = type;
        });
        info.toggle->SetIsOnWithoutNotify(info.type == currentSortType);
    }
    for (const SortType hidden : hiddenSortItem) {
        const auto found = std::ranges::find(sortToggles, hidden, &SortToggleInfo::type);
        if (found != sortToggles.end() && found->toggle->GetNode().Parent())
            found->toggle->GetNode().Parent()->SetActive(false);
    }
    for (std::size_t index = 0; index < rarityToggles.size(); ++index) {
        RarityToggleInfo& info = rarityToggles[index];
        // An empty rarity list leaves every toggle off, which CheckFilter reads as "any rarity".
        info.isOn = std::ranges::find(setting.ItemRaritySetting, static_cast<::item_enum::ItemRarity>(info.rarity)) !=
                    setting.ItemRaritySetting.end();
        info.toggle->SetIsOnWithoutNotify(info.isOn);
        info.toggle->OnValueChanged(this, [this, index](bool on) { rarityToggles[index].isOn = on; });
    }
    validatedText = setting.KeywordSetting;
    searchInputField->SetTextWithoutNotify(setting.KeywordSetting);
    searchInputField->onValueChanged.Connect(this, &FilterLayer::OnValueChanged);
    searchInputField->onEndEdit.Connect(this, &FilterLayer::EndEdit);
}

void FilterLayer::OnValueChanged(const std::string& text)
{
    // An emoji undoes the whole edit: with "ab" accepted last, typing an emoji after it puts "ab"
    // back. The text is restored without notifying, so this handler does not call itself.
    if (TextValidator::ContainsEmoji(text))
        searchInputField->SetTextWithoutNotify(validatedText);
    else
        validatedText = text;
}

void FilterLayer::EndEdit(const std::string& text)
{
    searchInputField->SetText(std::string(Trim(text)));
}

void FilterLayer::OnConfirm()
{
    // A second press while the screen is closing must not run the callback again.
    if (HasBegunClosing())
        return;
    std::vector<::item_enum::ItemRarity> rarities;
    for (const RarityToggleInfo& info : rarityToggles) {
        if (info.isOn)
            rarities.push_back(static_cast<::item_enum::ItemRarity>(info.rarity));
    }
    // The least count and the sellable check have no control here, so they go back just as Setup
    // received them.
    const ItemFilterSetting confirmed(currentSortType, std::move(rarities), filterItemNum, searchInputField->GetText(),
                                      getSellableStatus);
    // Calls a copy, because a Setup run from inside the callback would replace the member during
    // its own call.
    const auto confirm = onConfirmCallback;
    confirm(confirmed);
    Close();
}

} // namespace Verant::Pomlet::Filter
