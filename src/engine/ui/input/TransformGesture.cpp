#include "engine/ui/input/TransformGesture.h"

#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/ui/input/TouchLayer.h"

namespace Engine {

namespace {

constexpr float PinchPerNotch = 1.1f;
/// Fingers that are closer together than this many pixels give no usable ratio.
constexpr float LeastSpread = 1;

} // namespace

REGISTER_COMPONENT(TransformGesture);

void TransformGesture::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(camera);
}

void TransformGesture::Recognize(PointerPhase phase, PointerEvent& event)
{
    if (phase == PointerPhase::Move) {
        if (!isTransforming && !event.isDragging)
            return;
        event.CancelClick();
        // One finger starts where it was pressed, not where it has crossed the drag threshold, so that a quick
        // drag still takes what lay under the finger.
        if (!std::exchange(isTransforming, true))
            onStarted.Emit(PointerCount() == 1 ? event.pressPosition : ScreenPosition());
        Step(event);
    } else if (PointerCount() == 0) {
        Complete();
    }
    // A finger that comes or goes moves the middle too, and that is no step.
    lastPosition = ScreenPosition();
    lastSpread = Spread();
}

void TransformGesture::Step(const PointerEvent& event)
{
    TransformStep step{.screenPosition = ScreenPosition(), .pointerCount = PointerCount()};
    step.screenDelta = ScreenPosition() - lastPosition;
    const Ref<StandardLayer> layer = GetNode().Get<StandardLayer>();
    const PointerProjection projection =
        layer ? layer->ProjectionOf(event) : PointerProjection::Through(camera ? camera.Lock() : Camera::Main());
    step.worldDelta = projection.ScreenToWorld(ScreenPosition()) - projection.ScreenToWorld(lastPosition);
    if (std::min(lastSpread, Spread()) >= LeastSpread)
        step.scale = Spread() / lastSpread;
    onTransformed.Emit(step);
}

void TransformGesture::Complete()
{
    if (std::exchange(isTransforming, false))
        onCompleted.Emit(ScreenPosition());
}

void TransformGesture::OnDisable()
{
    Gesture::OnDisable();
    Complete();
}

bool TransformGesture::OnWheel(const WheelInput& wheel)
{
    if (wheel.notches.y == 0 || !onWheelPinched.HasListeners())
        return false;
    onWheelPinched.Emit(std::pow(PinchPerNotch, wheel.notches.y));
    return true;
}

} // namespace Engine
