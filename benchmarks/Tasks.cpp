/*
 * Compares a frame step that resumes 10,000 engine tasks, each waiting for the next frame, with
 * resuming as many minimal coroutines directly through their handles.
 */
#include "support/Figure.h"

#include "engine/async/Wait.h"
#include "engine/core/FrameLoop.h"

using namespace Engine;

namespace {

constexpr int FlowCount = 10'000;

/// The least a coroutine can be.
struct BareFlow {
    struct promise_type {
        BareFlow get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // Runs the body at once up to its first `co_await`, so a handle is ready to be resumed as
        // soon as `CountBare` returns.
        std::suspend_never initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<> handle;
};

BareFlow CountBare()
{
    for (int frames = 0;; benchmark::DoNotOptimize(++frames))
        co_await std::suspend_always();
}

Task<> CountFrames()
{
    for (int frames = 0;; benchmark::DoNotOptimize(++frames))
        co_await NextFrame();
}

} // namespace

FIGURE("tasks", 5)
{
    std::vector<std::coroutine_handle<>> bare;
    for (int index = 0; index < FlowCount; ++index) {
        // `BareFlow` has no destructor, so the coroutine outlives this temporary. The handles kept
        // here are the only way to free the frames, as the bodies never end.
        bare.push_back(CountBare().handle);
        CountFrames().Forget();
    }
    const Bench::Reading ratio =
        Bench::Ratio([] { FrameLoop::Step(1.0 / 60); },
                     [&] { std::ranges::for_each(bare, &std::coroutine_handle<>::resume); }, {.threadTime = true});
    std::ranges::for_each(bare, &std::coroutine_handle<>::destroy);
    return ratio;
}
