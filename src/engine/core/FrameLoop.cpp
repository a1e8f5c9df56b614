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

    std::vector<std::function<void()>> Take(bool stayOpen)
    {
        const std::scoped_lock lock(mutex);
        isOpen = isOpen && stayOpen;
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
    }
    // Woken once the lock is let go, a main thread that waits takes it at once, rather than waking only to wait for it.
    state->posted.notify_one();
}

bool MainThreadQueue::WaitForWork(double seconds) const
{
    std::unique_lock lock(state->mutex);
    return state->posted.wait_for(lock, std::chrono::duration<double>(seconds),
                                  [this] { return !state->functions.empty(); });
}

void MainThreadQueue::Drain() const
{
    for (const auto& function : state->Take(true))
        Guarded(function);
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
