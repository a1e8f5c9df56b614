#pragma once

#include "app/core/items/AvatarColorType.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

/// The names, enumerations, key colours and palettes that every character rig shares. The palettes are indexed by the
/// numbers that outfits carry on the wire, so every client must hold them in the same order.
namespace Verant::Pomlet::AvatarDef {

using Engine::Color;

inline constexpr std::string_view LeftDown = "left_down";
inline constexpr std::string_view RightDown = "right_down";
inline constexpr std::string_view BoneRoot = "bone";
inline constexpr std::string_view MeshRoot = "mesh";
inline constexpr std::string_view Storage = "items";
inline constexpr std::string_view Collider = "collider";

enum class Direction : std::uint8_t { RIGHT_DOWN, LEFT_DOWN, MAX };
enum class ItemType : std::uint8_t {
    NORMAL,
    FRONT_HAIR,
    BACK_HAIR,
    ONE_PIECE,
    TOPS,
    BOTTOMS,
    SHOES,
    ACCESSORY,
    OUTER,
    INNER,
    UNDERWEAR,
    MAX
};
enum class ItemPriority : std::uint8_t { PRI_NORMAL, PRI_UNDERWEAR, PRI_INNER, PRI_OUTER, PRI_ACCESSORY, PRI_MAX };
enum class CustomPartsType : std::uint8_t { EYE_L, EYE_R, EYEBROW_L, EYEBROW_R, NOSE, MOUTH, CHEEK, MAX };

constexpr Color Grey(int value)
{
    return Color::FromBytes(value, value, value);
}

// The greys that body and item art is painted with; the key-colour shader replaces each by a chosen colour. Several
// families share a grey: which colour replaces it depends on the mesh, not on the value.
inline constexpr Color SrcColorBcA = Grey(230);
inline constexpr Color SrcColorBcB = Grey(179);
inline constexpr Color SrcColorBcC = Grey(153);
inline constexpr Color SrcColorBcD = Grey(189);
inline constexpr Color SrcColorHcA = Grey(204);
inline constexpr Color SrcColorHcB = Grey(187);
inline constexpr Color SrcColorHxA = Grey(204);
inline constexpr Color SrcColorHxB = Grey(32);
inline constexpr Color SrcColorEYcA = Grey(156);
inline constexpr Color SrcColorEYcB = Grey(78);
inline constexpr Color SrcColorEYcC = Grey(0);
inline constexpr Color SrcColorEWcA = Grey(179);
inline constexpr Color SrcColorMTcA = Grey(179);
inline constexpr Color SrcColorMTcB = Grey(153);
inline constexpr Color SrcColorCKcA = Grey(153);
/// Fills a key slot that a mesh does not need: it matches no painted texel.
inline constexpr Color SrcColorNone{1, 1, 1, 0};

inline constexpr std::string_view ColorTranslateShader = "Verant/Shader/ColorTranslateTexture";
inline constexpr std::string_view MultiplyShader = "Sprites/Multiply";

/// The number of rows of each palette.
int PaletteSize(ColorType type);
/// A row of the palette of a colour type: 3 colours for the body and eyes, 2 for the mouth, 1 for eyebrows and cheeks.
/// Empty for an index that the palette lacks, and for `MAINPOMLET`, which has no palette.
std::vector<Color> PaletteRow(ColorType type, int index);

/// "left_down" and "right_down", exactly; anything else is `MAX`.
Direction GetDirectionFromString(std::string_view text);
/// Empty for `MAX`.
std::string_view GetDirectionFromEnum(Direction direction);

} // namespace Verant::Pomlet::AvatarDef
