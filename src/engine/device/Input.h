#pragma once

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

#include <span>
#include <string>

namespace Engine {

enum class PointerPhase {
    Down,
    Move,
    Up,
    Cancel, ///< The press ended without a release, as when the window loses the focus.
};

/// A finger, or the mouse while its left button is held. Positions are logical pixels from the screen's bottom left.
struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{};
    /// Tells fingers apart from press to release. The mouse is 0.
    int id = 0;
};

/// A turn of the mouse wheel, in notches: y is positive away from the player, x to the right.
struct WheelInput {
    Vec2 position{};
    Vec2 notches{};
};

/// The keys that mean something other than text. `F12` is the developer's key. The last four are the platform's
/// shortcuts.
enum class Key {
    Escape,
    Enter,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    F12,
    SelectAll,
    Copy,
    Cut,
    Paste,
    /// Once a press: a held space does not repeat.
    Space
};

/// A key going down, or repeating while it is held.
struct KeyInput {
    Key key = Key::Escape;
    bool shift = false;
    /// Set by a listener that used the key. An Escape that nobody used becomes the application's back event.
    bool handled = false;
};

/// The text that an input method is still composing. An empty one ends the composition.
struct CompositionInput {
    std::string text;
    /// The caret, in code points from the start of `text`.
    int caret = 0;
};

/// What the player does. The window sends it at the start of a frame; a test sends it in the same way.
namespace Input {

Signal<const PointerInput&>& OnPointer();
Signal<const WheelInput&>& OnWheel();
Signal<KeyInput&>& OnKey();
/// Finished text, typed or confirmed in an input method.
Signal<const std::string&>& OnText();
Signal<const CompositionInput&>& OnComposition();

/// The latest state of each pointer that is held down, the oldest press first.
std::span<const PointerInput> HeldPointers();
/// How many fingers touch the screen in this frame: those held, and those let go since the last frame ended, so that
/// a tap that began and ended between two frames is seen too.
int TouchCount();
/// Where a pointer was last seen.
Vec2 PointerPosition();

/// Delivers an event at once. A move or release of a pointer that is not held is dropped.
void Send(const PointerInput& input);
void Send(const WheelInput& input);
void Send(KeyInput input);
void Send(const CompositionInput& input);
void SendText(const std::string& text);
/// Ends every press with `PointerPhase::Cancel`.
void CancelPointers();

/// Asks the window for text and composition events, with the input method's candidates shown beside `screenArea`.
void StartTextInput(const Rect& screenArea);
void StopTextInput();

} // namespace Input

} // namespace Engine
