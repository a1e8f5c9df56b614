/*
 * Builds the shared pet around a rig, plays clips on it and keeps it idling between operations.
 * The agent holds one current action; an operation cancels that action, takes its place, and
 * leaves the idling to be started again from outside. Those actions end up in PlayAnimation, where
 * a generation number ties each finish to the play that asked for it. The agent exists only after
 * SetupAgent, and after Dispose no further clip is started.
 */
#include "app/park/plump/ParkPlumpPygmy.h"

#include "app/creatures/CreatureDdDrop.h"
#include "app/field/Cell.h"
#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Verant::Pomlet::Park {

namespace {

using Type = PomletAnimationType;

// The clip that follows one of these starts without a blend. PinchOut stands only in the second
// list, so going into it is a hard cut, while leaving it for Idle still blends.
constexpr std::array NoBlendPreAnimations{Type::DD, Type::Eat, Type::Shower, Type::Sleep, Type::Unique};
constexpr std::array NoBlendAnimations{Type::DD, Type::Eat, Type::Shower, Type::Sleep, Type::Unique, Type::PinchOut};

template<std::size_t Size>
bool Contains(const std::array<Type, Size>& list, Type type)
{
    return std::ranges::find(list, type) != list.end();
}

} // namespace

// Agent

void ParkPlumpPygmyAgent::Start()
{
    // The cut operation's caller hears of it once the idling runs, so that whatever it does then replaces the idling.
    const Callback<> cut = operated.Cut(currentAction);
    // The caller's callback has to be taken out before this, because Stop clears the operation it
    // belongs to.
    Stop();
    Restart();
    if (cut)
        cut();
}

void ParkPlumpPygmyAgent::Stop()
{
    // The operable value is left as it was; the next action to be started sets it again.
    actionQueues.clear();
    operated.Clear();
    if (currentAction)
        currentAction->Dispose();
    currentAction = nullptr;
}

void ParkPlumpPygmyAgent::Restart()
{
    // The creature owns this agent, so the agent refers back to it weakly; otherwise the two would
    // keep each other alive.
    const Ref<ParkPlumpPygmy> creature = self.Lock();
    if (!creature)
        return;
    actionQueues.push_back(Make<ParkPlumpPygmyAnimationAction>(ActionReason::SoloRandom, creature, true, Type::Idle));
    PlayNext();
}

// Starts the front of the queue and comes back here when that action ends. With nothing queued,
// the last reported reason decides: after solo idling the idle loop is queued again, after a fixed
// or care step nothing follows.
void ParkPlumpPygmyAgent::PlayNext()
{
    if (!actionQueues.empty()) {
        currentAction = actionQueues.front();
        actionQueues.pop_front();
        // A local reference, because the action may end inside Start, as one with a missing clip
        // does. Its callback then clears or replaces currentAction, and the comparison still needs
        // the action that was started.
        const Ref<IAction> started = currentAction;
        started->Start({this,
                        [this, started] {
                            // Empties the slot only if this action still holds it, so an operation
                            // that has taken its place is kept.
                            if (currentAction == started)
                                currentAction = nullptr;
                            PlayNext();
                        }},
                       {});
        UpdateOperable();
        return;
    }
    if (Operable())
        Restart();
}

void ParkPlumpPygmyAgent::UpdateOperable(ActionReason reason)
{
    operable.SetValueAndForceNotify(IsOperableReason(reason));
}

void ParkPlumpPygmyAgent::UpdateOperable()
{
    if (currentAction)
        UpdateOperable(currentAction->Reason());
    else
        operable.SetValueAndForceNotify(false);
}

void ParkPlumpPygmyAgent::OperateAnimation(ActionReason reason, PomletAnimationType type, Callback<> onFinish,
                                           Callback<> onCancel)
{
    const Ref<ParkPlumpPygmy> creature = self.Lock();
    if (!creature)
        return;
    OperatePlay(Make<ParkPlumpPygmyAnimationAction>(reason, creature, type), std::move(onFinish), std::move(onCancel));
}

void ParkPlumpPygmyAgent::OperateLoopAnimation(ActionReason reason, PomletAnimationType type)
{
    const Ref<ParkPlumpPygmy> creature = self.Lock();
    if (!creature)
        return;
    OperatePlay(Make<ParkPlumpPygmyAnimationAction>(reason, creature, true, type), {}, {});
}

void ParkPlumpPygmyAgent::OperatePlay(Ref<IAction> action, Callback<> onFinish, Callback<> onCancel)
{
    // Reported by the new action's reason before the old one is cancelled, so observers already
    // see the coming state while the cancel callbacks run.
    UpdateOperable(action->Reason());
    // Idling that still waits must not start behind the operation.
    actionQueues.clear();
    if (!currentAction) {
        Play(std::move(action), std::move(onFinish), std::move(onCancel));
        return;
    }
    // Keeps the old action alive through its own Cancel: the continuation calls Play, which
    // overwrites currentAction.
    const Ref<IAction> cancelled = currentAction;
    cancelled->Cancel({this, [this, action, onFinish, onCancel] { Play(action, onFinish, onCancel); }});
}

void ParkPlumpPygmyAgent::Play(Ref<IAction> action, Callback<> onFinish, Callback<> onCancel)
{
    // Set before the start: if the action ends inside it and its caller restarts the idling, the
    // idle action must stay current and not be overwritten by this one.
    currentAction = action;
    operated.Start(action, std::move(onFinish), std::move(onCancel));
    UpdateOperable();
}

// The creature

Task<Ref<ParkPlumpPygmy>> ParkPlumpPygmy::CreateAsync(CreateParameter param, float scale, Ref<Node> parent)
{
    const Ref<Verant::Pomlet::Pomlet> rig =
        co_await PomletCreator::CreateAsync(param.pomletId, param.wearingItems, nullptr);
    if (!rig)
        co_return nullptr;
    const Ref<Node> holder = Node::Create("PlumpPygmy");
    rig->GetNode().SetParent(holder, Keep::Local);
    rig->GetNode().SetLocalPosition(Vec3(0));
    // The creation scale goes to the rig, while the creature's own SetScale sets the holder node
    // above it, so a later SetScale does not overwrite this one.
    rig->SetScale(scale);
    const Ref<ParkPlumpPygmy> creature = holder->Add<ParkPlumpPygmy>();
    holder->SetParent(parent, Keep::Local);
    creature->pomletId = param.pomletId;
    creature->wearingItems = param.wearingItems;
    creature->entity = rig;
    rig->SetActionEventActor(creature.Get());
    creature->SetDirection(param.direction);
    co_return creature;
}

void ParkPlumpPygmy::SetupCell(std::string layerName, int orderInLayerOffset, glm::ivec2 cellPosition,
                               const IsAccessoryBack& isAccessoryBack, Announce updateCell, int underOrderValue)
{
    // Stands in for the rig's item list when there is no rig, so the cell is set up either way.
    static const std::vector<Ref<AvatarItem>> none;
    SetupRigCell(std::move(layerName), orderInLayerOffset, cellPosition, std::move(updateCell), underOrderValue,
                 entity ? entity->ActionEvent() : nullptr, entity ? entity->AttachItemList() : none, isAccessoryBack);
}

void ParkPlumpPygmy::SetupAgent()
{
    agent = Make<ParkPlumpPygmyAgent>(Ref<ParkPlumpPygmy>(this));
}

bool ParkPlumpPygmy::IsHit(const Camera& camera, Vec2 screenPoint) const
{
    return SafeActiveSelf() && HitsTouchRectangles(camera, screenPoint);
}

bool ParkPlumpPygmy::IsHitTail(const Camera& camera, Vec2 screenPoint) const
{
    if (!SafeActiveSelf() || !GetRectHolders())
        return false;
    // The first holder with the tail's name decides; a miss on it returns false without trying
    // later ones.
    for (const Ref<RectHolder>& holder : *GetRectHolders()) {
        if (!holder || holder->GetNode().Name() != "TailPosition")
            continue;
        // The offset moves the box's centre and the size spreads evenly around it: a node at x 3
        // with offset 0.5 and width 2 is hit from 2.5 to 4.5.
        const Vec3 centre = holder->GetNode().WorldPosition() + holder->Offset();
        const Vec3 half = holder->Size() / 2.0f;
        return HitsBox(camera, centre - half, centre + half, screenPoint);
    }
    return false;
}

void ParkPlumpPygmy::PlayAnimation(AnimationType animation, bool loop, Callback<> finish)
{
    PlayAnimation(animation, loop, DefaultBlendTime, std::move(finish));
}

void ParkPlumpPygmy::PlayAnimation(AnimationType animation, bool loop, float blendTime, Callback<> finish)
{
    // Nothing is played or stored here, so the finish callback is not called.
    if (dispose || !entity || !entity->Animation())
        return;
    PomletAnimation& player = *entity->Animation();
    // A clip starts anew when the last one has ended, when another is asked for, or when a loop
    // other than Walk and Flying is asked for. Looped Walk during Walk therefore runs on without a
    // jump, looped Idle during Idle begins again, and a one-shot Eat during Eat carries on.
    const bool restart = player.IsEnd() || animation != currentAnimation ||
                         (loop && animation != Type::Walk && animation != Type::Flying);
    if (!restart) {
        currentAnimation = animation;
        // The earlier callback is replaced without being called; the running clip now reports to
        // the new caller.
        onFinish = std::move(finish);
        return;
    }
    // Worked out while currentAnimation is still the outgoing clip: Eat to Idle gets 0, Walk to
    // Idle the time asked for.
    const float blend =
        Contains(NoBlendPreAnimations, currentAnimation) || Contains(NoBlendAnimations, animation) ? 0.0f : blendTime;
    onFinish = std::move(finish);
    entity->ClearClipObjects();
    player.SetPlaySpeed(1);
    // Set first: a clip that is missing finishes inside `Play`, and its callback may ask for the next one.
    currentAnimation = animation;
    // Numbers this play. A late finish from an older one finds a higher number and is ignored, so
    // it cannot use up the callback of the clip that replaced it.
    const std::uint64_t generation = ++playGeneration;
    player.Play(animation, blend, loop, {this, [this, generation] {
                                             if (generation != playGeneration)
                                                 return;
                                             // Moved out of the member before the call, since the
                                             // callback may start another clip that stores its own
                                             // finish there.
                                             if (Callback<> finished = std::move(onFinish))
                                                 finished();
                                         }});
}

void ParkPlumpPygmy::PlayExcreteDdAnimation(Callback<> finish, Callback<> onExcreteDd)
{
    PlayExcreteDd(std::move(finish), std::move(onExcreteDd)).Forget();
}

Task<> ParkPlumpPygmy::PlayExcreteDd(Callback<> finish, Callback<> onExcreteDd)
{
    co_await PlayCreatureDdDrop({
        .entity = entity,
        .operate = {this,
                    [this](Callback<> ended, Callback<> cancelled) {
                        // Without an agent no clip is played, and the flow is told at once that it
                        // ended, so it does not wait for a finish that cannot come.
                        if (agent)
                            agent->OperateAnimation(ActionReason::Care, Type::DD, std::move(ended),
                                                    std::move(cancelled));
                        else
                            ended();
                    }},
        // Cut short too: whoever waits for the droppings goes on.
        .onFinish = finish,
        .onCancel = finish,
        .onExcreteDd = std::move(onExcreteDd),
        .isGone = {this, [this] { return dispose; }},
        .lifetime = Lifetime(),
    });
}

Ref<Node> ParkPlumpPygmy::SetDecorationEffect(bool visible, PomletDecorationType type)
{
    const auto shown = decorationEffects.find(type);
    if (visible) {
        // A kind that is already listed is not made again, even if its effect came out null or was
        // destroyed elsewhere; hiding it removes the entry, and the next show then creates a new
        // one.
        if (shown != decorationEffects.end())
            return shown->second && !shown->second->IsDestroyed() ? shown->second : nullptr;
        const Ref<Node> effect = entity ? PomletCreator::CreateDecorationEffect(type) : nullptr;
        decorationEffects[type] = effect;
        if (effect)
            entity->AttachEffect(effect, type);
        return effect;
    }
    if (shown == decorationEffects.end())
        return nullptr;
    const Ref<Node> effect = shown->second;
    decorationEffects.erase(shown);
    if (effect)
        effect->Destroy();
    RefreshOrderLater().Forget();
    return nullptr;
}

void ParkPlumpPygmy::SetColor(const std::vector<Color>& colors)
{
    // A list shorter than the three key colours changes nothing, and entries after the third are
    // ignored.
    if (!entity || colors.size() < 3)
        return;
    entity->SetColor({colors[0], colors[1], colors[2]});
}

std::vector<Color> ParkPlumpPygmy::GetColor() const
{
    if (!entity)
        return {};
    const BodyColors& colors = entity->GetColor();
    return {colors.begin(), colors.end()};
}

void ParkPlumpPygmy::SetScale(float scale)
{
    GetNode().SetLocalScale(Vec3(scale));
}

void ParkPlumpPygmy::SetObjectOrderInLayer(Node& object)
{
    Cell::SetOrderInLayerInChildren(object, LayerName(), SortOrder());
}

void ParkPlumpPygmy::Dispose()
{
    StopFollowingActionObjects();
    // Raised before the node is destroyed, so whatever the teardown sets off can start no clip,
    // and the droppings flow learns that the creature is gone.
    dispose = true;
    GetNode().Destroy();
}

void ParkPlumpPygmy::SetActive(bool active)
{
    // Only the rig is switched, not the holder node, and the listener is told even when there is
    // no rig.
    if (entity)
        entity->SetSafeActive(active);
    if (ChildSetActive)
        ChildSetActive(active);
}

} // namespace Verant::Pomlet::Park
