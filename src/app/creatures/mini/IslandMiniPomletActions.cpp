/*
 * Turns each step of a small creature's move into a walk clip and a tween. `PlayStep` is shared,
 * and the overrides below choose the clip, the easing and the turn. The present-bringer holds its
 * next step back after a turn, while the rambling creature can replace the stepping with a hop
 * that its clip ends.
 */
#include "app/creatures/mini/IslandMiniPomletActions.h"

#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

// Moves

void MiniCreatureMoveAction::PlayStep(PotCellObject& body, Vec3 end, bool straight, Callback<> next)
{
    auto& creature = static_cast<IslandMiniCreature&>(body);
    // Called again for each step, which is harmless: both creatures let a running `Walk` go on.
    PlayWalk(creature);
    const float walk = creature.ActWalkSpeed() * StepRate(straight) * speed;
    TweenTo(creature, end, walk, std::move(next), StepEase());
}

void IslandMiniPomletMoveAction::PlayWalk(IslandMiniCreature& creature)
{
    auto& mini = static_cast<IslandMiniPomlet&>(creature);
    using Type = IslandMiniPomlet::AnimationType;
    // The finish callback is empty because the tween's end, not the clip's, leads to the next
    // step.
    mini.PlayAnimation(havePresent ? Type::WalkWithPresent : Type::Walk, true, {});
}

void IslandMiniPomletMoveAction::ChangeDirection(Direction direction, Callback<> onFinish)
{
    const Ref<PotCellObject> body = self.Lock();
    if (!body)
        return;
    auto& creature = static_cast<IslandMiniCreature&>(*body);
    if (creature.GetDirection() != direction)
        creature.SetDirection(direction);
    // The wait follows even when the creature already faces the right way, so each call costs
    // `TurnSeconds`.
    FinishTurnLater(body, std::move(onFinish)).Forget();
}

Task<> IslandMiniPomletMoveAction::FinishTurnLater(Weak<PotCellObject> creature, Callback<> onFinish)
{
    // The wait ends with the creature, not with the move: a disposed move still finishes its last turn.
    const Ref<PotCellObject> held = creature.Lock();
    if (!held)
        co_return;
    // `held` keeps the object in memory throughout the wait, so disposal shows in this token and
    // not in an expired reference. After the wait only parameters and locals are used, so the
    // action itself may be gone by then.
    const CancellationToken lifetime = held->Lifetime();
    co_await Delay(TurnSeconds, lifetime);
    if (!lifetime.IsCancelled() && creature && onFinish)
        onFinish();
}

void IslandRambleMiniPomletMoveAction::PlayWalk(IslandMiniCreature& creature)
{
    static_cast<IslandRambleMiniPomlet&>(creature).PlayAnimation(IslandRambleMiniPomlet::AnimationType::Walk, true, {});
}

Engine::Ease IslandRambleMiniPomletMoveAction::StepEase() const
{
    return rambleData && rambleData->rambleType == RambleMiniPomletHolder::RambleType::Ladybird ? Engine::Ease::OutCubic
                                                                                                : Engine::DefaultEase;
}

bool IslandRambleMiniPomletMoveAction::StartOther(PotCellObject&, const Callback<>& onFinish)
{
    // A value of 0 or less means no hop, and the banana is then left to the ordinary move.
    if (!rambleData || rambleData->rambleType != RambleMiniPomletHolder::RambleType::Banana || rambleData->value <= 0)
        return false;
    // `front` needs a path that isn't empty. The agent attaches ramble data only to moves built
    // with a single cell, which meets this.
    MoveStep(CurrentPaths().front(), onFinish);
    return true;
}

void IslandRambleMiniPomletMoveAction::MoveStep(CellPosition cell, Callback<> listener)
{
    // An earlier tween must not go on pulling the same node.
    tween.Kill();
    if (IsDisposed())
        return;
    const Ref<PotCellObject> creature = self.Lock();
    if (!creature)
        return;
    auto& ramble = static_cast<IslandRambleMiniPomlet&>(*creature);
    const Vec3 end = Cell::ToScreenSpace(cell);
    const float dx = end.x - creature->GetNode().WorldPosition().x;
    // A straight hop has no left or right to face, so the direction stays as it is.
    if (!IsStraight(dx)) {
        // A hop faces the way that the present-bringer faces.
        const Direction wanted = MirroredFacingFor(dx);
        if (wanted != ramble.GetDirection())
            ramble.SetDirection(wanted);
    }
    // The hop ends with its clip, wherever the tween has got to.
    ramble.PlayAnimation(IslandRambleMiniPomlet::AnimationType::Walk, false, {this, [this, listener] {
                                                                                  tween.Kill();
                                                                                  if (IsDisposed())
                                                                                      return;
                                                                                  if (self)
                                                                                      ChangeDirection(FinishDirection(),
                                                                                                      listener);
                                                                              }});
    // `rambleData` is read without a check because `StartOther`, the caller, has made sure that it
    // is set and its value is above 0.
    tween = Tweens::Move(creature->GetNode(), end, rambleData->value);
}

} // namespace Verant::Pomlet
