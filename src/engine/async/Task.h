#pragma once

#include "engine/core/Error.h"
#include "engine/core/Ref.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

class CancellationToken;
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

    void Resume()
    {
        if (handle)
            std::exchange(handle, nullptr).resume();
    }

private:
    void Abandon();

    std::coroutine_handle<> handle;
};

namespace Detail {

/// Frees the flows that can never resume, and tells whether there were any.
bool FreeAbandonedFlows();
/// Abandons every unfinished task first.
bool FreeAllFlows();

/// How many unfinished tasks have a token that stops them, so that a flow that no such task can concern resumes
/// without looking.
extern int stoppableCount;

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
    /// `waiting` is the task of the flow, when the flow is a task's.
    void AddWaiter(std::coroutine_handle<> flow, Ref<TaskCore> waiting = nullptr);
    /// Counts `task` among those that wait for this one, with no flow to resume: for the helpers of `WhenAll` and
    /// `WhenAny`, which work for the task that they finish.
    void WorkFor(Ref<TaskCore> task);
    void RethrowError();

    /// From now on the flow stops once the token is cancelled.
    void StopWith(const CancellationToken& token);
    /// Whether the flow is to stop as it resumes: its own token is cancelled, or everything that waits for it stops.
    /// A finished task tells whether it finished so.
    bool IsStopped(int depth = 0) const;

    std::exception_ptr error;
    bool isErrorObserved = false;

private:
    friend bool FreeAllFlows();
    enum class Status { Pending, Done, Abandoned };
    struct Waiter {
        Continuation flow;
        Ref<TaskCore> task;
    };

    void LeavePending(Status next);

    Status status = Status::Pending;
    std::vector<Waiter> waiters;
    std::unique_ptr<CancellationToken> stopToken;
    /// Some helper works for it (`WorkFor`).
    bool hasHelpers = false;
    /// It finished while everything that waited for it was stopping: its helpers stop too.
    bool stoppedAtFinish = false;
    TaskCore* previousPending = nullptr;
    TaskCore* nextPending = nullptr;
};

class PromiseBase;

/// The task of a flow whose promise is ours, or null.
template<typename Promise>
Ref<TaskCore> TaskOf(std::coroutine_handle<Promise> flow);

struct CompletionWait {
    Ref<TaskCore> core;

    bool await_ready() const { return !core || core->IsDone(); }
    template<typename Promise>
    void await_suspend(std::coroutine_handle<Promise> flow) const
    {
        core->AddWaiter(flow, TaskOf(flow));
    }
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

    /// What a flow awaits: it resumes as the awaited thing says, unless the flow is to stop by then. What is there
    /// already is taken without a look, so that a result that comes at once, such as a screen, is never dropped.
    template<typename Awaited>
    struct Checked {
        Awaited awaited;
        TaskCore* flow;
        bool suspended = false;

        bool await_ready() { return awaited.await_ready(); }
        template<typename Promise>
        auto await_suspend(std::coroutine_handle<Promise> handle)
        {
            using Result = decltype(awaited.await_suspend(handle));
            if constexpr (std::is_same_v<Result, bool>) {
                suspended = awaited.await_suspend(handle);
                return suspended;
            } else {
                suspended = true;
                return awaited.await_suspend(handle);
            }
        }
        decltype(auto) await_resume()
        {
            if (suspended && stoppableCount != 0 && flow->IsStopped())
                Stop();
            return awaited.await_resume();
        }
        /// What the stopping flow would have got goes with it, a failure too: nobody is left to hear of it.
        [[noreturn]] void Stop()
        {
            try {
                static_cast<void>(awaited.await_resume());
            } catch (...) { // NOLINT(bugprone-empty-catch)
            }
            throw OperationCancelled();
        }
    };

    ~PromiseBase();
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalStep final_suspend() noexcept { return {{}, this}; }
    void unhandled_exception() { core->error = std::current_exception(); }

    template<typename Awaitable>
    auto await_transform(Awaitable&& awaitable)
    {
        if constexpr (requires { std::forward<Awaitable>(awaitable).operator co_await(); }) {
            using Awaited = decltype(std::forward<Awaitable>(awaitable).operator co_await());
            return Checked<Awaited>{std::forward<Awaitable>(awaitable).operator co_await(), core.Get()};
        } else {
            return Checked<Awaitable>{std::forward<Awaitable>(awaitable), core.Get()};
        }
    }

protected:
    PromiseBase(Ref<TaskCore> state, const Object* owner) : core(std::move(state)), keptAlive(owner) {}

    Ref<TaskCore> core;

private:
    template<typename Promise>
    friend Ref<TaskCore> TaskOf(std::coroutine_handle<Promise> flow);

    Ref<const Object> keptAlive;
};

template<typename Promise>
Ref<TaskCore> TaskOf(std::coroutine_handle<Promise> flow)
{
    if constexpr (std::is_base_of_v<PromiseBase, Promise>)
        return static_cast<PromiseBase&>(flow.promise()).core;
    else
        return nullptr;
}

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
/// it. A member coroutine keeps its object alive; it goes on after the object is destroyed unless it passed a token,
/// or was told to stop with one (`StopWith`), or everything that awaits it stops. An error that nobody awaits goes to
/// the error handler. A default task has completed, with a default value.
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

    /// From now on the flow stops as it next resumes once the token is cancelled, with `OperationCancelled`, and so
    /// does each flow that it awaits, at any depth, that nothing else waits for. For a flow that belongs to something
    /// that may go while the flow waits, as a scene's load does: nothing of it runs on what the leaving took down.
    const Task& StopWith(const CancellationToken& token) const
    {
        if (state)
            state->StopWith(token);
        return *this;
    }

    bool await_ready() const { return IsDone(); }
    template<typename Promise>
    void await_suspend(std::coroutine_handle<Promise> flow) const
    {
        state->AddWaiter(flow, Detail::TaskOf(flow));
    }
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
