#pragma once

#include "engine/ui/input/Gesture.h"

namespace Engine {

/// Recognises one finger that comes and goes without moving, unless a control below takes it.
class TapGesture final : public Gesture {
public:
    void Describe(Fields& fields) override;

    /// With the screen position.
    Signal<Vec2> onTapped;

private:
    void Recognize(PointerPhase phase, PointerEvent& event) override;

    /// 2 makes it a double tap.
    int tapsRequired = 1;
    /// The longest press that counts, in seconds; 0 is any.
    float timeLimit = 0;

    int tapCount = 0;
    double lastTapTime = 0;
};

} // namespace Engine
