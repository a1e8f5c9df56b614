#include "engine/core/FrameLoop.h"

#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/core/Memory.h"
#include "engine/core/Time.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Engine {

namespace {

constexpr std::size_t PhaseCount = static_cast<std::size_t>(Phase::EndOfFrame) + 1;

std::atomic<int> backgroundWorkCount = 0;
std::atomic<int> awaitedCount = 0;
std::atomic<int> listeningCount = 0;

std::atomic<int>& CountOf(BackgroundWork::Kind kind)
{
    return kind == BackgroundWork::Kind::Listening ? listeningCount : backgroundWorkCount;
}

struct PhaseSignals {
    std::array<Signal<>, PhaseCount> signals;
};

} // namespace

struct MainThreadQueue::State {
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<std::function<void()>> functions;
    bool isOpen = true;
    Source* source = nullptr;
    /// Whether the main thread waits in the source, which then has to be woken for a post instead of the condition.
    bool isWaitingInSource = false;
    std::thread::id waiter;

    std::vector<std::function<void()>> Take(bool stayOpen)
    {
        const std::scoped_lock lock(mutex);
        isOpen = isOpen && stayOpen;
        if (!isOpen)
            source = nullptr;
        return std::exchange(functions, {});
    }
};

struct MainThreadQueue::Holder {
    std::shared_ptr<State> state = std::make_shared<State>();

    void Shutdown() { state->Take(false); }
};

MainThreadQueue MainThreadQueue::Get()
{
    MainThreadQueue queue;
    queue.state = Global<Holder>().state;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> function) const
{
    {
        const std::scoped_lock lock(state->mutex);
        if (!state->isOpen)
            return;
        state->functions.push_back(std::move(function));
        // Under the lock, so that the source cannot be taken away meanwhile. What the main thread posts while it waits
        // in the source ends that wait by itself.
        if (state->isWaitingInSource) {
            if (std::this_thread::get_id() != state->waiter)
                state->source->Wake();
            return;
        }
    }
    // Woken once the lock is let go, a main thread that waits takes it at once, rather than waking only to wait for it.
    state->posted.notify_one();
}

bool MainThreadQueue::WaitForWork(double seconds) const
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const auto isPosted = [this] { return !state->functions.empty(); };
    std::unique_lock lock(state->mutex);
    // The source is asked once even when there is no time to wait, as what it holds is posted only once it is taken.
    for (bool isFirst = true; !isPosted(); isFirst = false) {
        const Clock::duration left = deadline - Clock::now();
        if (!isFirst && left <= Clock::duration::zero())
            return false;
        Source* const source = state->source;
        if (source == nullptr)
            return state->posted.wait_until(lock, deadline, isPosted);
        state->isWaitingInSource = true;
        state->waiter = std::this_thread::get_id();
        lock.unlock();
        // A wait in the source may end early, woken by what was then already taken: the loop looks again.
        const bool waited = source->WaitFor(std::chrono::duration<double>(left).count());
        lock.lock();
        state->isWaitingInSource = false;
        if (!waited)
            return state->posted.wait_until(lock, deadline, isPosted);
    }
    return true;
}

void MainThreadQueue::Drain() const
{
    for (const auto& function : state->Take(true))
        Guarded(function);
}

void MainThreadQueue::SetSource(Source* source) const
{
    const std::scoped_lock lock(state->mutex);
    state->source = state->isOpen ? source : nullptr;
}

void MainThreadQueue::HandBackSource() const
{
    Source* source = nullptr;
    {
        const std::scoped_lock lock(state->mutex);
        source = state->source;
    }
    if (source != nullptr)
        source->HandBack();
}

/// What a work and the thread that brings its answer share: whether the wait for it has ended, and the way to wake the
/// main thread when it comes.
struct BackgroundWork::AnswerState {
    std::atomic<bool> isOver = false;
    MainThreadQueue mainThread = MainThreadQueue::Get();

    /// Whether this call ended the wait; exactly one does.
    bool End() { return !isOver.exchange(true); }
};

void BackgroundWork::Answerer::operator()() const
{
    if (!answer || !answer->End())
        return;
    --awaitedCount;
    answer->mainThread.Post([] {});
}

BackgroundWork::BackgroundWork(Kind kind) : kind(kind)
{
    ++CountOf(kind);
    if (kind == Kind::Answer)
        ++awaitedCount;
}

BackgroundWork& BackgroundWork::operator=(const BackgroundWork& other)
{
    // A copy takes the other's kind only: a work of the same kind, itself among them, keeps its own answer.
    if (&other == this || other.kind == kind)
        return *this;
    StopAwaiting();
    --CountOf(kind);
    kind = other.kind;
    ++CountOf(kind);
    answer = nullptr;
    if (kind == Kind::Answer)
        ++awaitedCount;
    return *this;
}

BackgroundWork::~BackgroundWork()
{
    StopAwaiting();
    --CountOf(kind);
}

BackgroundWork::Answerer BackgroundWork::MakeAnswerer()
{
    if (kind != Kind::Answer)
        return {};
    if (!answer)
        answer = std::make_shared<AnswerState>();
    return Answerer(answer);
}

void BackgroundWork::StopAwaiting()
{
    if (kind == Kind::Answer && (!answer || answer->End()))
        --awaitedCount;
}

bool BackgroundWork::IsPending()
{
    return backgroundWorkCount > 0;
}

bool BackgroundWork::IsAwaited()
{
    return awaitedCount > 0;
}

bool BackgroundWork::IsListening()
{
    return listeningCount > 0;
}

Signal<>& FrameLoop::On(Phase phase)
{
    return Global<PhaseSignals>().signals[static_cast<std::size_t>(phase)];
}

void FrameLoop::Step(double realSeconds)
{
    Time::Advance(realSeconds);
    Detail::BeginFrameWaits();
    // What comes while the frame runs is taken as it comes, by the thread that waits for it.
    MainThreadQueue::Get().HandBackSource();
    for (std::size_t index = 0; index < PhaseCount; ++index) {
        const auto phase = static_cast<Phase>(index);
        if (phase == Phase::Network)
            MainThreadQueue::Get().Drain();
        On(phase).EmitGuarded();
    }
    Object::TearDownDestroyed();
    while (Detail::FreeAbandonedFlows())
        Object::TearDownDestroyed();
    Memory::ReturnFreePages();
}

} // namespace Engine
