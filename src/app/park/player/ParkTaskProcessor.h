#pragma once

#include "app/Prelude.h"
#include "engine/async/Cancellation.h"

#include <deque>
#include <string>
#include <string_view>

namespace Verant::Pomlet::Park {

/// One step played on a player (or on the room's spot effects): a balloon, a move, a shower, a trick, leaving.
class ParkTaskBase : public Object {
public:
    explicit ParkTaskBase(Callback<> onFinish = {}) : OnFinish(std::move(onFinish)) {}

    /// Runs the step, then its finish action; an error or a cancellation skips the action and reaches the caller.
    Task<> Run(CancellationToken token);
    /// The task's kind, for the queue's debug text.
    virtual std::string_view TypeName() const = 0;

    const Callback<> OnFinish;

protected:
    virtual Task<> RunInternal(CancellationToken token) = 0;
};

/// A first-in, first-out queue of tasks of which exactly one runs at a time. A task that ends at once lets the next
/// start in the same call; one that fails is logged and the queue goes on.
class ParkTaskProcessor : public Object {
public:
    void AddTask(Ref<ParkTaskBase> task);
    bool RunningTaskExists() const { return static_cast<bool>(runningTask); }
    /// Empties the queue and cancels the running task's token. Tasks added later still run, with that token.
    void Dispose();
    /// "RunningTask: " and the running kind or "null", then "\nQueue:" and each queued kind followed by ", ".
    std::string GetTaskQueueStateString() const;

private:
    Task<> CheckTask();

    std::deque<Ref<ParkTaskBase>> taskQueue;
    /// Held by the flow that runs it: a task holds its player, which holds this queue, and a flow that is dropped
    /// unfinished, as when the game ends, must not leave them holding each other.
    Weak<ParkTaskBase> runningTask;
    CancellationSource cancellationTokenSource;
};

} // namespace Verant::Pomlet::Park
