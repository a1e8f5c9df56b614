/*
 * Paces the frame loop and keeps the program-wide state that the other functions read or change:
 * the signals, the quit and keep-awake flags and the count of unpaced holds. Run looks at the flag
 * and the count before each frame, so Quit and HoldUnpaced take effect between frames.
 */
#include "engine/device/Application.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/core/Memory.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Engine::Application {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

struct State {
    Signal<bool> pause;
    Signal<bool> focus;
    Signal<> lowMemory;
    Signal<> back;
    Signal<> quit;
    bool isQuitting = false;
    bool keepsAwake = false;
    // A count rather than a flag, so that holds may overlap: with two held, releasing one leaves
    // the loop unpaced.
    int unpacedHolds = 0;
};

Clock::duration FramePeriod()
{
    // A target of zero or less is treated as 1, which gives a period of one second instead of a
    // division by zero.
    return std::chrono::duration_cast<Clock::duration>(Seconds(1.0 / std::max(Time::TargetFrameRate(), 1)));
}

} // namespace

void OpenWindow(const WindowOptions& options)
{
    Memory::HoldLargeBlocksUntilTheFirstFrame();
    Window::Open(options);
    // Connected only after the window is open, since the handler dereferences the shown window.
    FrameLoop::On(Phase::Input).Connect(RenderSystem::Get(), [] { Window::Shown()->DeliverEvents(); });
}

void Run()
{
    Clock::time_point previous = Clock::now();
    // The first frame is due at once: nothing is on the screen yet to keep a rate for.
    Clock::time_point due = previous - FramePeriod();
    while (!IsQuitting()) {
        // A late frame moves the schedule, so that the next ones do not rush to catch up.
        due = IsUnpaced() ? Clock::now() : std::max(due + FramePeriod(), Clock::now());
        // With a period of 10 ms, a frame due at 0 that ends at 25 makes the next one due at 25
        // and the one after at 35, not 20.
        std::this_thread::sleep_until(due);
        // Read after the sleep, so the step's delta covers the whole time since the previous frame
        // began.
        const Clock::time_point now = Clock::now();
        FrameLoop::Step(Seconds(now - std::exchange(previous, now)).count());
    }
    OnQuit().EmitGuarded();
}

Hold HoldUnpaced()
{
    ++Global<State>().unpacedHolds;
    return Hold(Callback<>([] {
        int& holds = Global<State>().unpacedHolds;
        holds = std::max(holds - 1, 0); // The globals may have been reset meanwhile.
    }));
}

bool IsUnpaced()
{
    return Global<State>().unpacedHolds > 0;
}

void Quit()
{
    // Nothing here clears the flag: a Run that starts with it set steps no frame and goes straight
    // to OnQuit.
    Global<State>().isQuitting = true;
}

bool IsQuitting()
{
    return Global<State>().isQuitting;
}

void SetKeepAwake(bool keepAwake)
{
    Global<State>().keepsAwake = keepAwake;
    if (Window* const window = Window::Shown())
        window->SetKeepAwake(keepAwake);
}

bool KeepsAwake()
{
    return Global<State>().keepsAwake;
}

Signal<bool>& OnPause()
{
    return Global<State>().pause;
}

Signal<bool>& OnFocus()
{
    return Global<State>().focus;
}

Signal<>& OnLowMemory()
{
    return Global<State>().lowMemory;
}

Signal<>& OnBack()
{
    return Global<State>().back;
}

Signal<>& OnQuit()
{
    return Global<State>().quit;
}

} // namespace Engine::Application
