#pragma once

#include "framework/list/LayoutGroup.h"

namespace Trellis {

/// A recycling list of one column, or of one row when it scrolls sideways.
/// The cells of a column are as wide as the window unless their prototype has a width.
class LayoutGroupList : public LayoutGroup {
protected:
    Vec2 NextPosition(const Rect& previous) const override;
    void FitWindow() override;
};

} // namespace Trellis
