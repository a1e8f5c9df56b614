/*
 * Passes the three drag events of the gesture layer on to the creature controller and swallows
 * taps and pinches. `Init` stores both sides weakly and connects them; the subscriptions live in
 * `gestures` until `UnregisterGestures` clears it.
 */
#include "app/luckyjumbo/sample/LuckyJumboSampleGestureController.h"

#include "app/luckyjumbo/sample/LuckyJumboCreatureGestureLayer.h"

namespace Verant::Pomlet {

void LuckyJumboSampleGestureController::Init(ILuckyJumboGestureCreatureController& controller,
                                             LuckyJumboCreatureGestureLayer& layer)
{
    creatureController = Weak<ILuckyJumboGestureCreatureController>(&controller);
    gestureLayer = layer;
    layer.SetEnabled(true);
    RegisterGestures();
}

void LuckyJumboSampleGestureController::RegisterGestures()
{
    const Ref<LuckyJumboCreatureGestureLayer> layer = gestureLayer;
    if (!layer)
        return;
    // Old subscriptions go first, so a second `Init` does not make each drag step count twice.
    gestures.Clear();
    // Looks the controller up at each event, not once at connecting: when the creatures are gone,
    // the event is dropped.
    const auto controller = [this]() -> Ref<ILuckyJumboGestureCreatureController> { return creatureController; };
    gestures.Add(layer->onTransformStarted.Connect(this, [controller](Vec2 point) {
        if (const auto target = controller())
            target->OnCreatureScrollStarted(point);
    }));
    gestures.Add(layer->onTransform.Connect(this, [controller](Vec2 point, Vec3 delta) {
        if (const auto target = controller())
            target->OnCreatureScroll(point, delta);
    }));
    // The end point is a screen position with a depth of 0, since the controller takes a `Vec3`
    // here.
    gestures.Add(layer->onTransformCompleted.Connect(this, [controller](Vec2 point) {
        if (const auto target = controller())
            target->OnCreatureScrollCompleted(Vec3(point, 0));
    }));
    // A tap or a pinch moves nothing.
    gestures.Add(layer->onScreenTapped.Connect(this, [](Vec2) {}));
    gestures.Add(layer->onPinch.Connect(this, [](float) {}));
}

void LuckyJumboSampleGestureController::UnregisterGestures()
{
    gestures.Clear();
}

} // namespace Verant::Pomlet
