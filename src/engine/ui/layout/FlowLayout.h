#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/layout/Arrangement.h"

namespace Engine {

/// Places a node's children in a row, a column, a grid or a stack. Templates write `<Row>`, `<Column>`, `<Grid>` and
/// `<Stack>`, or give any element `layout="row"`; `gap`, `align` or `justify` alone make it a column.
class FlowLayout : public UiComponent, public LayoutContainer {
public:
    explicit FlowLayout(LayoutKind kind = LayoutKind::Column) { arrangement.kind = kind; }

    Arrangement GetArrangement() const override { return arrangement; }
    void SetArrangement(const Arrangement& value);

    Vec2 Gap() const { return arrangement.gap; }
    void SetGap(float gap);
    void SetAlign(Align align);
    void SetJustify(Justify justify);
    void SetColumns(int columns);

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { InvalidateLayout(); }

private:
    Arrangement arrangement;
};

} // namespace Engine
