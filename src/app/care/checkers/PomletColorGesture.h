#pragma once

#include "app/Prelude.h"
#include "engine/core/Signal.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class TapGesture;
class TransformGesture;
struct TransformStep;
class RectTransform;
} // namespace Engine

namespace Verant::Pomlet {

/// The touch control of a creature's view: a tap turns it, a one-finger drag moves it, and a two-finger move or the
/// wheel zooms it. The pinch tells only a direction: the sum of the move's components, not a scale.
class PomletColorGesture : public UiComponent {
public:
    /// With the tap's screen position.
    Signal<Vec2> OnTapped;
    Signal<Vec3> OnTransform;
    Signal<float> OnPinch;

    RectTransform& Rect() { return Rectangle(); }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void OnStateChanged(const TransformStep& step);

    Ref<TapGesture> tapGesture;
    Ref<TransformGesture> transformGesture;
};

} // namespace Verant::Pomlet
