/*
 * Puts each element next to the one before it along the scroll axis, and fits a column's cells to
 * the window's width.
 */
#include "framework/list/LayoutGroupList.h"

#include "engine/scene/Fields.h"

namespace Trellis {

REGISTER_COMPONENT(LayoutGroupList);

Vec2 LayoutGroupList::NextPosition(const Rect& previous) const
{
    if (IsHorizontal())
        return previous.Min() + Vec2(previous.width + spacing, 0);
    return previous.Min() + Vec2(0, GrowsUp() ? previous.height + spacing : -previous.height - spacing);
}

void LayoutGroupList::FitWindow()
{
    if (IsHorizontal() || !cellPrototype || cellPrototype->FixedSize(AxisX))
        return;
    // Padding wider than the window gives a width of 0, not a negative one.
    const float width = std::max(limitRect.width - padding.Total().x, 0.0f);
    elementSize = {width, cellPrototype->PreferredHeight(width)};
}

} // namespace Trellis
