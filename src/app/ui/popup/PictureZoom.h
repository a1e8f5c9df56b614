#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Engine {
class TapGesture;
class TransformGesture;
struct TransformStep;
} // namespace Engine

namespace Verant::Pomlet {

/// How far a picture over the screen is zoomed and moved: two fingers or the wheel zoom it, a drag moves it, and a tap
/// puts it back. The viewer shows `scale` and `position` as it likes; a zoom step adds the gesture's change, and one
/// that would leave the range is ignored as a whole.
class PictureZoom {
public:
    static constexpr float MinZoom = 0.5f;
    static constexpr float MaxZoom = 2;

    /// Hears the gestures, while `owner` lives, until `Stop`.
    void Listen(const Object* owner, TapGesture& tap, TransformGesture& transform);
    void Stop() { gestures.Clear(); }
    void Reset();
    void ZoomBy(float factor);

    ReactiveProperty<float> scale{1};
    /// The drag's sum, in screen points.
    ReactiveProperty<Vec3> position{Vec3()};

private:
    void OnTransform(const TransformStep& step);

    SubscriptionGroup gestures;
};

} // namespace Verant::Pomlet
