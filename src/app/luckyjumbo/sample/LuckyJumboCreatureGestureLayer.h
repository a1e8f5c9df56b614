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

/// A clear screen over the prize samples that turns touches into plain events, in screen pixels: a tap, a one-finger
/// drag's start, steps and end, a pinch, a flick. A second finger during a drag ends the drag before the pinch.
class LuckyJumboCreatureGestureLayer final : public AbstractSubLayer {
public:
    Signal<Vec2> onScreenTapped;
    Signal<Vec2> onTransformStarted;
    /// The screen position and the step's move.
    Signal<Vec2, Vec3> onTransform;
    Signal<Vec2> onTransformCompleted;
    /// The step's scale factor, 1 for none.
    Signal<float> onPinch;
    /// The screen position and the flick's vector.
    Signal<Vec2, Vec2> onFlicked;

    RectTransform& Rect() const;
    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    virtual void TransformStateChanged(const TransformStep& step);

private:
    Ref<TapGesture> tapGesture;
    Ref<TransformGesture> transformGesture;
    Ref<FlickGesture> flickGesture;
    SubscriptionGroup listening;
    bool isScroll = false;
};

} // namespace Verant::Pomlet
