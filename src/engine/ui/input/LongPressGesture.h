#pragma once

#include "engine/ui/input/Gesture.h"

namespace Engine {

/// Recognises one finger that stays where it is. Its release is then neither a tap nor a click.
class LongPressGesture final : public Gesture {
public:
    void Describe(Fields& fields) override;

    /// With the screen position.
    Signal<Vec2> onLongPressed;

private:
    void Recognize(PointerPhase phase, PointerEvent& event) override;
    void Update() override;

    float timeToPress = 0.5f;

    std::optional<double> dueTime;
    int pointerId = 0;
};

} // namespace Engine
