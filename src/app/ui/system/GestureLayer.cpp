/*
 * Relays the output of three optional gesture recognisers as the layer's own signals. OnOpen
 * connects them and keeps the subscriptions in one group that OnClose clears, so the relaying ends
 * with the layer. Transform steps are told apart by finger count: one finger drags, two pinch. The
 * step and completion handlers share isScroll, which records that a drag is under way, so that its
 * end is emitted once.
 */
#include "app/ui/system/GestureLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "engine/scene/Fields.h"
#include "engine/ui/input/FlickGesture.h"
#include "engine/ui/input/TapGesture.h"
#include "engine/ui/input/TransformGesture.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GestureLayer);

void GestureLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    OPTIONAL_FIELDS(tapGesture, transformGesture, flickGesture);
}

Task<Ref<GestureLayer>> GestureLayer::OpenForIsland(Ref<ILayerHandler> layers, IslandListeners listeners)
{
    const Ref<GestureLayer> gestures =
        co_await layers->AddLayerAsync<GestureLayer>(LayerType::Back, SubLayerType::Gesture);
    gestures->onScreenTapped.Connect(std::move(listeners.onTap));
    gestures->onTransformStarted.Connect(std::move(listeners.onDragStarted));
    gestures->onTransform.Connect(std::move(listeners.onDrag));
    gestures->onTransformCompleted.Connect(std::move(listeners.onDragCompleted));
    gestures->onPinch.Connect(std::move(listeners.onPinch));
    co_return gestures;
}

Task<> GestureLayer::OnOpen()
{
    if (tapGesture)
        recognisers.Add(tapGesture->onTapped.Connect(this, [this](Vec2 screen) { onScreenTapped.Emit(screen); }));
    if (flickGesture)
        recognisers.Add(
            flickGesture->onFlicked.Connect(this, [this](Vec2 screen, Vec2 flick) { onFlicked.Emit(screen, flick); }));
    if (transformGesture) {
        recognisers.Add(
            transformGesture->onStarted.Connect(this, [this](Vec2 screen) { onTransformStarted.Emit(screen); }));
        recognisers.Add(transformGesture->onTransformed.Connect(this, &GestureLayer::TransformStateChanged));
        recognisers.Add(transformGesture->onCompleted.Connect(this, &GestureLayer::TransformCompleted));
        // A step of a transform that stands still is dropped, so the wheel, which does not move, has its own way in.
        recognisers.Add(transformGesture->onWheelPinched.Connect(this, [this](float factor) { onPinch.Emit(factor); }));
    }
    co_await AbstractSubLayer::OnOpen();
}

Task<> GestureLayer::OnClose(CloseMode mode)
{
    recognisers.Clear();
    co_await AbstractSubLayer::OnClose(mode);
}

void GestureLayer::TransformStateChanged(const TransformStep& step)
{
    if (step.screenDelta == Vec2())
        return;
    if (step.pointerCount == 1) {
        isScroll = true;
        onTransform.Emit(Vec3(step.worldDelta, 0));
    } else if (step.pointerCount == 2) {
        // A second finger turns the drag into a pinch. The first such step ends the drag, and
        // exchange lowers the flag so that later pinch steps do not end it again.
        if (std::exchange(isScroll, false))
            onTransformCompleted.Emit(step.screenPosition);
        onPinch.Emit(step.scale);
    }
}

void GestureLayer::TransformCompleted(Vec2 screen)
{
    // Emits nothing if a second finger has already ended the drag or if it never moved, so a
    // listener may get onTransformStarted without a matching onTransformCompleted.
    if (std::exchange(isScroll, false))
        onTransformCompleted.Emit(screen);
}

} // namespace Verant::Pomlet
