/*
 * Connects up to three gesture recognisers on creation and passes their signals on as this
 * component's own events. Drags and two-finger pinches share one transform signal, which is split
 * by the number of pointers, while the wheel joins the pinch event directly.
 */
#include "app/dressup/DressupTouchGesture.h"

#include "engine/scene/Fields.h"
#include "engine/ui/input/FlickGesture.h"
#include "engine/ui/input/TapGesture.h"
#include "engine/ui/input/TransformGesture.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DressupTouchGesture);

void DressupTouchGesture::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(tapGesture, flickGesture, transformGesture);
}

void DressupTouchGesture::OnCreate()
{
    UiComponent::OnCreate();
    if (tapGesture)
        recognisers.Add(tapGesture->onTapped.Connect(this, [this](Vec2 screen) { OnTapped.Emit(screen); }));
    if (flickGesture)
        recognisers.Add(
            flickGesture->onFlicked.Connect(this, [this](Vec2 screen, Vec2 flick) { OnFlicked.Emit(screen, flick); }));
    if (transformGesture) {
        recognisers.Add(transformGesture->onTransformed.Connect(this, &DressupTouchGesture::TransformStateChanged));
        // The factor is 1 at rest, so 1.1 goes out as 0.1 and 0.9 as -0.1, the same form as a
        // finger pinch.
        recognisers.Add(
            transformGesture->onWheelPinched.Connect(this, [this](float factor) { OnPinch.Emit(factor - 1); }));
    }
}

void DressupTouchGesture::TransformStateChanged(const TransformStep& step)
{
    // Two fingers that move without changing their spread pass this check and emit a pinch of 0.
    if (step.screenDelta == Vec2() && step.scale == 1)
        return;
    if (step.pointerCount == 1)
        OnTransform.Emit(Vec3(step.worldDelta, 0));
    // Two fingers that move apart zoom in, and together out, however they move as a pair.
    else if (step.pointerCount == 2)
        OnPinch.Emit(step.scale - 1);
}

} // namespace Verant::Pomlet
