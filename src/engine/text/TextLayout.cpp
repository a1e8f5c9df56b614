/*
 * Sets a shaped text into a box and answers where carets and selections lie in it. The constructor
 * gets the shaped text, looks for a scale at which it fits, and has a `Typesetter` fill in the
 * lines, glyphs and extent for that scale. The caret methods then work from the stored lines and
 * their stops alone, relying on both being in order of offset. `Measure` breaks lines at full size
 * without placing anything.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/LineBreaker.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float ItalicSlant = 0.2f;
constexpr int ShrinkSteps = 6;

float Indent(float room, float used, float anchor)
{
    // An endless side has to be caught first, since infinity times an anchor of 0 is not a number.
    // Text wider than its room gets a negative indent: 140 in a room of 100, centred, starts at
    // -20.
    return std::isfinite(room) ? (room - used) * anchor : 0;
}

/// The largest scale at which the text fits with its words whole, and its phrases too where the smallest size keeps
/// them whole, or the smallest scale that the style allows.
float FittingScale(const ShapedText& text, const TextStyle& style, Vec2 box)
{
    if (style.minFontSize <= 0 || style.minFontSize >= style.fontSize)
        return 1;
    const float smallest = style.minFontSize / style.fontSize;
    const auto fitsWith = [&](float scale, bool phrasesWhole) {
        const LineBreaker breaker(text, style, box.x, scale);
        return breaker.Fits(box) && !breaker.CutsWords() && !(phrasesWhole && breaker.PartsPhrases());
    };
    // Whole phrases are demanded only if the full or the smallest size can give them. Otherwise no
    // scale would pass, and the text would shrink to the minimum for nothing.
    const bool phrasesWhole = fitsWith(1, true) || fitsWith(smallest, true);
    const auto fits = [&](float scale) { return fitsWith(scale, phrasesWhole); };
    if (fits(1))
        return 1;

    // Halves the gap between a scale to fall back on and one known to be too large. From 14 to 28
    // the scale starts between 0.5 and 1, and six steps leave a gap of 0.5 / 64, about 0.22 in
    // font size. If nothing fits, the smallest scale remains.
    float fitting = smallest;
    float tooLarge = 1;
    for (int step = 0; step < ShrinkSteps; ++step) {
        const float middle = (fitting + tooLarge) / 2;
        (fits(middle) ? fitting : tooLarge) = middle;
    }
    return fitting;
}

} // namespace

/// Places the lines and glyphs of one layout.
class TextLayout::Typesetter {
public:
    Typesetter(TextLayout& layout, const ShapedText& text, const TextStyle& style, Vec2 box, float scale)
        : layout(layout), text(text), style(style), box(box), breaker(text, style, box.x, scale)
    {}

    void Run()
    {
        const auto& lines = breaker.Lines();
        const std::size_t count = ShownLines();
        layout.overflows = !breaker.Fits(box);
        layout.size.y = lines[count - 1].bottom;
        const float top = Indent(box.y, layout.size.y, AnchorOf(style.align).y);
        // Only the last line shown is told that more are hidden: with three of five lines shown,
        // that is index 2.
        for (std::size_t index = 0; index < count; ++index)
            PlaceLine(lines[index], top, index + 1 == count && count < lines.size());
    }

private:
    /// A text may run out of its box, but never past the lines that its style allows.
    std::size_t ShownLines() const
    {
        const std::size_t all = breaker.Lines().size();
        // With visible overflow the box's height takes no lines away; just the style's limit does.
        if (style.overflow != TextOverflow::Visible)
            return breaker.CountWithin(box.y);
        return style.maxLines > 0 ? std::min<std::size_t>(all, style.maxLines) : all;
    }

    // The line is taken by value because `Shorten` changes its end, width and wrapping, while the
    // breaker's own lines must stay as they are.
    void PlaceLine(LineBreaker::Line line, float top, bool restIsHidden)
    {
        const auto ellipsis = Shorten(line, restIsHidden);
        layout.size.x = std::max(layout.size.x, line.width);

        const float left = Indent(box.x, line.width, AnchorOf(style.align).x);
        // `pen` runs along the baseline: at size 28 it lies 28 * 1.03 = 28.84 below the line's
        // top.
        Vec2 pen(left, top + line.top + line.fontSize * Ascent);
        Line& placed = layout.lines.emplace_back(Line{.top = top + line.top, .bottom = top + line.bottom, .stops = {}});
        for (std::size_t index = line.first; index < line.end; ++index) {
            placed.stops.push_back({OffsetOf(index), pen.x});
            PlaceGlyphs(text, text.Characters()[index], pen, breaker.SizeOf(index), index);
            pen.x += breaker.AdvanceOf(index);
        }
        // After a wrap, the offset behind the last character is the first stop of the next line,
        // so a stop here would give it two places. `Shorten` clears `wraps`, which gives a cut
        // line its closing stop.
        if (!line.wraps)
            placed.stops.push_back({OffsetOf(line.end), pen.x});
        placed.right = pen.x;

        if (ellipsis) {
            // Starts where `Shorten` reckoned the kept text to end, so that text and ellipsis
            // together fill exactly `line.width`. The glyph bears the index of the first character
            // left out.
            pen.x = left + breaker.WidthOf(line.first, line.end);
            PlaceGlyphs(*ellipsis, ellipsis->Characters().front(), pen, line.fontSize, line.end);
        }
    }

    /// Cuts off what the style wants hidden, and gives the ellipsis if one is to follow.
    std::shared_ptr<const ShapedText> Shorten(LineBreaker::Line& line, bool restIsHidden) const
    {
        const bool isWhole = breaker.EndWithin(line.first, line.end, box.x) == line.end;
        if ((style.overflow == TextOverflow::Visible || isWhole) && !restIsHidden)
            return nullptr;

        // Lines held back by the style end in an ellipsis unless the style cuts them bare.
        auto ellipsis = style.overflow != TextOverflow::Truncate ? ShapedText::Of("…", style) : nullptr;
        const float ellipsisWidth = ellipsis ? ellipsis->Characters().front().advance * line.fontSize : 0;
        // The ellipsis' room is set aside before the line is cut, and added to its width again
        // below. For a bare cut it is 0.
        line.end = breaker.EndWithin(line.first, line.end, box.x - ellipsisWidth);
        line.width = breaker.WidthOf(line.first, line.end) + ellipsisWidth;
        line.wraps = false;
        return ellipsis;
    }

    void PlaceGlyphs(const ShapedText& source, const ShapedText::Character& character, Vec2 pen, float size,
                     std::size_t index)
    {
        // Spaces and line ends draw nothing; their advance is added by `PlaceLine`.
        if (character.kind != ShapedText::Kind::Visible)
            return;
        for (const ShapedGlyph& glyph : source.GlyphsOf(character)) {
            const bool leans = (style.italic || character.span->italic) && !character.face->IsColor();
            layout.glyphs.push_back({.face = character.face,
                                     .id = glyph.id,
                                     .pen = pen + Vec2(glyph.shiftX, glyph.shiftY) * size,
                                     .size = size,
                                     .slant = leans ? ItalicSlant : 0,
                                     .color = character.span->color,
                                     .character = static_cast<int>(index)});
            pen.x += glyph.advance * size;
        }
    }

    std::size_t OffsetOf(std::size_t character) const
    {
        // The index one past the last character stands for the end of the plain text.
        return character < text.Characters().size() ? text.Characters()[character].offset : text.Plain().size();
    }

    TextLayout& layout;
    const ShapedText& text;
    const TextStyle& style;
    Vec2 box;
    LineBreaker breaker;
};

TextLayout::TextLayout(std::string_view text, const TextStyle& style, Vec2 box)
{
    const auto shaped = ShapedText::Of(text, style);
    const float scale = FittingScale(*shaped, style, box);
    fontSize = style.fontSize * scale;
    Typesetter(*this, *shaped, style, box, scale).Run();
}

Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, float width)
{
    const auto shaped = ShapedText::Of(text, style);
    const LineBreaker breaker(*shaped, style, width);
    return breaker.Extent(breaker.CountWithin(Unbounded));
}

const TextLayout::Line& TextLayout::LineAt(std::size_t offset) const
{
    // The last line that starts at or before the offset is taken: with lines from 0, 5 and 9,
    // offset 5 and offset 8 both give the second. An offset where a line wraps thus belongs to the
    // lower line.
    const auto start = [](const Line& line) { return line.stops.front().offset; };
    return *std::prev(std::ranges::upper_bound(lines, offset, {}, start));
}

float TextLayout::CaretX(std::size_t offset) const
{
    const Line& line = LineAt(offset);
    // An offset inside a character goes on to the next stop, and one past the last stop to the
    // line's right end.
    const auto stop = std::ranges::lower_bound(line.stops, offset, {}, &Stop::offset);
    return stop == line.stops.end() ? line.right : stop->x;
}

std::size_t TextLayout::OffsetAt(Vec2 point) const
{
    // A point above the text takes the first line and one below it the last. Between two stops
    // equally near, the earlier wins.
    const auto below = std::ranges::lower_bound(lines, point.y, {}, &Line::bottom);
    const Line& line = below == lines.end() ? lines.back() : *below;
    return std::ranges::min(line.stops, {}, [&](const Stop& stop) { return std::abs(stop.x - point.x); }).offset;
}

std::vector<Rect> TextLayout::BoxesOf(std::size_t from, std::size_t to) const
{
    std::vector<Rect> boxes;
    const Line* const first = &LineAt(from);
    const Line* const last = &LineAt(to);
    // Needs `from` to be no later than `to`; reversed, it yields no boxes. Lines between the first
    // and the last are covered whole, and a range that ends right at a line's start adds no empty
    // box there.
    for (const Line* line = first; line <= last; ++line) {
        const float left = line == first ? CaretX(from) : line->stops.front().x;
        const float right = line == last ? CaretX(to) : line->right;
        if (right > left)
            boxes.push_back({left, line->top, right - left, line->bottom - line->top});
    }
    return boxes;
}

} // namespace Engine
