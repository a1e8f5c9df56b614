#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

namespace Verant::Pomlet {

class LuckyJumboCreatureGestureLayer;

/// The prize samples as the gestures move them: a drag picks a wandering creature up under the finger, carries it and
/// lets it go.
class ILuckyJumboGestureCreatureController {
public:
    virtual ~ILuckyJumboGestureCreatureController() = default;

    virtual void OnCreatureScrollStarted(Vec2 screenPoint) = 0;
    virtual void OnCreatureScroll(Vec2 screenPoint, Vec3 delta) = 0;
    virtual void OnCreatureScrollCompleted(Vec3 point) = 0;
};

/// Joins the sample screen's gesture layer to the sample creatures. Taps and pinches do nothing: the samples can be
/// neither zoomed nor turned.
class LuckyJumboSampleGestureController final : public Object {
public:
    void Init(ILuckyJumboGestureCreatureController& creatureController, LuckyJumboCreatureGestureLayer& gestureLayer);
    /// Stops listening; before `Init` it does nothing.
    void UnregisterGestures();

private:
    void RegisterGestures();

    Weak<ILuckyJumboGestureCreatureController> creatureController;
    Weak<LuckyJumboCreatureGestureLayer> gestureLayer;
    SubscriptionGroup gestures;
};

} // namespace Verant::Pomlet
