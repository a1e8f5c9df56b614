#include "sandbox/frame/ChoreRunner.h"

#include "sandbox/frame/Backend.h"
#include "sandbox/frame/Call.h"
#include "sandbox/frame/Registry.h"

#include <chrono>

namespace Sandbox {

namespace {

/// How often the chores look at the clock: their rules count in minutes.
constexpr std::chrono::milliseconds LookInterval(250);

} // namespace

ChoreRunner::~ChoreRunner()
{
    Stop();
}

void ChoreRunner::Start()
{
    if (thread.joinable())
        return;
    stopping = false;
    thread = std::thread([this] { Live(); });
}

void ChoreRunner::Stop()
{
    if (!thread.joinable())
        return;
    {
        const std::scoped_lock lock(waking);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void ChoreRunner::RunOnce()
{
    const auto& chores = Registry::Instance().Chores();
    if (chores.empty())
        return;
    try {
        CallState state;
        state.outbox = std::make_shared<Outbox>();
        Call call(backend, state);
        for (const auto& [name, chore] : chores)
            chore(call);
        call.Commit();
    } catch (const std::exception& error) {
        backend.Trace("chores", error.what());
    }
}

void ChoreRunner::Live()
{
    std::unique_lock lock(waking);
    while (!stopping) {
        lock.unlock();
        RunOnce();
        lock.lock();
        wake.wait_for(lock, LookInterval, [this] { return stopping; });
    }
}

} // namespace Sandbox
