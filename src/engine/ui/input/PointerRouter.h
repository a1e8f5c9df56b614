#pragma once

#include "engine/ui/input/PointerEvent.h"

#include <memory>
#include <vector>

namespace Engine {

class Component;

/// Turns the input's pointers and wheel into events for the components under them. The first canvas starts it.
class PointerRouter final : public Object {
public:
    /// How far a pointer must move to become a drag, in pixels.
    static constexpr float DragThreshold = 12;

    static PointerRouter& Get();
    PointerRouter();

    /// The node whose `IPointerHandler`s would get a press at a point of the screen.
    static Ref<Node> PressTargetAt(Vec2 screen);
    /// The same for a press that lands on a node that `HitTest` found.
    static Ref<Node> PressTargetOf(const Ref<Node>& touched);
    /// Keeps the release of a held pointer from being a click or a tap.
    void CancelClick(int pointerId);

private:
    struct Press {
        PointerEvent event;
        Weak<Node> touched;
        Weak<Node> dragged;
        std::vector<Weak<Component>> observers;
        bool isOverPressed = true;
        bool hasBegunDrag = false;
    };

    void OnPointer(const PointerInput& input);
    void Begin(const PointerInput& input);
    static void Move(Press& press);
    static void End(Press& press, PointerPhase phase);
    static void OfferDrag(Press& press);
    static void TrackExit(Press& press);
    static void TellObservers(Press& press, PointerPhase phase);
    static void OnWheel(const WheelInput& wheel);

    /// Shared, because a handler may end the press that it is told of.
    std::vector<std::shared_ptr<Press>> presses;
};

} // namespace Engine
