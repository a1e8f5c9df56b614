#pragma once

#include "app/creatures/IAction.h"
#include "app/field/Cell.h"
#include "app/rigs/AvatarDef.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"

#include <functional>
#include <optional>
#include <vector>

namespace Verant::Pomlet {

class ActionEventActor;
class PotCellObject;

/// A creature's move over the cells, for every kind that walks the grid: it turns to face each next cell, goes there in
/// one straight tween and, at the end, turns to the finish direction. A move to the cell it stands on only turns. The
/// kinds differ in how they face, how long a turn takes, and what each step and the arrival play.
class CreatureMoveAction : public IAction {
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
    /// `self` is seen twice: as the cell object that moves and as the owner of the rig that turns.
    CreatureMoveAction(ActionReason reason, const Ref<PotCellObject>& self, const Ref<ActionEventActor>& actor,
                       float speed, std::optional<Direction> finishDirection, Paths paths, GetPaths getPaths);

    /// Goes to `end` and then calls `next`; `straight` is a step up or down the screen, taken at half speed.
    virtual void PlayStep(PotCellObject& creature, Vec3 end, bool straight, Callback<> next) = 0;
    /// The way it faces to go sideways by `dx`.
    virtual Direction FacingFor(float dx) const { return dx < 0 ? Direction::LEFT_DOWN : Direction::RIGHT_DOWN; }
    /// Turns at once and then goes on.
    virtual void ChangeDirection(Direction direction, Callback<> onFinish);
    /// Ends the move where it stands, turned to `direction`.
    virtual void Arrive(PotCellObject& creature, Direction direction, Callback<> listener);
    /// Lets a kind take another road at the start; true when it did.
    virtual bool StartOther(PotCellObject&, const Callback<>&) { return false; }

    /// Whether a step sideways by `dx` is so small that it goes straight up or down the screen.
    static bool IsStraight(float dx);
    /// Half speed for a step straight up or down the screen.
    static float StepRate(bool straight) { return straight ? 0.5f : 1.0f; }
    /// The facing of the present-bringer, whose rig looks the other way round from the big creatures'.
    static Direction MirroredFacingFor(float dx) { return dx < 0 ? Direction::RIGHT_DOWN : Direction::LEFT_DOWN; }

    void MoveOneStep(Paths path, Callback<> listener);
    /// The straight tween to `end` at `worldSpeed` units a second.
    void TweenTo(PotCellObject& creature, Vec3 end, float worldSpeed, Callback<> next,
                 Engine::Ease ease = Engine::DefaultEase);
    /// The finish direction, or the way the creature faces now when the move names none.
    Direction FinishDirection() const;
    const Paths& CurrentPaths() const { return paths; }
    bool IsDisposed() const { return disposed; }

    Weak<PotCellObject> self;
    float speed;
    /// Only its own tween is stopped, so that an arrival or a departure on the same creature plays on.
    Engine::Tween tween;

private:
    Weak<ActionEventActor> actor;
    ActionReason reason;
    std::optional<Direction> finishDirection;
    Paths paths;
    GetPaths getPaths;
    Callback<> onCancel;
    bool disposed = false;
};

} // namespace Verant::Pomlet
