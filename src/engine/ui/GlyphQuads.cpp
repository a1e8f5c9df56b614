/*
 * Turns laid-out glyphs into textured quads by placing each glyph's picture around its pen point,
 * cutting it to the window and adding it to the mesh. Quads are added in call order, so a backing
 * has to be added before the faces that cover it.
 */
#include "engine/ui/GlyphQuads.h"

#include "engine/text/GlyphSprite.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

namespace {

void AddGlyph(const GlyphQuads& quads, const TextLayout::Glyph& glyph, const Color& color, float growth = 0,
              float blur = 0)
{
    const GlyphSprite& picture = GlyphSprite::Of(*glyph.face, glyph.id, glyph.size);
    const Rect& bounds = picture.bounds;
    const DistanceField field = picture.FieldFor(glyph.size, growth, blur);
    // The layout counts y downwards and the mesh upwards, hence the minus sign; a blur of 4 lowers
    // the quad by 2.
    const Vec2 pen = quads.origin + Vec2(glyph.pen.x, -glyph.pen.y - blur / 2);
    const Rect whole = Rect::FromCorners(pen + bounds.Min() * glyph.size, pen + bounds.Max() * glyph.size);
    const Rect shown = whole.Intersection(quads.window.value_or(whole));
    if (shown.IsEmpty())
        return;

    const auto corner = [&](float x, float y) {
        // The slant shifts x by the height above the pen: with 0.2, a corner 10 units up moves 2
        // right. Dividing by the whole size, not the shown one, crops the picture instead of
        // squeezing it.
        return Vertex{.position = {x + (y - pen.y) * glyph.slant, y},
                      .uv = (Vec2(x, y) - whole.Min()) / whole.Size(),
                      .color = Rgba8::From(color),
                      .field = field};
    };
    const Vec2 min = shown.Min();
    const Vec2 max = shown.Max();
    quads.mesh.Use(picture.sprite);
    quads.mesh.AddQuad({corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)});
}

} // namespace

void GlyphQuads::AddBacking(const Color& color, float alpha, float growth, float blur) const
{
    for (const TextLayout::Glyph& glyph : glyphs) {
        if (!glyph.face->IsColor())
            AddGlyph(*this, glyph, color.WithAlpha(color.a * alpha), growth, blur);
    }
}

void GlyphQuads::AddFaces(const Color& color) const
{
    const Color opacity = Color::White().WithAlpha(color.a);
    for (const TextLayout::Glyph& glyph : glyphs) {
        if (glyph.face->IsColor())
            AddGlyph(*this, glyph, opacity);
        else
            AddGlyph(*this, glyph, glyph.color ? *glyph.color * opacity : color);
    }
}

} // namespace Engine
