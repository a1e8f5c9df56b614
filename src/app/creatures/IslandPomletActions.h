#pragma once

#include "app/creatures/AnimationListAction.h"
#include "app/field/Cell.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "engine/animation/Tween.h"

#include <functional>
#include <optional>
#include <vector>

namespace Verant::Pomlet {

class IslandPomlet;

/// A creature's move over the cells: it turns to face each next cell, goes there in one straight tween and, at the
/// end, turns to the finish direction. A move to the cell it stands on only turns. The walk and the flight differ in
/// the clips they play and the speed they take.
class IslandPomletMoveAction : public IAction {
public:
    using Direction = AvatarDef::Direction;
    using Paths = std::vector<CellPosition>;
    /// Gives the path when the move starts, so that a random target is drawn only then.
    using GetPaths = std::function<Paths()>;

    ActionReason Reason() const override { return reason; }
    void Start(Callback<> onFinish, Callback<> onCancel) override;
    void Cancel(Callback<> onFinish) override;
    void Dispose() override;

protected:
    IslandPomletMoveAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed,
                           std::optional<Direction> finishDirection, Paths paths, GetPaths getPaths);

    /// Goes to `end` and then calls `next`; `straight` is a step up or down the screen, taken at half speed.
    virtual void PlayStep(IslandPomlet& pomlet, Vec3 end, bool straight, Callback<> next) = 0;
    /// Ends the move where it stands, turned to `direction`.
    virtual void Arrive(IslandPomlet& pomlet, Direction direction, Callback<> listener);

    void MoveOneStep(Paths path, Callback<> listener);
    void ChangeDirection(Direction direction, const Callback<>& onFinish);
    /// The straight tween to `end` at `worldSpeed` units a second.
    void TweenTo(IslandPomlet& pomlet, Vec3 end, float worldSpeed, Callback<> next);
    Direction FinishDirectionOf(const IslandPomlet& pomlet) const;
    bool IsDisposed() const { return disposed; }

    Weak<IslandPomlet> self;
    float speed;

private:
    ActionReason reason;
    std::optional<Direction> finishDirection;
    Paths paths;
    GetPaths getPaths;
    Callback<> onCancel;
    /// Only its own tween is stopped, so that an arrival or a departure on the same creature plays on.
    Tween tween;
    bool disposed = false;
};

class IslandPomletWalkAction final : public IslandPomletMoveAction {
public:
    IslandPomletWalkAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed, GetPaths getPaths)
        : IslandPomletMoveAction(reason, self, speed, std::nullopt, {}, std::move(getPaths))
    {}
    IslandPomletWalkAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed,
                           std::optional<Direction> finishDirection, Paths paths)
        : IslandPomletMoveAction(reason, self, speed, finishDirection, std::move(paths), {})
    {}
    IslandPomletWalkAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed,
                           std::optional<Direction> finishDirection, GetPaths getPaths)
        : IslandPomletMoveAction(reason, self, speed, finishDirection, {}, std::move(getPaths))
    {}

private:
    void PlayStep(IslandPomlet& pomlet, Vec3 end, bool straight, Callback<> next) override;
};

/// Takes off with `FlyingIn` unless it is flying already, and lands with `FlyingOut`.
class IslandPomletFlyAction final : public IslandPomletMoveAction {
public:
    IslandPomletFlyAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed, GetPaths getPaths)
        : IslandPomletMoveAction(reason, self, speed, std::nullopt, {}, std::move(getPaths))
    {}
    IslandPomletFlyAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed,
                          std::optional<Direction> finishDirection, Paths paths)
        : IslandPomletMoveAction(reason, self, speed, finishDirection, std::move(paths), {})
    {}
    IslandPomletFlyAction(ActionReason reason, const Ref<IslandPomlet>& self, float speed,
                          std::optional<Direction> finishDirection, GetPaths getPaths)
        : IslandPomletMoveAction(reason, self, speed, finishDirection, {}, std::move(getPaths))
    {}

private:
    void PlayStep(IslandPomlet& pomlet, Vec3 end, bool straight, Callback<> next) override;
    void Arrive(IslandPomlet& pomlet, Direction direction, Callback<> listener) override;
};

/// Plays a creature's animations once each, or loops one. Its cancel runs the cancel callback first.
class IslandPomletAnimationAction final : public AnimationListAction {
public:
    using AnimationType = PomletAnimationType;

    IslandPomletAnimationAction(ActionReason reason, const Ref<IslandPomlet>& self, std::vector<AnimationType> types);
    IslandPomletAnimationAction(ActionReason reason, const Ref<IslandPomlet>& self, bool loop, AnimationType type);

private:
    bool PlayOne(int type, bool loop, Callback<> onFinish) override;

    Weak<IslandPomlet> self;
};

} // namespace Verant::Pomlet
