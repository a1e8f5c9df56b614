#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/ui/filter/ItemFilterSetting.h"

#include <vector>

namespace Verant::Pomlet {

class PomletToggle;
class Q7Button;
class Q7InputField;
class Q7Toggle;

namespace Filter {

/// Where the player changes a list's sort order, rarities and keyword. Only the confirm button hands a new setting
/// back; any other way out leaves the list as it was.
class FilterLayer : public ScalePopupLayer {
public:
    struct SortToggleInfo {
        SortType type = SortType::GET_ASC;
        Ref<Q7Toggle> toggle;
        void Describe(Fields& fields);
    };
    struct RarityToggleInfo {
        int rarity = 0;
        Ref<Q7Toggle> toggle;
        bool isOn = false;
        void Describe(Fields& fields);
    };

    void Setup(const ItemFilterSetting& setting, Callback<void(const ItemFilterSetting&)> onConfirm,
               const std::vector<SortType>& hiddenSortItem);
    void OnConfirm();
    void OnValueChanged(const std::string& text);
    void EndEdit(const std::string& text);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    Task<> OnOpen() override;

private:
    Ref<Q7Button> backButton, confirmButton;
    Ref<PomletToggle> sortToggle, filterToggle, searchToggle;
    Ref<Node> sortContent, filterContent, searchContent;
    std::vector<SortToggleInfo> sortToggles;
    std::vector<RarityToggleInfo> rarityToggles;
    Ref<Q7InputField> searchInputField;
    SortType currentSortType = SortType::GET_DESC;
    int filterItemNum = 0;
    ItemFilterSetting::SellableStatus getSellableStatus;
    std::string validatedText;
    Callback<void(const ItemFilterSetting&)> onConfirmCallback;
};

} // namespace Filter
} // namespace Verant::Pomlet
