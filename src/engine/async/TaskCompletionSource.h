#pragma once

#include "engine/async/Task.h"
#include "engine/core/Subscription.h"

namespace Engine {

namespace Detail {

/// Shared by the copies of a completion source; the last one to go abandons the task.
class CompletionClaim final : public Object {
public:
    explicit CompletionClaim(Ref<TaskCore> task) : core(std::move(task)) {}
    ~CompletionClaim() override
    {
        tie.Dispose();
        core->Abandon();
    }

    void AbandonWith(const Object& owner);

    const Ref<TaskCore> core;

private:
    Subscription tie;
};

} // namespace Detail

/// A task that is completed by hand, usually from a callback. Copies share the task; the first outcome counts.
/// When the last copy is dropped unfinished, the flows that wait for it are freed:
///
///     TaskCompletionSource<bool> answer;
///     popup->OnSelect(this, [answer](bool yes) { answer.SetResult(yes); });
///     const bool yes = co_await std::move(answer); // Now only the popup can answer.
template<typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : claim(Make<Detail::CompletionClaim>(Make<Detail::TaskState<T>>())) {}
    /// For a source kept in a member: its waiters are freed when the owner is torn down.
    explicit TaskCompletionSource(const Object* owner) : TaskCompletionSource() { claim->AbandonWith(*owner); }

    Task<T> GetTask() const { return Task<T>(State()); }
    bool IsDone() const { return claim->core->IsDone(); }

    /// Resumes the waiters before it returns. Tells whether this was the first outcome.
    bool SetResult(Detail::Stored<T> result = {}) const
    {
        const auto state = State();
        if (!state->IsPending())
            return false;
        state->value.emplace(std::move(result));
        state->Finish();
        return true;
    }

    bool SetError(std::exception_ptr error) const
    {
        const auto state = State();
        if (!state->IsPending())
            return false;
        state->error = std::move(error);
        state->Finish();
        return true;
    }

    bool Cancel() const { return SetError(std::make_exception_ptr(OperationCancelled())); }

    Task<T> operator co_await() &&
    {
        Task<T> task = GetTask();
        claim = nullptr;
        return task;
    }

private:
    Ref<Detail::TaskState<T>> State() const { return static_cast<Detail::TaskState<T>*>(claim->core.Get()); }

    Ref<Detail::CompletionClaim> claim;
};

} // namespace Engine
