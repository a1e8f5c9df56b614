#pragma once

#include "engine/core/Error.h"
#include "engine/core/Ref.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

template<typename T = void>
class Task;

/// The value of a stream or a task that only signals.
struct Unit {
    bool operator==(const Unit&) const = default;
};

/// A suspended flow. Whatever the flow waits for owns it; if that drops it, the flow is freed at the end of the frame.
class Continuation {
public:
    explicit Continuation(std::coroutine_handle<> flow) : handle(flow) {}
    Continuation(Continuation&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Continuation& operator=(Continuation other) noexcept
    {
        std::swap(handle, other.handle);
        return *this;
    }
    ~Continuation()
    {
        if (handle)
            Abandon();
    }

    void Resume() { std::exchange(handle, nullptr).resume(); }

private:
    void Abandon();

    std::coroutine_handle<> handle;
};

namespace Detail {

/// Frees the flows that can never resume, and tells whether there were any.
bool FreeAbandonedFlows();
/// Abandons every unfinished task first.
bool FreeAllFlows();

/// The part of a task that does not depend on its result.
class TaskCore : public Object {
public:
    TaskCore();
    ~TaskCore() override;

    bool IsPending() const { return status == Status::Pending; }
    bool IsDone() const { return status == Status::Done; }
    void Finish();
    /// Nothing is left that could finish the task, so its waiters are dropped.
    void Abandon();
    void AddWaiter(std::coroutine_handle<> flow);
    void RethrowError();

    std::exception_ptr error;
    bool isErrorObserved = false;

private:
    friend bool FreeAllFlows();
    enum class Status { Pending, Done, Abandoned };

    void LeavePending(Status next);

    Status status = Status::Pending;
    std::vector<Continuation> waiters;
    TaskCore* previousPending = nullptr;
    TaskCore* nextPending = nullptr;
};

struct CompletionWait {
    Ref<TaskCore> core;

    bool await_ready() const { return !core || core->IsDone(); }
    void await_suspend(std::coroutine_handle<> flow) const { core->AddWaiter(flow); }
    void await_resume() const
    {
        if (core)
            core->RethrowError();
    }
};

template<typename T>
using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

template<typename T>
struct TaskState final : TaskCore {
    std::optional<Stored<T>> value;
};

class PromiseBase {
public:
    struct FinalStep : std::suspend_always {
        void await_suspend(std::coroutine_handle<> flow) const noexcept;
        PromiseBase* promise;
    };

    ~PromiseBase();
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalStep final_suspend() noexcept { return {{}, this}; }
    void unhandled_exception() { core->error = std::current_exception(); }

protected:
    PromiseBase(Ref<TaskCore> state, const Object* owner) : core(std::move(state)), keptAlive(owner) {}

    Ref<TaskCore> core;

private:
    Ref<const Object> keptAlive;
};

template<typename T>
class TypedPromise : public PromiseBase {
public:
    explicit TypedPromise(const Object* owner) : PromiseBase(Make<TaskState<T>>(), owner) {}
    Task<T> get_return_object() { return Task<T>(Ref<TaskState<T>>(&State())); }

protected:
    TaskState<T>& State() { return static_cast<TaskState<T>&>(*core); }
};

inline const Object* FlowOwner()
{
    return nullptr;
}

template<typename First, typename... Rest>
const Object* FlowOwner(const First& first, const Rest&...)
{
    if constexpr (std::is_base_of_v<Object, First>)
        return &first;
    else
        return nullptr;
}

template<typename T>
struct Promise : TypedPromise<T> {
    template<typename... Parameters>
    Promise(const Parameters&... parameters) : TypedPromise<T>(FlowOwner(parameters...))
    {}
    void return_value(T result) { this->State().value.emplace(std::move(result)); }
};

template<>
struct Promise<void>;

template<typename T>
inline constexpr bool IsBorrowed = std::is_reference_v<T> || std::is_pointer_v<T>;
template<typename Letter, typename Traits>
inline constexpr bool IsBorrowed<std::basic_string_view<Letter, Traits>> = true;
template<typename Item, std::size_t Extent>
inline constexpr bool IsBorrowed<std::span<Item, Extent>> = true;
template<typename Signature>
inline constexpr bool IsBorrowed<FunctionRef<Signature>> = true;

/// The first parameter may be the object of a member function, if that can be kept alive. A lambda's cannot.
template<typename T>
concept SafeReceiver = !IsBorrowed<T> || std::is_convertible_v<std::remove_reference_t<T>*, const Object*>;

} // namespace Detail

/// A flow that starts at once and goes on as what it awaits completes. Copies share the flow, and any number may await
/// it. A member coroutine keeps its object alive; it goes on after the object is destroyed unless it passed a token.
/// An error that nobody awaits goes to the error handler. A default task has completed, with a default value.
template<typename T>
class [[nodiscard]] Task {
public:
    Task() = default;
    explicit Task(Ref<Detail::TaskState<T>> shared) : state(std::move(shared)) {}

    /// Whether it has a result or an error.
    bool IsDone() const { return !state || state->IsDone(); }
    /// Lets the flow run on with nobody waiting for it.
    void Forget() const {}

    /// The result of a task that is done, or its error thrown. A result that cannot be copied is given only once.
    T GetResult() const
    {
        if (state)
            state->RethrowError();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (std::is_default_constructible_v<T>) {
                if (!state)
                    return T();
            }
            if constexpr (std::is_copy_constructible_v<T>)
                return *state->value;
            else
                return std::move(*state->value);
        }
    }

    /// Something to await that ends like the task but leaves the result where it is.
    Detail::CompletionWait Completion() const { return {state}; }

    bool await_ready() const { return IsDone(); }
    void await_suspend(std::coroutine_handle<> flow) const { state->AddWaiter(flow); }
    T await_resume() const { return GetResult(); }

private:
    Ref<Detail::TaskState<T>> state;
};

template<>
struct Detail::Promise<void> : TypedPromise<void> {
    template<typename... Parameters>
    Promise(const Parameters&... parameters) : TypedPromise<void>(FlowOwner(parameters...))
    {}
    void return_void() {}
};

/// A task that already has its result.
template<typename T>
Task<T> CompletedTask(T result)
{
    const auto state = Make<Detail::TaskState<T>>();
    state->value.emplace(std::move(result));
    state->Finish();
    return Task<T>(state);
}

/// How many tasks are unfinished, for finding leaks.
int PendingTaskCount();

} // namespace Engine

template<typename T>
struct std::coroutine_traits<Engine::Task<T>> {
    using promise_type = Engine::Detail::Promise<T>;
};

/// A flow outlives the call that started it, so whatever could dangle is refused here.
template<typename T, typename First, typename... Rest>
struct std::coroutine_traits<Engine::Task<T>, First, Rest...> {
    static_assert(Engine::Detail::SafeReceiver<First>,
                  "A coroutine is a member of an Object or takes its parameters by value; it is never a lambda.");
    static_assert(!(Engine::Detail::IsBorrowed<Rest> || ...),
                  "A coroutine takes its parameters by value: no references, pointers, views or spans.");
    using promise_type = Engine::Detail::Promise<T>;
};
