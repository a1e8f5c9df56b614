#pragma once

#include "app/Prelude.h"
#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class FlickGesture;
class TapGesture;
class TransformGesture;
struct TransformStep;
} // namespace Engine

namespace Verant::Pomlet {

/// The touches of a dressing stage as four plain events: a tap, a flick, a one-finger drag in world units and a
/// two-finger pinch as an amount of zoom. Any of its recognisers may be left out of the template.
class DressupTouchGesture final : public UiComponent {
public:
    /// With the screen position.
    Signal<Vec2> OnTapped;
    /// With the screen position and the flick in the screen's pixels.
    Signal<Vec2, Vec2> OnFlicked;
    /// A step of a one-finger drag, in the world units of the main camera; z is 0.
    Signal<Vec3> OnTransform;
    /// A step of a pinch or a turn of the wheel: how far the fingers moved apart, as a share of their spread.
    Signal<float> OnPinch;

    RectTransform& Rect() const { return Rectangle(); }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void TransformStateChanged(const TransformStep& step);

    Ref<TapGesture> tapGesture;
    Ref<FlickGesture> flickGesture;
    Ref<TransformGesture> transformGesture;
    SubscriptionGroup recognisers;
};

} // namespace Verant::Pomlet
