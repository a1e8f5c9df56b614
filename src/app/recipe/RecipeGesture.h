#pragma once

#include "app/Prelude.h"
#include "engine/core/Signal.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class FlickGesture;
class TapGesture;
class TransformGesture;
struct TransformStep;
} // namespace Engine

namespace Verant::Pomlet {

/// Turns the taps, two-finger drags and flicks over an area into three plain events. The recognisers' thresholds are
/// the template's; any of them may be absent.
class RecipeGesture final : public UiComponent {
public:
    /// With the tap's screen position.
    Signal<Vec2> OnTapped;
    /// With the sum of a two-finger drag's horizontal and vertical step.
    Signal<float> OnPinch;
    /// With the flick's screen position and its vector.
    Signal<Vec2, Vec2> OnFlicked;

    RectTransform& Rect() { return Rectangle(); }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void OnStateChanged(const Engine::TransformStep& step);

    Ref<Engine::TapGesture> tapGesture;
    Ref<Engine::TransformGesture> transformGesture;
    Ref<Engine::FlickGesture> flickGesture;
};

} // namespace Verant::Pomlet
