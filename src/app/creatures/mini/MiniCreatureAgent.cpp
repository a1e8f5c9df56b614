#include "app/creatures/mini/MiniCreatureAgent.h"

#include "app/field/ICellMap.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Verant::Pomlet {

void MiniCreatureAgent::Start()
{
    Stop();
    Restart();
}

void MiniCreatureAgent::Stop()
{
    ++generation;
    actionQueues.clear();
    if (const Ref<IAction> action = std::exchange(currentAction, nullptr))
        action->Dispose();
}

void MiniCreatureAgent::Restart()
{
    if (!HasCreature())
        return;
    plannedFrame = Time::FrameCount();
    Plan();
    PlayNext();
}

void MiniCreatureAgent::PlayNext()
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
    if (plannedFrame == Time::FrameCount())
        ReplanNextFrame().Forget();
    else
        Restart();
}

Task<> MiniCreatureAgent::ReplanNextFrame()
{
    const std::uint64_t planned = generation;
    co_await NextFrame();
    if (planned == generation && !currentAction && actionQueues.empty() && MayReplan())
        Restart();
}

void MiniCreatureAgent::UpdateOperable()
{
    operable.SetValue(currentAction && IsOperable(currentAction->Reason()));
}

int MiniCreatureAgent::GetRandomValue(int min, int limit, int ignore)
{
    if (limit <= min + 1)
        return min;
    for (;;) {
        const int value = Random::Shared().Range(min, limit);
        if (value != ignore)
            return value;
    }
}

void MiniCreatureAgent::OperatePlay(const Ref<IAction>& action, Callback<> onFinish, Callback<> onCancel)
{
    operable.SetValue(IsOperable(action->Reason()));
    actionQueues.clear();
    if (!currentAction) {
        StartCurrent(action, std::move(onFinish), std::move(onCancel));
        return;
    }
    const Ref<IAction> running = currentAction;
    running->Cancel({this, [this, action, onFinish, onCancel] { StartCurrent(action, onFinish, onCancel); }});
}

void MiniCreatureAgent::StartCurrent(const Ref<IAction>& action, Callback<> onFinish, Callback<> onCancel)
{
    currentAction = action;
    action->Start(std::move(onFinish), std::move(onCancel));
    UpdateOperable();
}

std::vector<CellPosition> MiniCreatureAgent::PathTo(CellPosition from, CellPosition goal) const
{
    std::vector<CellPosition> path = map.FindPath(from, goal);
    // The search takes its diagonals first and may cut over the sky at the island's rim; the grass is round, so the
    // straight way between two cells on it stays on it.
    const bool offGround =
        std::ranges::any_of(path, [this](const CellPosition& step) { return !map.IsOnGround(step.x, step.y); });
    if (offGround && map.IsOnGround(from.x, from.y) && map.IsOnGround(goal.x, goal.y))
        return {goal};
    return path;
}

} // namespace Verant::Pomlet
