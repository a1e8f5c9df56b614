/*
 * Classifies item types by their numbers, formats item counts by category, and maps face parts to
 * avatar colours. The family tests share one division by a hundred, and both count texts share one
 * helper, so they differ only in their pattern.
 */
#include "app/core/items/ItemTypeExtension.h"

#include "app/localization/LocalizeManager.h"

#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"

namespace Verant::Pomlet::ItemTypeExtension {

using ::item_enum::ItemCategory;
using ::item_type_enum::ItemType;

namespace {

/// Each hundred of the types' numbers is one family.
enum class Family { Face, Hair, Cloth, Accessory };

bool IsOf(ItemType type, Family family)
{
    // Type 250 gives 250 / 100 = 2, which is Cloth. Zero would divide to 0 and pass for Face,
    // hence the test for a positive number.
    return type > 0 && type / 100 == static_cast<int>(family);
}

std::string ToCountString(ItemCategory category, int count, std::string_view pattern)
{
    if (category == ItemCategory::currency || category == ItemCategory::function)
        throw Error("Items of the category {0} have no count text.", ItemCategory_Name(category));
    // Tickets ignore the pattern, so their simple and detailed texts are the same.
    return category == ItemCategory::gacha_ticket ? Localize("{0}枚", count) : Format(pattern, count);
}

} // namespace

bool IsFaceType(ItemType type)
{
    return IsOf(type, Family::Face);
}

bool IsHairType(ItemType type)
{
    return IsOf(type, Family::Hair);
}

bool IsClothType(ItemType type)
{
    return IsOf(type, Family::Cloth);
}

bool IsAccessoryType(ItemType type)
{
    return IsOf(type, Family::Accessory);
}

bool IsLayering(ItemType type)
{
    return IsAccessoryType(type) || type == ItemType::OUTER || type == ItemType::INNER;
}

bool IsCommonLayeringAccessory(ItemType type)
{
    // This relies on the numeric order of the types: a new one numbered between ACCESSORY_HEAD and
    // ACCESSORY_BACK counts as common without a change here.
    return type >= ItemType::ACCESSORY_HEAD && type <= ItemType::ACCESSORY_BACK && type != ItemType::ACCESSORY_HAIR;
}

std::string ToSimpleCountString(ItemCategory category, int count)
{
    return ToCountString(category, count, "×{0}");
}

std::string ToDetailCountString(ItemCategory category, int count)
{
    return ToCountString(category, count, "{0}");
}

// FACE tints the BODY colour. MAINPOMLET is never returned, and types such as NOSE give an empty
// result.
std::optional<AvatarDef::ColorType> TryParseAvatarColorType(ItemType type)
{
    switch (type) {
    case ItemType::FACE:
        return AvatarDef::ColorType::BODY;
    case ItemType::EYE:
        return AvatarDef::ColorType::EYE;
    case ItemType::EYE_BROW:
        return AvatarDef::ColorType::EYEBROW;
    case ItemType::MOUTH:
        return AvatarDef::ColorType::MOUTH;
    case ItemType::CHEEK:
        return AvatarDef::ColorType::CHEEK;
    default:
        return std::nullopt;
    }
}

} // namespace Verant::Pomlet::ItemTypeExtension
