/*
 * Wraps a ramble item's rig as a creature and plays its clips so that a running one can change
 * whom it reports to. The finish callback is kept in a field apart from the player, and a play
 * counter ties each clip's end to the request that started it. After a drag the landing clip plays
 * first, and its finish hands control back to the agent, for a ladybird by way of a run.
 */
#include "app/creatures/mini/IslandRambleMiniPomlet.h"

#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/field/Cell.h"
#include "app/rigs/AvatarActionEvent.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(IslandRambleMiniPomlet);

IslandRambleMiniPomlet::IslandRambleMiniPomlet() = default;
IslandRambleMiniPomlet::~IslandRambleMiniPomlet() = default;

Task<Ref<IslandRambleMiniPomlet>> IslandRambleMiniPomlet::CreateAsync(CreateParameter param, float scale,
                                                                      Ref<Node> parent)
{
    const Ref<RambleMiniPomlet> rig = co_await RambleMiniPomletCreator::CreateAsync(param.itemId, parent);
    if (!rig)
        co_return nullptr;
    rig->SetMaterialForRenderTexture();
    const Ref<IslandRambleMiniPomlet> mini = Wrap<IslandRambleMiniPomlet>(*rig, scale, parent);
    mini->Initialize(rig, param);
    mini->SetDirection(param.direction);
    co_return mini;
}

void IslandRambleMiniPomlet::Initialize(const Ref<RambleMiniPomlet>& rig, const CreateParameter& param)
{
    // The agent looks up the ramble table by this id.
    rambleItemId = param.itemId;
    self = param.self;
    GetNode().SetName("RambleMiniPomlet");
    entity = rig;
    SetRig(rig.Get());
    rig->SetActionEventActor(this);
}

void IslandRambleMiniPomlet::SetupCell(std::string layerName, int orderInLayerOffset, glm::ivec2 cellPosition,
                                       Announce updateCell, int underOrderValue)
{
    IslandMiniCreature::SetupCell(std::move(layerName), orderInLayerOffset, cellPosition, std::move(updateCell),
                                  underOrderValue);
    // `Initialize` must have set `entity` by now, or nothing is followed. `OnDispose` ends the
    // following.
    if (entity)
        FollowActionObjects(entity->ActionEvent());
}

void IslandRambleMiniPomlet::SetupAgent(ICellMap& map, GetRambleData getRambleData)
{
    agent = Make<IslandRambleMiniPomletAgent>(map, Ref<IslandRambleMiniPomlet>(this), std::move(getRambleData));
}

void IslandRambleMiniPomlet::PlayAnimation(AnimationType animation, bool loop, Callback<> onFinish)
{
    PlayAnimation(animation, loop, DefaultBlendTime, std::move(onFinish));
}

void IslandRambleMiniPomlet::PlayAnimation(AnimationType animation, bool loop, float blendTime, Callback<> onFinish)
{
    // The new `onFinish` is not called here, and a callback stored earlier stays in place.
    if (disposed || !entity || !entity->Animation())
        return;
    RambleMiniPomletAnimation& player = *entity->Animation();
    // A clip that has ended restarts. While one runs, another `Walk` goes on even if a loop is
    // asked for, `Idle` without a loop goes on too, and `Idle` with a loop starts afresh.
    const bool restart = player.IsEnd() || animation != currentAnimation || (animation != AnimationType::Walk && loop);
    if (!restart) {
        // The earlier callback is replaced without being called, so only the latest request hears
        // the end.
        animationFinish = std::move(onFinish);
        return;
    }
    // Stored before `Play`, because a clip that finishes inside that call looks for it here.
    animationFinish = std::move(onFinish);
    player.SetPlaySpeed(1);
    // Set first: a clip that is missing finishes inside `Play`, and its callback may ask for the next one.
    currentAnimation = animation;
    // If play 4 reports its end after play 5 has started, the numbers differ and it returns,
    // leaving the callback of play 5 untouched.
    const std::uint64_t generation = ++playGeneration;
    const float blend = animation == AnimationType::PinchOut ? 0.0f : blendTime;
    player.Play(animation, blend, loop, {this, [this, generation] {
                                             if (generation != playGeneration)
                                                 return;
                                             // Taken out of the field before the call, so a
                                             // `PlayAnimation` made from inside the callback can
                                             // store its own.
                                             if (Callback<> finished = std::move(animationFinish))
                                                 finished();
                                         }});
}

void IslandRambleMiniPomlet::PlayScrollCompleted(const std::optional<RambleMiniPomletHolder::Item>& item)
{
    if (!agent)
        return;
    // Reduced to a flag because `item` is only a reference and the callback runs later.
    const bool runOff = item && item->rambleType == RambleMiniPomletHolder::RambleType::Ladybird;
    agent->OperateAnimation(ActionReason::Operate, AnimationType::PinchOut,
                            {agent,
                             [weak = Weak(agent), runOff] {
                                 // The agent holds the action that holds this callback, so the
                                 // capture is weak to avoid a cycle.
                                 const Ref<IslandRambleMiniPomletAgent> live = weak.Lock();
                                 if (!live)
                                     return;
                                 if (!runOff) {
                                     live->Start();
                                     return;
                                 }
                                 const Callback<> restart{live, [weak] {
                                                              if (const auto again = weak.Lock())
                                                                  again->Start();
                                                          }};
                                 // The same callback serves finish and cancel, so an interrupted
                                 // run also starts the agent again.
                                 live->OperateRandomMove(ActionReason::Operate, restart, restart);
                             }},
                            {});
}

bool IslandRambleMiniPomlet::IsHit(const Camera& camera, Vec2 screenPoint) const
{
    return SafeActiveSelf() && HitsTouchRectangles(camera, screenPoint);
}

void IslandRambleMiniPomlet::OnDispose()
{
    // Undoes what `SetupCell` set up. The agent may not exist if `SetupAgent` was never reached.
    StopFollowingActionObjects();
    if (agent)
        agent->Stop();
}

} // namespace Verant::Pomlet
