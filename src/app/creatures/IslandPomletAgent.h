#pragma once

#include "app/creatures/CreatureAgent.h"
#include "app/creatures/IslandPomlet.h"
#include "engine/async/Cancellation.h"
#include "engine/reactive/Subject.h"

#include <optional>
#include <vector>

namespace Verant::Pomlet {

/// What one creature does while nobody tells it anything, and how it carries out what the scenes and the player ask.
/// It plays a queue of actions one after another and plans a new cycle when the queue runs dry: walk to food dropped
/// for it and eat; use the island's toy; or wander to a random cell and play a shuffled list of idles. An operation
/// replaces the queue and cancels the running action; `Start` hands the creature back to its own behaviour.
class IslandPomletAgent : public CreatureAgent {
public:
    using AnimationType = PomletAnimationType;
    using Direction = AvatarDef::Direction;

    static constexpr std::string_view CatchStartAnimationName = "catch_start";
    static constexpr std::string_view CatchEndAnimationName = "catch_end";
    static constexpr std::string_view SwingStartAnimationTriggerName = "isStart";
    static constexpr std::string_view SwingEndAnimationTriggerName = "isEnd";
    static constexpr int SwingStartAnimationBlockSecond = 7;
    static constexpr int SwingEndAnimationBlockSecond = 6;
    static constexpr std::string_view SwingStartAnimationName = "Base Layer.start";
    static constexpr std::string_view SwingLoopAnimationName = "Base Layer.loop";
    /// How far from its food a creature eats, in world units.
    static constexpr float FeedingTolerance = 1.0f;
    static constexpr int MaxSatiation = 100;
    /// At or below this a creature only sleeps.
    static constexpr int HungrySatiation = 30;

    enum class ActionItemState {
        None = 0,
        Move = 1,
        PomletAction = 2,
        ItemAction = 3,
        Keep = 4,
        Leave = 5,
        Cancel = 6
    };
    enum class FeedingState { None = 0, Move = 1, Eat = 2 };

    IslandPomletAgent(ICellMap& map, const Ref<IslandPomlet>& self, IslandPomlet::IsShownBioRecord isShownBioRecord,
                      IslandPomlet::GetActionItem getActionItem, ParkDefines::ScreenType screenType);
    ~IslandPomletAgent() override;

    // Running

    /// Empties the queue, silences the running action and ends any use of a toy; the creature stays where it is.
    void Stop() override;
    void Restart() override;
    /// Affects the next plan only.
    void UpdateSatiation(int value) { satiation = value; }
    int Satiation() const { return satiation; }
    AnimationType FixedSimpleAction() const { return fixedAction; }
    void SetFixedSimpleAction(AnimationType type) { fixedAction = type; }
    void StopCareAction();
    // Queries

    const Observable<>& OnOperateEnterBegin() const { return operateEnterBeginSubject; }
    const Observable<>& OnOperateOutFinish() const { return operateOutFinishSubject; }
    /// While true, the scenes do not let the player drag the creature.
    bool InputBlock() const { return inputBlock; }
    const Ref<IslandActionItem>& CurrentActionItem() const { return currentActionItem; }
    bool IsPomletActionPlaying() const;
    virtual bool CanInteractAction();
    /// Whether the player reads its record now: a creature does not go to a toy then.
    bool IsShownOnItsRecord() const;
    virtual CellPosition FindRandomPosition();
    /// The idles of a cycle.
    std::vector<AnimationType> GetSoloSimpleAction();

    // Operations: each replaces whatever the agent was doing

    /// Goes to the cell, turns and plays `Idle` once; `onFinish` follows the idle.
    void OperateMove(ActionReason reason, CellPosition target, Direction finishDirection, Callback<> onFinish,
                     Callback<> onCancel);
    void OperateMoveOnly(ActionReason reason, CellPosition target, Direction finishDirection, Callback<> onFinish,
                         Callback<> onCancel);
    void OperateEnter(ActionReason reason, Direction finishDirection, Callback<> onFinish);
    void OperateOut(ActionReason reason, Callback<> onFinish);
    void OperateAnimation(ActionReason reason, AnimationType type, Callback<> onFinish, Callback<> onCancel);
    void OperateLoopAnimation(ActionReason reason, AnimationType type);
    void OperateActionItem(const Ref<IslandActionItem>& item);
    /// Ends the use of a toy at once.
    void ActionCancel();

    // Feeding

    /// Assigns food dropped for this creature; the feeding controller then calls `Start`.
    void SetFeedingIslandItem(const Ref<Food>& item);
    const Ref<Food>& FeedingIslandItem() const { return feedingIslandItem; }
    FeedingState CurrentFeedingState() const { return feedingState; }
    bool IsFeeding() const { return isFeeding; }
    Task<> ClearFeedState(bool deleteFeed);
    /// Done at the first frame in which the creature is not eating.
    Task<> WaitFeeding();

protected:
    Ref<IslandPomlet> Self() const { return self.Lock(); }
    Ref<Node> Figure() const override;
    std::uint64_t HoldsTaken() const override { return toysTaken; }
    void LetGoOfHoldsAfter(std::uint64_t holds) override;

private:
    void Plan();
    bool RandomFly(const IslandPomlet& pomlet);
    Direction DirectionTowards(CellPosition target) const;
    Ref<IAction> MakeMove(const Ref<IslandPomlet>& pomlet, ActionReason reason, CellPosition target,
                          Direction finishDirection);

    void InitActionItem(const Ref<IslandActionItem>& item);
    /// One step of the toy's use, by the toy's kind.
    void RunItemStep(ActionItemState state);
    void SleepAction(ActionItemState state);
    void CatchAction(ActionItemState state);
    void SwingAction(ActionItemState state);
    void OperateActionMove(Vec3 position, Callback<> onFinish);
    void OperateActionLeave();
    void OnActionFinish();
    Task<> WaitThen(float seconds, ActionItemState next);
    void RememberParent(IslandPomlet& pomlet);
    /// A toy that carried the creature may have let it go over a cell where no creature may stand, as a swing's seat
    /// at the end of its arc: it steps to the place of the nearest cell where one may.
    void StepOntoStandingCell(IslandPomlet& pomlet);

    void StartFeeding();
    Vec3 GetFeedingPosition(const IslandPomlet& pomlet) const;
    void MoveToFeed();
    /// The walk to the food gave way: the food stays the creature's, and the next plan heads for it again.
    void CancelMoveToFeed();
    void PlayEat();

    Weak<IslandPomlet> self;
    IslandPomlet::IsShownBioRecord isShownBioRecord;
    IslandPomlet::GetActionItem getActionItem;
    ParkDefines::ScreenType screenType;
    int satiation = 0;
    Subject<> operateEnterBeginSubject;
    Subject<> operateOutFinishSubject;
    AnimationType fixedAction = AnimationType::None;
    Ref<IslandActionItem> currentActionItem;
    /// The toys it has gone to use so far.
    std::uint64_t toysTaken = 0;
    std::optional<Weak<Node>> parentTransform;
    std::optional<Vec3> beforPomletRotation;
    bool inputBlock = false;
    std::optional<CancellationSource> cancellationTokenSource;
    Ref<Food> feedingIslandItem;
    FeedingState feedingState = FeedingState::None;
    bool isFeeding = false;
};

} // namespace Verant::Pomlet
