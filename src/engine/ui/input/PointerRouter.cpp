/*
 * Keeps one record per held pointer and carries it from the press through moves to a release or
 * cancel. The node hit at the start fixes who may hear of the press: observers and drag handlers
 * are sought from it upwards, and so is the node that gets the press. At each step observers are
 * told first, so their cancelling of the click already shapes what the handlers get. The wheel
 * keeps no record and is offered upwards afresh at each turn.
 */
#include "engine/ui/input/PointerRouter.h"

#include "engine/core/Global.h"
#include "engine/core/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/input/HitTest.h"

namespace Engine {

namespace {

// The list is a separate one of strong references, so a handler may add or remove components while
// the caller still loops over it.
template<typename Handler>
std::vector<Ref<Component>> HandlersOn(const Node& node)
{
    std::vector<Ref<Component>> handlers;
    for (const Ref<Component>& component : node.Components()) {
        if (component->IsActiveAndEnabled() && component.As<Handler>())
            handlers.push_back(component);
    }
    return handlers;
}

/// The node, or the nearest one above it, with a handler that answers yes.
template<typename Handler, typename Question>
Ref<Node> Bubble(Ref<Node> node, Question ask)
{
    // The question may itself do the work, as with the wheel: the first yes ends the walk, and
    // later handlers on the same node are not asked either.
    for (; node; node = node->Parent()) {
        for (const Ref<Component>& component : HandlersOn<Handler>(*node)) {
            if (ask(*component.As<Handler>()))
                return node;
        }
    }
    return nullptr;
}

template<typename Handler>
void Tell(Ref<Node> node, void (Handler::*method)(PointerEvent&), PointerEvent& event)
{
    if (!node)
        return;
    for (const Ref<Component>& component : HandlersOn<Handler>(*node)) {
        // Checked again because a handler called earlier in this loop may have disabled this one.
        if (component->IsActiveAndEnabled())
            Guarded([&] { (*component.As<Handler>().*method)(event); });
    }
}

} // namespace

PointerRouter& PointerRouter::Get()
{
    return Global<PointerRouter>();
}

PointerRouter::PointerRouter()
{
    Input::OnPointer().Connect(this, &PointerRouter::OnPointer);
    Input::OnWheel().Connect(this, [](const WheelInput& wheel) { OnWheel(wheel); });
}

Ref<Node> PointerRouter::PressTargetAt(Vec2 screen)
{
    return PressTargetOf(HitTest(screen));
}

Ref<Node> PointerRouter::PressTargetOf(const Ref<Node>& touched)
{
    return Bubble<IPointerHandler>(touched, [](IPointerHandler&) { return true; });
}

void PointerRouter::CancelClick(int pointerId)
{
    for (const auto& press : presses) {
        if (press->event.id == pointerId)
            press->event.CancelClick();
    }
}

void PointerRouter::OnPointer(const PointerInput& input)
{
    const auto found = std::ranges::find(presses, input.id, [](const auto& press) { return press->event.id; });
    if (found != presses.end()) {
        // A copy, which keeps the press while it is erased from the list below.
        const std::shared_ptr<Press> press = *found; // NOLINT(performance-unnecessary-copy-initialization)
        // The exchange stores the new position and yields the old one, so a move from x 100 to 130
        // gives a delta of 30.
        press->event.delta = input.position - std::exchange(press->event.position, input.position);
        if (input.phase == PointerPhase::Move) {
            Move(*press);
        } else {
            // Erased before any handler runs, since a handler that changes the list would leave
            // the iterator invalid.
            presses.erase(found);
            // A Down for an id that is still held also lands here: the old press ends as
            // cancelled, then a new one begins below.
            End(*press, input.phase == PointerPhase::Up ? PointerPhase::Up : PointerPhase::Cancel);
        }
    }
    if (input.phase == PointerPhase::Down)
        Begin(input);
}

void PointerRouter::Begin(const PointerInput& input)
{
    // Listed before anyone is told, so that CancelClick can find it by id, and held here in case a
    // handler has it erased.
    const std::shared_ptr<Press> press = presses.emplace_back(std::make_shared<Press>());
    const Ref<Node> touched = HitTest(input.position);
    PointerEvent& event = press->event;
    event.id = input.id;
    event.position = event.pressPosition = input.position;
    event.pressTime = Time::Real();
    event.pressed = PressTargetOf(touched);
    event.touched = press->touched = touched;
    // Gathered once, nearest node first; observers added to these nodes later do not hear of this
    // press.
    for (Ref<Node> node = touched; node; node = node->Parent()) {
        for (const Ref<Component>& observer : HandlersOn<IPointerObserver>(*node))
            press->observers.emplace_back(observer);
    }

    if (const Ref<Selectable> selected = Selectable::Selected(); selected && event.pressed != &selected->GetNode())
        Selectable::ClearSelection();
    TellObservers(*press, PointerPhase::Down);
    // An observer that cancelled the click has claimed the press: without a pressed node, no
    // handler gets a down or, later, an up.
    if (!event.isClick)
        event.pressed = nullptr;
    Tell(event.pressed, &IPointerHandler::OnPointerDown, event);
}

void PointerRouter::Move(Press& press)
{
    PointerEvent& event = press.event;
    // Stays set even if the pointer returns. A move of (9, 8) is about 12.04 pixels and so counts
    // as a drag.
    if (glm::distance(event.position, event.pressPosition) >= DragThreshold)
        event.isDragging = true;
    TellObservers(press, PointerPhase::Move);
    // A drag that nobody accepts is offered again at each further move.
    if (event.isDragging && !press.hasBegunDrag)
        OfferDrag(press);

    // A pressed node that has lost its click is released early, unless it is also the one being
    // dragged.
    if (!event.isClick && event.pressed != press.dragged) {
        // Cleared before the handlers are told, so that End cannot send them a second OnPointerUp.
        const Ref<Node> released = std::exchange(event.pressed, nullptr);
        Tell(released, &IPointerHandler::OnPointerUp, event);
    }
    TrackExit(press);
    Tell(press.dragged, &IDragHandler::OnDrag, event);
}

void PointerRouter::OfferDrag(Press& press)
{
    PointerEvent& event = press.event;
    press.dragged =
        Bubble<IDragHandler>(press.touched, [&](IDragHandler& handler) { return handler.AcceptsDrag(event); });
    if (!press.dragged)
        return;
    press.hasBegunDrag = true;
    // The first step makes up for the threshold, so that what is dragged stays under the finger.
    event.delta = event.position - event.pressPosition;
    // When another node takes the drag, Move releases the pressed one next. A node that takes its
    // own drag keeps its click.
    if (press.dragged != event.pressed)
        event.CancelClick();
    // Move sends OnDrag right after this with the same delta: pressed at x 100 and now at 115,
    // both get 15.
    Tell(press.dragged, &IDragHandler::OnBeginDrag, event);
}

void PointerRouter::TrackExit(Press& press)
{
    PointerEvent& event = press.event;
    if (!event.pressed)
        return;
    // Compares press targets rather than touched nodes, so moving between children of the pressed
    // node is no exit.
    const bool isOver = event.pressed == PressTargetAt(event.position);
    if (std::exchange(press.isOverPressed, isOver) != isOver)
        Tell(event.pressed, isOver ? &IPointerHandler::OnPointerEnter : &IPointerHandler::OnPointerExit, event);
}

void PointerRouter::End(Press& press, PointerPhase phase)
{
    PointerEvent& event = press.event;
    // Worked out before anyone is told, because their reactions may change what lies under the
    // pointer.
    const bool isOver = event.pressed && event.pressed == PressTargetAt(event.position);
    if (phase == PointerPhase::Cancel)
        event.CancelClick();
    TellObservers(press, phase);
    Tell(event.pressed, &IPointerHandler::OnPointerUp, event);
    if (event.isClick && isOver)
        Tell(event.pressed, &IPointerHandler::OnPointerClick, event);
    Tell(press.dragged, &IDragHandler::OnEndDrag, event);
}

void PointerRouter::TellObservers(Press& press, PointerPhase phase)
{
    // Locks the weak reference for the length of the call; it is null if the component has gone
    // since the press.
    for (const Ref<Component> observer : press.observers) {
        if (observer && observer->IsActiveAndEnabled())
            Guarded([&] { observer.As<IPointerObserver>()->ObservePointer(phase, press.event); });
    }
}

void PointerRouter::OnWheel(const WheelInput& wheel)
{
    Bubble<IWheelHandler>(HitTest(wheel.position), [&](IWheelHandler& handler) { return handler.OnWheel(wheel); });
}

} // namespace Engine
