/*
 * Wraps cells into lines across the window and shares the free room between both sides. Centre
 * stores that margin in the padding, and NextPosition reads it to tell where a line ends, so the
 * margin has to be set before places are worked out.
 */
#include "framework/list/LayoutGroupGrid.h"

#include "engine/scene/Fields.h"

namespace Trellis {

REGISTER_COMPONENT(LayoutGroupGrid);

void LayoutGroupGrid::Describe(Fields& fields)
{
    LayoutGroup::Describe(fields);
    FIELDS(spacing2);
}

int LayoutGroupGrid::ApplyPaddingForScreenSize(Scroll direction, const Ref<RectTransform>& window, Vec2 size)
{
    scroll = direction;
    return Centre(window->Size(), size);
}

void LayoutGroupGrid::FitWindow()
{
    Centre(limitRect.Size(), elementSize);
}

int LayoutGroupGrid::Centre(Vec2 windowSize, Vec2 size)
{
    // The padding is overwritten below; without the first value, each later call would count from
    // its own margin.
    if (!initialPadding)
        initialPadding = padding;
    const int across = IsHorizontal() ? 1 : 0;
    const float pitch = size[across] + spacing;
    // The last cell needs no spacing after it, so one is added: 360 wide, cells of 100, spacing 10
    // and no padding give 370 / 110, so 3 cells and a margin of 19.
    const float room = windowSize[across] - initialPadding->Total()[across] + spacing;
    const int count = pitch > 0 ? std::max(FloorToInt(room / pitch), 1) : 1;

    // One unit less than half of what is free, so that rounding never pushes the last cell into the next row.
    const float margin = std::floor((windowSize[across] - (static_cast<float>(count) * pitch - spacing)) / 2) - 1;
    if (IsHorizontal())
        padding.top = padding.bottom = margin;
    else
        padding.left = padding.right = margin;
    return count;
}

Vec2 LayoutGroupGrid::NextPosition(const Rect& previous) const
{
    if (IsHorizontal()) {
        const float y = previous.y - previous.height - spacing;
        const bool isFull = previous.height + padding.bottom - y > limitRect.height;
        return isFull ? Vec2(previous.x + previous.width + spacing2, -padding.top) : Vec2(previous.x, y);
    }
    const float x = previous.x + previous.width + spacing;
    const bool isFull = x + previous.width + padding.right > limitRect.width;
    return isFull ? Vec2(padding.left, previous.y - previous.height - spacing2) : Vec2(x, previous.y);
}

} // namespace Trellis
