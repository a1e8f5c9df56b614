#include "engine/ui/layout/FlowLayout.h"

#include "engine/scene/Fields.h"

namespace Engine {

namespace {

/// A layout whose tag tells its kind.
template<LayoutKind Kind>
class LayoutOfKind final : public FlowLayout {
public:
    LayoutOfKind() : FlowLayout(Kind) {}
};

/// Empty room that pushes its neighbours apart: as much as is left, unless it is given a width or a height.
class Spacer final : public UiComponent {
    void OnAttached() override { Rectangle().SetGrow(1); }
};

} // namespace

REGISTER_IMPLICIT_COMPONENT(FlowLayout);
REGISTER_COMPONENT_AS(LayoutOfKind<LayoutKind::Row>, "Row");
REGISTER_COMPONENT_AS(LayoutOfKind<LayoutKind::Column>, "Column");
REGISTER_COMPONENT_AS(LayoutOfKind<LayoutKind::Grid>, "Grid");
REGISTER_COMPONENT_AS(LayoutOfKind<LayoutKind::Stack>, "Stack");
REGISTER_COMPONENT(Spacer);

void FlowLayout::Describe(Fields& fields)
{
    fields.Add("layout", arrangement.kind);
    fields.Add("gap", arrangement.gap);
    fields.Add("align", arrangement.align);
    fields.Add("justify", arrangement.justify);
    fields.Add("wrap", arrangement.wrap);
    fields.Add("columns", arrangement.columns);
    fields.Add("cell", arrangement.cell);
    // A screen whose frame is a column may have a layout of its own, its list, which is what the attribute means there.
    fields.GiveWay("layout");
}

void FlowLayout::SetArrangement(const Arrangement& value)
{
    arrangement = value;
    InvalidateLayout();
}

void FlowLayout::SetGap(float gap)
{
    arrangement.gap = Vec2(gap);
    InvalidateLayout();
}

void FlowLayout::SetAlign(Align align)
{
    arrangement.align = align;
    InvalidateLayout();
}

void FlowLayout::SetJustify(Justify justify)
{
    arrangement.justify = justify;
    InvalidateLayout();
}

void FlowLayout::SetColumns(int columns)
{
    arrangement.columns = columns;
    InvalidateLayout();
}

} // namespace Engine
