/*
 * Measures where a text stands in the world, from the layout's boxes around its characters. One
 * function joins those boxes as they are; the other trims the result to the part that letters
 * fill.
 */
#include "support/TextInk.h"

#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

std::optional<Rect> InkBounds(const Text& text)
{
    const std::string shown = text.PlainText();
    if (shown.empty())
        return std::nullopt;
    std::optional<Rect> ink;
    for (const Rect& box : text.Layout().BoxesOf(0, shown.size())) {
        Rect world{};
        bool first = true;
        // All four corners are taken, because under a rotated node two opposite ones would not
        // span the box. The first replaces the empty rectangle, which would otherwise pull the
        // world's origin into the union.
        for (const Vec2 corner :
             {box.Min(), box.Max(), Vec2(box.x, box.y + box.height), Vec2(box.x + box.width, box.y)}) {
            const Vec3 point = text.GetNode().LocalToWorld(Vec3(text.LayoutToLocal(corner), 0));
            const Rect dot{point.x, point.y, 0, 0};
            world = first ? dot : world.Union(dot);
            first = false;
        }
        ink = ink ? ink->Union(world) : world;
    }
    return ink;
}

std::optional<Rect> LetterBounds(const Text& text)
{
    // Of a line's height of 1.3 font sizes, kana and capitals fill about the middle seven tenths.
    constexpr float Above = 0.18f;
    constexpr float Below = 0.12f;
    std::optional<Rect> ink = InkBounds(text);
    if (!ink)
        return ink;
    const float lineHeight = text.Layout().FontSize() * (TextLayout::Ascent + TextLayout::Descent);
    // The ink is in world units, so the line height is scaled to match before the lines are
    // counted, with at least one.
    const float lines = std::max(1.0f, std::round(ink->height / (lineHeight * text.GetNode().WorldScale().y)));
    const float cut = ink->height / lines;
    ink->y += Below * cut;
    ink->height -= (Above + Below) * cut;
    return ink->height > 0 ? ink : std::nullopt;
}

} // namespace Engine
