/*
 * Every shape here comes down to an area and a function that gives the colour of a pixel, which
 * Cover cuts to the clip and blends into the bitmap. Text goes glyph by glyph: a colour glyph
 * becomes a resized picture, an outline glyph is rasterized at its exact size and tinted. A
 * painter only points at its bitmap, so copies made by Within draw into the same one, and it must
 * outlive them all.
 */
#include "engine/text/BitmapPainter.h"

#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

constexpr int Opaque = 255;

Rect AreaAt(int left, int top, int width, int height)
{
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(width), static_cast<float>(height)};
}

Rgba8 Faded(Rgba8 color, int coverage)
{
    color.a = static_cast<std::uint8_t>(color.a * coverage / Opaque);
    return color;
}

// Blends colours whose channels are not premultiplied. White at alpha 128 over opaque black leaves
// a rest of 127, so alpha is 255 and each channel 128. Two fully transparent colours would divide
// by zero, so Cover skips a transparent upper one.
Rgba8 Over(Rgba8 above, Rgba8 below)
{
    const int rest = below.a * (Opaque - above.a) / Opaque;
    const int alpha = above.a + rest;
    const auto mix = [&](int top, int bottom) {
        return static_cast<std::uint8_t>((top * above.a + bottom * rest) / alpha);
    };
    return {mix(above.r, below.r), mix(above.g, below.g), mix(above.b, below.b), static_cast<std::uint8_t>(alpha)};
}

} // namespace

BitmapPainter::BitmapPainter(Bitmap& target) : target(&target), clip(AreaAt(0, 0, target.Width(), target.Height())) {}

BitmapPainter BitmapPainter::Within(const Rect& area) const
{
    BitmapPainter confined = *this;
    confined.clip = clip.Intersection(area);
    return confined;
}

// The clip starts as the bitmap and only shrinks, which keeps the raw row access below within its
// bounds.
void BitmapPainter::Cover(const Rect& area, const auto& colorAt)
{
    const Rect shown = clip.Intersection(area);
    const int left = RoundToInt(shown.x);
    const int right = RoundToInt(shown.Max().x);
    const int bottom = RoundToInt(shown.Max().y);
    for (int y = RoundToInt(shown.y); y < bottom && left < right; ++y) {
        Rgba8* const row = &target->At(0, y);
        for (int x = left; x < right; ++x) {
            const Rgba8 color = colorAt(x, y);
            if (color.a != 0)
                row[x] = color.a == Opaque ? color : Over(color, row[x]);
        }
    }
}

void BitmapPainter::PaintText(const TextLayout& layout, const Color& color, Vec2 origin, float scale)
{
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
        const Vec2 pen = origin + glyph.pen * scale;
        const float size = glyph.size * scale;
        // A generous guess at where the glyph can land, made before any costly drawing. At pen
        // (100, 50) and size 20 it spans x 80 to 140 and y 10 to 70.
        const Rect reach{pen.x - size, pen.y - 2 * size, 3 * size, 3 * size};
        if (size >= 1 && clip.Overlaps(reach))
            PaintGlyph(glyph, glyph.color.value_or(color), pen, size);
    }
}

void BitmapPainter::PaintGlyph(const TextLayout::Glyph& glyph, const Color& color, Vec2 pen, float size)
{
    if (glyph.face->IsColor()) {
        const GlyphImage& image = glyph.face->MasterImage(glyph.id);
        // The picture's measures hold at its own em size: 128 pixels wide at em 100 becomes 32 at
        // size 25.
        const Vec2 corner = pen + Vec2(image.left, image.top) * size / image.emSize;
        const Vec2 extent = Vec2(image.width, image.height) * size / image.emSize;
        if (!image.pixels.empty())
            PaintPicture(ToBitmap(image).Resized(RoundToInt(extent.x), RoundToInt(extent.y)), RoundToInt(corner.x),
                         RoundToInt(corner.y));
        return;
    }

    // The fraction of the pen goes into the rasterizer, so letters keep their spacing: 10.75 gives
    // column 10 and a shift of 0.75. Flooring keeps the shift positive left of zero too.
    const float column = std::floor(pen.x);
    const GlyphImage image = glyph.face->Rasterize(glyph.id, size, glyph.slant, pen.x - column);
    const int left = RoundToInt(column) + image.left;
    const int top = RoundToInt(pen.y) + image.top;
    const Rgba8 ink = Rgba8::From(color);
    Cover(AreaAt(left, top, image.width, image.height),
          [&](int x, int y) { return Faded(ink, image.pixels[(y - top) * image.width + x - left]); });
}

void BitmapPainter::PaintPicture(const Bitmap& picture, int left, int top)
{
    Cover(AreaAt(left, top, picture.Width(), picture.Height()),
          [&](int x, int y) { return picture.At(x - left, y - top); });
}

void BitmapPainter::PaintBox(const Rect& box, const Color& color, float radius, float thickness)
{
    const Rgba8 ink = Rgba8::From(color);
    if (ink.a == 0 || box.IsEmpty())
        return;
    if (radius <= 0 && std::isinf(thickness))
        return Cover(box, [&](int, int) { return ink; });

    const float halfWidth = box.width / 2;
    const float halfHeight = box.height / 2;
    radius = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
    Cover(box, [&](int x, int y) {
        // How far the pixel's centre lies past the point where the rounding starts. In a 40 by 40
        // box at 0 with radius 10, pixel (0, 20) gives 9.5 across and so a depth of 0.5, which is
        // full coverage.
        const float acrossX = std::abs(static_cast<float>(x) + 0.5f - box.x - halfWidth) - halfWidth + radius;
        const float acrossY = std::abs(static_cast<float>(y) + 0.5f - box.y - halfHeight) - halfHeight + radius;
        const bool inCorner = acrossX > 0 && acrossY > 0;
        const float depth = radius - (inCorner ? std::hypot(acrossX, acrossY) : std::max(acrossX, acrossY));
        // A border also fades at its inner edge: with thickness 2, depth 1.5 is still full and 2.5
        // is empty.
        return Faded(ink, RoundToInt(Clamp01(std::min(depth, thickness - depth) + 0.5f) * Opaque));
    });
}

Bitmap ToBitmap(const GlyphImage& image)
{
    // One byte per pixel means coverage; otherwise the image holds four, as the copy below needs.
    if (image.pixels.size() == static_cast<std::size_t>(image.width * image.height))
        return Bitmap::FromAlpha(image.width, image.height, image.pixels);
    Bitmap picture(image.width, image.height);
    std::memcpy(picture.Pixels().data(), image.pixels.data(), image.pixels.size());
    return picture;
}

} // namespace Engine
