#include "engine/render/Sprite.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/device/Window.h"
#include "engine/render/Atlas.h"
#include "engine/render/RasterCache.h"
#include "engine/render/svg/SvgDrawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

/// How far a channel may lie from a key's, in 255ths.
constexpr int KeyTolerance = 4;
constexpr std::array<Rgba8, 3> KeyChannels{{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}};
constexpr Rgba8 Black{0, 0, 0, 255};

/// The sprites that have places in the atlas.
struct PlacedSprites {
    std::vector<Weak<Sprite>> sprites;
};

/// Pixels that exist at one resolution only.
class FixedSource final : public SpriteSource {
public:
    explicit FixedSource(Ref<Texture> texture) : texture(std::move(texture)) {}

    Bitmap Render(float, const ColorMap& colors) const override
    {
        Bitmap picture = texture->Read();
        if (std::max(picture.Width(), picture.Height()) > MaxSide)
            picture = picture.Resized(std::min(picture.Width(), MaxSide), std::min(picture.Height(), MaxSide));
        if (colors) {
            for (Rgba8& pixel : picture.Pixels())
                pixel = colors(pixel) * Rgba8{255, 255, 255, pixel.a};
        }
        return picture;
    }

private:
    Ref<Texture> texture;
};

/// The index of the first key that a colour matches.
std::optional<std::size_t> MatchKey(Rgba8 color, const ColorKeys& keys)
{
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const Rgba8 key = keys[index];
        const int distance =
            std::max({std::abs(key.r - color.r), std::abs(key.g - color.g), std::abs(key.b - color.b)});
        if (key.a != 0 && distance <= KeyTolerance)
            return index;
    }
    return std::nullopt;
}

/// The picture of a source for a display density, from the disk where an earlier run kept it. `variant` tells apart
/// the pictures that one source gives under different colour maps.
Bitmap RenderKept(const SpriteSource& source, float density, const ColorMap& colors, std::string_view variant)
{
    const std::string identity = source.CacheKey();
    if (identity.empty())
        return source.Render(density, colors);
    std::string key = fmt::format("{0} at {1} {2}", identity, density, variant);
    if (std::optional<Bitmap> kept = RasterCache::Get().Find(key))
        return std::move(*kept);
    Bitmap picture = source.Render(density, colors);
    RasterCache::Get().StoreLater(std::move(key), picture);
    return picture;
}

/// The splits used in this frame and since the start of the last, so that the creatures that come in together are
/// copied from one split. One asked for later is read from the raster cache again: a copy needs its split only while
/// it is made.
class RecentSplits final : public Object {
public:
    RecentSplits()
    {
        FrameLoop::On(Phase::Input).Connect(this, [this] { held.clear(); });
    }

    void Hold(std::shared_ptr<const void> planes) { held.push_back(std::move(planes)); }

private:
    std::vector<std::shared_ptr<const void>> held;
};

std::string KeysText(const ColorKeys& keys)
{
    std::string text;
    for (const Rgba8 key : keys)
        text += fmt::format("{0:02x}{1:02x}{2:02x}{3:02x} ", key.r, key.g, key.b, key.a);
    return text;
}

} // namespace

/// Art is rasterised for the window that it is first drawn in, in quarter steps from half its own size to twice that:
/// at the first step that the window's density, less a fiftieth, does not pass. A small window keeps small pictures,
/// and none is stretched by more than a twenty-fifth.
float Sprite::RasterDensity()
{
    constexpr float Steps = 4;
    constexpr float Tolerance = 0.02f;
    const Window* const window = Window::Shown();
    return window ? std::clamp(std::ceil((window->Density() - Tolerance) * Steps) / Steps, 0.5f, 2.0f) : 1;
}

Sprite::Sprite(std::unique_ptr<SpriteSource> source, Vec2 size, const SpriteLayout& layout)
    : source(std::move(source)),
      size(size),
      layout(layout),
      bounds(Rect::FromCorners(-layout.pivot * size / layout.pixelsPerUnit,
                               (1.0f - layout.pivot) * size / layout.pixelsPerUnit))
{}

Sprite::~Sprite() = default;

Ref<Sprite> Sprite::FromBitmap(Bitmap bitmap, const SpriteLayout& layout)
{
    const Vec2 size(bitmap.Width(), bitmap.Height());
    auto pixels = Make<Texture>(bitmap.IsEmpty() ? Bitmap(1, 1) : std::move(bitmap));
    return Make<Sprite>(std::make_unique<FixedSource>(std::move(pixels)), size, layout);
}

Ref<Sprite> Sprite::FromTexture(Ref<Texture> texture, const SpriteLayout& layout)
{
    const auto sprite = Make<Sprite>(std::make_unique<FixedSource>(texture), texture->Size(), layout);
    sprite->SetName(texture->Name());
    sprite->regions.fill(Make<TextureRegion>(std::move(texture), Rect{0, 0, 1, 1}));
    return sprite;
}

Ref<Sprite> Sprite::FromSvg(std::string_view text)
{
    return SvgDrawing::Parse(text).MakeSprite();
}

Bitmap Sprite::Rasterize(float scale) const
{
    const Vec2Int wanted(std::max(RoundToInt(size.x * scale), 1), std::max(RoundToInt(size.y * scale), 1));
    Bitmap picture = source->Render(scale, {});
    return Vec2Int(picture.Width(), picture.Height()) == wanted ? picture : picture.Resized(wanted.x, wanted.y);
}

TextureRegion& Sprite::Region(AtlasGroup group)
{
    NotePlaced();
    const auto index = static_cast<std::size_t>(group);
    Ref<TextureRegion>& region = regions[index];
    if (!region.Get()) {
        // A page of its own serves both groups.
        const Ref<TextureRegion>& other = regions[1 - index];
        if (other.Get() && !Atlas::Get().IsShared(*other)) {
            region = other;
        } else {
            const Bitmap picture = RenderKept(*source, RasterDensity(), {}, "plain");
            region = Atlas::Get().Add({&picture, 1}, group);
        }
    }
    return *region.Get();
}

void Sprite::NotePlaced()
{
    if (!std::exchange(isListed, true))
        Global<PlacedSprites>().sprites.emplace_back(this);
}

void Sprite::ReleaseRegions()
{
    Atlas::Get().StartOver();
    PlacedSprites* placed = FindGlobal<PlacedSprites>();
    if (!placed)
        return;
    for (const Weak<Sprite>& handle : std::exchange(placed->sprites, {})) {
        Sprite* const sprite = handle.Get();
        if (!sprite)
            continue;
        // A sprite that shows a whole texture keeps drawing from it: only places in the atlas are let go of.
        for (Ref<TextureRegion>& region : sprite->regions) {
            if (region.Get() && dynamic_cast<const AtlasPage*>(&region.Get()->GetTexture()))
                region = nullptr;
        }
        sprite->keyedRegions.clear();
        sprite->isListed = false;
    }
}

void Sprite::ForEachPlace(FunctionRef<void(const TextureRegion& region, std::string_view what)> visit) const
{
    // A page of its own serves both groups from one region.
    for (std::size_t index = 0; index < regions.size(); ++index) {
        if (regions[index].Get() && (index == 0 || regions[index].Get() != regions[0].Get()))
            visit(*regions[index].Get(), "plain");
    }
    for (const Keyed& keyed : keyedRegions)
        visit(*keyed.region.Get(), "keyed");
    for (const Recolored& recolored : recoloredRegions) {
        if (const Ref<TextureRegion> copy = recolored.region.Lock())
            visit(*copy, "recoloured");
    }
}

TextureRegion& Sprite::KeyedRegion(const ColorKeys& keys, AtlasGroup group)
{
    NotePlaced();
    for (const Keyed& known : keyedRegions) {
        if (known.keys == keys && (known.group == group || !Atlas::Get().IsShared(*known.region)))
            return *known.region;
    }
    const std::shared_ptr<const KeyPlanes> planes = PlanesOf(keys);
    return *keyedRegions.emplace_back(keys, group, Atlas::Get().Add(*planes, group)).region;
}

Ref<TextureRegion> Sprite::RecoloredRegion(const ColorKeys& keys, const ColorTargets& targets, AtlasGroup group)
{
    std::erase_if(recoloredRegions, [](const Recolored& known) { return !known.region; });
    for (const Recolored& known : recoloredRegions) {
        if (known.keys == keys && known.targets == targets &&
            (known.group == group || !Atlas::Get().IsShared(*known.region.Get())))
            return known.region.Lock();
    }
    const std::shared_ptr<const KeyPlanes> planes = PlanesOf(keys);
    const Ref<TextureRegion> copy = Atlas::Get().AddRecolored((*planes)[0], (*planes)[1], targets, group);
    recoloredRegions.push_back({keys, targets, group, copy});
    return copy;
}

std::shared_ptr<const Sprite::KeyPlanes> Sprite::PlanesOf(const ColorKeys& keys)
{
    std::erase_if(splits, [](const SplitBy& split) { return split.planes.expired(); });
    for (const SplitBy& split : splits) {
        if (split.keys == keys) {
            std::shared_ptr<const KeyPlanes> planes = split.planes.lock();
            Global<RecentSplits>().Hold(planes);
            return planes;
        }
    }
    const auto remainder = [&](Rgba8 color) {
        return MatchKey(color, keys) ? Black : Rgba8{color.r, color.g, color.b, 255};
    };
    const auto shares = [&](Rgba8 color) {
        const auto key = MatchKey(color, keys);
        return key ? KeyChannels[*key] : Black;
    };
    const std::string keysText = KeysText(keys);
    auto planes = std::make_shared<const KeyPlanes>(
        KeyPlanes{RenderKept(*source, RasterDensity(), remainder, "remainder " + keysText),
                  RenderKept(*source, RasterDensity(), shares, "shares " + keysText)});
    splits.push_back({keys, planes});
    Global<RecentSplits>().Hold(planes);
    return planes;
}

} // namespace Engine
