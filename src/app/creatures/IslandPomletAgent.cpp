/*
 * Decides what an island creature does next and carries it out: eating, using a toy, wandering or
 * playing idle clips. `Restart` tries food first, then a toy, and otherwise queues a plan of moves
 * and animations. A toy is used as a chain of states through `RunItemStep`, each state starting
 * the next from a callback or a timed wait. `ActionCancel` undoes what such a use has changed: the
 * held toy, the creature's parent and rotation, the pending wait and the input block. Feeding
 * keeps its own state and ends in `ClearFeedState`, which plans again.
 */
#include "app/creatures/IslandPomletAgent.h"

#include "app/creatures/IslandPomletActions.h"
#include "app/field/Food.h"
#include "app/field/ICellMap.h"
#include "app/field/IslandActionItem.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

using Type = PomletAnimationType;

// One round plays the whole list in shuffled order, so a repeated entry sets how often it comes
// up: two idles, one sleep and three uniques. The NPC list has a third idle in place of the sleep.
constexpr std::array SoloSimpleActions{Type::Idle, Type::Idle, Type::Sleep, Type::Unique, Type::Unique, Type::Unique};
constexpr std::array SoloSimpleActionsNpc{Type::Idle, Type::Idle, Type::Idle, Type::Unique, Type::Unique, Type::Unique};
/// Wanders draw from 0 to 99; above this it goes.
constexpr int WanderThreshold = 10;
/// The toy draws from 0 to 99; above this it is used.
constexpr int InteractThreshold = 70;

// True for the attach types under which `GetSoloSimpleAction` drops the clips that have no
// attached form.
bool Carried(ExternalPomletAttachType type)
{
    using A = ExternalPomletAttachType;
    return type == A::Pomlet || type == A::RidePomlet || type == A::RidePomlet2 || type == A::Pomlet2;
}

} // namespace

IslandPomletAgent::IslandPomletAgent(ICellMap& map, const Ref<IslandPomlet>& self,
                                     IslandPomlet::IsShownBioRecord isShownBioRecord,
                                     IslandPomlet::GetActionItem getActionItem, ParkDefines::ScreenType screenType)
    : CreatureAgent(map),
      self(self),
      isShownBioRecord(std::move(isShownBioRecord)),
      getActionItem(std::move(getActionItem)),
      screenType(screenType)
{}

IslandPomletAgent::~IslandPomletAgent() = default;

// Gives up a toy in use as well. The food and its state are not touched here, so with food still
// set a later `Restart` heads for it again.
void IslandPomletAgent::Stop()
{
    CreatureAgent::Stop();
    ActionCancel();
}

void IslandPomletAgent::StopCareAction()
{
    Stop();
    if (const Ref<IslandPomlet> pomlet = Self(); pomlet && pomlet->Entity())
        pomlet->Entity()->ClearClipObjects();
}

// Planning

void IslandPomletAgent::Restart()
{
    // Food outranks a toy, and a toy outranks the random plan. The first one that applies returns,
    // so nothing is queued in `Plan` while the creature eats or plays.
    const Ref<IslandPomlet> pomlet = Self();
    if (!pomlet || pomlet->IsDisposed())
        return;
    NotePlanned();
    if (feedingIslandItem) {
        StartFeeding();
        return;
    }
    // `CanInteractAction` has already checked that `getActionItem` is set, so it can be called
    // here. If there is no item or it isn't ready, the ordinary plan follows.
    if (CanInteractAction()) {
        if (const Ref<IslandActionItem> item = getActionItem(); item && item->IsReady()) {
            OperateActionItem(item);
            return;
        }
    }
    Plan();
    PlayNext();
}

// Queues an optional wander followed by solo animations. `PlayNext` must come after it, as nothing
// starts here. The creature must exist, which `Restart` checks.
void IslandPomletAgent::Plan()
{
    const Ref<IslandPomlet> pomlet = Self();
    // A movable NPC wanders on every plan, whatever its weights, hunger or draw. Other creatures
    // need a draw of 11 to 99, more satiation than `HungrySatiation`, and a weight above zero for
    // walking or flying; a plain NPC stays put.
    const bool wander = (pomlet->CanMove() && GetRandomValue() > WanderThreshold && satiation > HungrySatiation &&
                         (pomlet->ActWalkWeight() > 0 || pomlet->ActFlyWeight() > 0) && !pomlet->isNpc) ||
                        pomlet->isMovableNpc;
    if (wander) {
        // The move starts from the idle pose and ends in it, so a creature in the middle of
        // another clip gets an idle first.
        if (pomlet->CurrentAnimation() != Type::Idle)
            actionQueues.push_back(
                Make<IslandPomletAnimationAction>(ActionReason::SoloRandom, pomlet, std::vector{Type::Idle}));
        // The target is drawn when the move starts, and reached in one straight line.
        IslandPomletMoveAction::GetPaths paths = [agent = Weak<IslandPomletAgent>(this)] {
            // The action may ask for its path after the agent has gone, so it holds the agent
            // weakly and then gets an empty path.
            const Ref<IslandPomletAgent> live = agent.Lock();
            return live ? IslandPomletMoveAction::Paths{live->FindRandomPosition()} : IslandPomletMoveAction::Paths{};
        };
        if (RandomFly(*pomlet))
            actionQueues.push_back(Make<IslandPomletFlyAction>(ActionReason::SoloRandom, pomlet, 1.0f, paths));
        else
            actionQueues.push_back(Make<IslandPomletWalkAction>(ActionReason::SoloRandom, pomlet, 1.0f, paths));
        actionQueues.push_back(
            Make<IslandPomletAnimationAction>(ActionReason::SoloRandom, pomlet, std::vector{Type::Idle}));
    }
    std::vector<Type> idles = GetSoloSimpleAction();
    // A single clip is looped, as with a fixed action, whereas a longer list is played through
    // once.
    if (idles.size() == 1)
        actionQueues.push_back(
            Make<IslandPomletAnimationAction>(ActionReason::SoloRandom, pomlet, true, idles.front()));
    else
        actionQueues.push_back(Make<IslandPomletAnimationAction>(ActionReason::SoloRandom, pomlet, std::move(idles)));
}

// Picks flight or walking for the next move. A creature already walking or flying keeps to it,
// which avoids a change of gait between moves. Otherwise the weights decide: with walk 3 and fly
// 1, a draw of 0 flies and a draw of 1 or more walks. If just one weight is positive that gait is
// taken, and with neither it walks.
bool IslandPomletAgent::RandomFly(const IslandPomlet& pomlet)
{
    const Type current = pomlet.CurrentAnimation();
    const int walk = pomlet.ActWalkWeight();
    const int fly = pomlet.ActFlyWeight();
    if (current == Type::Walk)
        return false;
    if (current == Type::Flying || (walk == 0 && fly > 0))
        return true;
    if (walk <= 0 || fly <= 0)
        return false;
    return Random::Shared().Range(0, walk + fly) < fly;
}

// Builds one round of solo clips in three stages: choose the source list, shuffle it, then expand
// it with idles between, a choice of unique clip and repeated sleeps. The result is never empty,
// so the caller can use `front`.
std::vector<PomletAnimationType> IslandPomletAgent::GetSoloSimpleAction()
{
    const Ref<IslandPomlet> pomlet = Self();
    if (!pomlet)
        return {Type::Idle};
    std::vector<Type> source;
    // A fixed action comes before hunger, and a hungry creature has nothing but sleep to choose
    // from.
    if (fixedAction != Type::None)
        source = {fixedAction};
    else if (satiation <= HungrySatiation)
        source = {Type::Sleep};
    else
        source.assign(SoloSimpleActions.begin(), SoloSimpleActions.end());
    // While carried, a clip whose attached form is `None` can't be shown, so it is taken out
    // before the shuffle.
    if (Carried(pomlet->AttachType()))
        std::erase_if(source, [&](Type type) { return pomlet->OverrideAttachAnimation(type) == Type::None; });
    // The NPC lists replace whatever was chosen above, including a fixed action or the hungry
    // sleep.
    if (pomlet->isNpc) {
        if (pomlet->isMovableNpc)
            source.assign(SoloSimpleActions.begin(), SoloSimpleActions.end());
        else
            source.assign(SoloSimpleActionsNpc.begin(), SoloSimpleActionsNpc.end());
    }
    Random& random = Random::Shared();
    random.Shuffle(source);

    std::vector<Type> result;
    // Starts from the clip now playing, so the rule on idles also holds where the last round meets
    // this one. From `Idle`, a shuffled Sleep, Unique, Idle becomes the sleeps, an idle, one
    // unique clip and an idle.
    Type previous = pomlet->CurrentAnimation();
    for (const Type entry : source) {
        // Two different animations other than the idle are never played back to back.
        if (previous != entry && previous != Type::Idle && entry != Type::Idle)
            result.push_back(Type::Idle);
        if (entry == Type::Unique) {
            // Splits by weight: with weights 3 and 1, a draw of 0 to 2 gives `Unique` and 3 gives
            // `Unique2`. With both at zero the draw is 0, which isn't below 0, so `Unique2` is
            // taken.
            const int unique1 = pomlet->Unique1Weight();
            const int total = unique1 + pomlet->Unique2Weight();
            const int draw = total > 0 ? random.Range(0, total) : 0;
            result.push_back(draw < unique1 ? Type::Unique : Type::Unique2);
        } else {
            result.push_back(entry);
            // Adds further sleeps after the first, so that the creature stays asleep for several
            // clips in a row.
            if (entry == Type::Sleep)
                result.insert(result.end(), static_cast<std::size_t>(GetRandomValue(2, 5, -1)), Type::Sleep);
        }
        previous = entry;
    }
    // Sleeps are taken out after the expansion, which removes the repeats too. A hungry creature's
    // list can be left empty by this, and then gets a single idle.
    if (pomlet->skipSleepAction)
        std::erase(result, Type::Sleep);
    if (result.empty())
        result.push_back(Type::Idle);
    return result;
}

// Tells whether to try a toy on this plan. It includes a random draw, of which 71 to 99 pass, so
// two calls in a row may differ. Both callbacks are optional and are tested before use. A creature
// that is attached, can't move, already has a toy or is shown on its record doesn't go.
bool IslandPomletAgent::CanInteractAction()
{
    const Ref<IslandPomlet> pomlet = Self();
    return !currentActionItem && pomlet && pomlet->SafeActiveSelf() && pomlet->CanMove() &&
           pomlet->AttachType() == ExternalPomletAttachType::None && GetRandomValue() > InteractThreshold &&
           isShownBioRecord && !isShownBioRecord(*pomlet) && getActionItem;
}

bool IslandPomletAgent::IsShownOnItsRecord() const
{
    const Ref<IslandPomlet> pomlet = Self();
    return pomlet && isShownBioRecord && isShownBioRecord(*pomlet);
}

// The filter accepts every cell, leaving the choice to the map and the screen type.
CellPosition IslandPomletAgent::FindRandomPosition()
{
    const Cell cell = map.GetRandomValidCellWide(screenType, [](int, int) { return true; });
    return {cell.x, cell.y, 0};
}

// Operations

Ref<IAction> IslandPomletAgent::MakeMove(const Ref<IslandPomlet>& pomlet, ActionReason reason, CellPosition target,
                                         Direction finishDirection)
{
    // The path is this one cell on layer 0, whatever layer the target names.
    IslandPomletMoveAction::Paths path{{target.x, target.y, 0}};
    if (RandomFly(*pomlet))
        return Make<IslandPomletFlyAction>(reason, pomlet, 1.0f, finishDirection, std::move(path));
    return Make<IslandPomletWalkAction>(reason, pomlet, 1.0f, finishDirection, std::move(path));
}

// Moves, then plays one idle before reporting. `onFinish` therefore comes after the idle, and
// `onCancel` is given to both parts, so a cancel during either one reaches the caller.
void IslandPomletAgent::OperateMove(ActionReason reason, CellPosition target, Direction finishDirection,
                                    Callback<> onFinish, Callback<> onCancel)
{
    const Ref<IslandPomlet> pomlet = Self();
    if (!pomlet)
        return;
    OperatePlay(MakeMove(pomlet, reason, target, finishDirection),
                {this,
                 [this, reason, onFinish, onCancel] {
                     ClearCurrent();
                     OperateAnimation(reason, Type::Idle, onFinish, onCancel);
                 }},
                onCancel);
}

// Unlike `OperateMove`, reports as soon as the move itself ends, which lets toys and feeding start
// their own clip at once.
void IslandPomletAgent::OperateMoveOnly(ActionReason reason, CellPosition target, Direction finishDirection,
                                        Callback<> onFinish, Callback<> onCancel)
{
    const Ref<IslandPomlet> pomlet = Self();
    if (!pomlet)
        return;
    OperatePlay(MakeMove(pomlet, reason, target, finishDirection), std::move(onFinish), std::move(onCancel));
}

void IslandPomletAgent::OperateEnter(ActionReason, Direction finishDirection, Callback<> onFinish)
{
    const Ref<IslandPomlet> pomlet = Self();
    if (!pomlet)
        return;
    // Subscribers hear of the entry before its animation starts.
    operateEnterBeginSubject.OnNext();
    pomlet->PlayEnter(finishDirection, {this, [this, onFinish] {
                                            ClearCurrent();
                                            if (onFinish)
                                                onFinish();
                                        }});
}

void IslandPomletAgent::OperateOut(ActionReason reason, Callback<> onFinish)
{
    const Ref<IslandPomlet> pomlet = Self();
    if (!pomlet)
        return;
    // An attached creature keeps its present animation while it goes out; a free one idles.
    if (pomlet->AttachType() == ExternalPomletAttachType::None)
        OperateLoopAnimation(reason, Type::Idle);
    pomlet->PlayOut({this, [this, reason, onFinish] {
                         // The finished action is cleared before the idle loop starts. The
                         // caller's `onFinish` runs before subscribers are told, so they see
                         // whatever state it has left.
                         ClearCurrent();
                         OperateLoopAnimation(reason, Type::Idle);
                         if (onFinish)
                             onFinish();
                         operateOutFinishSubject.OnNext();
                     }});
}

void IslandPomletAgent::OperateAnimation(ActionReason reason, AnimationType type, Callback<> onFinish,
                                         Callback<> onCancel)
{
    const Ref<IslandPomlet> pomlet = Self();
    if (!pomlet)
        return;
    OperatePlay(Make<IslandPomletAnimationAction>(reason, pomlet, std::vector{type}), std::move(onFinish),
                std::move(onCancel));
}

void IslandPomletAgent::OperateLoopAnimation(ActionReason reason, AnimationType type)
{
    const Ref<IslandPomlet> pomlet = Self();
    if (!pomlet)
        return;
    OperatePlay(Make<IslandPomletAnimationAction>(reason, pomlet, true, type), {}, {});
}

IslandPomletAgent::Direction IslandPomletAgent::DirectionTowards(CellPosition target) const
{
    const Ref<IslandPomlet> pomlet = Self();
    if (!pomlet)
        return Direction::RIGHT_DOWN;
    const float from = Cell::ToScreenSpace(pomlet->GetCellPosition()).x;
    // Compares screen positions, not cell numbers, since the facing is what the player sees. A
    // target at the same screen x gives `LEFT_DOWN`.
    return Cell::ToScreenSpace(target).x > from ? Direction::RIGHT_DOWN : Direction::LEFT_DOWN;
}

// Toys

bool IslandPomletAgent::IsPomletActionPlaying() const
{
    return currentActionItem && currentActionItem->IsPomletPlaying();
}

void IslandPomletAgent::OperateActionItem(const Ref<IslandActionItem>& item)
{
    InitActionItem(item);
    RunItemStep(ActionItemState::None);
}

// Takes hold of the toy and marks it as used. The count goes up with each toy taken, so
// `LetGoOfHoldsAfter` can tell a new hold from an older one.
void IslandPomletAgent::InitActionItem(const Ref<IslandActionItem>& item)
{
    currentActionItem = item;
    ++toysTaken;
    item->SetIsPomletPlaying(true);
    // The scene runs this when it hides the placed items.
    item->SetCancelAction({this, [this] {
                               // The item's flag must be lowered before `ActionCancel`, which lets
                               // go of `currentActionItem`. Only then can the agent stop and plan
                               // afresh.
                               if (currentActionItem)
                                   currentActionItem->SetIsItemPlaying(false);
                               ActionCancel();
                               Stop();
                               Restart();
                           }});
}

// `holds` is compared with the running count: if it was read as 3 and a toy has been taken since,
// the count is 4 and the toy still held is given up. With an equal count the hold is older and
// stays.
void IslandPomletAgent::LetGoOfHoldsAfter(std::uint64_t holds)
{
    if (toysTaken != holds && currentActionItem)
        ActionCancel();
}

void IslandPomletAgent::RunItemStep(ActionItemState state)
{
    // Drops what is left of the solo plan, so no queued idle or wander plays between two steps of
    // the toy.
    actionQueues.clear();
    if (!currentActionItem) {
        ActionCancel();
        return;
    }
    switch (currentActionItem->ItemActionType()) {
    case IslandActionItem::ActionType::Sleep:
        return SleepAction(state);
    case IslandActionItem::ActionType::Catch:
        return CatchAction(state);
    case IslandActionItem::ActionType::Swing:
        return SwingAction(state);
    case IslandActionItem::ActionType::None:
        return; // Marked as used until the use is cancelled.
    }
}

namespace {

// Toys without a marker of their own are approached at their node.
Vec3 MoveTargetOf(const IslandActionItem& item)
{
    return item.MoveTargetTransform() ? item.MoveTargetTransform()->WorldPosition() : item.GetNode().WorldPosition();
}

Ref<Node> ActionTargetOf(const IslandActionItem& item)
{
    return item.ActionTargetTransform() ? item.ActionTargetTransform() : Ref<Node>(&item.GetNode());
}

} // namespace

// Goes to the toy, sleeps there for the toy's action time, then leaves. The creature isn't
// attached to the toy, so there is no parent to restore.
void IslandPomletAgent::SleepAction(ActionItemState state)
{
    using S = ActionItemState;
    switch (state) {
    case S::None:
    case S::Move:
        return OperateActionMove(MoveTargetOf(*currentActionItem), {this, [this] { RunItemStep(S::PomletAction); }});
    case S::PomletAction:
        ClearCurrent();
        // The loop has no end that could call back, so the next step is started directly and the
        // wait there sets the length.
        OperateLoopAnimation(ActionReason::Operate, Type::Sleep);
        return RunItemStep(S::Keep);
    case S::Keep:
        return WaitThen(currentActionItem->ActionTime(), S::Leave).Forget();
    case S::Leave:
        return OperateActionLeave();
    case S::ItemAction:
    case S::Cancel:
        return;
    }
}

void IslandPomletAgent::CatchAction(ActionItemState state)
{
    using S = ActionItemState;
    const Ref<IslandPomlet> pomlet = Self();
    if (!pomlet)
        return ActionCancel();
    // Held locally because `ActionCancel` clears `currentActionItem` while the callbacks below
    // still need the item.
    const Ref<IslandActionItem> item = currentActionItem;
    switch (state) {
    case S::None:
    case S::Move: {
        Vec3 target = MoveTargetOf(*item);
        // It hangs from the toy by its touch box, so it stands lower by the box's offset.
        const auto& holders = pomlet->GetRectHolders();
        // The offset is in the creature's local units, so both scales apply: an offset of 0.5 with
        // scales 2 and 1 lowers the target by 1.
        if (holders && !holders->empty() && holders->front() && pomlet->Entity())
            target.y -= holders->front()->OriginalOffset().y * pomlet->GetNode().LocalScale().y *
                        pomlet->Entity()->GetNode().LocalScale().y;
        return OperateActionMove(target, {this, [this] { RunItemStep(S::ItemAction); }});
    }
    case S::ItemAction:
        ClearCurrent();
        // Input is blocked while the creature is being caught and again while it is let down, but
        // not while it hangs.
        inputBlock = true;
        OperateLoopAnimation(ActionReason::Operate, Type::Idle);
        // Set before the clip starts, so that the clip's event finds its handler.
        item->SetAnimationEventAction({this, [this] { RunItemStep(S::PomletAction); }});
        // A clip without the moment, or none at all, marks it at its end: the creature is never left waiting.
        item->UseActionItemForAnimation(CatchStartAnimationName, {this, [this, item] {
                                                                      item->PlayAnimationEventAction();
                                                                      RunItemStep(S::Keep);
                                                                  }});
        return;
    case S::PomletAction:
        // The parent and rotation must be noted before `SetParent` changes them. `Keep::World`
        // keeps the creature from jumping as it is attached.
        RememberParent(*pomlet);
        pomlet->GetNode().SetParent(ActionTargetOf(*item), Keep::World);
        ClearCurrent();
        OperateAnimation(ActionReason::Operate, Type::PinchIn,
                         {this, [this] { OperateLoopAnimation(ActionReason::Operate, Type::PinchLoop); }}, {});
        return;
    case S::Keep:
        inputBlock = false;
        return WaitThen(item->ActionTime(), S::Leave).Forget();
    case S::Leave:
        inputBlock = true;
        item->SetAnimationEventAction({this, [this] {
                                           // Puts the creature back under its old parent first,
                                           // then plays `PinchOut` on the ground. By the time
                                           // `OperateActionLeave` runs, the toy has already been
                                           // given up.
                                           ActionCancel();
                                           OperateAnimation(ActionReason::Operate, Type::PinchOut,
                                                            {this, [this] { OperateActionLeave(); }}, {});
                                       }});
        item->UseActionItemForAnimation(CatchEndAnimationName, {this, [item] { item->PlayAnimationEventAction(); }});
        return;
    case S::Cancel:
        return;
    }
}

void IslandPomletAgent::SwingAction(ActionItemState state)
{
    using S = ActionItemState;
    const Ref<IslandPomlet> pomlet = Self();
    if (!pomlet)
        return ActionCancel();
    const Ref<IslandActionItem> item = currentActionItem;
    switch (state) {
    case S::None:
    case S::Move:
        return OperateActionMove(MoveTargetOf(*item), {this, [this] { RunItemStep(S::PomletAction); }});
    case S::PomletAction:
        inputBlock = true;
        item->SetIsItemPlaying(true);
        ClearCurrent();
        OperateLoopAnimation(ActionReason::Operate, Type::Sleep);
        // Sleeping and being attached belong to the same moment, so the next state runs without a
        // wait.
        return RunItemStep(S::ItemAction);
    case S::ItemAction:
        RememberParent(*pomlet);
        pomlet->GetNode().SetParent(ActionTargetOf(*item), Keep::World);
        if (item->ItemAnimator())
            item->ItemAnimator()->SetBool(SwingStartAnimationTriggerName, true);
        // Input stays blocked until the start of the swing has played.
        return WaitThen(static_cast<float>(SwingStartAnimationBlockSecond), S::Keep).Forget();
    case S::Keep:
        inputBlock = false;
        // The start has already used part of the action time: if it lasts 2 seconds, a time of 5
        // leaves 3 to wait, and a time of 1 leaves 0.
        item->SetIsItemPlaying(false);
        // A swing shorter than its start plays only the start.
        return WaitThen(std::max(0.0f, item->ActionTime() - static_cast<float>(SwingStartAnimationBlockSecond)),
                        S::Leave)
            .Forget();
    case S::Leave:
        // Detaches the creature before the move, so it doesn't travel as a child of the swinging
        // node. The toy's own ending is started from within this call.
        ActionCancel();
        return OperateActionLeave();
    case S::Cancel:
        // The toy swings on by itself for a while after the creature has left it.
        if (const Ref<Animator> animator = item->ItemAnimator()) {
            // Only a swing in its start or loop state is told to end, and the item stays in use
            // for the time the ending takes.
            const AnimatorState current = animator->CurrentState();
            if (current.Is(SwingStartAnimationName) || current.Is(SwingLoopAnimationName)) {
                animator->SetBool(SwingEndAnimationTriggerName, true);
                item->UseActionItemForSeconds(SwingEndAnimationBlockSecond);
            }
        }
        return;
    }
}

// Runs a state after a delay. One wait exists at a time: a new one cancels the last, and
// `ActionCancel` cancels it too.
Task<> IslandPomletAgent::WaitThen(float seconds, ActionItemState next)
{
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
    cancellationTokenSource.emplace();
    // The token is kept in a local because the member may be reset or replaced during the delay.
    // Testing it afterwards stops a cancelled use from going on to its next state.
    const CancellationToken token = cancellationTokenSource->Token();
    co_await Delay(seconds, token);
    if (!token.IsCancelled())
        RunItemStep(next);
}

void IslandPomletAgent::RememberParent(IslandPomlet& pomlet)
{
    parentTransform = Weak<Node>(pomlet.GetNode().Parent());
    beforPomletRotation = pomlet.GetNode().LocalEuler();
}

// Puts the creature on the nearest ground point, since detaching with its world position kept can
// leave it where it hung. The position is written only if it differs.
void IslandPomletAgent::StepOntoStandingCell(IslandPomlet& pomlet)
{
    const Vec3 standing = pomlet.GetNode().WorldPosition();
    const Vec3 ground = map.NearestOnGround(standing);
    if (ground != standing)
        pomlet.GetNode().SetWorldPosition(ground);
}

Ref<Node> IslandPomletAgent::Figure() const
{
    const Ref<IslandPomlet> pomlet = Self();
    return pomlet ? Ref<Node>(pomlet->GetNode()) : nullptr;
}

void IslandPomletAgent::OperateActionMove(Vec3 position, Callback<> onFinish)
{
    // The position is reduced to its cell, so the creature goes to that cell and not to the exact
    // point. A cancelled move gives up the toy.
    const Cell cell(position);
    const CellPosition target{cell.x, cell.y, 0};
    ClearCurrent();
    OperateMoveOnly(ActionReason::Operate, target, DirectionTowards(target), std::move(onFinish),
                    {this, [this] { ActionCancel(); }});
}

// Sends the creature off to a random cell and releases the toy. A creature still attached is put
// on the ground before its move starts. Finish and cancel lead to the same callback, so either way
// it returns to planning.
void IslandPomletAgent::OperateActionLeave()
{
    if (const Ref<IslandPomlet> pomlet = Self(); pomlet && parentTransform)
        StepOntoStandingCell(*pomlet);
    const CellPosition target = FindRandomPosition();
    OperateMoveOnly(ActionReason::Operate, target, DirectionTowards(target), {this, &IslandPomletAgent::OnActionFinish},
                    {this, &IslandPomletAgent::OnActionFinish});
    ActionCancel();
}

void IslandPomletAgent::OnActionFinish()
{
    // Plays one idle and then calls `Start`, also when that idle is cancelled; otherwise the
    // creature would be left with nothing to do.
    ClearCurrent();
    OperateAnimation(ActionReason::Operate, Type::Idle, {this, &IslandPomletAgent::Start},
                     {this, &IslandPomletAgent::Start});
}

// Releases the toy and restores the creature. Each part checks that it has something to undo and
// then clears it, so a second call, such as the one from `Stop`, changes nothing more.
void IslandPomletAgent::ActionCancel()
{
    if (const Ref<IslandActionItem> item = currentActionItem) {
        // The swing's ending reads `currentActionItem`, so it must run before the item is let go.
        if (item->ItemActionType() == IslandActionItem::ActionType::Swing)
            SwingAction(ActionItemState::Cancel);
        item->ResetPomlet();
        currentActionItem = nullptr;
    }
    const Ref<IslandPomlet> pomlet = Self();
    if (parentTransform) {
        if (pomlet) {
            pomlet->GetNode().SetParent(parentTransform->Lock(), Keep::World);
            StepOntoStandingCell(*pomlet);
        }
        parentTransform.reset();
    }
    // Restored after the parent, because the saved angles are local to it: `SetParent` with
    // `Keep::World` rewrites the local rotation.
    if (beforPomletRotation) {
        if (pomlet)
            pomlet->GetNode().SetLocalEuler(*beforPomletRotation);
        beforPomletRotation.reset();
    }
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource.reset();
    }
    inputBlock = false;
}

// Feeding

void IslandPomletAgent::SetFeedingIslandItem(const Ref<Food>& item)
{
    feedingIslandItem = item;
    feedingState = FeedingState::None;
}

void IslandPomletAgent::StartFeeding()
{
    // A full creature gives the food up. `ClearFeedState` drops it before planning again, so
    // `Restart` doesn't come back here.
    if (satiation >= MaxSatiation) {
        ClearFeedState(true).Forget();
        return;
    }
    if (feedingState != FeedingState::Eat)
        MoveToFeed();
}

// Needs `feedingIslandItem` to be set, which `MoveToFeed` checks. With a tolerance of 1, a
// creature 0.4 from the food is 0.6 from the near point and stays; at 3 it is 2 from that point
// and goes there.
Vec3 IslandPomletAgent::GetFeedingPosition(const IslandPomlet& pomlet) const
{
    const Vec3 position = pomlet.GetNode().WorldPosition();
    const Vec3 food = feedingIslandItem->GetNode().WorldPosition();
    const Vec3 away = position - food;
    // A creature exactly on the food has no direction to normalize, so a fixed one stands in.
    const Vec3 unit = glm::length(away) > 0 ? glm::normalize(away) : Vec3(0, 0, 1);
    const Vec3 near = food + unit * FeedingTolerance;
    // Close enough, it eats where it stands; else it goes to a unit from the food on its own side.
    return glm::distance(position, food) < glm::distance(position, near) ? position : near;
}

void IslandPomletAgent::MoveToFeed()
{
    const Ref<IslandPomlet> pomlet = Self();
    if (!pomlet || !feedingIslandItem)
        return;
    const Vec3 target = GetFeedingPosition(*pomlet);
    const Vec3 offset = target - pomlet->GetNode().WorldPosition();
    // Compares the squared length, so anything under about 0.00001 units counts as already there
    // and eating starts without a move.
    if (glm::dot(offset, offset) < 1e-10f) {
        PlayEat();
        return;
    }
    feedingState = FeedingState::Move;
    ClearCurrent();
    const Cell cell(target);
    const CellPosition goal{cell.x, cell.y, 0};
    OperateMoveOnly(ActionReason::Operate, goal, DirectionTowards(goal), {this, &IslandPomletAgent::PlayEat},
                    {this, &IslandPomletAgent::CancelMoveToFeed});
}

void IslandPomletAgent::CancelMoveToFeed()
{
    // The food is kept, so the next `Restart` tries the trip again.
    feedingState = FeedingState::None;
}

void IslandPomletAgent::PlayEat()
{
    const Ref<IslandPomlet> pomlet = Self();
    // Checked again on arrival, as the food may have been taken away or the creature filled during
    // the move.
    if (!pomlet || !pomlet->FeedingController() || satiation >= MaxSatiation || !feedingIslandItem) {
        ClearFeedState(true).Forget();
        return;
    }
    isFeeding = true;
    // Takes the food out of the member before handing it over, so a `Restart` during the meal
    // doesn't set out for it again.
    const Ref<Food> food = std::exchange(feedingIslandItem, nullptr);
    feedingState = FeedingState::Eat;
    pomlet->FeedingController()->OnEatFeed(*pomlet, food);
}

// Ends feeding and plans again. The state is reset before `Restart`, which looks at the food
// first. With `deleteFeed` false the food stays, and the creature heads for it once more.
Task<> IslandPomletAgent::ClearFeedState(bool deleteFeed)
{
    if (deleteFeed)
        feedingIslandItem = nullptr;
    isFeeding = false;
    feedingState = FeedingState::None;
    Stop();
    Restart();
    return {};
}

// Waits on `isFeeding`, which `PlayEat` raises and `ClearFeedState` lowers; the move towards the
// food doesn't raise it.
Task<> IslandPomletAgent::WaitFeeding()
{
    return WaitUntil(this, [this] { return !isFeeding; });
}

} // namespace Verant::Pomlet
