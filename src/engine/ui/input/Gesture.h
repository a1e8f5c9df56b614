#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/input/PointerEvent.h"

#include <vector>

namespace Engine {

/// The base of the recognisers. It follows the presses on its node and below.
class Gesture : public UiComponent, public IPointerObserver {
public:
    /// How many fingers are down on it.
    int PointerCount() const { return static_cast<int>(touches.size()); }
    /// The middle of the fingers in the screen's pixels, or where that last was.
    Vec2 ScreenPosition() const { return screenPosition; }

    void ObservePointer(PointerPhase phase, PointerEvent& event) final;

protected:
    /// A finger has come, moved or gone. `PointerCount` and `ScreenPosition` already count that.
    virtual void Recognize(PointerPhase phase, PointerEvent& event) = 0;
    /// Whether more than one finger has been down since the first came.
    bool HadSeveralPointers() const { return hadSeveralPointers; }
    /// The mean distance of the fingers from their middle.
    float Spread() const;

    void OnDisable() override { touches.clear(); }

private:
    struct Touch {
        int id;
        Vec2 position;
    };

    std::vector<Touch> touches;
    Vec2 screenPosition{};
    bool hadSeveralPointers = false;
};

} // namespace Engine
