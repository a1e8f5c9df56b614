#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/device/Input.h"

namespace Engine {

class Node;

/// One press of a finger or the mouse, from its start to its release. Positions are the screen's pixels, y upwards.
struct PointerEvent {
    int id = 0;
    Vec2 position{};
    /// The move since the previous event.
    Vec2 delta{};
    Vec2 pressPosition{};
    /// In real seconds.
    double pressTime = 0;
    /// The node whose `IPointerHandler`s have the press.
    Weak<Node> pressed;
    /// The node that the press hit, which may only take touches for the nodes above it.
    Weak<Node> touched;
    /// Whether it has moved too far to be a tap.
    bool isDragging = false;
    /// Whether a release over the pressed node will be a click.
    bool isClick = true;

    void CancelClick() { isClick = false; }
};

// A component with one of these interfaces makes its rectangle touchable. An event goes to the touched node, or else to
// the nearest node above it, that has an enabled component with the interface.

/// Hears of presses.
class IPointerHandler {
public:
    virtual void OnPointerDown(PointerEvent&) {}
    /// The press has ended, anywhere, or a drag further up has taken it over.
    virtual void OnPointerUp(PointerEvent&) {}
    /// Follows `OnPointerUp` when the release was over the node.
    virtual void OnPointerClick(PointerEvent&) {}
    /// The pointer has left the node during the press.
    virtual void OnPointerExit(PointerEvent&) {}
    /// The pointer has come back.
    virtual void OnPointerEnter(PointerEvent&) {}

protected:
    ~IPointerHandler() = default;
};

/// Hears of a press that moves. A cell hands one to its scroll view by calling the same methods there.
class IDragHandler {
public:
    /// Asked when the pointer has moved far enough. A drag that is refused is offered further up.
    virtual bool AcceptsDrag(const PointerEvent&) const { return true; }
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}

protected:
    ~IDragHandler() = default;
};

/// Hears of the mouse wheel.
class IWheelHandler {
public:
    /// Tells whether it used the turn; if not, that is offered further up.
    virtual bool OnWheel(const WheelInput& wheel) = 0;

protected:
    ~IWheelHandler() = default;
};

/// Follows every press on its node or below, whoever handles it, and hears of each step first.
class IPointerObserver {
public:
    virtual void ObservePointer(PointerPhase phase, PointerEvent& event) = 0;

protected:
    ~IPointerObserver() = default;
};

} // namespace Engine
