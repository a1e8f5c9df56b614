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

ChoreRunner::ChoreRunner(Backend& backend) : backend(backend), thread(LookInterval, [this] { RunOnce(); }) {}

void ChoreRunner::RunOnce()
{
    const auto& chores = Registry::Instance().Chores();
    try {
        CallState state;
        state.outbox = std::make_shared<Outbox>();
        Call call(backend, state);
        // The answers kept for keyed calls expire on the same clock.
        backend.requestKeys.Prune(backend.database, call.Now());
        for (const auto& [name, chore] : chores)
            chore(call);
        call.Commit();
    } catch (const std::exception& error) {
        backend.Trace("chores", error.what());
    }
}

} // namespace Sandbox
