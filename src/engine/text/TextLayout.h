#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextStyle.h"

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

/// A text set into a box. Positions count from the box's top-left corner, y downwards; offsets are bytes of the
/// text without its tags.
class TextLayout {
public:
    /// For a side of the box that sets no limit; along it the text starts at 0 whatever its alignment.
    static constexpr float Unbounded = std::numeric_limits<float>::infinity();
    /// A line's extent above and below its baseline, as shares of the font size.
    static constexpr float Ascent = 1.03f;
    static constexpr float Descent = 0.27f;

    struct Glyph {
        const FontFace* face = nullptr;
        GlyphId id = 0;
        /// On the baseline.
        Vec2 pen{};
        float size = 0;
        /// How far the glyph leans to the right for each unit of height.
        float slant = 0;
        /// Set where a tag gives one.
        std::optional<Color> color;
        /// The index of its grapheme.
        int character = 0;
    };

    /// A place where the caret can stand.
    struct Stop {
        std::size_t offset = 0;
        float x = 0;
    };

    struct Line {
        float top = 0;
        float bottom = 0;
        /// One before each character and, unless the line wraps, one after the last. Never empty.
        std::vector<Stop> stops;
        /// Where the last character ends.
        float right = 0;
    };

    TextLayout() : TextLayout({}, {}) {}
    TextLayout(std::string_view text, const TextStyle& style, Vec2 box = Vec2(Unbounded));

    /// The room that the text needs at its full size when lines may be `width` long.
    static Vec2 Measure(std::string_view text, const TextStyle& style, float width = Unbounded);

    const std::vector<Glyph>& Glyphs() const { return glyphs; }
    /// Never empty: an empty text has one line.
    const std::vector<Line>& Lines() const { return lines; }
    /// The extent of the lines that are shown.
    Vec2 Size() const { return size; }
    /// The font size after shrinking to fit.
    float FontSize() const { return fontSize; }
    /// Whether the box is too small for the text, even at the smallest size allowed.
    bool Overflows() const { return overflows; }

    /// The line on which a caret at the offset stands.
    const Line& LineAt(std::size_t offset) const;
    float CaretX(std::size_t offset) const;
    /// The caret's place nearest to a point.
    std::size_t OffsetAt(Vec2 point) const;
    /// The boxes that cover a range of the text, one a line.
    std::vector<Rect> BoxesOf(std::size_t from, std::size_t to) const;

private:
    class Typesetter;

    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    Vec2 size{};
    float fontSize = 0;
    bool overflows = false;
};

} // namespace Engine
