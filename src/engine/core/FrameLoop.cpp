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
    const std::scoped_lock lock(state->mutex);
    if (!state->isOpen)
        return;
    state->functions.push_back(std::move(function));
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

BackgroundWork::BackgroundWork(Kind kind) : kind(kind)
{
    ++CountOf(kind);
}

BackgroundWork& BackgroundWork::operator=(const BackgroundWork& other)
{
    if (other.kind != kind) {
        --CountOf(kind);
        kind = other.kind;
        ++CountOf(kind);
    }
    return *this;
}

BackgroundWork::~BackgroundWork()
{
    --CountOf(kind);
}

bool BackgroundWork::IsPending()
{
    return backgroundWorkCount > 0;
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
