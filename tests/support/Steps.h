#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Engine {

/// Whether a scan's end is one of its points.
enum class StepEnd { Before, Through };

/// The points of a scan from `first` towards `end`, `step` apart (a negative step counts down), counted rather than
/// summed, so that rounding neither drops the last point nor adds one past the end.
inline std::vector<float> Steps(float first, float end, float step, StepEnd last = StepEnd::Before)
{
    // A point that lies within a thousandth of a step of the end is taken to stand at it.
    constexpr double slack = 1e-3;
    const double span = (static_cast<double>(end) - first) / step;
    const long count =
        last == StepEnd::Through ? std::lround(std::floor(span + slack)) + 1 : std::lround(std::ceil(span - slack));
    std::vector<float> points;
    points.reserve(static_cast<std::size_t>(std::max(count, 0L)));
    for (long index = 0; index < count; ++index)
        points.push_back(static_cast<float>(first + static_cast<double>(index) * step));
    return points;
}

} // namespace Engine
