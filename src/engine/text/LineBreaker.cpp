#include "engine/text/LineBreaker.h"

#include "engine/text/TextLayout.h"

#include <algorithm>

namespace Engine {

namespace {

using Kind = ShapedText::Kind;

/// A box made from a text's own measure must still hold it after the rounding of the layout that placed it.
constexpr float Slack = 0.05f;
/// Size tags can come from other players.
constexpr float LargestFontSize = 512;

} // namespace

LineBreaker::LineBreaker(const ShapedText& text, const TextStyle& style, float maxWidth, float scale)
    : characters(&text.Characters()), style(style), scale(scale)
{
    std::size_t first = 0;
    for (std::size_t index = 0; index <= characters->size(); ++index) {
        if (index == characters->size() || (*characters)[index].kind == Kind::LineEnd) {
            BreakParagraph(first, index, style.wrap ? maxWidth : TextLayout::Unbounded);
            first = index + 1;
        }
    }
}

std::size_t LineBreaker::CountWithin(float height) const
{
    const std::size_t limit = style.maxLines > 0 ? std::min<std::size_t>(style.maxLines, lines.size()) : lines.size();
    std::size_t count = 1;
    while (count < limit && lines[count].bottom <= height + Slack)
        ++count;
    return count;
}

Vec2 LineBreaker::Extent(std::size_t count) const
{
    const auto shown = std::span(lines).first(count);
    return {std::ranges::max(shown, {}, &Line::width).width, shown.back().bottom};
}

bool LineBreaker::Fits(Vec2 box) const
{
    const Vec2 extent = Extent(lines.size());
    // The room above and below the glyphs may stick out of the box.
    const float leading = lines.front().fontSize * (TextLayout::Ascent + TextLayout::Descent - 1);
    return CountWithin(box.y) == lines.size() && extent.x <= box.x + Slack && extent.y - leading <= box.y + Slack;
}

float LineBreaker::SizeOf(std::size_t character) const
{
    const TextSpan& span = *(*characters)[character].span;
    return std::clamp(style.fontSize * span.sizeFactor + span.sizeOffset, 0.0f, LargestFontSize) * scale;
}

float LineBreaker::SpacingOf(std::size_t character) const
{
    return style.characterSpacing / 100 * SizeOf(character);
}

float LineBreaker::AdvanceOf(std::size_t character) const
{
    return (*characters)[character].advance * SizeOf(character) + SpacingOf(character);
}

float LineBreaker::WidthOf(std::size_t first, std::size_t end) const
{
    while (end > first && (*characters)[end - 1].kind == Kind::Space)
        --end;
    float width = 0;
    for (std::size_t index = first; index < end; ++index)
        width += AdvanceOf(index);
    return end > first ? width - SpacingOf(end - 1) : 0;
}

std::size_t LineBreaker::EndWithin(std::size_t first, std::size_t end, float width) const
{
    float x = 0;
    for (std::size_t index = first; index < end; ++index) {
        x += AdvanceOf(index);
        if ((*characters)[index].kind != Kind::Space && x - SpacingOf(index) > width + Slack)
            return index;
    }
    return end;
}

void LineBreaker::BreakParagraph(std::size_t first, std::size_t end, float maxWidth)
{
    while (true) {
        const std::size_t full = std::max(EndWithin(first, end, maxWidth), first + 1);
        if (full >= end)
            return AddLine(first, end, false);

        // A line ends between phrases where one fits, else between words, and inside a word, by the script's rules,
        // only where the word alone would not fit either.
        std::size_t next = LastStart(first, full, LineBreakQuality::BetweenPhrases);
        if (next == first) {
            next = LastStart(first, full, LineBreakQuality::BetweenWords);
            partsPhrases = true;
        }
        if (next == first && !style.cutLongWords) {
            // The word runs on past the line's end, to where a line may start next.
            next = full;
            while (next < end && !MayStartLine(next, LineBreakQuality::InsideWord))
                ++next;
            if (next >= end)
                return AddLine(first, end, false);
        }
        if (next == first) {
            next = LastStart(first, full, LineBreakQuality::InsideWord);
            cutsWords = true;
        }
        if (next == first) {
            next = full;
            cutsWords = true;
        }
        AddLine(first, next, true);
        first = next;
    }
}

std::size_t LineBreaker::LastStart(std::size_t first, std::size_t full, LineBreakQuality worst) const
{
    std::size_t next = full;
    while (next > first && !MayStartLine(next, worst))
        --next;
    return next;
}

bool LineBreaker::MayStartLine(std::size_t character, LineBreakQuality worst) const
{
    const ShapedText::Character& shaped = (*characters)[character];
    return shaped.lineStart && *shaped.lineStart >= worst &&
           (!style.keepWords || (character > 0 && (*characters)[character - 1].kind == Kind::Space));
}

void LineBreaker::AddLine(std::size_t first, std::size_t end, bool wraps)
{
    Line line{.first = first, .end = end, .wraps = wraps, .width = WidthOf(first, end)};
    // An empty line is as high as its line feed, so that a size tag around one makes a gap of any height.
    if (first == end)
        line.fontSize = first < characters->size() ? SizeOf(first) : style.fontSize * scale;
    for (std::size_t index = first; index < end; ++index)
        line.fontSize = std::max(line.fontSize, SizeOf(index));

    if (!lines.empty())
        line.top = lines.back().top + (lines.back().bottom - lines.back().top) * style.lineSpacing;
    line.bottom = line.top + line.fontSize * (TextLayout::Ascent + TextLayout::Descent);
    lines.push_back(line);
}

} // namespace Engine
