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
    /// What a thread of its own waits for and posts here, which the main thread may wait for in its place while it has
    /// nothing else to do, so that what comes wakes one thread and not two. The main thread keeps it from one wait to
    /// the next, and hands it back before anything else that it does: a frame, or a wait of another kind.
    class Source {
    public:
        virtual ~Source() = default;
        /// Main thread, from `WaitForWork`: waits up to `seconds`, or until `Wake`, takes what comes first and posts
        /// it. False if the main thread cannot take it now; the queue then waits by itself.
        virtual bool WaitFor(double seconds) = 0;
        /// Any other thread, once it has posted: a wait under way, or the next one, ends soon.
        virtual void Wake() = 0;
        /// Main thread: the source's own thread waits for it again.
        virtual void HandBack() = 0;
    };

    static MainThreadQueue Get();

    /// Runs the function in the next frame's network phase. After the end of the run it is dropped.
    void Post(std::function<void()> function) const;
    /// Blocks until something is posted or the time is up, and tells which. For loops that have nothing else to do.
    bool WaitForWork(double seconds) const;
    /// Runs what has been posted so far.
    void Drain() const;
    /// Main thread: lets `WaitForWork` wait in the source, or no longer once it is null. The source outlives its use.
    void SetSource(Source* source) const;
    /// Main thread: the source, if the main thread holds it, goes back to its own thread, as a frame begins.
    void HandBackSource() const;

private:
    struct State;
    struct Holder;
    std::shared_ptr<State> state;
};

/// Held while the main thread expects an answer from another thread or process, such as the reply to a call.
/// A stepped clock slows to real time meanwhile, so that time-outs mean the same there as in play. Listening for what
/// may come at any moment or never, such as the next message of an open stream, expects no answer by any time.
/// The thread that brings the answer may say so as it comes (`Answerer`), where the main thread looks for it only
/// every few frames: the work stays pending until the main thread has taken it, but no longer awaited.
class BackgroundWork {
    struct AnswerState;

public:
    enum class Kind { Answer, Listening };

    /// Tells from any thread, at any time, that the answer of one work has come, and wakes the main thread for it.
    /// Calls after the first, and calls after the work has gone, do nothing; so does one made empty.
    class Answerer {
    public:
        Answerer() = default;
        void operator()() const;

    private:
        friend class BackgroundWork;
        explicit Answerer(std::shared_ptr<BackgroundWork::AnswerState> answer) : answer(std::move(answer)) {}
        std::shared_ptr<BackgroundWork::AnswerState> answer;
    };

    explicit BackgroundWork(Kind kind = Kind::Answer);
    BackgroundWork(const BackgroundWork& other) : BackgroundWork(other.kind) {}
    BackgroundWork& operator=(const BackgroundWork& other);
    ~BackgroundWork();

    /// For the thread that brings this work's answer; all that one work makes share its one answer. Main thread only.
    Answerer MakeAnswerer();

    /// Whether an answer is expected, or has come and is yet to be taken.
    static bool IsPending();
    /// Whether an answer is expected that no thread has yet said has come: what holds a stepped clock to real time.
    static bool IsAwaited();
    /// Whether the main thread listens for something that may come at any moment.
    static bool IsListening();

private:
    /// Ends the wait for this work's answer, once, whether it came or the work ended.
    void StopAwaiting();

    Kind kind;
    std::shared_ptr<AnswerState> answer;
};

namespace FrameLoop {

/// Fires once a frame, in the given phase.
Signal<>& On(Phase phase);
/// Runs one frame that comes `realSeconds` after the one before.
void Step(double realSeconds);

} // namespace FrameLoop

} // namespace Engine
