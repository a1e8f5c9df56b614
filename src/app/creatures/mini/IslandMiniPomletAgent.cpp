/*
 * Chooses what the present-bringer does on its own and turns its controller's orders into actions.
 * `Plan` fills the queue with an optional walk followed by an idle, while the `Operate` methods
 * build one action and pass it to `OperatePlay`. A finished move and a finished departure both go
 * through `IdleThen`, so the creature is already idling when the controller hears of it. The
 * creature is held weakly, and an order given after it has gone does nothing.
 */
#include "app/creatures/mini/IslandMiniPomletAgent.h"

#include "app/creatures/mini/IslandMiniPomletActions.h"
#include "app/field/ICellMap.h"
#include "engine/async/Wait.h"

namespace Verant::Pomlet {

namespace {

using Type = IslandMiniPomlet::AnimationType;

constexpr std::array SoloSimpleActions{Type::Idle};
/// The room a target keeps free on both diagonal sides, in cells.
constexpr int DiagonalRoom = 2;

} // namespace

IslandMiniPomletAgent::IslandMiniPomletAgent(int id, ICellMap& map, const Ref<IslandMiniPomlet>& self,
                                             IslandMiniPomlet::CheckCoordinate onCheckCoordinate)
    : MiniCreatureAgent(map), id(id), self(self), onCheckCoordinate(std::move(onCheckCoordinate))
{}

Ref<Node> IslandMiniPomletAgent::Figure() const
{
    const Ref<IslandMiniPomlet> mini = self.Lock();
    return mini ? Ref<Node>(mini->GetNode()) : nullptr;
}

bool IslandMiniPomletAgent::HasCreature() const
{
    const Ref<IslandMiniPomlet> mini = self.Lock();
    return mini && !mini->IsDisposed();
}

bool IslandMiniPomletAgent::MayReplan() const
{
    const Ref<IslandMiniPomlet> mini = self.Lock();
    // With no check supplied the creature never counts as settled, and `Operable` alone decides.
    const bool settled = mini && onCheckCoordinate && onCheckCoordinate(*mini);
    return !settled && Operable();
}

void IslandMiniPomletAgent::Plan()
{
    const Ref<IslandMiniPomlet> mini = self.Lock();
    // Draws of 11 to 99 wander, 89 in 100, and draws of 0 to 10 only idle.
    if (GetRandomValue() > WanderThreshold) {
        // The target is drawn and the way found when the move starts.
        IslandMiniPomletMoveAction::GetPaths paths = [agent = Weak<IslandMiniPomletAgent>(this)] {
            // The move sits in this agent's own queue, so a strong capture would make the agent
            // keep itself alive.
            const Ref<IslandMiniPomletAgent> live = agent.Lock();
            const Ref<IslandMiniPomlet> creature = live ? live->self.Lock() : nullptr;
            if (!creature)
                return IslandMiniPomletMoveAction::Paths{};
            return live->PathTo(creature->GetCellPosition(), live->FindRandomPosition());
        };
        actionQueues.push_back(
            Make<IslandMiniPomletMoveAction>(ActionReason::SoloRandom, mini, 1.0f, std::move(paths)));
    }
    // Queued with or without a walk, so a plan is never empty.
    actionQueues.push_back(
        Make<IslandMiniPomletAnimationAction>(ActionReason::SoloRandom, mini, GetSoloSimpleAction()));
}

std::vector<IslandMiniPomletAgent::AnimationType> IslandMiniPomletAgent::GetSoloSimpleAction() const
{
    return {SoloSimpleActions.begin(), SoloSimpleActions.end()};
}

CellPosition IslandMiniPomletAgent::FindRandomPosition()
{
    const Ref<IslandMiniPomlet> mini = self.Lock();
    const CellPosition own = mini ? mini->GetCellPosition() : CellPosition(0);
    // From (5, 5) a candidate (8, 3) passes the row and column test, and then (10, 1) and (6, 5)
    // must both be valid and hold no object.
    const Cell cell = map.GetRandomValidCell([this, own](int x, int y) {
        const auto roomAt = [this](int cx, int cy) { return Cell::IsValid(cx, cy) && !map.GetCellObject(cx, cy); };
        return x != own.x && y != own.y && roomAt(x + DiagonalRoom, y - DiagonalRoom) &&
               roomAt(x - DiagonalRoom, y + DiagonalRoom);
    });
    return {cell.x, cell.y, 0};
}

void IslandMiniPomletAgent::OperateAnimation(ActionReason reason, AnimationType type, Callback<> onFinish,
                                             Callback<> onCancel)
{
    OperateAnimation(reason, std::vector{type}, std::move(onFinish), std::move(onCancel));
}

void IslandMiniPomletAgent::OperateAnimation(ActionReason reason, const std::vector<AnimationType>& types,
                                             Callback<> onFinish, Callback<> onCancel)
{
    const Ref<IslandMiniPomlet> mini = self.Lock();
    // Neither callback is called when the creature has gone.
    if (!mini)
        return;
    OperatePlay(Make<IslandMiniPomletAnimationAction>(reason, mini, types), std::move(onFinish), std::move(onCancel));
}

void IslandMiniPomletAgent::OperateLoopAnimation(ActionReason reason, AnimationType type)
{
    const Ref<IslandMiniPomlet> mini = self.Lock();
    if (!mini)
        return;
    OperatePlay(Make<IslandMiniPomletAnimationAction>(reason, mini, true, type), {}, {});
}

void IslandMiniPomletAgent::OperateMove(ActionReason reason, CellPosition target, Direction finishDirection,
                                        Callback<> onFinish, Callback<> onCancel, bool havePresent)
{
    const Ref<IslandMiniPomlet> mini = self.Lock();
    if (!mini)
        return;
    // The target is the only entry: unlike a wander, an ordered move doesn't ask `PathTo` for a
    // way.
    IslandMiniPomletMoveAction::Paths path{{target.x, target.y, 0}};
    // Finishing takes the detour through `IdleThen`, but a cancel goes to the caller directly,
    // with no idle started here.
    OperatePlay(Make<IslandMiniPomletMoveAction>(reason, mini, 1.0f, finishDirection, std::move(path), havePresent),
                {this, [this, reason, onFinish] { IdleThen(reason, onFinish); }}, std::move(onCancel));
}

void IslandMiniPomletAgent::OperateOut(ActionReason reason, Callback<> onFinish)
{
    const Ref<IslandMiniPomlet> mini = self.Lock();
    if (!mini)
        return;
    // Replaces the current action before the departure begins, so that an unfinished walk doesn't
    // move the creature at the same time.
    OperateLoopAnimation(reason, Type::Idle);
    mini->PlayOut({this, [this, reason, onFinish] { IdleThen(reason, onFinish); }});
}

void IslandMiniPomletAgent::IdleThen(ActionReason reason, Callback<> onFinish)
{
    // After a move this runs inside that action's finish callback, so the finished action is
    // cleared before the loop takes its place.
    ClearCurrent();
    OperateLoopAnimation(reason, Type::Idle);
    // By the time `onFinish` runs the idle is in place, so an order given from it replaces the
    // idle and is not overwritten by it.
    CallNextFrame(std::move(onFinish)).Forget();
}

Task<> IslandMiniPomletAgent::CallNextFrame(Callback<> onFinish)
{
    // Only the callback is used after the wait, and it lives in the coroutine's own frame.
    co_await NextFrame();
    if (onFinish)
        onFinish();
}

} // namespace Verant::Pomlet
