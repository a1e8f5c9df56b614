#include "engine/text/GlyphSprite.h"

#include "engine/assets/AssetSource.h"
#include "engine/core/Global.h"
#include "engine/render/Sprite.h"
#include "engine/text/BitmapPainter.h"
#include "engine/text/Fonts.h"

#include <map>
#include <tuple>

namespace Engine {

namespace {

/// The side of an "icon:" sprite, in pixels.
constexpr int IconSpriteSize = 128;
/// A picture shown far below its size looks rough, so small emoji get a reduced copy.
constexpr float LargestSmallEmoji = 48;
constexpr float SmallEmojiReduction = 0.4f;

constexpr float OutlineLevel = 128;
/// Keeps a grown edge clear of the field's border, where the quad would show.
constexpr float LowestEdge = 24;

struct GlyphSprites {
    std::map<std::tuple<const FontFace*, GlyphId, bool>, GlyphSprite> byGlyph;
};

GlyphSprite MakeGlyphSprite(const FontFace& face, GlyphId glyph, bool isReduced)
{
    const GlyphImage& image = face.MasterImage(glyph);
    if (image.pixels.empty())
        return {};
    Bitmap bitmap = ToBitmap(image);
    if (isReduced) {
        const Vec2Int size = glm::ceil(Vec2(image.width, image.height) * SmallEmojiReduction);
        bitmap = bitmap.Resized(size.x, size.y);
    }
    const Vec2 min = Vec2(image.left, -image.top - image.height) / image.emSize;
    const Vec2 max = Vec2(image.left + image.width, -image.top) / image.emSize;
    const int spread = face.IsColor() ? 0 : RoundToInt(image.emSize * FontFace::FieldReach);
    return {Sprite::FromBitmap(std::move(bitmap)), Rect::FromCorners(min, max), static_cast<std::uint8_t>(spread)};
}

Ref<Sprite> MakeEmojiSprite(std::string_view emoji)
{
    const auto glyphs = Fonts::Emoji().Shape(emoji);
    if (glyphs.size() != 1)
        return nullptr;
    const GlyphImage& image = Fonts::Emoji().MasterImage(glyphs.front().id);
    if (image.pixels.empty())
        return nullptr;
    const int side = std::max(image.width, image.height);
    return Sprite::FromBitmap(ToBitmap(image).Cropped((image.width - side) / 2, (image.height - side) / 2, side, side));
}

Ref<Sprite> MakeIconSprite(std::string_view name)
{
    const auto glyph = Fonts::FindIcon(name);
    if (!glyph)
        return nullptr;
    // An icon fills the square of its font size that stands on the baseline.
    const GlyphImage image = Fonts::Icons().Rasterize(*glyph, IconSpriteSize);
    return Sprite::FromBitmap(
        ToBitmap(image).Cropped(-image.left, -image.top - IconSpriteSize, IconSpriteSize, IconSpriteSize));
}

} // namespace

REGISTER_ASSET_SCHEME(Sprite, "emoji", MakeEmojiSprite);
REGISTER_ASSET_SCHEME(Sprite, "icon", MakeIconSprite);

const GlyphSprite& GlyphSprite::Of(const FontFace& face, GlyphId glyph, float fontSize)
{
    const bool isReduced = face.IsColor() && fontSize <= LargestSmallEmoji;
    const auto [entry, isNew] = Global<GlyphSprites>().byGlyph.try_emplace({&face, glyph, isReduced});
    if (isNew)
        entry->second = MakeGlyphSprite(face, glyph, isReduced);
    return entry->second;
}

DistanceField GlyphSprite::FieldFor(float fontSize, float growth, float blur) const
{
    if (spread == 0)
        return {};
    const float levelsPerUnit = OutlineLevel / (FontFace::FieldReach * std::max(fontSize, 1.0f));
    const float edge = std::clamp(OutlineLevel - growth * levelsPerUnit, LowestEdge, OutlineLevel);
    const float softness = 2 * std::clamp(blur * levelsPerUnit, 0.0f, edge - LowestEdge / 2);
    return {.edge = static_cast<std::uint8_t>(edge), .softness = static_cast<std::uint8_t>(softness), .spread = spread};
}

} // namespace Engine
