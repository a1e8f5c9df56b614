#pragma once

#include "engine/ui/input/Gesture.h"

namespace Engine {

class Camera;

/// One step of a drag or a pinch.
struct TransformStep {
    /// The middle of the fingers, and its move, in the screen's pixels.
    Vec2 screenPosition{};
    Vec2 screenDelta{};
    /// The same move in the world units of the pointer's projection: the one that a `StandardLayer` on the gesture's
    /// node gives, or else through the gesture's camera; without a camera, in pixels.
    Vec2 worldDelta{};
    /// The factor by which the fingers moved apart.
    float scale = 1;
    int pointerCount = 1;
};

/// Recognises dragging with any number of fingers and pinching with two or more, or with the wheel.
class TransformGesture final : public Gesture, public IWheelHandler {
public:
    bool IsTransforming() const { return isTransforming; }
    /// The camera whose units `worldDelta` is in; by default the main one.
    void SetCamera(const Ref<Camera>& value) { camera = value; }

    bool OnWheel(const WheelInput& wheel) override;
    void Describe(Fields& fields) override;

    /// With the screen position: where a single finger was pressed, else the middle of the fingers.
    Signal<Vec2> onStarted;
    Signal<const TransformStep&> onTransformed;
    /// The last finger has gone; with the screen position.
    Signal<Vec2> onCompleted;
    /// A turn of the wheel, as the factor of a pinch. It neither starts nor completes a transform.
    Signal<float> onWheelPinched;

private:
    void Recognize(PointerPhase phase, PointerEvent& event) override;
    void OnDisable() override;
    void Step(const PointerEvent& event);
    void Complete();

    Weak<Camera> camera;

    bool isTransforming = false;
    Vec2 lastPosition{};
    float lastSpread = 0;
};

} // namespace Engine
