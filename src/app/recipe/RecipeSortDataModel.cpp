/*
 * Keeps the sort choice, the order derived from it and the filter bits in step.
 */
#include "app/recipe/RecipeSortDataModel.h"

#include "enum/recipe_enum.pb.h"

namespace Verant::Pomlet {

void RecipeSortDataModel::SetRecipeSortData(RecipeDefines::SortType sortType, int filterType)
{
    SortType = sortType;
    FilterType = filterType;
    UpdateRecipeOrderType(sortType);
    // Comes last, as it strips the bit from the filter just stored.
    RemoveFromFilterTypeIfUnreleased();
}

void RecipeSortDataModel::UpdateRecipeOrderType(RecipeDefines::SortType sortType)
{
    RecipeOrderType = RecipeDefines::GetOrderType(sortType);
}

// Acts only when called: changing the release flag neither removes the bit nor brings a stripped
// one back, so the filter has to be set again afterwards.
void RecipeSortDataModel::RemoveFromFilterTypeIfUnreleased()
{
    if (!IsReleasedRidaduveduz)
        FilterType &= ~static_cast<int>(RecipeDefines::FilterType::Ridaduveduz);
}

std::vector<int> RecipeSortDataModel::GetFilterItemTypeList() const
{
    std::vector<int> types;
    if (IsContainsPotionType(RecipeDefines::FilterType::Radidiviv))
        types.push_back(RecipeDefines::Radidiviv);
    if (IsContainsPotionType(RecipeDefines::FilterType::Dozodozaz))
        types.push_back(RecipeDefines::Dozodozaz);
    if (IsContainsPotionType(RecipeDefines::FilterType::Ridaduveduz))
        types.push_back(RecipeDefines::Ridaduveduz);
    return types;
}

// Changes the sort and its order together and leaves the filter bits alone.
void RecipeSortLayerModel::UpdateSortType(RecipeDefines::SortType sortType)
{
    SortType = sortType;
    UpdateRecipeOrderType(sortType);
}

} // namespace Verant::Pomlet
