/*
 * Lets the player pick a sort and a filter on two pages of one popup. The toggles write to a
 * working copy, recipeSortLayerModel, and only OK passes that copy to onSelect; the close button
 * leaves without reporting. OnCreate attaches the page and filter listeners, so they are already
 * live when Setup switches the toggles, and the order of steps in Setup depends on that.
 */
#include "app/recipe/RecipeSortLayer.h"

#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

using namespace RecipeDefines;

REGISTER_COMPONENT(RecipeSortLayerUIController);
REGISTER_COMPONENT(RecipeSortLayer);

void RecipeSortLayerUIController::Describe(Fields& fields)
{
    FIELDS(sortContent, filterContet);
}

void RecipeSortLayerUIController::SetSort()
{
    recipeSortLayerUIModel.SetSort();
    UpdateVisible();
}

void RecipeSortLayerUIController::SetFilter()
{
    recipeSortLayerUIModel.SetFilter();
    UpdateVisible();
}

// Carries the model's two flags over to the pages; SetSort and SetFilter call it after each
// change.
void RecipeSortLayerUIController::UpdateVisible()
{
    sortContent->SetActive(recipeSortLayerUIModel.IsShowSortContent);
    filterContet->SetActive(recipeSortLayerUIModel.IsShowFilterContent);
}

void RecipeToggleInfo::Describe(Fields& fields)
{
    FIELDS(type);
    OPTIONAL_FIELDS(toggle);
}

void RecipeSortLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, okButton, recipeSortToggle, filterRadidiviv, filterDozodozaz, filterRidaduveduz,
           ridaduveduzObject, sortToggle, filterToggle, recipeSortLayerUIController);
}

void RecipeSortLayer::OnCreate()
{
    ScalePopupLayer::OnCreate();
    // Only the page being switched to acts; the other toggle's off signal is ignored.
    sortToggle->OnValueChanged(this, [this](bool on) {
        if (on)
            recipeSortLayerUIController->SetSort();
    });
    filterToggle->OnValueChanged(this, [this](bool on) {
        if (on)
            recipeSortLayerUIController->SetFilter();
    });
    const std::pair<Ref<Q7Toggle>, FilterType> filters[] = {{filterRadidiviv, FilterType::Radidiviv},
                                                            {filterDozodozaz, FilterType::Dozodozaz},
                                                            {filterRidaduveduz, FilterType::Ridaduveduz}};
    // The listener flips its bit and ignores the toggle's new value, so bit and toggle agree only
    // if they agreed before the change.
    for (const auto& [toggle, bit] : filters)
        toggle->OnValueChanged(this, [this, bit](bool) { recipeSortLayerModel.InverseFilterType(bit); });
}

void RecipeSortLayer::Setup(SortType sortType, int filter, bool isReleasedRidaduveduz, Select select)
{
    onSelect = std::move(select);
    recipeSortLayerUIController->Init();
    recipeSortLayerUIController->SetSort();
    // Set without notice, as the sort page has already been chosen above.
    sortToggle->SetIsOnWithoutNotify(true);
    filterToggle->SetIsOnWithoutNotify(false);

    recipeSortLayerModel = {};
    recipeSortLayerModel.SetRecipeSortData(sortType, filter);
    recipeSortLayerModel.SetIsRidaduveduzReleased(isReleasedRidaduveduz);
    // The first call ran with the release flag still false and so stripped the third medicine's
    // bit. With the flag now set, this call starts from the given filter again and keeps the bit
    // if the medicine is out.
    recipeSortLayerModel.SetRecipeSortData(sortType, filter);
    ridaduveduzObject->SetActive(isReleasedRidaduveduz);

    // The toggles tell their listeners as they are switched: the copy is set again once they stand.
    const int bits = recipeSortLayerModel.FilterType;
    // Read from bits and not from the model, whose filter the listeners flip during these three
    // calls.
    filterRadidiviv->SetIsOn((bits & static_cast<int>(FilterType::Radidiviv)) != 0);
    filterDozodozaz->SetIsOn((bits & static_cast<int>(FilterType::Dozodozaz)) != 0);
    filterRidaduveduz->SetIsOn((bits & static_cast<int>(FilterType::Ridaduveduz)) != 0);
    // Undoes those flips: a toggle switched on for a set bit has just cleared that bit in the
    // copy.
    recipeSortLayerModel.SetRecipeSortData(sortType, filter);

    for (const RecipeToggleInfo& info : recipeSortToggle) {
        // A sort choice may come without a toggle.
        if (!info.toggle)
            continue;
        info.toggle->SetIsOnWithoutNotify(info.type == sortType);
        info.toggle->OnValueChanged(this, [this, type = info.type](bool on) {
            // The toggle being left also signals, with off; only the one switched on sets the
            // sort.
            if (on)
                recipeSortLayerModel.UpdateSortType(type);
        });
    }
}

Task<> RecipeSortLayer::OnOpen()
{
    co_await ScalePopupLayer::OnOpen();
    closeButton->OnClick(this, [this] { Close(); });
    okButton->OnClick(this, [this] {
        // The choice is reported before the layer closes.
        if (onSelect)
            onSelect(recipeSortLayerModel.SortType, recipeSortLayerModel.FilterType,
                     recipeSortLayerModel.RecipeOrderType);
        Close();
    });
}

} // namespace Verant::Pomlet
