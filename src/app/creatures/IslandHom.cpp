/*
 * Puts an avatar's rig under a wrapper node and passes on to it what agents and scenes ask: clips,
 * turns, showing, joins and touch. Create builds the pair, SetupCell and SetupAgent complete it,
 * and Dispose takes it down. Most calls accept a missing rig and then do nothing or give a neutral
 * answer. Detach undoes Attach: it clears the fixed idle, the child cell object and the showing
 * callback. Arrivals and departures run through the entrance, which tweens the wrapper and not the
 * rig.
 */
#include "app/creatures/IslandHom.h"

#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomlet.h"
#include "app/field/EffectPlayer.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/sound/ISoundHandler.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "fashion/fashion.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(IslandHom);

namespace {

/// The skill effect's one state, and the bone it bursts from.
constexpr std::string_view SkillEffState = "eff_skill";
constexpr std::string_view MouthBone = "b_MT";

Ref<IslandHom> AddIslandHom(Node& wrapper)
{
    return wrapper.Add<IslandHom>();
}

} // namespace

IslandHom::IslandHom() = default;
IslandHom::~IslandHom() = default;

Task<> IslandHom::PreloadItemAsync()
{
    co_await ZizIviriza::PreloadDecorationItemAsync();
}

Task<Ref<IslandHom>> IslandHom::CreateSelfAsync(CreateParameter param, float scale, Ref<Node> parent)
{
    return Create(std::move(param), scale, std::move(parent), true, &AddIslandHom);
}

Task<Ref<IslandHom>> IslandHom::CreateAsync(CreateParameter param, float scale, Ref<Node> parent)
{
    return Create(std::move(param), scale, std::move(parent), false, &AddIslandHom);
}

Task<Ref<IslandHom>> IslandHom::Create(CreateParameter param, float scale, Ref<Node> parent, bool own, AddComponent add)
{
    ::fashion::Coordinate coordinate = param.coordinate ? *param.coordinate : ::fashion::Coordinate();
    // The coordinate is a local of this coroutine, so it lives on while the rig loads; an avatar
    // without an outfit passes an empty one.
    const Ref<Diz> rig = own ? co_await ZizIviriza::CreateSelfAsync(coordinate, param.pomletColors, nullptr)
                             : co_await ZizIviriza::CreateAsync(coordinate, param.pomletColors, nullptr);
    if (!rig)
        co_return nullptr;

    const Ref<Node> wrapper = Node::Create("Diz");
    // The rig is drawn at the size of the dress-up screens; among the creatures of an island it stands smaller. The
    // fitting node keeps that apart from the rig's own scale, which joins and jumps set, and from the wrapper's, which
    // the arrival and the size steps tween.
    const Ref<Node> fit = Node::Create("Fit", wrapper);
    fit->SetLocalScale({RigFitScale, RigFitScale, 1});
    rig->GetNode().SetParent(fit, Keep::Local);
    rig->GetNode().SetLocalPosition(Vec3(0));
    // With a scale of 1.2 the rig is drawn at 0.5 * 1.2 = 0.6, while the wrapper stays at 1.
    rig->SetScale(scale);
    const Ref<IslandHom> hom = add(*wrapper);
    wrapper->SetParent(parent, Keep::Local);
    // SetDirection goes through entity and does nothing while it is null, so the rig is handed
    // over first.
    hom->entity = rig;
    hom->SetDirection(param.direction);
    hom->self = param.self;
    co_return hom;
}

void IslandHom::SetupCell(std::string layerName, int orderInLayerOffset, glm::ivec2 cellPosition,
                          const IsAccessoryBack& isAccessoryBack, Announce updateCell, int underOrderValue)
{
    static const std::vector<Ref<AvatarItem>> none;
    SetupRigCell(std::move(layerName), orderInLayerOffset, cellPosition, std::move(updateCell), underOrderValue,
                 entity ? entity->ActionEvent() : nullptr, entity ? entity->AttachItemList() : none, isAccessoryBack);
}

void IslandHom::SetupAgent(ICellMap& map)
{
    // The avatar owns the agent, but the agent keeps the avatar only weakly, so the two do not
    // hold each other alive.
    agent = Make<IslandHomAgent>(map, Ref<IslandHom>(this));
}

ExternalPomletAttachType IslandHom::AttachType() const
{
    return entity ? entity->AttachType() : ExternalPomletAttachType::None;
}

void IslandHom::PlayAnimation(AnimationType animation, bool loop, Callback<> onFinish)
{
    PlayAnimation(animation, loop, DefaultBlendTime, std::move(onFinish));
}

void IslandHom::PlayAnimation(AnimationType animation, bool loop, float blendTime, Callback<> onFinish)
{
    if (disposed || !entity || !entity->Animation())
        return;
    RovUdizodove& player = *entity->Animation();
    // The same clip asked for again without a loop, while it still runs, goes on from where it is.
    // Just its finish callback changes, and the earlier callback is dropped without a call.
    if (!player.IsEnd() && animation == currentAnimation && !loop) {
        animationFinish = std::move(onFinish);
        return;
    }
    animationFinish = std::move(onFinish);
    entity->ClearClipObjects(animation);
    player.SetPlaySpeed(1);
    currentAnimation = animation;
    // Each start gets its own number, so the end of a replaced clip cannot fire the callback of
    // its successor: a clip started as 4 finds 5 here after the next start and returns.
    const std::uint64_t generation = ++playGeneration;
    player.Play(animation, blendTime, loop, {this, [this, generation] {
                                                 if (generation != playGeneration)
                                                     return;
                                                 // Moved out before the call, since the callback may
                                                 // ask for the next animation and so assign
                                                 // animationFinish while it runs.
                                                 if (Callback<> finished = std::move(animationFinish))
                                                     finished();
                                             }});
}

IslandHom::Direction IslandHom::GetDirection() const
{
    return entity ? entity->GetDirection() : Direction::RIGHT_DOWN;
}

void IslandHom::SetDirection(Direction direction)
{
    if (entity)
        entity->SetDirection(direction);
}

void IslandHom::SetActive(bool active)
{
    if (entity)
        entity->SetSafeActive(active);
    // Set while the avatar hugs a creature or has it on its head.
    if (childSetActive)
        childSetActive(active);
}

bool IslandHom::SafeActiveSelf() const
{
    return entity && entity->SafeActiveSelf();
}

// An arrival sets direction, showing and scale but not the position, so the height that PlayOut
// leaves is still there unless something else moves the avatar.
void IslandHom::PlayEnter(Direction finishDirection, Callback<> onFinish)
{
    entrance.Play(true, finishDirection, std::move(onFinish));
}

void IslandHom::PlayOut(Callback<> onFinish)
{
    // The entrance uses a direction for arrivals alone, so the one given here changes nothing.
    entrance.Play(false, GetDirection(), std::move(onFinish));
}

void IslandHom::PlayWarpSe()
{
    if (soundHandler)
        soundHandler->PlayCharacterSe(std::string(WarpSound));
}

// The entrance works on this same scale and ends an arrival at 1, so a size set before PlayEnter
// does not survive it.
void IslandHom::SetScale(Vec3 scale)
{
    GetNode().SetLocalScale(scale);
}

float IslandHom::GetEntityScale() const
{
    return entity ? entity->GetScale() : 1.0f;
}

void IslandHom::ApplyOriginalRigScale(float rigScale)
{
    if (entity)
        entity->SetScale(rigScale);
}

void IslandHom::Dispose()
{
    StopFollowingActionObjects();
    // Set before the node goes, so that PlayAnimation and the agent's QueueIdles turn requests
    // away from then on.
    disposed = true;
    GetNode().Destroy();
}

void IslandHom::Attach(const Ref<IslandPomlet>& pomlet, Vec2 offset, ExternalPomletAttachType type,
                       AnimationType animationType)
{
    if (!entity || !pomlet)
        return;
    entity->Attach(Ref<Node>(&pomlet->GetNode()), Vec3(offset, 0), type);
    // Only stored for the cycles the agent plans later. The two riding joins below replace it with
    // a pose of their own.
    if (agent)
        agent->SetFixedSimpleAction(animationType);
    using A = ExternalPomletAttachType;
    switch (type) {
    case A::HomHug1:
    case A::HomHug2:
    case A::HomHug3:
    case A::HomHug4:
    case A::HomHead:
        // It carries the creature, which shows and hides with it.
        childSetActive = {pomlet, [weak = Weak(pomlet)](bool active) {
                              if (const Ref<IslandPomlet> live = weak.Lock())
                                  live->SetActive(active);
                          }};
        SetChildCellObject(pomlet);
        return;
    // Here the creature carries the avatar, so the avatar takes no child; the creature's own
    // Attach makes that link.
    case A::RidePomlet:
        if (agent)
            agent->SetFixedSimpleAction(RideAstridePomlet() ? AnimationType::Pom5 : AnimationType::Pom6);
        return;
    case A::RidePomlet2:
        if (agent)
            agent->SetFixedSimpleAction(RideAstridePomlet() ? AnimationType::Pom10 : AnimationType::Pom11);
        return;
    default:
        return;
    }
}

void IslandHom::Detach(const Ref<Node>& parent)
{
    if (agent)
        agent->SetFixedSimpleAction(AnimationType::None);
    childSetActive = {};
    SetChildCellObject(nullptr);
    if (entity)
        entity->Detach();
    GetNode().SetParent(parent, Keep::World);
    // Keeping the world pose converts the local scale to the new parent. The converted x and y
    // stay, and z goes back to 1.
    const Vec3 scale = GetNode().LocalScale();
    GetNode().SetLocalScale({scale.x, scale.y, 1});
}

// Without a rig nothing forbids a join.

bool IslandHom::CanRidePomlet() const
{
    return !entity || entity->CanRidePomlet();
}

bool IslandHom::RideAstridePomlet() const
{
    return !entity || entity->RideAstridePomlet();
}

bool IslandHom::CanHugPomlet1() const
{
    return !entity || entity->CanHugPomlet1();
}

bool IslandHom::CanHugPomlet2() const
{
    return !entity || entity->CanHugPomlet2();
}

bool IslandHom::CanHugPomlet3() const
{
    return !entity || entity->CanHugPomlet3();
}

bool IslandHom::CanHugPomlet4() const
{
    return !entity || entity->CanHugPomlet4();
}

bool IslandHom::CanHeadPomlet() const
{
    return !entity || entity->CanHeadPomlet();
}

bool IslandHom::CanAttachPomlet() const
{
    return !entity || entity->CanAttachPomlet();
}

std::vector<AttachConfig> IslandHom::GetValidAttachConfigs(const std::vector<AttachConfig>& configs) const
{
    return entity ? entity->GetValidAttachConfigs(configs) : configs;
}

// Finds a creature that the avatar hugs or has on its head. A riding join sets no child on the
// avatar, so it gives null then.
Ref<IslandPomlet> IslandHom::GetChildPomlet() const
{
    const Ref<PotCellObject> child = ChildCellObject();
    return child ? child->GetNode().Get<IslandPomlet>() : nullptr;
}

void IslandHom::PauseAnimation()
{
    if (entity && entity->Animation())
        entity->Animation()->SetPlaySpeed(0);
}

void IslandHom::ResumeAnimation()
{
    if (entity && entity->Animation())
        entity->Animation()->SetPlaySpeed(1);
}

void IslandHom::PauseSpringBones()
{
    if (entity)
        entity->PauseSpringBones();
}

void IslandHom::ResumeSpringBones()
{
    if (entity)
        entity->ResumeSpringBones();
}

void IslandHom::PauseItemAnimations()
{
    if (entity)
        entity->PauseAttachItemAnimations();
}

void IslandHom::ResumeItemAnimations()
{
    if (entity)
        entity->ResumeAttachItemAnimations();
}

bool IslandHom::IsHit(const Camera& camera, Vec2 screenPoint) const
{
    // Also covers a missing rig, so entity can be used below.
    if (!SafeActiveSelf())
        return false;
    const RigBounds bounds = entity->BoundingBox();
    return HitsBox(camera, bounds.min, bounds.max, screenPoint);
}

void IslandHom::SetSkillEffTemplate(Ref<Template> effect, Ref<Node> parent)
{
    skillEffTemplate = std::move(effect);
    skillEffParent = parent;
}

void IslandHom::PlayHomSkillEff()
{
    // The parent is held weakly; once it is gone no effect is shown.
    const Ref<Node> parent = skillEffParent.Lock();
    if (!skillEffTemplate || !parent || !entity)
        return;
    const Ref<Node> effect = EffectPlayer::PlayOneShot(*skillEffTemplate, SkillEffState, Vec3(0), parent,
                                                       SortOrder() + 1, {}, EffectPlayer::Place::Local);
    if (!effect)
        return;
    const Ref<Node> mouth = entity->FindChildNodeInBody(MouthBone);
    // A rig without the mouth bone bursts from its own origin. The depth is -1 whatever the bone's
    // z.
    const Vec3 from = (mouth ? *mouth : entity->GetNode()).WorldPosition();
    effect->SetWorldPosition({from.x, from.y, -1});
    // Multiplied rather than set, so the effect keeps its own size: (2, 2, 1) becomes (-2, 2, 1).
    if (entity->IsFlippedX())
        effect->SetLocalScale(effect->LocalScale() * Vec3(-1, 1, 1));
}

} // namespace Verant::Pomlet
