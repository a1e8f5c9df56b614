#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace bourse_enum {
enum FruitOrder : int;
}
namespace common_enum {
enum OrderType : int;
}

namespace Verant::Pomlet {

/// The constants of the gift catalogue: the sort orders of the fruit lists, the limits of an order, and the two
/// colours that its counters and the gift box's times left share.
struct GiftCatalogDefines {
    /// The order of the fruit lists: by release or by the number held, each either way. Stored by name.
    enum class SortType { NONE = 0, NO_DESC = 1, NO_ASC = 2, STOCK_DESC = 3, STOCK_ASC = 4 };

    static constexpr SortType DEFAULT_SORT_TYPE = SortType::NO_ASC;
    /// The localisation path of the sort orders' labels.
    static constexpr std::string_view FileName = "GiftCatalogDefines";
    static constexpr Color NORMAL_TEXT_COLOR = Color::FromBytes(104, 75, 9);
    static constexpr Color ERROR_TEXT_COLOR = Color::FromBytes(246, 27, 43);
    /// The most orders of one product in one exchange.
    static constexpr std::int64_t ORDER_LIMIT = 999999999;
    /// The most orders of a fruit selection in one exchange: one slot each on the selection screen.
    static constexpr std::int64_t FRUIT_ORDER_LIMIT = 10;

    /// The label of a sort order in the player's language.
    static std::string SortTypeName(SortType type);
    /// The stored name of a sort order, and back; a name that is none gives NONE.
    static std::string SortTypeToName(SortType type);
    static SortType ParseSortType(std::string_view name);
    /// Whether a sort order runs from the most to the least.
    static bool IsDescending(SortType type);
    /// What the server is asked for a sort order.
    static std::pair<::bourse_enum::FruitOrder, ::common_enum::OrderType> GetProtoSortType(SortType type);

    /// The sort order and the two fruit kinds shown. At least one kind always is: two off turn into two on.
    struct FruitSelectionFilterSetting {
        FruitSelectionFilterSetting() = default;
        FruitSelectionFilterSetting(SortType sortType, bool radidiviv, bool dozodozaz)
            : SortType(sortType), RadidivivOnly(radidiviv || !dozodozaz), DozodozazOnly(dozodozaz || !radidiviv)
        {}

        GiftCatalogDefines::SortType SortType = DEFAULT_SORT_TYPE;
        bool RadidivivOnly = true;
        bool DozodozazOnly = true;

        /// Exactly one kind is shown.
        bool IsFilterOn() const { return RadidivivOnly != DozodozazOnly; }
    };
};

} // namespace Verant::Pomlet
