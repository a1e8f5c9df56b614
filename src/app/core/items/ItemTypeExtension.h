#pragma once

#include "app/core/items/AvatarColorType.h"

#include <optional>
#include <string>

namespace item_type_enum {
enum ItemType : int;
}
namespace item_enum {
enum ItemCategory : int;
}

/// What an item's type and category say about it.
namespace Verant::Pomlet::ItemTypeExtension {

bool IsFaceType(::item_type_enum::ItemType type);
bool IsHairType(::item_type_enum::ItemType type);
bool IsClothType(::item_type_enum::ItemType type);
bool IsAccessoryType(::item_type_enum::ItemType type);
/// Whether several of the type can be worn over one another.
bool IsLayering(::item_type_enum::ItemType type);
/// Every accessory but hair extensions and skin.
bool IsCommonLayeringAccessory(::item_type_enum::ItemType type);

/// The colour palette that an item of the type is tinted with: the face, eyes, eyebrows, mouth and cheeks have one.
std::optional<AvatarDef::ColorType> TryParseAvatarColorType(::item_type_enum::ItemType type);

/// "×3", or "3" in detail; tickets have a counter word. Both throw for currencies and functions, which have no count.
std::string ToSimpleCountString(::item_enum::ItemCategory category, int count);
std::string ToDetailCountString(::item_enum::ItemCategory category, int count);

} // namespace Verant::Pomlet::ItemTypeExtension
