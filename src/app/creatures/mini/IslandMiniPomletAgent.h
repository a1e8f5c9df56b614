#pragma once

#include "app/creatures/mini/IslandMiniPomlet.h"
#include "app/creatures/mini/MiniCreatureAgent.h"

#include <vector>

namespace Verant::Pomlet {

/// What the present-bringer does once its present is down: it walks by the grid's path search to a random cell off
/// its own row and column, idles, and plans again. Its controller leads it in with a present and takes it out.
class IslandMiniPomletAgent final : public MiniCreatureAgent {
public:
    using AnimationType = IslandMiniPomlet::AnimationType;
    using Direction = AvatarDef::Direction;
    /// Wanders draw from 0 to 99; above this it goes.
    static constexpr int WanderThreshold = 10;

    IslandMiniPomletAgent(int id, ICellMap& map, const Ref<IslandMiniPomlet>& self,
                          IslandMiniPomlet::CheckCoordinate onCheckCoordinate);

    int Id() const { return id; }
    /// A cell off its own row and column, with two cells of room on both diagonal sides.
    CellPosition FindRandomPosition();
    std::vector<AnimationType> GetSoloSimpleAction() const;

    // Operations: each replaces whatever the agent was doing

    void OperateAnimation(ActionReason reason, AnimationType type, Callback<> onFinish, Callback<> onCancel);
    void OperateAnimation(ActionReason reason, const std::vector<AnimationType>& types, Callback<> onFinish,
                          Callback<> onCancel);
    void OperateLoopAnimation(ActionReason reason, AnimationType type);
    /// Walks to the cell, turns, loops `Idle`, and tells `onFinish` a frame later.
    void OperateMove(ActionReason reason, CellPosition target, Direction finishDirection, Callback<> onFinish,
                     Callback<> onCancel, bool havePresent);
    /// Leaves the island; `onFinish` a frame after it has gone.
    void OperateOut(ActionReason reason, Callback<> onFinish);

private:
    Ref<Node> Figure() const override;
    bool HasCreature() const override;
    void Plan() override;
    bool MayReplan() const override;
    /// Loops `Idle`, waits a frame and calls back.
    void IdleThen(ActionReason reason, Callback<> onFinish);
    Task<> CallNextFrame(Callback<> onFinish);

    int id;
    Weak<IslandMiniPomlet> self;
    IslandMiniPomlet::CheckCoordinate onCheckCoordinate;
};

} // namespace Verant::Pomlet
