/*
 * Walks a creature along a list of cells, one tween for each cell. MoveOneStep calls itself again
 * after each turn and each step with the cells that remain, until none is left and Arrive makes
 * the last turn. The subclasses supply PlayStep and may replace the turn, the facing and the
 * arrival; they must call the callback they are given, or the walk stops there. The creature and
 * its rig are held weakly and looked up again at each step.
 */
#include "app/creatures/CreatureMoveAction.h"

#include "app/field/PotCellObject.h"
#include "app/rigs/ActionEventActor.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <limits>

namespace Verant::Pomlet {

namespace {

/// Closer than this in x, a step goes straight up or down the screen.
constexpr float SidewaysTolerance = 8 * std::numeric_limits<float>::denorm_min();

} // namespace

CreatureMoveAction::CreatureMoveAction(ActionReason reason, const Ref<PotCellObject>& self,
                                       const Ref<ActionEventActor>& actor, float speed,
                                       std::optional<Direction> finishDirection, Paths paths, GetPaths getPaths)
    : self(self),
      speed(speed),
      actor(actor),
      reason(reason),
      finishDirection(finishDirection),
      paths(std::move(paths)),
      getPaths(std::move(getPaths))
{}

// The tolerance is about 1.1e-44, so in effect the two x must be equal: a dx of 0 is straight,
// while 0.001 is already sideways.
bool CreatureMoveAction::IsStraight(float dx)
{
    return std::abs(dx) <= SidewaysTolerance;
}

void CreatureMoveAction::Start(Callback<> onFinish, Callback<> cancel)
{
    onCancel = std::move(cancel);
    // A path given by the function replaces the stored one. The function is taken out before it is
    // called, so it runs at most once.
    if (getPaths)
        paths = std::exchange(getPaths, nullptr)();
    const Ref<PotCellObject> creature = self.Lock();
    if (!creature)
        return;
    // Only the last cell decides. With an empty path, or one that ends where the creature stands,
    // it just turns.
    if (!paths.empty() && paths.back() != creature->GetCellPosition()) {
        if (!StartOther(*creature, onFinish))
            MoveOneStep(paths, std::move(onFinish));
        return;
    }
    ChangeDirection(FinishDirection(), std::move(onFinish));
}

CreatureMoveAction::Direction CreatureMoveAction::FinishDirection() const
{
    return finishDirection.value_or(actor->GetDirection());
}

void CreatureMoveAction::MoveOneStep(Paths path, Callback<> listener)
{
    tween.Kill();
    if (disposed)
        return;
    const Ref<PotCellObject> creature = self.Lock();
    const Ref<ActionEventActor> facing = actor.Lock();
    if (!creature || !facing)
        return;
    // Drops the cells it already stands on: from A, the path A, B, C starts with the step to B.
    while (!path.empty() && path.front() == creature->GetCellPosition())
        path.erase(path.begin());
    if (path.empty()) {
        Arrive(*creature, FinishDirection(), std::move(listener));
        return;
    }
    const Vec3 end = Cell::ToScreenSpace(path.front());
    const float dx = end.x - creature->GetNode().WorldPosition().x;
    const bool straight = IsStraight(dx);
    const Direction wanted = straight ? facing->GetDirection() : FacingFor(dx);
    // The turn comes first and the whole path is tried again afterwards. An override of
    // ChangeDirection must have turned the rig before it calls back, or the same turn is asked for
    // again.
    if (wanted != facing->GetDirection()) {
        ChangeDirection(wanted, {this, [this, path, listener] { MoveOneStep(path, listener); }});
        return;
    }
    // Erased before the lambda copies the path, so the next call sees the remaining cells.
    path.erase(path.begin());
    PlayStep(*creature, end, straight, {this, [this, path, listener] { MoveOneStep(path, listener); }});
}

void CreatureMoveAction::Arrive(PotCellObject&, Direction direction, Callback<> listener)
{
    ChangeDirection(direction, std::move(listener));
}

// The callback runs even when no turn was needed or the rig is gone.
void CreatureMoveAction::ChangeDirection(Direction direction, Callback<> onFinish)
{
    if (const Ref<ActionEventActor> facing = actor.Lock(); facing && facing->GetDirection() != direction)
        facing->SetDirection(direction);
    if (onFinish)
        onFinish();
}

void CreatureMoveAction::TweenTo(PotCellObject& creature, Vec3 end, float worldSpeed, Callback<> next,
                                 Engine::Ease ease)
{
    const float distance = glm::distance(creature.GetNode().WorldPosition(), end);
    // A rig without a speed still arrives, at once, rather than stand in its walk for good.
    const float seconds = worldSpeed > 0 ? distance / worldSpeed : 0;
    tween = Tweens::Move(creature.GetNode(), end, seconds, ease).OnComplete(this, [next] { next(); });
}

void CreatureMoveAction::Cancel(Callback<> onFinish)
{
    // The callbacks may drop the last reference to this action, so it holds itself until they have
    // returned.
    const Ref<CreatureMoveAction> keep(this);
    tween.Kill();
    if (Callback<> cancel = std::move(onCancel))
        cancel();
    if (onFinish)
        onFinish();
}

void CreatureMoveAction::Dispose()
{
    // A turn or step that still calls back later ends at the check in MoveOneStep.
    disposed = true;
    tween.Kill();
}

} // namespace Verant::Pomlet
