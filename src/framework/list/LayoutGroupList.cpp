#include "framework/list/LayoutGroupList.h"

#include "engine/scene/Fields.h"

namespace Trellis {

REGISTER_COMPONENT(LayoutGroupList);

Vec2 LayoutGroupList::NextPosition(const Rect& previous) const
{
    return previous.Min() + (IsHorizontal() ? Vec2(previous.width + spacing, 0) : Vec2(0, -previous.height - spacing));
}

void LayoutGroupList::FitWindow()
{
    if (IsHorizontal() || !cellPrototype || cellPrototype->FixedSize(AxisX))
        return;
    const float width = std::max(limitRect.width - padding.Total().x, 0.0f);
    elementSize = {width, cellPrototype->PreferredHeight(width)};
}

} // namespace Trellis
