#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace Verant::Pomlet::Tutorial {

/// Where the tutorial's markers stand when the balloon's words take the room above what they point at: beside it, so
/// that the words stay readable. All in world units.
struct MarkerBeside {
    /// Whether the marker stands left of its target, pointing right; else right of it, pointing left.
    bool left = true;
    Rect box;
};

/// The boxes of the words of the balloons open now, not those leaving: a marker moves aside only for these.
std::vector<Rect> ShownBalloonWords();

/// A place for a marker of `size` beside `target`, the box of what it marks (empty for a point), `gap` away from
/// that box, its middle at `level` or lower, so that it stays `balloonGap` under the balloon, if one is open, and all
/// of it on `screen`; left first. None when neither side will do.
std::optional<MarkerBeside> PlaceBeside(const Rect& target, Vec2 size, float gap, float level,
                                        const std::optional<Rect>& balloon, float balloonGap, const Rect& screen);

} // namespace Verant::Pomlet::Tutorial
