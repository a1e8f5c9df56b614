#pragma once

#include "support/Figure.h"

namespace Bench {

/// The main thread's share of a 60 Hz frame that one frame of a crowd takes: stepping the frame loop and recording the
/// screen's drawing, without the graphics card's rasterising. `move` nudges the crowd before each frame. The art is
/// rasterised once, in frames before the measuring, and not counted.
Reading CrowdFrameShare(Engine::FunctionRef<void(int frame)> move);

} // namespace Bench
