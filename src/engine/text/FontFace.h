#pragma once

#include "engine/text/GlyphImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

using GlyphId = std::uint32_t;

/// One glyph of a shaped run. Lengths are shares of the font size, y downwards.
struct ShapedGlyph {
    GlyphId id = 0;
    /// The byte of the run at which the glyph's character starts.
    std::size_t offset = 0;
    float advance = 0;
    float shiftX = 0;
    float shiftY = 0;
};

/// One face of a font file: it shapes text and draws glyphs. The file is mapped, so only what is used gets read.
class FontFace {
public:
    /// How far a distance field reaches on either side of the outline, as a share of the font size.
    static constexpr float FieldReach = 1.0f / 6;

    struct Source {
        const char* path;
        int index = 0;
        /// The font size at which distance fields are made, in pixels.
        int fieldSize = 48;
        /// Widens the strokes by this share of the font size, to match the faces it is mixed with.
        float thickening = 0;
        bool ligatures = false;
    };

    /// Throws if the file is missing or is no font.
    explicit FontFace(const Source& source);
    ~FontFace();

    /// Whether the glyphs are pictures with colours of their own.
    bool IsColor() const;
    bool HasGlyph(char32_t codePoint) const;
    std::vector<ShapedGlyph> Shape(std::string_view run) const;

    /// What a glyph is drawn from at any size: its distance field, or its colour picture. Made once and kept.
    const GlyphImage& MasterImage(GlyphId glyph) const;
    /// The same made anew, and not kept: for a picture that is kept elsewhere.
    GlyphImage MakeMasterImage(GlyphId glyph) const;
    /// The coverage of an outline glyph at one size, leaning by `slant` and moved right by a part of a pixel.
    GlyphImage Rasterize(GlyphId glyph, float emSize, float slant = 0, float subpixel = 0) const;

private:
    struct Handles;
    std::unique_ptr<Handles> handles;
};

} // namespace Engine
