#pragma once

#include "engine/ui/input/Gesture.h"

namespace Engine {

/// Recognises one finger that leaves the screen while it moves fast.
class FlickGesture final : public Gesture {
public:
    /// A flick covers `pixels` within the last `seconds` of the press.
    void SetThreshold(float pixels, float seconds);
    void Describe(Fields& fields) override;

    /// With the screen position and the way covered, in pixels.
    Signal<Vec2, Vec2> onFlicked;

private:
    struct Step {
        double time;
        Vec2 delta;
    };

    void Recognize(PointerPhase phase, PointerEvent& event) override;

    float minDistance = 60;
    float flickTime = 0.15f;

    std::vector<Step> recentSteps;
};

} // namespace Engine
