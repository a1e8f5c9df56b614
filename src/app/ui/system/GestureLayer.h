#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"

namespace Engine {
class FlickGesture;
class TapGesture;
class TransformGesture;
struct TransformStep;
} // namespace Engine

namespace Verant::Pomlet {

class ILayerHandler;

/// An invisible layer behind the screens that turns touches on the scene into taps, drags, pinches and flicks. The
/// mouse works as a finger, and its wheel pinches:
///
///     gestures = co_await LayerHandler().AddLayerAsync<GestureLayer>(LayerType::Back, SubLayerType::Gesture);
///     gestures->onTransform.Connect(this, [this](Vec3 move) { Pan(move); });
class GestureLayer : public AbstractSubLayer {
public:
    /// With the screen position.
    Signal<Vec2> onScreenTapped;
    Signal<Vec2> onTransformStarted;
    /// A step of a one-finger drag, in the world units of the main camera; z is 0.
    Signal<Vec3> onTransform;
    /// The drag has ended, or has become a pinch; with the screen position.
    Signal<Vec2> onTransformCompleted;
    /// The factor of a step of a pinch or of a turn of the wheel; 1 is no change.
    Signal<float> onPinch;
    /// With the screen position and the flick in the screen's pixels.
    Signal<Vec2, Vec2> onFlicked;

    /// What an island listens to: taps, a drag from its start to its end, and pinches.
    struct IslandListeners {
        Signal<Vec2>::Listener onTap;
        Signal<Vec2>::Listener onDragStarted;
        Signal<Vec3>::Listener onDrag;
        Signal<Vec2>::Listener onDragCompleted;
        Signal<float>::Listener onPinch;
    };

    /// Opens the layer behind an island's screens, with the island listening.
    static Task<Ref<GestureLayer>> OpenForIsland(Ref<ILayerHandler> layers, IslandListeners listeners);

    RectTransform& Rect() { return Rectangle(); }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    virtual void TransformStateChanged(const TransformStep& step);

private:
    void TransformCompleted(Vec2 screen);

    Ref<TapGesture> tapGesture;
    Ref<TransformGesture> transformGesture;
    Ref<FlickGesture> flickGesture;
    bool isScroll = false;
    SubscriptionGroup recognisers;
};

} // namespace Verant::Pomlet
