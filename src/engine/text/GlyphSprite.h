#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Vertex.h"
#include "engine/text/FontFace.h"

namespace Engine {

class Sprite;

/// A glyph as a sprite: a distance field that stays sharp at any size, or an emoji's picture.
/// The schemes "emoji:🍎" and "icon:storefront" give plain sprites of the same fonts for images.
struct GlyphSprite {
    /// Empty for a glyph that shows nothing.
    Ref<Sprite> sprite;
    /// What the sprite covers around the pen, as shares of the font size, y upwards.
    Rect bounds;
    /// How far its distance field reaches, in its own pixels; 0 for a picture.
    std::uint8_t spread = 0;

    /// The sprite that suits a font size. It is made on first use and kept until `ReleaseUnshown`.
    static const GlyphSprite& Of(const FontFace& face, GlyphId glyph, float fontSize);
    /// Lets go of the glyphs that no text holds, and with them their room in the atlas, as when memory runs low: each
    /// is made again when it is next asked for. Without it, every glyph that other players' words ever brought stays.
    static void ReleaseUnshown();
    /// How to draw it `growth` units bolder, with its edge blurred by `blur` units to each side.
    DistanceField FieldFor(float fontSize, float growth, float blur) const;
};

} // namespace Engine
