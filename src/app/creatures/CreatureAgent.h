#pragma once

#include "app/creatures/BusyReasons.h"
#include "app/creatures/IAction.h"
#include "app/creatures/OperatedAction.h"
#include "engine/reactive/ReactiveProperty.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace Engine {
class Node;
}

namespace Verant::Pomlet {

class ICellMap;

/// The queue that every island creature's agent runs: one action after another, a fresh cycle when the queue runs dry
/// while the agent may be operated, and operations that replace the queue and cancel the running action. What a cycle
/// holds is each agent's own.
class CreatureAgent : public Object {
public:
    /// Stops, then plans a fresh cycle. An operation that it cuts short tells its caller that it was cancelled, once
    /// the cycle is planned, as one that another operation replaces does.
    void Start();
    /// Empties the queue and silences the running action, an operation's too; the creature stays where it is.
    virtual void Stop();
    /// Plans a fresh cycle and plays it.
    virtual void Restart() = 0;
    /// Starts the next queued action, or plans anew once the queue has run dry.
    virtual void PlayNext();

    bool Operable() const { return operable.Value(); }
    /// Tells every write, also of the same value.
    const ReactiveProperty<bool>& OperableObservable() const { return operable; }
    /// Why it takes no operations now, as of the last write of `OperableObservable`; nothing while it takes them.
    std::optional<BusyReason> WhyBusy() const { return whyBusy; }
    /// A uniform draw in [min, limit) other than `ignore`.
    virtual int GetRandomValue(int min, int limit, int ignore);
    int GetRandomValue() { return GetRandomValue(0, 100, -1); }

    /// Replaces whatever the agent was doing with `action`.
    void OperatePlay(const Ref<IAction>& action, Callback<> onFinish, Callback<> onCancel);

    /// Stands the figure on the nearest ground where a creature may stand when it was let go beyond the rim, out of
    /// the ground that the island draws; anywhere on that ground it stays where it is.
    void SetDownOnGround();

protected:
    explicit CreatureAgent(ICellMap& map) : map(map) {}

    /// Whether a dry queue is planned anew.
    virtual bool MayReplan() const { return Operable(); }
    virtual bool IsOperable(ActionReason reason) const { return IsOperableReason(reason); }

    /// Marks the cycle being planned as planned in this frame.
    void NotePlanned();
    void UpdateOperable();
    /// Whether it takes operations while an action of this reason runs, and if not, why.
    std::optional<BusyReason> WhyBusyWith(ActionReason reason) const;
    void ClearCurrent() { currentAction = nullptr; }
    ICellMap& Map() const { return map; }
    /// The node of the figure that the agent moves; empty once the figure is gone.
    virtual Ref<Node> Figure() const = 0;
    /// How many holds beside its actions (a toy to play on, say) the agent has taken so far.
    virtual std::uint64_t HoldsTaken() const { return 0; }
    /// Lets go of a hold taken after the first `holds`, when the cycle that took it gives way unstarted.
    virtual void LetGoOfHoldsAfter(std::uint64_t /*holds*/) {}

    ICellMap& map;
    std::deque<Ref<IAction>> actionQueues;
    Ref<IAction> currentAction;
    ReactiveProperty<bool> operable{false, Notify::OnEveryWrite};

private:
    void SetBusy(std::optional<BusyReason> reason);

    void StartCurrent(const Ref<IAction>& action, Callback<> onFinish, Callback<> onCancel);
    Task<> ReplanNextFrame();

    /// The frame in which the running cycle was planned: a cycle that ends in it is planned anew in the next frame,
    /// so that clips that finish at once cannot make the planning call itself without end.
    std::optional<std::int64_t> plannedFrame;
    /// Counts the stops, so that a replanning that a stop overtook does nothing.
    std::uint64_t generation = 0;
    /// A cycle that ended in the frame it was planned in waits for the next frame to be planned anew.
    bool replanPending = false;
    std::optional<BusyReason> whyBusy = BusyReason::Idle;
    /// The running operation and its caller, while it has not ended.
    OperatedAction operated;
};

} // namespace Verant::Pomlet
