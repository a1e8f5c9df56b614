#pragma once

#include "app/Prelude.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Parse.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace item_type_enum {
enum ItemType : int;
}
namespace recipe_enum {
enum RecipeSortType : int;
enum RecipeOrderType : int;
} // namespace recipe_enum

namespace Verant::Pomlet::RecipeDefines {

/// The three kinds of transformation medicine that the recipe book makes, by their item types.
inline constexpr int Radidiviv = 800;
inline constexpr int Dozodozaz = 801;
inline constexpr int Transiron = 802;
inline constexpr int Ridaduveduz = 803;
inline constexpr int Fruit = 600;

/// How the book is ordered; the names are stored on the device as they stand.
enum class SortType {
    None = 0,
    New_ASC = 1,
    New_DESC = 2,
    CanMake_ASC = 3,
    CanMake_DESC = 4,
    CanUse_ASC = 5,
    CanUse_DESC = 6,
    ReleaseDate_ASC = 7,
    ReleaseDate_DESC = 8,
};

/// Bits over the medicine kinds that the book shows; none shows them all.
enum class FilterType { None = 0, Radidiviv = 1, Dozodozaz = 2, Ridaduveduz = 4 };

enum class RecipeListButtonType { Detail = 0, Make = 1, Use = 2 };

inline constexpr int NumberOfTime = 60;
inline constexpr float TURN_CARD_TIME = 0.3f;
inline constexpr SortType DEFAULT_SORT_TYPE = SortType::New_DESC;
inline constexpr FilterType DEFAULT_FILTER_TYPE = FilterType::None;

/// Whether the item type is one of the three medicines of the book.
bool IsBookMedicine(int itemType);
/// The sort's name on the list, in the player's language; empty for `None`.
std::string SortTypeShortName(SortType type);
/// The order that the sort asks of the server.
::recipe_enum::RecipeOrderType GetOrderType(SortType type);
/// The server's sort for ours: the release order travels as one sort with the order beside it.
::recipe_enum::RecipeSortType GetProtoSortType(SortType type);
/// A stored setting: a value's name or a decimal number; anything else is 0.
template<typename Enum>
int ParseSavedSetting(std::string_view text)
{
    if (const std::optional<Enum> named = ParseEnum<Enum>(text))
        return static_cast<int>(*named);
    return ParseInt(text).value_or(0);
}

} // namespace Verant::Pomlet::RecipeDefines
