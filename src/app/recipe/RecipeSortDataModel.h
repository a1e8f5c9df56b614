#pragma once

#include "app/recipe/RecipeDefines.h"

#include <vector>

namespace Verant::Pomlet {

/// How the recipe book is sorted and which medicines it shows. The third medicine's bit holds only once that
/// medicine is out.
class RecipeSortDataModel {
public:
    RecipeDefines::SortType SortType = RecipeDefines::SortType::None;
    int FilterType = 0;
    ::recipe_enum::RecipeOrderType RecipeOrderType{};
    bool IsReleasedRidaduveduz = false;

    void SetRecipeSortData(RecipeDefines::SortType sortType, int filterType);
    void UpdateRecipeOrderType(RecipeDefines::SortType sortType);
    void RemoveFromFilterTypeIfUnreleased();
    void SetIsRidaduveduzReleased(bool released) { IsReleasedRidaduveduz = released; }
    ::recipe_enum::RecipeSortType GetProtoSortType() const { return RecipeDefines::GetProtoSortType(SortType); }
    /// The medicine item types of the set bits, in the order of the bits; empty for no filter.
    std::vector<int> GetFilterItemTypeList() const;
    bool IsContainsPotionType(RecipeDefines::FilterType type) const
    {
        return (FilterType & static_cast<int>(type)) != 0;
    }
};

/// The sort screen's working copy, which its toggles change and which goes back only on OK.
class RecipeSortLayerModel : public RecipeSortDataModel {
public:
    bool IsOnRadidiviv() const { return IsContainsPotionType(RecipeDefines::FilterType::Radidiviv); }
    bool IsOnDozodozaz() const { return IsContainsPotionType(RecipeDefines::FilterType::Dozodozaz); }
    bool IsOnRidaduveduz() const { return IsContainsPotionType(RecipeDefines::FilterType::Ridaduveduz); }
    void InverseFilterType(RecipeDefines::FilterType type) { FilterType ^= static_cast<int>(type); }
    void UpdateSortType(RecipeDefines::SortType sortType);
};

} // namespace Verant::Pomlet
