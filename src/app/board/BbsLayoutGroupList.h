#pragma once

#include "app/Prelude.h"
#include "framework/list/LayoutGroupList.h"

namespace Verant::Pomlet {

/// The thread page's list of comments: a recycling column of rows of their own heights that grows from the bottom,
/// element 0 lowest, and whose rows hang from the top of the window while they are too few to fill it. A row takes the
/// template's height until it is shown, and then its own; it tells which rows are shown and where an element's row
/// stands, for the reading position, measuring the rows it has not shown when asked (`MeasureAll`).
///
///     <BbsLayoutGroupList spacing="0" padding="0 0 118 0" autoResize="true" fromBottom="true" hangFromTop="true"/>
class BbsLayoutGroupList final : public Trellis::LayoutGroupList {
public:
    /// The room under the lowest row whenever the rows fill the window.
    static constexpr int DefaultPaddingBottom = 118;

    /// The smallest index among the rows that exist; -1 when none does.
    int GetActiveItemMinIndex() const { return MinShownIndex(); }
    /// The row that shows an element; null when the element has none.
    Ref<Node> GetActiveItem(int index) const { return CellAt(index); }
    /// The distance from the content's bottom edge up to an element's bottom edge.
    float ElementBottom(int index) const { return GetLocalPosition(index).y; }
    /// The content's height.
    float ContentHeight() { return Rectangle().Height(); }
};

} // namespace Verant::Pomlet
