#pragma once

#include "engine/core/Signal.h"

#include <functional>
#include <memory>

namespace Engine {

/// The steps of a frame, in the order they run. Destroyed objects are torn down after the last.
enum class Phase { Input, Network, Update, Tasks, Tweens, Animators, LateUpdate, Layout, Skinning, Draw, EndOfFrame };

/// A way for other threads to hand work to the main thread. Get it there; copies may go anywhere and outlive the run.
class MainThreadQueue {
public:
    static MainThreadQueue Get();

    /// Runs the function in the next frame's network phase. After the end of the run it is dropped.
    void Post(std::function<void()> function) const;
    /// Blocks until something is posted or the time is up, and tells which. For loops that have nothing else to do.
    bool WaitForWork(double seconds) const;
    /// Runs what has been posted so far.
    void Drain() const;

private:
    struct State;
    struct Holder;
    std::shared_ptr<State> state;
};

/// Held while the main thread expects an answer from another thread or process, such as the reply to a call.
/// A stepped clock slows to real time meanwhile, so that time-outs mean the same there as in play. Listening for what
/// may come at any moment or never, such as the next message of an open stream, expects no answer by any time.
class BackgroundWork {
public:
    enum class Kind { Answer, Listening };

    explicit BackgroundWork(Kind kind = Kind::Answer);
    BackgroundWork(const BackgroundWork& other) : BackgroundWork(other.kind) {}
    BackgroundWork& operator=(const BackgroundWork& other);
    ~BackgroundWork();

    /// Whether an answer is expected.
    static bool IsPending();
    /// Whether the main thread listens for something that may come at any moment.
    static bool IsListening();

private:
    Kind kind;
};

namespace FrameLoop {

/// Fires once a frame, in the given phase.
Signal<>& On(Phase phase);
/// Runs one frame that comes `realSeconds` after the one before.
void Step(double realSeconds);

} // namespace FrameLoop

} // namespace Engine
