/*
 * Plays the steps of a creature's move, on foot or in the air. Each step picks a clip, scales the
 * move's speed by the creature's own speed and the step rate, and tweens to the step's end, where
 * `next` carries the move on. The flight also holds the first tween back until the take-off clip
 * has ended, and the final turn until the landing clip has.
 */
#include "app/creatures/IslandPomletActions.h"

#include "app/creatures/IslandPomlet.h"

namespace Verant::Pomlet {

namespace {

using Type = PomletAnimationType;

} // namespace

IslandPomletMoveAction::IslandPomletMoveAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed,
                                               std::optional<Direction> finishDirection, Paths paths, GetPaths getPaths)
    : CreatureMoveAction(reason, self, self, speed, finishDirection, std::move(paths), std::move(getPaths))
{}

void IslandPomletWalkAction::PlayStep(PotCellObject& creature, Vec3 end, bool straight, Callback<> next)
{
    auto& pomlet = static_cast<IslandPomlet&>(creature);
    pomlet.PlayAnimation(Type::Walk, true, {});
    const float walk = pomlet.ActWalkSpeed() * StepRate(straight);
    TweenTo(pomlet, end, speed * walk, std::move(next));
}

void IslandPomletFlyAction::PlayStep(PotCellObject& creature, Vec3 end, bool straight, Callback<> next)
{
    auto& pomlet = static_cast<IslandPomlet&>(creature);
    const float fly = pomlet.ActFlySpeed() * StepRate(straight);
    // A creature already in the air goes straight on to the next step, so a path of several cells
    // has one take-off.
    if (pomlet.CurrentAnimation() == Type::Flying) {
        pomlet.PlayAnimation(Type::Flying, true, {});
        TweenTo(pomlet, end, speed * fly, std::move(next));
        return;
    }
    // The creature stays in place until `FlyingIn` ends. By then the action may be disposed or the
    // creature gone, so the callback locks it afresh instead of holding the reference, and drops
    // the step if either happened.
    pomlet.PlayAnimation(Type::FlyingIn, false, 0, {this, [this, end, fly, next] {
                                                        const Ref<PotCellObject> live = self.Lock();
                                                        if (IsDisposed() || !live)
                                                            return;
                                                        auto& flier = static_cast<IslandPomlet&>(*live);
                                                        flier.PlayAnimation(Type::Flying, true, {});
                                                        TweenTo(flier, end, speed * fly, next);
                                                    }});
}

void IslandPomletFlyAction::Arrive(PotCellObject& creature, Direction direction, Callback<> listener)
{
    // The turn, and with it `listener`, waits for the landing clip. An action disposed during the
    // landing does neither.
    static_cast<IslandPomlet&>(creature).PlayAnimation(Type::FlyingOut, false, 0, {this, [this, direction, listener] {
                                                                                       if (!IsDisposed())
                                                                                           ChangeDirection(direction,
                                                                                                           listener);
                                                                                   }});
}

} // namespace Verant::Pomlet
