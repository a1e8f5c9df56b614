#include "app/luckyjumbo/sample/LuckyJumboCreatureGestureLayer.h"

#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/input/FlickGesture.h"
#include "engine/ui/input/TapGesture.h"
#include "engine/ui/input/TransformGesture.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboCreatureGestureLayer);

void LuckyJumboCreatureGestureLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    OPTIONAL_FIELDS(tapGesture, transformGesture, flickGesture);
}

RectTransform& LuckyJumboCreatureGestureLayer::Rect() const
{
    return *GetNode().Get<RectTransform>();
}

Task<> LuckyJumboCreatureGestureLayer::OnOpen()
{
    if (tapGesture)
        listening.Add(tapGesture->onTapped.Connect(this, [this](Vec2 point) { onScreenTapped.Emit(point); }));
    if (flickGesture)
        listening.Add(
            flickGesture->onFlicked.Connect(this, [this](Vec2 point, Vec2 vector) { onFlicked.Emit(point, vector); }));
    if (transformGesture) {
        listening.Add(
            transformGesture->onStarted.Connect(this, [this](Vec2 point) { onTransformStarted.Emit(point); }));
        listening.Add(transformGesture->onTransformed.Connect(
            this, [this](const TransformStep& step) { TransformStateChanged(step); }));
        listening.Add(transformGesture->onCompleted.Connect(this, [this](Vec2 point) {
            // A drag that stepped ends; the flag stays, as the next pinch will tell.
            if (isScroll)
                onTransformCompleted.Emit(point);
        }));
    }
    co_await AbstractSubLayer::OnOpen();
}

Task<> LuckyJumboCreatureGestureLayer::OnClose(CloseMode mode)
{
    listening.Clear();
    co_await AbstractSubLayer::OnClose(mode);
}

void LuckyJumboCreatureGestureLayer::TransformStateChanged(const TransformStep& step)
{
    // A step that did not move is no step, in a drag or a pinch.
    if (step.screenDelta.x == 0 && step.screenDelta.y == 0)
        return;
    if (step.pointerCount == 1) {
        isScroll = true;
        onTransform.Emit(step.screenPosition, Vec3(step.screenDelta.x, step.screenDelta.y, 0));
    } else if (step.pointerCount == 2) {
        // A second finger lets the dragged creature go before the pinch begins.
        if (isScroll) {
            onTransformCompleted.Emit(step.screenPosition);
            isScroll = false;
        }
        onPinch.Emit(step.scale);
    }
}

} // namespace Verant::Pomlet
