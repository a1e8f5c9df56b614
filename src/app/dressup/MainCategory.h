#pragma once

#include <vector>

namespace item_type_enum {
enum ItemType : int;
} // namespace item_type_enum

namespace Verant::Pomlet {
class ModelOperator;
}

namespace Verant::Pomlet::Dressup {

/// The tabs of the closet.
enum class MainCategory {
    None,
    WEARING,
    ALL,
    CLOTHES,
    HAIR,
    ACCESSORY,
    MAKEUP,
    PERFUME,
    COORDBOOK,
    POMLETACCESSORY,
    OTHER
};

/// The item types under a tab, in the order shown; none for a tab that is not divided by type.
std::vector<::item_type_enum::ItemType> ItemTypesInMainCategory(MainCategory category);
/// Whether the player holds an item of the tab that is new to them.
bool ExistsNewItem(const ModelOperator& model, MainCategory category);

} // namespace Verant::Pomlet::Dressup
