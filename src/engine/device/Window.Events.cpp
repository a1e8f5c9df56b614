/*
 * Drains SDL's event queue and passes each event on, by its type, to `Input` or `Application`.
 * Mouse and finger positions are first turned into logical screen coordinates, and both go through
 * DeliverPointer, which decides whether a press counts. Pausing has no event of its own here: it
 * is found by comparing the window's minimized state once the queue is empty.
 */
#include "engine/device/Window.h"

#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/render/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <memory>

namespace Engine {

namespace {

struct KeyBinding {
    SDL_Keycode code;
    Key key;
    bool needsControl = false;
};

// Codes are unique, so the first match is the only one. Entries marked true count only while
// Control is held.
constexpr std::array<KeyBinding, 19> KeyBindings{{
    {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
    {SDLK_TAB, Key::Tab},       {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},     {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},       {SDLK_F12, Key::F12},
    {SDLK_SPACE, Key::Space},   {SDLK_a, Key::SelectAll, true},
    {SDLK_c, Key::Copy, true},  {SDLK_x, Key::Cut, true},
    {SDLK_v, Key::Paste, true},
}};

void DeliverKey(const SDL_KeyboardEvent& event)
{
    const auto binding = std::ranges::find(KeyBindings, event.keysym.sym, &KeyBinding::code);
    // A plain "a" ends here, since its binding needs Control; typed characters arrive separately
    // as SDL_TEXTINPUT.
    if (binding == KeyBindings.end() || (binding->needsControl && !(event.keysym.mod & KMOD_CTRL)))
        return;
    // A held Escape would close one screen after another, and a held space switch on and off.
    if ((binding->key != Key::Escape && binding->key != Key::Space) || !event.repeat)
        Input::Send(KeyInput{.key = binding->key, .shift = (event.keysym.mod & KMOD_SHIFT) != 0});
}

void DeliverLongComposition(const SDL_TextEditingExtEvent& event)
{
    // SDL allocates the text of an extended editing event and leaves it to the receiver to free,
    // unlike the plain event, whose text lies inside the event itself.
    const std::unique_ptr<char, decltype(&SDL_free)> text(event.text, SDL_free);
    Input::Send(CompositionInput{text.get(), event.start});
}

void DeliverFocus(const SDL_WindowEvent& event)
{
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        Application::OnFocus().EmitGuarded(true);
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Pointers are cancelled before the focus handlers run, since a release that happens
        // outside the window may never arrive.
        Input::CancelPointers();
        Application::OnFocus().EmitGuarded(false);
    }
}

/// Presses on the bars beside the screen are not the game's, though a drag may stray there.
void DeliverPointer(const PointerInput& input)
{
    // Moves and releases pass wherever they are, so a press that began inside still gets its end
    // when the pointer has left the safe area.
    if (input.phase != PointerPhase::Down || Screen::SafeArea().Contains(input.position))
        Input::Send(input);
}

} // namespace

void Window::DeliverEvents()
{
    for (SDL_Event event; SDL_PollEvent(&event);)
        Deliver(event);
    // The exchange stores the new state and yields the old one, so handlers run only on a change:
    // false to true emits true once, and later calls while minimized emit nothing.
    if (std::exchange(isPaused, IsMinimized()) != IsMinimized())
        Application::OnPause().EmitGuarded(isPaused);
}

void Window::Deliver(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        return Application::Quit();
    case SDL_APP_LOWMEMORY:
        return Application::OnLowMemory().EmitGuarded();
    case SDL_WINDOWEVENT:
        return DeliverFocus(event.window);
    case SDL_KEYDOWN:
        return DeliverKey(event.key);
    case SDL_TEXTINPUT:
        return Input::SendText(event.text.text);
    case SDL_TEXTEDITING:
        return Input::Send(CompositionInput{event.edit.text, event.edit.start});
    case SDL_TEXTEDITING_EXT:
        return DeliverLongComposition(event.editExt);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
        return DeliverMouse(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return DeliverFinger(event);
    default:
        return;
    }
}

void Window::DeliverMouse(const SDL_Event& event)
{
    // SDL gives whole mouse coordinates; adding a half aims at the middle of the point instead of
    // its top left corner.
    const auto centreOf = [this](int x, int y) { return ToScreen(Vec2(x, y) + 0.5f); };
    const bool isPress = event.type == SDL_MOUSEBUTTONDOWN;
    // `SDL_Event` is a union, so `event.button` may be read only after motion and wheel have been
    // ruled out.
    if (event.type == SDL_MOUSEMOTION)
        DeliverPointer({PointerPhase::Move, centreOf(event.motion.x, event.motion.y)});
    else if (event.type == SDL_MOUSEWHEEL)
        Input::Send(
            WheelInput{centreOf(event.wheel.mouseX, event.wheel.mouseY), {event.wheel.preciseX, event.wheel.preciseY}});
    else if (event.button.button == SDL_BUTTON_LEFT)
        DeliverPointer({isPress ? PointerPhase::Down : PointerPhase::Up, centreOf(event.button.x, event.button.y)});
    else if (event.button.button == SDL_BUTTON_X1 && isPress)
        Input::Send(KeyInput{Key::Escape});
}

void Window::DeliverFinger(const SDL_Event& event)
{
    constexpr SDL_FingerID FingerIds = 1 << 30;
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // Touchpads and other indirect devices report fingers that are not positions on the screen, so
    // only direct touch screens count.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT)
        return;
    const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                               : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
    // Keeps the low 30 bits and adds 1, so the id fits an int and is never 0: finger 0 becomes 1,
    // and finger 4 becomes 5.
    const int id = 1 + static_cast<int>(finger.fingerId & (FingerIds - 1));
    // SDL gives finger positions as shares of the window from its top left, so 0.5 across 800
    // points becomes 400 before the conversion.
    DeliverPointer({phase, ToScreen(Vec2(finger.x, finger.y) * PointSize()), id});
}

} // namespace Engine
