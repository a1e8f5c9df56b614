#pragma once

#include "app/creatures/AnimationListAction.h"
#include "app/creatures/CreatureMoveAction.h"
#include "app/rigs/pomlet/PomletTypes.h"

namespace Verant::Pomlet {

class IslandPomlet;

/// A creature's move over the cells. The walk and the flight differ in the clips they play and the speed they take.
class IslandPomletMoveAction : public CreatureMoveAction {
public:
    IslandPomletMoveAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed, GetPaths getPaths)
        : IslandPomletMoveAction(reason, self, speed, std::nullopt, {}, std::move(getPaths))
    {}
    IslandPomletMoveAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed,
                           std::optional<Direction> finishDirection, Paths paths)
        : IslandPomletMoveAction(reason, self, speed, finishDirection, std::move(paths), {})
    {}
    IslandPomletMoveAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed,
                           std::optional<Direction> finishDirection, GetPaths getPaths)
        : IslandPomletMoveAction(reason, self, speed, finishDirection, {}, std::move(getPaths))
    {}

private:
    IslandPomletMoveAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed,
                           std::optional<Direction> finishDirection, Paths paths, GetPaths getPaths);
};

class IslandPomletWalkAction final : public IslandPomletMoveAction {
public:
    using IslandPomletMoveAction::IslandPomletMoveAction;

private:
    void PlayStep(PotCellObject& creature, Vec3 end, bool straight, Callback<> next) override;
};

/// Takes off with `FlyingIn` unless it is flying already, and lands with `FlyingOut`.
class IslandPomletFlyAction final : public IslandPomletMoveAction {
public:
    using IslandPomletMoveAction::IslandPomletMoveAction;

private:
    void PlayStep(PotCellObject& creature, Vec3 end, bool straight, Callback<> next) override;
    void Arrive(PotCellObject& creature, Direction direction, Callback<> listener) override;
};

/// Plays a creature's animations once each, or loops one. Its cancel runs the cancel callback first, where the other
/// kinds' run the continuation first: the callers of each kind were written against that order.
class IslandPomletAnimationAction final
    : public CreatureAnimationAction<IslandPomlet, PomletAnimationType, AnimationListAction::CancelOrder::CancelFirst> {
public:
    using CreatureAnimationAction::CreatureAnimationAction;
};

} // namespace Verant::Pomlet
