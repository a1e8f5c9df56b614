#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/recipe/RecipeSortDataModel.h"

#include <vector>

namespace Verant::Pomlet {

class PomletToggle;
class Q7Button;
class Q7Toggle;

/// Which of the sort screen's two pages is shown.
struct RecipeSortLayerUIModel {
    bool IsShowSortContent = true;
    bool IsShowFilterContent = false;

    void SetSort()
    {
        IsShowSortContent = true;
        IsShowFilterContent = false;
    }
    void SetFilter()
    {
        IsShowSortContent = false;
        IsShowFilterContent = true;
    }
};

/// Shows the sort page or the filter page of the sort screen.
class RecipeSortLayerUIController final : public Component {
public:
    void Init() { recipeSortLayerUIModel = {}; }
    void SetSort();
    void SetFilter();
    void UpdateVisible();

    void Describe(Fields& fields) override;

private:
    Ref<Node> sortContent;
    Ref<Node> filterContet;
    RecipeSortLayerUIModel recipeSortLayerUIModel;
};

/// A sort choice of the sort page.
struct RecipeToggleInfo {
    RecipeDefines::SortType type = RecipeDefines::SortType::None;
    Ref<Q7Toggle> toggle;

    void Describe(Fields& fields);
};

/// Chooses how the recipe book is sorted and which medicines it shows; OK hands the choice back.
class RecipeSortLayer final : public ScalePopupLayer {
public:
    using Select = Callback<void(RecipeDefines::SortType, int, ::recipe_enum::RecipeOrderType)>;

    void Setup(RecipeDefines::SortType sortType, int filter, bool isReleasedRidaduveduz, Select onSelect);
    const RecipeSortLayerModel& WorkingCopy() const { return recipeSortLayerModel; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    std::vector<RecipeToggleInfo> recipeSortToggle;
    Ref<Q7Toggle> filterRadidiviv;
    Ref<Q7Toggle> filterDozodozaz;
    Ref<Q7Toggle> filterRidaduveduz;
    Ref<Node> ridaduveduzObject;
    Ref<PomletToggle> sortToggle;
    Ref<PomletToggle> filterToggle;
    Ref<RecipeSortLayerUIController> recipeSortLayerUIController;
    Select onSelect;
    RecipeSortLayerModel recipeSortLayerModel;
};

} // namespace Verant::Pomlet
