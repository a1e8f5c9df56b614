#pragma once

namespace Engine {

/// The part of a clip that repeats, in samples: from `start` up to but not including `end`. An end of 0, or one
/// past the clip, means the clip's end; a region that is empty then means the whole clip.
struct LoopRegion {
    int start = 0;
    int end = 0;

    bool operator==(const LoopRegion&) const = default;
};

} // namespace Engine
