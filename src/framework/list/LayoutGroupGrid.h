#pragma once

#include "framework/list/LayoutGroup.h"

namespace Trellis {

/// A recycling list whose rows wrap at the window's edge.
class LayoutGroupGrid : public LayoutGroup {
public:
    /// Centres as many cells as fit across the window, and gives their number, at least 1. The list does so by
    /// itself for its own window.
    int ApplyPaddingForScreenSize(Scroll direction, const Ref<RectTransform>& window, Vec2 size);

    void Describe(Fields& fields) override;

protected:
    Vec2 NextPosition(const Rect& previous) const override;
    void FitWindow() override;

private:
    int Centre(Vec2 windowSize, Vec2 size);

    /// Between rows; `spacing` is within one.
    float spacing2 = 0;
    std::optional<Insets> initialPadding;
};

} // namespace Trellis
