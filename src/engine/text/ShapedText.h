#pragma once

#include "engine/core/TextBoundaries.h"
#include "engine/text/Fonts.h"
#include "engine/text/RichText.h"

#include <memory>
#include <optional>
#include <span>

namespace Engine {

struct TextStyle;

/// A text turned into glyphs, not yet given a size or broken into lines.
class ShapedText {
public:
    enum class Kind { Visible, Space, LineEnd };

    /// One grapheme.
    struct Character {
        /// Where it starts in the plain text.
        std::size_t offset = 0;
        Kind kind = Kind::Visible;
        /// How well a line may start with it, if it may.
        std::optional<LineBreakQuality> lineStart;
        const TextSpan* span = nullptr;
        const FontFace* face = nullptr;
        std::size_t firstGlyph = 0;
        std::size_t glyphCount = 0;
        /// As a share of the font size.
        float advance = 0;
    };

    /// Shapes the text for the current language, or finds it among those shaped lately.
    static std::shared_ptr<const ShapedText> Of(std::string_view text, const TextStyle& style);

    ShapedText(RichText text, bool bold, HanForms forms);
    ShapedText(const ShapedText&) = delete;
    ShapedText& operator=(const ShapedText&) = delete;

    const std::string& Plain() const { return text.plain; }
    const std::vector<Character>& Characters() const { return characters; }
    std::span<const ShapedGlyph> GlyphsOf(const Character& character) const;

private:
    void SplitCharacters(bool bold, HanForms forms);
    void ShapeRun(std::size_t first, std::size_t end);

    RichText text;
    std::vector<Character> characters;
    std::vector<ShapedGlyph> glyphs;
};

} // namespace Engine
