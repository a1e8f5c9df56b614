/*
 * Takes events in through Send and passes them to the listeners of one signal for each kind, while
 * a single global State remembers the held pointers and the last position. A pointer event changes
 * State before its listeners run, so what they ask here already agrees with it. Requests for text
 * input go the other way, to the shown window.
 */
#include "engine/device/Input.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"

#include <algorithm>
#include <vector>

namespace Engine::Input {

namespace {

struct State {
    Signal<const PointerInput&> pointer;
    Signal<const WheelInput&> wheel;
    Signal<KeyInput&> key;
    Signal<const std::string&> text;
    Signal<const CompositionInput&> composition;
    std::vector<PointerInput> held;
    /// Presses that ended since the last frame ended.
    int releasedThisFrame = 0;
    Vec2 position{};
    ScopedSubscription frameEnd =
        FrameLoop::On(Phase::EndOfFrame).Connect(Callback<void()>([] { Global<State>().releasedThisFrame = 0; }));
};

} // namespace

Signal<const PointerInput&>& OnPointer()
{
    return Global<State>().pointer;
}

Signal<const WheelInput&>& OnWheel()
{
    return Global<State>().wheel;
}

Signal<KeyInput&>& OnKey()
{
    return Global<State>().key;
}

Signal<const std::string&>& OnText()
{
    return Global<State>().text;
}

Signal<const CompositionInput&>& OnComposition()
{
    return Global<State>().composition;
}

// The span looks straight into the held list, so a later Down, Up or Cancel can invalidate it.
std::span<const PointerInput> HeldPointers()
{
    return Global<State>().held;
}

int TouchCount()
{
    const State& state = Global<State>();
    return static_cast<int>(state.held.size()) + state.releasedThisFrame;
}

Vec2 PointerPosition()
{
    return Global<State>().position;
}

void Send(const PointerInput& input)
{
    State& state = Global<State>();
    // Set before the check for a held pointer, so a mouse that moves with no button down still
    // updates the position, though no listener hears of it.
    state.position = input.position;
    const auto held = std::ranges::find(state.held, input.id, &PointerInput::id);
    const bool isHeld = held != state.held.end();
    if (input.phase == PointerPhase::Down) {
        // The nested call erases the old press, counts it as released and tells listeners of the
        // Cancel before the new Down. The iterator held is invalid afterwards.
        if (isHeld) // Its release was lost.
            Send(PointerInput{PointerPhase::Cancel, input.position, input.id});
        state.held.push_back(input);
    } else if (!isHeld) {
        return;
    } else if (input.phase == PointerPhase::Move) {
        *held = input;
    } else {
        state.held.erase(held);
        ++state.releasedThisFrame;
    }
    state.pointer.EmitGuarded(input);
}

void Send(const WheelInput& input)
{
    Global<State>().position = input.position;
    OnWheel().EmitGuarded(input);
}

void Send(KeyInput input)
{
    // Listeners get a reference to this copy and may set handled, so they must run before the
    // check for Escape.
    OnKey().EmitGuarded(input);
    if (input.key == Key::Escape && !input.handled)
        Application::OnBack().EmitGuarded();
}

void Send(const CompositionInput& input)
{
    OnComposition().EmitGuarded(input);
}

void SendText(const std::string& text)
{
    OnText().EmitGuarded(text);
}

void CancelPointers()
{
    // Walks a copy, because each Send erases its pointer from the held list.
    for (const PointerInput& pointer : std::vector(Global<State>().held))
        Send(PointerInput{PointerPhase::Cancel, pointer.position, pointer.id});
}

void StartTextInput(const Rect& screenArea)
{
    if (Window* const window = Window::Shown())
        window->StartTextInput(screenArea);
}

void StopTextInput()
{
    if (Window* const window = Window::Shown())
        window->StopTextInput();
}

} // namespace Engine::Input
