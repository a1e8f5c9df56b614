#pragma once

#include "engine/ui/controls/Slider.h"

namespace Engine {

/// A slider whose handle is as much of its track as a scroll view shows of its content. Its value is the view's
/// normalised position. It is upright unless it is given another `direction`.
class Scrollbar : public Slider {
public:
    Scrollbar() { SetDirection(SliderDirection::BottomToTop); }

    using Slider::SetHandleSpan;
};

} // namespace Engine
