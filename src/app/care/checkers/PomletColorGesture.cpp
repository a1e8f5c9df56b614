#include "app/care/checkers/PomletColorGesture.h"

#include "engine/scene/Fields.h"
#include "engine/ui/input/TapGesture.h"
#include "engine/ui/input/TransformGesture.h"

namespace Verant::Pomlet {

namespace {

constexpr int DragPointers = 1;
constexpr int PinchPointers = 2;
/// A notch of the wheel counts as a two-finger move of this many pixels.
constexpr float WheelPinchPixels = 10;

} // namespace

REGISTER_COMPONENT(PomletColorGesture);

void PomletColorGesture::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(tapGesture, transformGesture);
}

void PomletColorGesture::OnCreate()
{
    UiComponent::OnCreate();
    if (tapGesture)
        tapGesture->onTapped.Connect(this, [this](Vec2 screen) { OnTapped.Emit(screen); });
    if (transformGesture) {
        transformGesture->onTransformed.Connect(this, [this](const TransformStep& step) { OnStateChanged(step); });
        // The wheel stands in for two fingers: away from the player zooms in.
        transformGesture->onWheelPinched.Connect(this, [this](float factor) {
            if (factor != 1)
                OnPinch.Emit(factor > 1 ? WheelPinchPixels : -WheelPinchPixels);
        });
    }
}

void PomletColorGesture::OnStateChanged(const TransformStep& step)
{
    const Vec2 delta = step.screenDelta;
    if (delta == Vec2(0))
        return;
    if (step.pointerCount == DragPointers)
        OnTransform.Emit(Vec3(delta.x, delta.y, 0));
    else if (step.pointerCount == PinchPointers)
        OnPinch.Emit(delta.x + delta.y);
}

} // namespace Verant::Pomlet
