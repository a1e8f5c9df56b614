#include "app/creatures/CreatureAgent.h"

#include "app/field/ICellMap.h"

#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

#include <utility>

namespace Verant::Pomlet {

void CreatureAgent::SetDownOnGround()
{
    const Ref<Node> figure = Figure();
    if (!figure)
        return;
    if (const Vec3 standing = figure->WorldPosition(); !map.IsOnDrawnGround(standing))
        figure->SetWorldPosition(map.NearestOnGround(standing));
}

void CreatureAgent::Start()
{
    // The cut operation is silenced with the rest, and its caller hears of it only once the fresh cycle runs: what the
    // caller does then, such as operating the agent anew, replaces the cycle as any operation does.
    const Callback<> cut = operated.Cut(currentAction);
    Stop();
    Restart();
    if (cut)
        cut();
}

void CreatureAgent::Stop()
{
    ++generation;
    replanPending = false;
    actionQueues.clear();
    operated.Clear();
    if (const Ref<IAction> action = std::exchange(currentAction, nullptr))
        action->Dispose();
}

void CreatureAgent::NotePlanned()
{
    plannedFrame = Time::FrameCount();
}

void CreatureAgent::PlayNext()
{
    if (!actionQueues.empty()) {
        const Ref<IAction> action = actionQueues.front();
        actionQueues.pop_front();
        currentAction = action;
        action->Start({this,
                       [this, action] {
                           if (currentAction != action)
                               return; // Replaced meanwhile.
                           currentAction = nullptr;
                           PlayNext();
                       }},
                      {});
        UpdateOperable();
        return;
    }
    if (!MayReplan())
        return;
    if (plannedFrame == Time::FrameCount()) {
        replanPending = true;
        ReplanNextFrame().Forget();
    } else {
        Restart();
    }
}

Task<> CreatureAgent::ReplanNextFrame()
{
    const std::uint64_t planned = generation;
    co_await NextFrame();
    if (planned != generation || !std::exchange(replanPending, false))
        co_return; // Stopped, operated or planned meanwhile.
    if (!currentAction && actionQueues.empty() && MayReplan())
        Restart();
}

void CreatureAgent::UpdateOperable()
{
    // Until the cycle that waits for the next frame is planned, the agent is still about its own business.
    if (currentAction)
        SetBusy(WhyBusyWith(currentAction->Reason()));
    else
        SetBusy(replanPending ? std::nullopt : std::optional(BusyReason::Idle));
}

std::optional<BusyReason> CreatureAgent::WhyBusyWith(ActionReason reason) const
{
    if (IsOperable(reason))
        return std::nullopt;
    return reason == ActionReason::Care ? BusyReason::Care : BusyReason::Scripted;
}

void CreatureAgent::SetBusy(std::optional<BusyReason> reason)
{
    // The reason first: those who hear the write read it.
    whyBusy = reason;
    operable.SetValue(!reason);
}

int CreatureAgent::GetRandomValue(int min, int limit, int ignore)
{
    if (limit <= min + 1)
        return min;
    for (;;) {
        const int value = Random::Shared().Range(min, limit);
        if (value != ignore)
            return value;
    }
}

void CreatureAgent::OperatePlay(const Ref<IAction>& action, Callback<> onFinish, Callback<> onCancel)
{
    replanPending = false;
    SetBusy(WhyBusyWith(action->Reason()));
    actionQueues.clear();
    if (!currentAction) {
        StartCurrent(action, std::move(onFinish), std::move(onCancel));
        return;
    }
    const Ref<IAction> running = currentAction;
    const std::uint64_t holds = HoldsTaken();
    running->Cancel({this, [this, running, action, onFinish, onCancel, holds] {
                         // What the cancelled action's own callbacks planned or started meanwhile (a restarted agent's
                         // walk, say) gives way too, so that nothing else moves or poses the creature while the
                         // operation plays.
                         replanPending = false;
                         actionQueues.clear();
                         if (const Ref<IAction> started = std::exchange(currentAction, nullptr);
                             started && started != running) {
                             started->Dispose();
                             // What it went to use stays free for others, since it never gets there.
                             LetGoOfHoldsAfter(holds);
                         }
                         StartCurrent(action, onFinish, onCancel);
                     }});
}

void CreatureAgent::StartCurrent(const Ref<IAction>& action, Callback<> onFinish, Callback<> onCancel)
{
    currentAction = action;
    operated.Start(action, std::move(onFinish), std::move(onCancel));
    UpdateOperable();
}

} // namespace Verant::Pomlet
