/*
 * Shows a string, translated or as given, by laying it out in the content rectangle and building a
 * mesh from its glyphs. Changes to the text or style end in `Forget`, which marks the cache as
 * stale and reports the change; `FreshCache` redoes the translation when something next asks for
 * it, and `Layout` rebuilds the lines. Outline, scroll and the number of visible characters only
 * affect the mesh, so their setters leave the cache alone.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Fields.h"
#include "engine/text/ShapedText.h"
#include "engine/text/TextLanguage.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/GlyphQuads.h"

namespace Engine {

REGISTER_COMPONENT(Text);

namespace {

constexpr Color DefaultColor = Color::FromRgb(0x323232);

} // namespace

/// What follows from the text, its style and the language.
struct Text::Cache {
    // Empty when the cache has been forgotten; otherwise the language version that the translation
    // was made for.
    std::optional<int> languageVersion;
    std::string translation;
    std::optional<TextLayout> layout;
    Vec2 layoutBox{};
};

Text::Text() : cache(std::make_unique<Cache>())
{
    SetRaycastTarget(false);
    SetColor(DefaultColor);
}

// Defined here because destroying the `unique_ptr` needs the complete `Cache`.
Text::~Text() = default;

const std::string& Text::GetText() const
{
    return translate ? FreshCache().translation : text;
}

std::string Text::PlainText() const
{
    return ShapedText::Of(GetText(), style)->Plain();
}

void Text::SetText(std::string value)
{
    Change(std::move(value), false);
}

void Text::SetSourceText(std::string value)
{
    Change(std::move(value), true);
}

void Text::Change(std::string value, bool isSource)
{
    if (value == text && isSource == translate)
        return;
    // Code may set the very string that the translation already shows. Then only the source and
    // the flag change, and the layout stays valid. This must be worked out before `value` is moved
    // away, and it counts only while the cache is fresh.
    const bool looksTheSame =
        !isSource && translate && cache->languageVersion == TextLanguage::Version() && value == cache->translation;
    text = std::move(value);
    translate = isSource;
    if (!looksTheSame)
        Forget();
}

void Text::SetStyle(const TextStyle& value)
{
    if (std::exchange(style, value) != style)
        Forget();
}

template<typename Value>
void Text::Restyle(Value TextStyle::* member, Value value)
{
    if (std::exchange(style.*member, value) != value)
        Forget();
}

void Text::SetFontSize(float size)
{
    Restyle(&TextStyle::fontSize, size);
}

void Text::SetBold(bool bold)
{
    Restyle(&TextStyle::bold, bold);
}

void Text::SetRichText(bool richText)
{
    Restyle(&TextStyle::richText, richText);
}

void Text::SetWrap(bool wrap)
{
    Restyle(&TextStyle::wrap, wrap);
}

void Text::SetAlign(TextAlign align)
{
    Restyle(&TextStyle::align, align);
}

void Text::SetOverflow(TextOverflow overflow)
{
    Restyle(&TextStyle::overflow, overflow);
}

void Text::SetCharacterSpacing(float spacing)
{
    Restyle(&TextStyle::characterSpacing, spacing);
}

void Text::SetOutline(float width, const Color& value)
{
    outline = width;
    outlineColor = value;
    InvalidateMesh();
}

int Text::CharacterCount() const
{
    return static_cast<int>(ShapedText::Of(GetText(), style)->Characters().size());
}

void Text::SetVisibleCharacters(int count)
{
    if (std::exchange(visibleCharacters, count) != count)
        InvalidateMesh();
}

const TextLayout& Text::Layout() const
{
    // Asked for first, because it updates the rectangle's layout, which may in turn measure this
    // text.
    const Vec2 box = Rectangle().ContentRect().Size();
    Cache& fresh = FreshCache();
    if (!fresh.layout || fresh.layoutBox != box) {
        fresh.layout.emplace(GetText(), style, box);
        fresh.layoutBox = box;
    }
    return *fresh.layout;
}

int Text::LineCount() const
{
    return static_cast<int>(Layout().Lines().size());
}

bool Text::Overflows() const
{
    return Layout().Overflows();
}

Vec2 Text::LayoutToLocal(Vec2 point) const
{
    const Rect area = Rectangle().ContentRect();
    point -= scroll.value_or(Vec2(0));
    // The layout counts down from the top left of the content, the node upwards. With the left
    // edge at -100 and the top at 20, the point (10, 5) becomes (-90, 15); a scroll of (0, 30)
    // raises that to (-90, 45).
    return {area.x + point.x, area.Max().y - point.y};
}

Vec2 Text::LocalToLayout(Vec2 point) const
{
    // The converted origin already contains the scroll, so undoing it needs no separate step.
    const Vec2 origin = LayoutToLocal({0, 0});
    return {point.x - origin.x, origin.y - point.y};
}

void Text::SetScroll(std::optional<Vec2> value)
{
    if (std::exchange(scroll, value) != value)
        InvalidateMesh();
}

float Text::PreferredWidth()
{
    // Measures without `Layout`, which would ask for the rectangle whose size may depend on this
    // answer. Rounding up keeps the side from being smaller than the text: 99.4 becomes 100.
    return std::ceil(TextLayout::Measure(GetText(), style).x);
}

float Text::PreferredHeight(float width)
{
    return std::ceil(TextLayout::Measure(GetText(), style, width).y);
}

void Text::Describe(Fields& fields)
{
    Graphic::Describe(fields);
    FIELDS(text, translate, outline, outlineColor, textShadow, textShadowColor);
    // The binding has to name every member of `TextStyle` in the order of declaration, so a new
    // member must be added here too. It binds by reference, so the fields refer to `style` itself.
    auto& [fontSize, minFontSize, bold, italic, richText, wrap, align, overflow, maxLines, lineSpacing,
           characterSpacing, keepWords, cutLongWords] = style;
    FIELDS(fontSize, minFontSize, bold, italic, richText, wrap, align, overflow, maxLines, lineSpacing,
           characterSpacing, keepWords, cutLongWords);
}

void Text::OnFieldsChanged()
{
    // Fields are written past the setters, so there is no old value to compare with.
    Forget();
}

void Text::BuildMesh(UiMesh& mesh)
{
    std::span<const TextLayout::Glyph> glyphs = Layout().Glyphs();
    // The search needs glyphs sorted by character. A count of 3 keeps those of characters 0, 1 and
    // 2, and a character made of several glyphs appears as a whole.
    const auto hidden = std::ranges::lower_bound(glyphs, visibleCharacters, {}, &TextLayout::Glyph::character);
    glyphs = {glyphs.begin(), hidden};

    const GlyphQuads quads{.mesh = mesh,
                           .glyphs = glyphs,
                           .origin = LayoutToLocal({0, 0}),
                           .window = scroll ? std::optional(Rectangle().ContentRect()) : std::nullopt};
    // Added from back to front: shadow, outline, faces. The shadow is given the outline's width as
    // well.
    if (textShadow > 0)
        quads.AddBacking(textShadowColor, Alpha(), outline, textShadow);
    if (outline > 0)
        quads.AddBacking(outlineColor, Alpha(), outline);
    quads.AddFaces(GetColor());
}

void Text::OnEnable()
{
    Graphic::OnEnable();
    // Kept for as long as the text lives: a text that comes and goes, as a recycled row's do, signs up once.
    if (!languageChanges.IsActive())
        languageChanges = TextLanguage::OnChanged().Connect(this, &Text::Forget);
}

void Text::Forget()
{
    // The old translation and layout stay in memory until `FreshCache` replaces them. The reset
    // comes first, so that whatever `OnTextChanged` sets off reads the new text.
    cache->languageVersion.reset();
    OnTextChanged();
}

Text::Cache& Text::FreshCache() const
{
    if (cache->languageVersion != TextLanguage::Version()) {
        cache->translation = translate ? TextLanguage::Translate(text) : "";
        cache->layout.reset();
        // Once this is set, further calls leave the layout alone, which lets `Layout` call
        // `GetText` while it fills the cache.
        cache->languageVersion = TextLanguage::Version();
    }
    return *cache;
}

} // namespace Engine
