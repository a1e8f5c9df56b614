#include "engine/text/GlyphSprite.h"

#include "engine/assets/AssetSource.h"
#include "engine/core/Global.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSource.h"
#include "engine/text/BitmapPainter.h"
#include "engine/text/Fonts.h"

#include <fmt/format.h>

#include <functional>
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

/// A glyph's picture, held until it is first rendered, which places it in the atlas, where it stays while the glyph is
/// kept; the font makes it again should it be placed anew. The faces live as long as the sprites.
class RemadeSource final : public SpriteSource {
public:
    RemadeSource(Bitmap first, std::function<Bitmap()> remake) : held(std::move(first)), remake(std::move(remake)) {}

    /// The pictures are far smaller than `MaxSide`.
    Bitmap Render(float, const ColorMap& colors) const override
    {
        Bitmap picture = held.IsEmpty() ? remake() : std::exchange(held, Bitmap());
        if (colors) {
            for (Rgba8& pixel : picture.Pixels())
                pixel = colors(pixel) * Rgba8{255, 255, 255, pixel.a};
        }
        return picture;
    }

private:
    mutable Bitmap held;
    std::function<Bitmap()> remake;
};

/// How long a remade sprite keeps the picture that it was made with.
enum class Held {
    UntilPlaced,
    /// As for the emoji and icons that templates name, many of which are never shown: the picture is made again when
    /// the sprite is first drawn.
    Never,
};

/// A sprite of the picture that keeps none of it once it is placed; an empty one is a sprite of a blank spot.
Ref<Sprite> Remade(Bitmap first, std::function<Bitmap()> remake, Held held = Held::UntilPlaced)
{
    if (first.IsEmpty())
        return Sprite::FromBitmap(std::move(first));
    const Vec2 size(first.Width(), first.Height());
    if (held == Held::Never)
        first = Bitmap();
    return Make<Sprite>(std::make_unique<RemadeSource>(std::move(first), std::move(remake)), size, SpriteLayout{});
}

Bitmap GlyphPicture(const GlyphImage& image, bool isReduced)
{
    Bitmap bitmap = ToBitmap(image);
    if (!isReduced)
        return bitmap;
    const Vec2Int size = glm::ceil(Vec2(image.width, image.height) * SmallEmojiReduction);
    return bitmap.Resized(size.x, size.y);
}

GlyphSprite MakeGlyphSprite(const FontFace& face, GlyphId glyph, bool isReduced)
{
    const GlyphImage image = face.MakeMasterImage(glyph);
    if (image.pixels.empty())
        return {};
    const Vec2 min = Vec2(image.left, -image.top - image.height) / image.emSize;
    const Vec2 max = Vec2(image.left + image.width, -image.top) / image.emSize;
    const int spread = face.IsColor() ? 0 : RoundToInt(image.emSize * FontFace::FieldReach);
    Ref<Sprite> sprite = Remade(GlyphPicture(image, isReduced), [&face, glyph, isReduced] {
        return GlyphPicture(face.MakeMasterImage(glyph), isReduced);
    });
    // Named for telling what the atlas holds.
    sprite->SetName(fmt::format("glyph {0}{1}", glyph, isReduced ? " reduced" : ""));
    return {std::move(sprite), Rect::FromCorners(min, max), static_cast<std::uint8_t>(spread)};
}

Bitmap EmojiPicture(GlyphId glyph)
{
    const GlyphImage image = Fonts::Emoji().MakeMasterImage(glyph);
    if (image.pixels.empty())
        return {};
    const int side = std::max(image.width, image.height);
    return ToBitmap(image).Cropped((image.width - side) / 2, (image.height - side) / 2, side, side);
}

Ref<Sprite> MakeEmojiSprite(std::string_view emoji)
{
    const auto glyphs = Fonts::Emoji().Shape(emoji);
    if (glyphs.size() != 1)
        return nullptr;
    const GlyphId glyph = glyphs.front().id;
    Bitmap picture = EmojiPicture(glyph);
    if (picture.IsEmpty())
        return nullptr;
    return Remade(std::move(picture), [glyph] { return EmojiPicture(glyph); }, Held::Never);
}

Bitmap IconPicture(GlyphId glyph)
{
    // An icon fills the square of its font size that stands on the baseline.
    const GlyphImage image = Fonts::Icons().Rasterize(glyph, IconSpriteSize);
    return ToBitmap(image).Cropped(-image.left, -image.top - IconSpriteSize, IconSpriteSize, IconSpriteSize);
}

Ref<Sprite> MakeIconSprite(std::string_view name)
{
    const auto glyph = Fonts::FindIcon(name);
    if (!glyph)
        return nullptr;
    return Remade(IconPicture(*glyph), [glyph = *glyph] { return IconPicture(glyph); }, Held::Never);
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

void GlyphSprite::ReleaseUnshown()
{
    // A text's mesh holds the sprites of the glyphs that it shows, and the table holds one reference more.
    if (GlyphSprites* sprites = FindGlobal<GlyphSprites>())
        std::erase_if(sprites->byGlyph,
                      [](const auto& entry) { return entry.second.sprite && !entry.second.sprite->IsInUse(); });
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
