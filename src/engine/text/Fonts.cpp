/*
 * Chooses the face for each grapheme out of a fixed table of font files. Preference orders four
 * candidates by emoji, weight and Han forms, and Choose takes the first that covers the text,
 * opening faces only as it reaches them. Icons stay out of that choice: their font is asked by
 * name, through its ligatures.
 */
#include "engine/text/Fonts.h"

#include "engine/core/Unicode.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>

namespace Engine::Fonts {

namespace {

// The values index Sources, so both must keep the same order. A row missing there would leave the
// last face with a null path.
enum Face {
    Interface,
    InterfaceBold,
    Japanese,
    JapaneseBold,
    Chinese,
    ChineseBold,
    ColorEmoji,
    OtherScripts,
    OtherScriptsBold,
    IconFont,
    FaceCount
};

constexpr auto FallbackFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr auto FallbackBoldFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
// The fallback files are collections of several faces. Japanese uses the first, at the default
// index 0.
constexpr int TraditionalChineseIndex = 3;
/// Brings the fallback's regular weight up to the medium weight of the interface face.
constexpr float FallbackThickening = 0.016f;

constexpr std::array<FontFace::Source, FaceCount> Sources{{
    {.path = "/usr/share/fonts/opentype/mplus/Mplus2-Medium.otf"},
    {.path = "/usr/share/fonts/opentype/mplus/Mplus2-Bold.otf"},
    {.path = FallbackFile, .thickening = FallbackThickening},
    {.path = FallbackBoldFile},
    {.path = FallbackFile, .index = TraditionalChineseIndex, .thickening = FallbackThickening},
    {.path = FallbackBoldFile, .index = TraditionalChineseIndex},
    {.path = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", .ligatures = true},
    // The letters that neither the interface face nor the CJK face writes, such as Hebrew, Arabic, Armenian or
    // Georgian, which players type into names and words all the same.
    {.path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", .thickening = FallbackThickening},
    {.path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {.path = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
     .fieldSize = 72,
     .ligatures = true},
}};

// The first two are invisible selectors that ask for the plain or the coloured look of the
// character before them.
constexpr char32_t TextPresentation = 0xFE0E;
constexpr char32_t EmojiPresentation = 0xFE0F;
constexpr char32_t Keycap = 0x20E3;

// Faces are built in place and never moved or closed, so the references stay valid. If opening
// throws, the slot stays empty and the next call tries again.
const FontFace& Open(Face face)
{
    static std::array<std::optional<FontFace>, FaceCount> faces;
    if (!faces[face])
        faces[face].emplace(Sources[face]);
    return *faces[face];
}

bool Has(char32_t codePoint, UProperty property)
{
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), property);
}

// A text selector overrules everything else. A plain U+2764 heart is text, but with the emoji
// selector after it, it is an emoji; so is a digit followed by the keycap mark.
bool IsEmoji(std::u32string_view grapheme)
{
    return grapheme.find(TextPresentation) == grapheme.npos && std::ranges::any_of(grapheme, [](char32_t codePoint) {
               return codePoint == EmojiPresentation || codePoint == Keycap || Has(codePoint, UCHAR_EMOJI_PRESENTATION);
           });
}

/// Han characters and the full-width punctuation, which Chinese centres and Japanese does not.
bool DiffersInChinese(char32_t codePoint)
{
    const auto character = static_cast<UChar32>(codePoint);
    const int width = u_getIntPropertyValue(character, UCHAR_EAST_ASIAN_WIDTH);
    // The script test also accepts characters shared between scripts if Han is among them. Kana
    // and narrow punctuation fail both tests and stay with the interface face.
    return uscript_hasScript(character, USCRIPT_HAN) ||
           (u_ispunct(character) && (width == U_EA_FULLWIDTH || width == U_EA_WIDE));
}

bool Covers(const FontFace& face, std::u32string_view grapheme)
{
    // Joiners and variation selectors draw nothing and shaping drops them, so a face that lacks
    // them is not refused.
    return std::ranges::all_of(grapheme, [&](char32_t codePoint) {
        return face.HasGlyph(codePoint) || Has(codePoint, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    });
}

std::array<Face, 4> Preference(std::u32string_view grapheme, bool bold, HanForms forms)
{
    const bool chinese = forms == HanForms::TraditionalChinese;
    const Face main = bold ? InterfaceBold : Interface;
    const Face fallback = chinese ? (bold ? ChineseBold : Chinese) : (bold ? JapaneseBold : Japanese);
    const Face others = bold ? OtherScriptsBold : OtherScripts;
    if (IsEmoji(grapheme))
        return {ColorEmoji, main, fallback, others};
    // The interface face may have the character too, but in its Japanese form, so the Chinese face
    // goes first. Reading the first code point needs a grapheme that is not empty.
    if (chinese && DiffersInChinese(grapheme.front()))
        return {fallback, main, ColorEmoji, others};
    return {main, fallback, ColorEmoji, others};
}

} // namespace

const FontFace& Choose(std::string_view grapheme, bool bold, HanForms forms)
{
    const std::u32string codePoints = ToUtf32(grapheme);
    const auto faces = Preference(codePoints, bold, forms);
    // Failing a face for the whole grapheme, one for its base character at least keeps it readable.
    for (const std::size_t length : {codePoints.size(), std::size_t{1}}) {
        // Covering the whole grapheme counts for more than rank: a later face that has all of it
        // beats an earlier one that has only its base.
        for (const Face face : faces) {
            if (Covers(Open(face), std::u32string_view(codePoints).substr(0, length)))
                return Open(face);
        }
    }
    // No face has even the base character, so this one shows its missing-glyph mark.
    return Open(Japanese);
}

bool HasGlyph(char32_t codePoint)
{
    // The regular faces answer for the bold ones. The icon font is left out because Choose never
    // returns it.
    return std::ranges::any_of(std::array{Interface, Japanese, ColorEmoji, OtherScripts},
                               [&](Face face) { return Open(face).HasGlyph(codePoint); });
}

const FontFace& Emoji()
{
    return Open(ColorEmoji);
}

const FontFace& Icons()
{
    return Open(IconFont);
}

std::optional<GlyphId> FindIcon(std::string_view name)
{
    // The font spells each icon as a ligature of its name.
    const auto glyphs = Icons().Shape(name);
    // A known name shrinks to one glyph, while an unknown one stays several. A single letter would
    // also give one glyph without being an icon, hence the minimum length.
    if (name.size() < 2 || glyphs.size() != 1)
        return std::nullopt;
    return glyphs.front().id;
}

} // namespace Engine::Fonts
