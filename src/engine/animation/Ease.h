#pragma once

namespace Engine {

/// The standard easing curves. `Step` stays at the start until the very end.
enum class Ease {
    Linear,
    Step,
    // clang-format off
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // clang-format on
};

/// The curve of a tween that names none.
inline constexpr Ease DefaultEase = Ease::OutQuad;

/// How far along the way `ease` is at `progress`: exactly 0 at 0 and 1 at 1; the back and elastic curves overshoot.
float Eased(Ease ease, float progress);

} // namespace Engine
