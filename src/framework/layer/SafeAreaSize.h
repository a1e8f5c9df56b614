#pragma once

namespace Trellis {

/// How far notches, round corners and system bars reach into the screen from each edge, in canvas units.
struct SafeAreaSize {
    float top = 0;
    float bottom = 0;
    float rigth = 0;
    float left = 0;
};

/// The edges of a rectangle that reach out of the safe area to the screen's.
enum class ExpansionDirection { None, All, Top, Bottom, Right, Left };

} // namespace Trellis
