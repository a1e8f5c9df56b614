/*
 * Turns a text into graphemes and glyphs measured in shares of the font size, and hands the same
 * result to callers that ask again. `Of` looks the text up under a key, and a miss runs the
 * constructor: `SplitCharacters` gives each grapheme its span, face and line-break quality, then
 * `ShapeRun` shapes each stretch of one face and attaches the glyphs. The style's size and italics
 * play no part, so layouts that differ only in these share one shaped text.
 */
#include "engine/text/ShapedText.h"

#include "engine/core/Unicode.h"
#include "engine/text/TextLanguage.h"
#include "engine/text/TextStyle.h"

#include <algorithm>
#include <unordered_map>

namespace Engine {

namespace {

constexpr float TabAdvance = 1;

/// Keeps what was used lately: when the young generation is full it replaces the old one.
class RecentTexts {
public:
    /// The entry of the key, empty if it is new.
    std::shared_ptr<const ShapedText>& operator[](const std::string& key)
    {
        if (const auto found = young.find(key); found != young.end())
            return found->second;
        // An entry used again moves from the old generation to the young one. It has to be taken
        // out before the old map is replaced below, or it would be lost with it. With 1024 young
        // entries the next key that is not among them starts a new generation, so the two maps
        // never hold more than 2048.
        auto survivor = old.extract(key);
        if (young.size() >= GenerationSize)
            old = std::exchange(young, {});
        return young[key] = survivor ? std::move(survivor.mapped()) : nullptr;
    }

private:
    static constexpr std::size_t GenerationSize = 1024;

    std::unordered_map<std::string, std::shared_ptr<const ShapedText>> young;
    std::unordered_map<std::string, std::shared_ptr<const ShapedText>> old;
};

ShapedText::Kind KindOf(char32_t codePoint)
{
    if (codePoint == '\n' || codePoint == '\r')
        return ShapedText::Kind::LineEnd;
    return IsWhiteSpace(codePoint) ? ShapedText::Kind::Space : ShapedText::Kind::Visible;
}

} // namespace

std::shared_ptr<const ShapedText> ShapedText::Of(std::string_view text, const TextStyle& style)
{
    static RecentTexts recent;
    const HanForms forms = TextLanguage::Forms();
    // Three bytes of fixed width come before the text, so no text can pass for another's settings,
    // and a change of Han forms leads to a new entry.
    std::string key{static_cast<char>(style.richText), static_cast<char>(style.bold), static_cast<char>(forms)};
    auto& shaped = recent[key.append(text)];
    if (!shaped) {
        shaped = std::make_shared<ShapedText>(
            style.richText ? ParseRichText(text) : RichText{.plain = std::string(text)}, style.bold, forms);
    }
    return shaped;
}

ShapedText::ShapedText(RichText source, bool bold, HanForms forms) : text(std::move(source))
{
    SplitCharacters(bold, forms);
    // A run ends where the face changes, and control characters have none: "ab\tc" in one face
    // gives the runs 0 to 2 and 3 to 4, and the tab keeps its fixed advance.
    for (std::size_t first = 0, end = 0; first < characters.size(); first = end) {
        while (end < characters.size() && characters[end].face == characters[first].face)
            ++end;
        if (characters[first].face)
            ShapeRun(first, end);
    }
}

std::span<const ShapedGlyph> ShapedText::GlyphsOf(const Character& character) const
{
    return std::span(glyphs).subspan(character.firstGlyph, character.glyphCount);
}

void ShapedText::SplitCharacters(bool bold, HanForms forms)
{
    const std::string_view plain = text.plain;
    const auto starts = FindBoundaries(plain, BoundaryKind::Grapheme);
    const std::vector<LineBreak> lineStarts = FindLineBreaks(plain);
    auto lineStart = lineStarts.begin();
    auto span = text.spans.begin();

    for (std::size_t index = 0; index + 1 < starts.size(); ++index) {
        const std::size_t offset = starts[index];
        // Takes the last span that starts at or before the grapheme; of two that start at the same
        // byte, the later wins. The characters keep pointers into `text.spans`, which must not
        // change afterwards.
        while (span + 1 != text.spans.end() && (span + 1)->start <= offset)
            ++span;
        std::size_t next = offset;
        const char32_t base = NextCodePoint(plain, next);
        const std::string_view grapheme = plain.substr(offset, starts[index + 1] - offset);
        const bool isControl = CategoryOf(base) == UnicodeCategory::Control;
        lineStart = std::ranges::lower_bound(lineStart, lineStarts.end(), offset, {}, &LineBreak::offset);
        const bool mayStartLine = lineStart != lineStarts.end() && lineStart->offset == offset;
        characters.push_back({.offset = offset,
                              .kind = KindOf(base),
                              .lineStart = mayStartLine ? std::optional(lineStart->quality) : std::nullopt,
                              .span = &*span,
                              .face = isControl ? nullptr : &Fonts::Choose(grapheme, bold || span->bold, forms),
                              .advance = base == '\t' ? TabAdvance : 0});
    }
}

void ShapedText::ShapeRun(std::size_t first, std::size_t end)
{
    const std::size_t start = characters[first].offset;
    const std::size_t stop = end < characters.size() ? characters[end].offset : text.plain.size();
    std::size_t index = first;
    for (const ShapedGlyph& glyph : characters[first].face->Shape(text.plain.substr(start, stop - start))) {
        // Glyph offsets count from the start of the run, and `index` only moves forward. With
        // characters at bytes 4, 5 and 8 in a run from 4, a glyph at offset 2 is byte 6 and
        // belongs to the one at 5. A character that a ligature swallowed keeps no glyphs and no
        // advance.
        while (index + 1 < end && characters[index + 1].offset <= start + glyph.offset)
            ++index;
        Character& character = characters[index];
        if (character.glyphCount++ == 0)
            character.firstGlyph = glyphs.size();
        character.advance += glyph.advance;
        glyphs.push_back(glyph);
    }
}

} // namespace Engine
