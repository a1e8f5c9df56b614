#pragma once

#include "engine/animation/Ease.h"
#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace Engine {

/// A value of one to four numbers that changes over time, written as keys: `0: 1 1; 0.2: 1.2 0.8 OutBack; 100%: 1 1`.
///
/// A key is `time: value easing`. The time is in seconds or a percentage; keys without one are spread evenly between
/// their neighbours. The value is numbers, `true`, `false` or a `#colour`. The easing shapes the way into its key.
class Curve {
public:
    /// A curve that stays at `value`.
    explicit Curve(Vec4 value = Vec4(0));

    /// Reads keys over a span of `length` seconds, with `ease` for those that name none. Throws when malformed.
    static Curve Parse(std::string_view text, float length = 1, Ease ease = Ease::Linear);

    /// The value at `time`; the first and last keys hold before and after. A single number fills all four places.
    Vec4 At(float time) const;
    /// The value of the last key at or before `time`.
    Vec4 SteppedAt(float time) const;
    /// How many numbers each key gives.
    int Width() const { return width; }

private:
    struct Key {
        float time = 0;
        Vec4 value{};
        Ease ease = Ease::Linear;
    };

    void AddKey(std::string_view text, float length, Ease ease);
    void SpreadUntimedKeys(float length);
    std::vector<Key>::const_iterator KeyAfter(float time) const;

    std::vector<Key> keys;
    int width = 1;
};

/// Reads a curve from time 0 to 1 in a template.
void ParseField(std::string_view text, Curve& curve);

/// Reads seconds, or a percentage of `length` such as `50%`. Throws when it is neither.
float ParseClipTime(std::string_view text, float length);

} // namespace Engine
