#pragma once

#include "app/creatures/AnimationListAction.h"
#include "app/creatures/CreatureMoveAction.h"
#include "app/creatures/mini/IslandMiniPomlet.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"

namespace Verant::Pomlet {

/// A small creature's move over the cells. The kinds differ in how they face, how long a turn takes and the clip they
/// walk in.
class MiniCreatureMoveAction : public CreatureMoveAction {
protected:
    MiniCreatureMoveAction(ActionReason reason, const Ref<IslandMiniCreature>& self, float speed,
                           std::optional<Direction> finishDirection, Paths paths, GetPaths getPaths)
        : CreatureMoveAction(reason, self, self, speed, finishDirection, std::move(paths), std::move(getPaths))
    {}

    virtual void PlayWalk(IslandMiniCreature& creature) = 0;
    virtual Engine::Ease StepEase() const { return Engine::DefaultEase; }

private:
    void PlayStep(PotCellObject& creature, Vec3 end, bool straight, Callback<> next) override;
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
    Direction FacingFor(float dx) const override { return MirroredFacingFor(dx); }
    void PlayWalk(IslandMiniCreature& creature) override;
    void ChangeDirection(Direction direction, Callback<> onFinish) override;
    Task<> FinishTurnLater(Weak<PotCellObject> creature, Callback<> onFinish);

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
    bool StartOther(PotCellObject& creature, const Callback<>& onFinish) override;
    void MoveStep(CellPosition cell, Callback<> listener);

    RambleData rambleData;
};

/// Plays the present-bringer's animations once each, or loops one. Its cancel runs the continuation first.
class IslandMiniPomletAnimationAction final
    : public CreatureAnimationAction<IslandMiniPomlet, IslandMiniPomlet::AnimationType,
                                     AnimationListAction::CancelOrder::FinishFirst> {
public:
    using CreatureAnimationAction::CreatureAnimationAction;
};

/// Plays the rambling creature's animations once each, or loops one. Its cancel runs the continuation first.
class IslandRambleMiniPomletAnimationAction final
    : public CreatureAnimationAction<IslandRambleMiniPomlet, IslandRambleMiniPomlet::AnimationType,
                                     AnimationListAction::CancelOrder::FinishFirst> {
public:
    using CreatureAnimationAction::CreatureAnimationAction;
};

} // namespace Verant::Pomlet
