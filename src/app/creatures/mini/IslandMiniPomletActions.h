#pragma once

#include "app/creatures/AnimationListAction.h"
#include "app/creatures/mini/IslandMiniPomlet.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "app/field/Cell.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"

#include <functional>
#include <optional>
#include <vector>

namespace Verant::Pomlet {

/// A small creature's move over the cells: it turns to face each next cell, goes there in one straight tween and, at
/// the end, turns to the finish direction. A move to the cell it stands on only turns. The kinds differ in how they
/// face, how long a turn takes and the clip they walk in.
class MiniCreatureMoveAction : public IAction {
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
    MiniCreatureMoveAction(ActionReason reason, const Ref<IslandMiniCreature>& self, float speed,
                           std::optional<Direction> finishDirection, Paths paths, GetPaths getPaths);

    /// The way it faces to go sideways by `dx`.
    virtual Direction FacingFor(float dx) const { return dx < 0 ? Direction::LEFT_DOWN : Direction::RIGHT_DOWN; }
    virtual void PlayWalk(IslandMiniCreature& creature) = 0;
    /// Turns at once and then goes on.
    virtual void ChangeDirection(Direction direction, Callback<> onFinish);
    virtual Engine::Ease StepEase() const { return Engine::DefaultEase; }
    /// Lets a kind take another road at the start; true when it did.
    virtual bool StartOther(IslandMiniCreature&, const Callback<>&) { return false; }

    void MoveOneStep(Paths path, Callback<> listener);
    Direction FinishDirectionOf(const IslandMiniCreature& creature) const;
    const Paths& CurrentPaths() const { return paths; }
    bool IsDisposed() const { return disposed; }

    Weak<IslandMiniCreature> self;
    float speed;
    Engine::Tween tween;

private:
    ActionReason reason;
    std::optional<Direction> finishDirection;
    Paths paths;
    GetPaths getPaths;
    Callback<> onCancel;
    bool disposed = false;
};

/// The present-bringer's move. It faces the other way round from the big creatures, and each turn takes half a
/// second before it walks on.
class IslandMiniPomletMoveAction final : public MiniCreatureMoveAction {
public:
    static constexpr double TurnSeconds = 0.5;

    IslandMiniPomletMoveAction(ActionReason reason, const Ref<IslandMiniPomlet>& self, float speed, GetPaths getPaths)
        : MiniCreatureMoveAction(reason, self, speed, std::nullopt, {}, std::move(getPaths))
    {}
    IslandMiniPomletMoveAction(ActionReason reason, const Ref<IslandMiniPomlet>& self, float speed,
                               std::optional<Direction> finishDirection, Paths paths, bool havePresent = false)
        : MiniCreatureMoveAction(reason, self, speed, finishDirection, std::move(paths), {}), havePresent(havePresent)
    {}
    IslandMiniPomletMoveAction(ActionReason reason, const Ref<IslandMiniPomlet>& self, float speed,
                               std::optional<Direction> finishDirection, GetPaths getPaths)
        : MiniCreatureMoveAction(reason, self, speed, finishDirection, {}, std::move(getPaths))
    {}

private:
    Direction FacingFor(float dx) const override { return dx < 0 ? Direction::RIGHT_DOWN : Direction::LEFT_DOWN; }
    void PlayWalk(IslandMiniCreature& creature) override;
    void ChangeDirection(Direction direction, Callback<> onFinish) override;
    Task<> FinishTurnLater(Weak<IslandMiniCreature> creature, Callback<> onFinish);

    bool havePresent = false;
};

/// The rambling creature's move. A ladybird eases out at each cell; a banana with a hop time hops to its one cell,
/// the hop lasting as long as one walk clip.
class IslandRambleMiniPomletMoveAction final : public MiniCreatureMoveAction {
public:
    using RambleData = std::optional<RambleMiniPomletHolder::Item>;

    IslandRambleMiniPomletMoveAction(ActionReason reason, const Ref<IslandRambleMiniPomlet>& self, float speed,
                                     std::optional<Direction> finishDirection, CellPosition cell, RambleData rambleData)
        : MiniCreatureMoveAction(reason, self, speed, finishDirection, {cell}, {}), rambleData(std::move(rambleData))
    {}
    IslandRambleMiniPomletMoveAction(ActionReason reason, const Ref<IslandRambleMiniPomlet>& self, float speed,
                                     GetPaths getPaths, RambleData rambleData)
        : MiniCreatureMoveAction(reason, self, speed, std::nullopt, {}, std::move(getPaths)),
          rambleData(std::move(rambleData))
    {}
    IslandRambleMiniPomletMoveAction(ActionReason reason, const Ref<IslandRambleMiniPomlet>& self, float speed,
                                     std::optional<Direction> finishDirection, Paths paths, RambleData rambleData)
        : MiniCreatureMoveAction(reason, self, speed, finishDirection, std::move(paths), {}),
          rambleData(std::move(rambleData))
    {}

private:
    void PlayWalk(IslandMiniCreature& creature) override;
    Engine::Ease StepEase() const override;
    bool StartOther(IslandMiniCreature& creature, const Callback<>& onFinish) override;
    void MoveStep(CellPosition cell, Callback<> listener);

    RambleData rambleData;
};

/// Plays the present-bringer's animations once each, or loops one. Its cancel runs the continuation first.
class IslandMiniPomletAnimationAction final : public AnimationListAction {
public:
    using AnimationType = IslandMiniPomlet::AnimationType;

    IslandMiniPomletAnimationAction(ActionReason reason, const Ref<IslandMiniPomlet>& self,
                                    std::vector<AnimationType> types);
    IslandMiniPomletAnimationAction(ActionReason reason, const Ref<IslandMiniPomlet>& self, bool loop,
                                    AnimationType type);

private:
    bool PlayOne(int type, bool loop, Callback<> onFinish) override;

    Weak<IslandMiniPomlet> self;
};

/// Plays the rambling creature's animations once each, or loops one. Its cancel runs the continuation first.
class IslandRambleMiniPomletAnimationAction final : public AnimationListAction {
public:
    using AnimationType = IslandRambleMiniPomlet::AnimationType;

    IslandRambleMiniPomletAnimationAction(ActionReason reason, const Ref<IslandRambleMiniPomlet>& self,
                                          std::vector<AnimationType> types);
    IslandRambleMiniPomletAnimationAction(ActionReason reason, const Ref<IslandRambleMiniPomlet>& self, bool loop,
                                          AnimationType type);

private:
    bool PlayOne(int type, bool loop, Callback<> onFinish) override;

    Weak<IslandRambleMiniPomlet> self;
};

} // namespace Verant::Pomlet
