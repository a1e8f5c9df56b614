#pragma once

#include "app/creatures/mini/IslandMiniPomletActions.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "app/creatures/mini/MiniCreatureAgent.h"

#include <vector>

namespace Verant::Pomlet {

/// What a rambling creature does by itself: a ladybird sits in its idle until it is picked up; a banana hops to a
/// random cell now and then; one that the table does not know walks there by the path search. Between the moves it
/// idles. It may be picked up during care, but not while something fixed plays.
class IslandRambleMiniPomletAgent final : public MiniCreatureAgent {
public:
    using AnimationType = IslandRambleMiniPomlet::AnimationType;
    /// Wanders draw from 0 to 99; above this it goes.
    static constexpr int WanderThreshold = 50;

    IslandRambleMiniPomletAgent(ICellMap& map, const Ref<IslandRambleMiniPomlet>& self,
                                IslandRambleMiniPomlet::GetRambleData getRambleData);

    CellPosition FindRandomPosition();
    std::vector<AnimationType> GetSoloSimpleAction() const;

    // Operations: each replaces whatever the agent was doing

    void OperateAnimation(ActionReason reason, AnimationType type, Callback<> onFinish, Callback<> onCancel);
    void OperateLoopAnimation(ActionReason reason, AnimationType type);
    /// Goes to a random cell the way its ramble data says.
    void OperateRandomMove(ActionReason reason, Callback<> onFinish, Callback<> onCancel);

private:
    Ref<Node> Figure() const override;
    bool HasCreature() const override;
    void Plan() override;
    bool IsOperable(ActionReason reason) const override { return reason != ActionReason::Fixed; }
    IslandRambleMiniPomletMoveAction::RambleData RambleDataOf(const IslandRambleMiniPomlet& creature) const;

    Weak<IslandRambleMiniPomlet> self;
    IslandRambleMiniPomlet::GetRambleData getRambleData;
};

} // namespace Verant::Pomlet
