/*
 * Turns taps, two-finger gestures and the wheel into changes of two reactive values, which a
 * viewer follows to place its picture.
 */
#include "app/ui/popup/PictureZoom.h"

#include "engine/ui/input/TapGesture.h"
#include "engine/ui/input/TransformGesture.h"

namespace Verant::Pomlet {

void PictureZoom::Listen(const Object* owner, TapGesture& tap, TransformGesture& transform)
{
    gestures.Add(tap.onTapped.Connect(owner, [this] { Reset(); }));
    gestures.Add(transform.onTransformed.Connect(owner, [this](const TransformStep& step) { OnTransform(step); }));
    gestures.Add(transform.onWheelPinched.Connect(owner, [this](float factor) { ZoomBy(factor); }));
}

void PictureZoom::Reset()
{
    scale.SetValue(1);
    position.SetValue(Vec3());
}

void PictureZoom::ZoomBy(float factor)
{
    const float zoom = scale.Value() + (factor - 1);
    if (zoom > MinZoom && zoom < MaxZoom)
        scale.SetValue(zoom);
}

void PictureZoom::OnTransform(const TransformStep& step)
{
    ZoomBy(step.scale);
    // Compares the squared length, so movements under 0.00001 points do not wake the subscribers.
    // The drag counts even when the zoom step was refused.
    if (glm::dot(step.screenDelta, step.screenDelta) >= 1e-10f)
        position.SetValue(position.Value() + Vec3(step.screenDelta, 0));
}

} // namespace Verant::Pomlet
