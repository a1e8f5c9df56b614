#pragma once

#include <string>
#include <vector>

namespace item_type_enum {
enum ItemType : int;
}
namespace item_enum {
enum ItemRarity : int;
}

namespace Verant::Pomlet {

/// The tabs of every list of items. Some are groups of item types.
enum class SubCategory {
    None,
    FASHION_ALL,
    ONEPIECE,
    TOPS,
    BOTTOMS,
    SHOES,
    OUTER,
    INNER,
    HAIR,
    ACCESSORY_HAIR,
    ACCESSORY_HEAD,
    ACCESSORY_FACE,
    ACCESSORY_RIGHT,
    ACCESSORY_LEFT,
    ACCESSORY_BODY,
    ACCESSORY_BACK,
    ACCESSORY_SKIN,
    FACE_ALL,
    EYE,
    MOUTH,
    CHEEK,
    EYE_BROW,
    NOSE,
    FACE,
    POT_ALL,
    BASE,
    GROUND,
    TREE,
    RUG,
    ISLAND_BACK_LEFT,
    ISLAND_BACK_RIGHT,
    ISLAND_FRONT_LEFT,
    ISLAND_FRONT_RIGHT,
    FRONT_LEFT,
    FRONT_RIGHT,
    FENCE,
    SKY,
    ORNAMENT,
    ISLAND_SOUND_BGM,
    FILTER,
    FRUIT,
    WISHLIST_ALL,
    FRAME,
    POMLET_ALL,
    BG_COLOR,
    HAVE_ALL,
    ISLAND_SOUND_ENVIRONMENT,
    ISLAND_RAMBLE,
};

/// Which item types a tab shows, and what they are called.
namespace InventoryDefine {

using ::item_type_enum::ItemType;

/// None for a tab that has no single type.
ItemType GetItemType(SubCategory category);
/// A group's types in their order; for any other tab, `GetItemType` alone.
std::vector<ItemType> GetItemTypes(SubCategory category);
/// False for every tab that is not a group.
bool ContainsItemType(ItemType type, SubCategory group);
/// Already translated; empty for a type without a name.
std::string GetItemTypeName(ItemType type);
/// A rarity's name as lists title their groups, already translated; empty for a rarity without a name.
std::string GetItemRarityName(::item_enum::ItemRarity rarity);

} // namespace InventoryDefine

} // namespace Verant::Pomlet
