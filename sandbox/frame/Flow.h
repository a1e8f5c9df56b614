#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Sandbox {

/// A piece of a call's service that may wait for the network without holding a thread: it runs on the thread that
/// resumes it, and while it waits, no thread waits for it. It starts when it is awaited, or when `Detach` starts it.
template<typename T = void>
class [[nodiscard]] Flow {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// Resumes whatever awaited the flow once it ends.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle ending) noexcept
        {
            const std::coroutine_handle<> next = ending.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct PromiseBase {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    struct ValuePromise : PromiseBase {
        std::optional<T> value;

        template<typename Value>
        void return_value(Value&& returned)
        {
            value.emplace(std::forward<Value>(returned));
        }
        T Take()
        {
            if (this->error)
                std::rethrow_exception(this->error);
            return std::move(*value);
        }
    };

    struct VoidPromise : PromiseBase {
        void return_void() const noexcept {}
        void Take() const
        {
            if (this->error)
                std::rethrow_exception(this->error);
        }
    };

    struct promise_type : std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise> {
        Flow get_return_object() { return Flow(Handle::from_promise(*this)); }
    };

    Flow(Flow&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Flow& operator=(Flow&&) = delete;
    Flow(const Flow&) = delete;
    ~Flow()
    {
        if (handle)
            handle.destroy();
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept
    {
        handle.promise().continuation = awaiting;
        return handle;
    }
    T await_resume() { return handle.promise().Take(); }

private:
    explicit Flow(Handle started) : handle(started) {}

    Handle handle;
};

namespace Detail {

/// A coroutine that starts at once and frees itself at its end, for `Detach`.
struct Detached {
    struct promise_type {
        Detached get_return_object() const noexcept { return {}; }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        std::suspend_never final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept { std::terminate(); }
    };
};

} // namespace Detail

/// Runs a flow that nobody awaits on the calling thread until it first waits. It must catch what it throws.
inline Detail::Detached Detach(Flow<> flow)
{
    co_await std::move(flow);
}

} // namespace Sandbox
