/*
 * Plans the rambling creature's behaviour from its item's entry in the ramble table. A ladybird
 * only loops its idle, another listed item moves to one drawn cell, and an item without an entry
 * walks a searched path. The entry travels with the move, where it selects the easing or the hop.
 * The `Operate` methods bypass the plan and hand one action to `OperatePlay`, or do nothing once
 * the creature has gone.
 */
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"

#include "app/field/ICellMap.h"

namespace Verant::Pomlet {

namespace {

using RambleAnimation = IslandRambleMiniPomlet::AnimationType;
using RambleType = RambleMiniPomletHolder::RambleType;

// The list is played through once, so a pause lasts three idle clips. Each repeat does play, since
// `PlayAnimation` restarts a clip that has ended.
constexpr std::array SoloRambleActions{RambleAnimation::Idle, RambleAnimation::Idle, RambleAnimation::Idle};

} // namespace

IslandRambleMiniPomletAgent::IslandRambleMiniPomletAgent(ICellMap& map, const Ref<IslandRambleMiniPomlet>& self,
                                                         IslandRambleMiniPomlet::GetRambleData getRambleData)
    : MiniCreatureAgent(map), self(self), getRambleData(std::move(getRambleData))
{}

Ref<Node> IslandRambleMiniPomletAgent::Figure() const
{
    const Ref<IslandRambleMiniPomlet> ramble = self.Lock();
    return ramble ? Ref<Node>(ramble->GetNode()) : nullptr;
}

bool IslandRambleMiniPomletAgent::HasCreature() const
{
    const Ref<IslandRambleMiniPomlet> ramble = self.Lock();
    return ramble && !ramble->IsDisposed();
}

IslandRambleMiniPomletMoveAction::RambleData
IslandRambleMiniPomletAgent::RambleDataOf(const IslandRambleMiniPomlet& creature) const
{
    // A missing lookup and an item without an entry look the same to callers: both give no data.
    return getRambleData ? getRambleData(creature.RambleItemId()) : std::nullopt;
}

void IslandRambleMiniPomletAgent::Plan()
{
    const Ref<IslandRambleMiniPomlet> ramble = self.Lock();
    const auto data = RambleDataOf(*ramble);
    if (data && data->rambleType == RambleType::Ladybird) {
        // It stays in its idle until the player picks it up.
        actionQueues.push_back(
            Make<IslandRambleMiniPomletAnimationAction>(ActionReason::SoloRandom, ramble, true, RambleAnimation::Idle));
        // Returning here leaves the endless loop as the only action, with no wander behind it.
        return;
    }
    // At or below the threshold no move is queued and the creature only idles.
    if (GetRandomValue() > WanderThreshold) {
        if (data) {
            // The target is drawn now, during planning, and becomes the whole path. The hop relies
            // on this, as it reads only the first cell.
            actionQueues.push_back(Make<IslandRambleMiniPomletMoveAction>(ActionReason::SoloRandom, ramble, 1.0f,
                                                                          std::nullopt, FindRandomPosition(), data));
        } else {
            IslandRambleMiniPomletMoveAction::GetPaths paths = [agent = Weak<IslandRambleMiniPomletAgent>(this)] {
                // Runs when the move asks for its path, so the search begins at the cell the
                // creature stands on then. The capture is weak because the agent's queue owns the
                // move.
                const Ref<IslandRambleMiniPomletAgent> live = agent.Lock();
                const Ref<IslandRambleMiniPomlet> creature = live ? live->self.Lock() : nullptr;
                // An empty path stands for a creature or an agent that has gone.
                if (!creature)
                    return IslandRambleMiniPomletMoveAction::Paths{};
                return live->PathTo(creature->GetCellPosition(), live->FindRandomPosition());
            };
            // Passing no data keeps the default easing and rules out the hop.
            actionQueues.push_back(Make<IslandRambleMiniPomletMoveAction>(ActionReason::SoloRandom, ramble, 1.0f,
                                                                          std::move(paths), std::nullopt));
        }
    }
    // Follows the move if there is one, and otherwise makes up the whole plan.
    actionQueues.push_back(
        Make<IslandRambleMiniPomletAnimationAction>(ActionReason::SoloRandom, ramble, GetSoloSimpleAction()));
}

std::vector<IslandRambleMiniPomletAgent::AnimationType> IslandRambleMiniPomletAgent::GetSoloSimpleAction() const
{
    return {SoloRambleActions.begin(), SoloRambleActions.end()};
}

CellPosition IslandRambleMiniPomletAgent::FindRandomPosition()
{
    // Adds no condition beyond those of `GetRandomValidCell`. Unlike the present-bringer's search,
    // it doesn't rule out the creature's own row and column or ask for free diagonals.
    const Cell cell = map.GetRandomValidCell([](int, int) { return true; });
    return {cell.x, cell.y, 0};
}

void IslandRambleMiniPomletAgent::OperateAnimation(ActionReason reason, AnimationType type, Callback<> onFinish,
                                                   Callback<> onCancel)
{
    const Ref<IslandRambleMiniPomlet> ramble = self.Lock();
    // A caller that waits for either callback hears nothing in this case.
    if (!ramble)
        return;
    OperatePlay(Make<IslandRambleMiniPomletAnimationAction>(reason, ramble, std::vector{type}), std::move(onFinish),
                std::move(onCancel));
}

void IslandRambleMiniPomletAgent::OperateLoopAnimation(ActionReason reason, AnimationType type)
{
    const Ref<IslandRambleMiniPomlet> ramble = self.Lock();
    if (!ramble)
        return;
    // The callbacks are empty, so the caller is not told when the loop is replaced.
    OperatePlay(Make<IslandRambleMiniPomletAnimationAction>(reason, ramble, true, type), {}, {});
}

void IslandRambleMiniPomletAgent::OperateRandomMove(ActionReason reason, Callback<> onFinish, Callback<> onCancel)
{
    const Ref<IslandRambleMiniPomlet> ramble = self.Lock();
    if (!ramble)
        return;
    // Reads the table afresh and skips the threshold draw, so this moves even a ladybird, which
    // `Plan` never does. Its entry then gives the run the `OutCubic` easing.
    OperatePlay(Make<IslandRambleMiniPomletMoveAction>(reason, ramble, 1.0f, std::nullopt, FindRandomPosition(),
                                                       RambleDataOf(*ramble)),
                std::move(onFinish), std::move(onCancel));
}

} // namespace Verant::Pomlet
