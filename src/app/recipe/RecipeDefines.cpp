/*
 * Maps sort types to a label and to the pair of values sent to the server, and tells the book's
 * medicines from other item types. The two directions of a sort share label and sort value, so
 * only GetOrderType tells them apart.
 */
#include "app/recipe/RecipeDefines.h"

#include "app/localization/LocalizeManager.h"

#include "enum/recipe_enum.pb.h"

namespace Verant::Pomlet::RecipeDefines {

bool IsBookMedicine(int itemType)
{
    // Transiron, 802, lies between these values but is not one of them, so a range test would
    // wrongly let it in.
    return itemType == Radidiviv || itemType == Dozodozaz || itemType == Ridaduveduz;
}

std::string SortTypeShortName(SortType type)
{
    switch (type) {
    case SortType::New_ASC:
    case SortType::New_DESC:
        return Localize("ラベルNo.");
    case SortType::CanMake_ASC:
    case SortType::CanMake_DESC:
        return Localize("生成");
    case SortType::CanUse_ASC:
    case SortType::CanUse_DESC:
        return Localize("変身");
    case SortType::ReleaseDate_ASC:
    case SortType::ReleaseDate_DESC:
        return Localize("配布開始順");
    case SortType::None:
        break;
    }
    return {};
}

::recipe_enum::RecipeOrderType GetOrderType(SortType type)
{
    switch (type) {
    case SortType::New_DESC:
    case SortType::CanMake_DESC:
    case SortType::CanUse_DESC:
    case SortType::ReleaseDate_DESC:
        return ::recipe_enum::DESCENDING;
    default:
        return ::recipe_enum::ASCENDING;
    }
}

::recipe_enum::RecipeSortType GetProtoSortType(SortType type)
{
    switch (type) {
    case SortType::New_ASC:
    case SortType::New_DESC:
        return ::recipe_enum::NEWEST;
    case SortType::CanMake_ASC:
    case SortType::CanMake_DESC:
        return ::recipe_enum::COMPOUNDABLE;
    case SortType::CanUse_ASC:
    case SortType::CanUse_DESC:
        return ::recipe_enum::TRANSFORMABLE;
    // Both release date sorts end here, and so does None, which GetOrderType makes ascending.
    default:
        return ::recipe_enum::RELEASE_NUM;
    }
}

} // namespace Verant::Pomlet::RecipeDefines
