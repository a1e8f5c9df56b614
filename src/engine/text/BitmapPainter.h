#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Rgba8.h"
#include "engine/text/TextLayout.h"

namespace Engine {

class Bitmap;
struct GlyphImage;

/// Paints text, boxes and pictures into a bitmap in main memory. Positions are pixels from its top left.
class BitmapPainter {
public:
    explicit BitmapPainter(Bitmap& target);

    /// Nothing is painted outside this rectangle, which starts as the whole bitmap.
    const Rect& Clip() const { return clip; }
    /// The same painter, further confined to an area.
    BitmapPainter Within(const Rect& area) const;

    /// Paints a layout whose box has its top left at `origin`, at `scale` pixels for each of its units.
    void PaintText(const TextLayout& layout, const Color& color, Vec2 origin = {}, float scale = 1);
    void PaintPicture(const Bitmap& picture, int left, int top);
    /// Fills a box with round corners, or only a border of the given thickness inside its edge.
    void PaintBox(const Rect& box, const Color& color, float radius = 0, float thickness = TextLayout::Unbounded);

private:
    void PaintGlyph(const TextLayout::Glyph& glyph, const Color& color, Vec2 pen, float size);
    /// Lays `colorAt(x, y)` over every pixel of the area that the clip lets through.
    void Cover(const Rect& area, const auto& colorAt);

    Bitmap* target;
    Rect clip;
};

/// A colour glyph's picture as it is, or white pixels whose alpha is an outline glyph's single channel.
Bitmap ToBitmap(const GlyphImage& image);

} // namespace Engine
