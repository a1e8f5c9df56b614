#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

/// A step each way from a point of the world: as far as a figure's pose reaches between the frames of a tap. An
/// avatar's idle swings an arm out by a step over a few frames, whether or not its agent runs, and a creature's sway
/// moves the edge of its touch area as far.
constexpr std::array AStepAround{Vec3(0.25f, 0, 0), Vec3(-0.25f, 0, 0), Vec3(0, 0.25f, 0), Vec3(0, -0.25f, 0)};

/// Whether `holds` holds at that point of the world and a step each way of it, so that it still holds when the
/// figures' poses have moved on by the end of a tap.
template<typename Holds>
bool HoldsAStepAround(Vec3 world, const Holds& holds)
{
    return holds(world) && std::ranges::all_of(AStepAround, [&](Vec3 around) { return holds(world + around); });
}

/// Whether the figures, whose places `positions` gives, stand where they stood when it was last asked: a figure whose
/// agent is stopped halfway through a step ends the step first, and a camera that follows it comes to rest after.
template<typename Positions>
class StandingStill {
public:
    explicit StandingStill(Positions positions) : positions(std::move(positions)), before(this->positions()) {}

    bool operator()()
    {
        const std::vector<Vec3> then = std::exchange(before, positions());
        return then == before;
    }

private:
    Positions positions;
    std::vector<Vec3> before;
};

} // namespace Verant::Pomlet
