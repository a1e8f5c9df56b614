#pragma once

#include "engine/ui/controls/Slider.h"

namespace Engine {

/// A slider whose handle is as much of its track as a scroll view shows of its content. Its value is the view's
/// normalised position. It is upright unless it is given another `direction`. With `autoHide` it shows only while its
/// view has more to show than fits, so that a bar in sight says that the list goes on.
class Scrollbar : public Slider {
public:
    Scrollbar() { SetDirection(SliderDirection::BottomToTop); }

    using Slider::SetHandleSpan;
    /// Told by its view whether there is anything to scroll to.
    void SetScrollable(bool scrollable);

    void Describe(Fields& fields) override;

private:
    bool autoHide = false;
};

} // namespace Engine
