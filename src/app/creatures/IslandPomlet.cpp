/*
 * Runs a creature on an island: it builds the rig under a wrapper node, then drives its clips,
 * worn items, effects, size and touch through that rig. Create loads the rig and Initialize hands
 * it over; the cell and one of the agents follow. Attach and Detach join it with an avatar and
 * stash or bring back worn items to suit. Work that waits for loading compares the state
 * afterwards with what it started from, and throws away what no longer fits. Whatever adds parts
 * to the rig applies the draw order again.
 */
#include "app/creatures/IslandPomlet.h"

#include "app/creatures/CreatureDdDrop.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/IslandPomletAgentForMass.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "common/common_pomlet.pb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Verant::Pomlet {

REGISTER_COMPONENT(IslandPomlet);

namespace {

using Type = PomletAnimationType;

/// Clips that neither blend out of nor into others: they change the creature's whole pose.
constexpr std::array NoBlendFrom{Type::DD, Type::Eat, Type::Shower, Type::Sleep, Type::Unique};
/// When the droppings fall from a clip that does not say.
constexpr std::array NoBlendTo{Type::DD, Type::Eat, Type::Shower, Type::Sleep, Type::Unique, Type::PinchOut};

bool Contains(const auto& list, Type type)
{
    return std::ranges::find(list, type) != list.end();
}

Ref<IslandPomlet> AddIslandPomlet(Node& wrapper)
{
    return wrapper.Add<IslandPomlet>();
}

} // namespace

IslandPomlet::IslandPomlet() = default;
IslandPomlet::~IslandPomlet() = default;

Task<> IslandPomlet::PreloadItemAsync()
{
    co_await PomletCreator::PreloadDecorationItemAsync();
}

// The player's own creature and any other are made alike: the factory makes no difference between them.
Task<Ref<IslandPomlet>> IslandPomlet::CreateSelfAsync(CreateParameter param, float creatureDefaultScale,
                                                      Ref<Node> parent)
{
    return Create(std::move(param), creatureDefaultScale, std::move(parent), &AddIslandPomlet);
}

Task<Ref<IslandPomlet>> IslandPomlet::CreateAsync(CreateParameter param, float creatureDefaultScale, Ref<Node> parent)
{
    return Create(std::move(param), creatureDefaultScale, std::move(parent), &AddIslandPomlet);
}

Task<Ref<IslandPomlet>> IslandPomlet::Create(CreateParameter param, float creatureDefaultScale, Ref<Node> parent,
                                             AddComponent add)
{
    // Two factors make the rig's scale: the creature's own size and the default of the place. A
    // size factor of 1.25 with a default of 0.5 gives 0.625. The wrapper's scale stays out of it,
    // free for the entrance.
    const float scale = SizeInfoToScale(param.pomletSizeInfo) * creatureDefaultScale;
    const Ref<Pomlet> rig = co_await PomletCreator::CreateAsync(param.pomletId, param.wearingItems, nullptr);
    // Nothing has been put into the scene yet, so a failed load leaves no node behind.
    if (!rig)
        co_return nullptr;

    const Ref<Node> wrapper = Node::Create("Pomlet");
    rig->GetNode().SetParent(wrapper, Keep::Local);
    rig->GetNode().SetLocalPosition(Vec3(0));
    rig->SetScale(scale);
    if (param.colors)
        rig->SetColor(*param.colors);
    const Ref<IslandPomlet> pomlet = add(*wrapper);
    wrapper->SetParent(parent, Keep::Local);
    // Sets entity, so it comes before the calls that reach the rig through the component.
    pomlet->Initialize(rig, param);
    pomlet->SetDirection(param.direction);
    co_return pomlet;
}

void IslandPomlet::Initialize(const Ref<Pomlet>& rig, const CreateParameter& param)
{
    pomletUid = param.pomletUid;
    pomletId = param.pomletId;
    self = param.self;
    wearingItems = param.wearingItems;
    pomletSize = param.pomletSize;
    sizeInfo = param.pomletSizeInfo;
    level = param.level;
    appliedFixedColor = param.appliedFixedColor;
    mysteryFeedId.reset();
    animationSpeed = DefaultAnimationSpeed;
    GetNode().SetName("Pomlet");
    entity = rig;
    rig->SetActionEventActor(this);
    // The joins this rig offers are read from its node. The entry for standing apart is added
    // last, so the list is not empty even for a rig that offers none.
    attachConfigs = PomletAttachUtility::GetConfigs(rig->GetNode());
    attachConfigs.push_back(AttachConfig{}); // Standing apart is always possible.
}

void IslandPomlet::SetupCell(std::string layerName, int orderInLayerOffset, glm::ivec2 cellPosition,
                             const IsAccessoryBack& isAccessoryBack, Announce updateCell, int underOrderValue)
{
    static const std::vector<Ref<AvatarItem>> none;
    SetupRigCell(std::move(layerName), orderInLayerOffset, cellPosition, std::move(updateCell), underOrderValue,
                 entity ? entity->ActionEvent() : nullptr, entity ? entity->AttachItemList() : none, isAccessoryBack);
}

void IslandPomlet::SetupAgent(ICellMap& map, IsShownBioRecord isShownBioRecord, GetActionItem getActionItem,
                              ParkDefines::ScreenType screenType)
{
    // There is one place for an agent: this, SetAgent and SetupAgentForMass each replace what was
    // there.
    agent = Make<IslandPomletAgent>(map, Ref<IslandPomlet>(this), std::move(isShownBioRecord), std::move(getActionItem),
                                    screenType);
}

void IslandPomlet::SetAgent(Ref<IslandPomletAgent> newAgent)
{
    agent = std::move(newAgent);
}

void IslandPomlet::SetupAgentForMass(ICellMap& map, Vec3 pomletWorldLimit, IsShownBioRecord isShownBioRecord,
                                     GetActionItem getActionItem)
{
    agent = Make<IslandPomletAgentForMass>(map, Ref<IslandPomlet>(this), pomletWorldLimit, std::move(isShownBioRecord),
                                           std::move(getActionItem));
}

// Animation

void IslandPomlet::PlayAnimation(AnimationType animation, bool loop, Callback<> onFinish)
{
    PlayAnimation(animation, loop, DefaultBlendTime, std::move(onFinish));
}

void IslandPomlet::PlayAnimation(AnimationType animation, bool loop, float blendTime, Callback<> onFinish)
{
    if (disposed || !entity || !entity->Animation())
        return;
    PomletAnimation& player = *entity->Animation();
    const AnimationType current = CurrentAnimation();
    // A clip that is still running and is asked for again goes on, and only its callback is
    // replaced. Walk and Flying do so even when looped, so a creature that keeps walking does not
    // start its stride over at each request; other clips asked for as a loop start afresh.
    if (!player.IsEnd() && animation == current && (current == Type::Walk || current == Type::Flying || !loop)) {
        currentAnimation.SetValue(animation);
        animationFinish = std::move(onFinish);
        return;
    }
    if (animation == Type::Sleep && skipSleepAction) {
        currentAnimation.SetValue(animation);
        animationFinish = onFinish;
        if (onFinish)
            onFinish();
        return;
    }
    // Either end can forbid the blend. Eat to Walk cuts at once, and so does Walk to PinchOut;
    // PinchOut to Walk keeps blendTime, because PinchOut stands in the second list alone.
    const float blend = Contains(NoBlendFrom, current) || Contains(NoBlendTo, animation) ? 0.0f : blendTime;
    animationFinish = std::move(onFinish);
    entity->ClearClipObjects();
    // The creature has a speed of its own, and setting it here also ends a pause left by
    // PauseAnimation.
    player.SetPlaySpeed(animationSpeed);
    // Set first: a clip that is missing finishes inside `Play`, and its callback may ask for the next one.
    currentAnimation.SetValue(animation);
    const std::uint64_t generation = ++playGeneration;
    player.Play(animation, blend, loop, {this, [this, generation] {
                                             // The end of a clip that a later start has replaced
                                             // is ignored, so it cannot use up the newer callback.
                                             if (generation != playGeneration)
                                                 return;
                                             // Emptied into a local first, because the callback
                                             // may start another animation and store a new finish
                                             // while it runs.
                                             if (Callback<> finished = std::move(animationFinish))
                                                 finished();
                                         }});
}

void IslandPomlet::ShowGasSound(Color color, SeType seType)
{
    // One such effect at a time: a second request is ignored until the first has played and
    // cleared gasSoundEffect.
    if (gasSoundEffect || disposed || !entity)
        return;
    const Ref<Node> butt = GetButtPositionTransform();
    if (!butt)
        return;
    // Shared by all creatures and kept between calls. It is loaded again if it was destroyed, and
    // tried again next time if loading failed.
    static Ref<Template> kept;
    if (!kept || kept->IsDestroyed())
        kept = Resources::TryLoad<Template>(GasSoundTemplateName);
    if (!kept)
        return;
    const Ref<PomletGasSoundAnimation> effect = kept->Instantiate<PomletGasSoundAnimation>(butt);
    if (!effect)
        return;
    effect->Initialize(color);
    // Hidden until the moment in the clip when it is due; PlayGasSoundLater shows it then.
    effect->GetNode().SetActive(false);
    gasSoundEffect = effect;
    // The order does not change, but it has to be applied again for the effect just added.
    SetOrder(SortOrder(), true);
    if (agent) {
        // The agent's own plan is halted so that the clip can play now. The same callback serves
        // finish and cancel, so the agent takes up its routine again however the clip ends.
        agent->Stop();
        const Callback<> again{agent, [weak = Weak(agent)] {
                                   if (const Ref<IslandPomletAgent> live = weak.Lock())
                                       live->Start();
                               }};
        agent->OperateAnimation(ActionReason::Fixed, Type::DD, again, again);
    }
    PlayGasSoundLater(effect, seType).Forget();
}

Task<> IslandPomlet::PlayGasSoundLater(Ref<PomletGasSoundAnimation> effect, SeType seType)
{
    // The wait is as long as the clip takes to reach its event, so effect and sound fall together
    // with the movement. Without an animation there is no wait.
    const float seconds = entity && entity->Animation() ? co_await entity->Animation()->GetExcreteDdEventTime() : 0;
    const CancellationToken lifetime = Lifetime();
    co_await Delay(seconds, lifetime);
    // The creature or the effect may have gone during the wait. The token is a local copy, so this
    // test does not read the creature itself.
    if (lifetime.IsCancelled() || !effect || effect->GetNode().IsDestroyed())
        co_return;
    Node& node = effect->GetNode();
    node.SetActive(true);
    // Drops any tilt about x and z and keeps the turn about y, then sits exactly on the bone it
    // hangs from.
    node.SetLocalEuler({0, node.LocalEuler().y, 0});
    node.SetLocalPosition(Vec3(0));
    effect->PlayAnimation({this, [this, weak = Weak(effect)] {
                               if (const Ref<PomletGasSoundAnimation> played = weak.Lock())
                                   played->GetNode().Destroy();
                               // Makes room for the next ShowGasSound.
                               gasSoundEffect = nullptr;
                           }});
    if (soundHandler)
        soundHandler->PlaySystemSe(seType);
}

void IslandPomlet::PlayExcreteDdAnimation(Callback<> onFinish, Callback<> onExcreteDd)
{
    // Nobody awaits the task; the caller learns of the end through onFinish.
    PlayExcreteDd(std::move(onFinish), std::move(onExcreteDd)).Forget();
}

Task<> IslandPomlet::PlayExcreteDd(Callback<> onFinish, Callback<> onExcreteDd)
{
    // Cut short too: whoever took its items off for the droppings puts them back.
    co_await PlayCreatureDdDrop({
        .entity = entity,
        .operate = {this,
                    [this](Callback<> finish, Callback<> cancel) {
                        // Both callbacks are handed on, so an interrupted clip reports as well.
                        // Without an agent no clip is played and the finish is reported at once.
                        if (agent)
                            agent->OperateAnimation(ActionReason::Care, Type::DD, std::move(finish), std::move(cancel));
                        else
                            finish();
                    }},
        .onFinish = onFinish,
        .onCancel = onFinish,
        .onExcreteDd = std::move(onExcreteDd),
        .isGone = {this, [this] { return disposed; }},
        .lifetime = Lifetime(),
    });
}

void IslandPomlet::ShowLevelUp(int newLevel)
{
    if (disposed || !entity)
        return;
    // A missing picture shows nothing and is looked for again at the next level-up.
    if (!levelUpTemplate || levelUpTemplate->IsDestroyed())
        levelUpTemplate = Resources::TryLoad<Template>(Format(LevelUpTemplateName, GetSizeStr()));
    if (!levelUpTemplate)
        return;
    // Hung under the rig, so it follows the creature's size and turns; the mirroring below makes
    // up for the turn.
    const Ref<PomletLevelUpAnimation> effect =
        levelUpTemplate->Instantiate<PomletLevelUpAnimation>(Ref<Node>(&entity->GetNode()));
    if (!effect)
        return;
    levelUpEffect = effect;
    effect->Initialize(newLevel, BodyCentreOnRig());
    MirrorForDirection(effect->GetNode(), GetDirection());
    SetOrder(SortOrder(), true);
    effect->PlayAnimation({this, [this, weak = Weak(effect)] {
                               if (const Ref<PomletLevelUpAnimation> played = weak.Lock())
                                   played->GetNode().Destroy();
                               // A second level-up may have begun before this one ended. Each
                               // effect destroys its own node, but the reference is cleared only
                               // if it still points to this one, so the newer effect goes on being
                               // mirrored by SetDirection.
                               if (levelUpEffect.Get() == weak.Get())
                                   levelUpEffect = nullptr;
                           }});
}

// Gives the middle of the first touch rectangle that exists, in the rig's own coordinates, so that
// the level-up sits on the body. Without one it is a point half the default touch size above the
// rig's origin. The rig must be there, which ShowLevelUp has checked.
Vec2 IslandPomlet::BodyCentreOnRig() const
{
    const Node& rig = entity->GetNode();
    if (rectHolders)
        for (const Ref<RectHolder>& holder : *rectHolders)
            if (holder)
                return Vec2(rig.WorldToLocal(holder->GetNode().WorldPosition() + holder->Offset()));
    return {0, DefaultHitSize / 2};
}

void IslandPomlet::SetOverheadUI(const Ref<VizirivOverhead>& plate)
{
    overheadUi = plate;
    ShowOverheadIfShown();
}

void IslandPomlet::SetActiveOverhead(bool active)
{
    overheadWanted = active;
    ShowOverheadIfShown();
}

// The plate shows when it is wanted and the creature itself is shown. SetOverheadUI,
// SetActiveOverhead and SetActive all end up here, so it does not matter which of them comes
// first.
void IslandPomlet::ShowOverheadIfShown()
{
    if (overheadUi)
        overheadUi->GetNode().SetActive(overheadWanted && SafeActiveSelf());
}

Task<> IslandPomlet::UpdateItems(std::vector<std::string> itemIds)
{
    std::erase_if(itemIds, [](const std::string& id) { return id.empty(); });
    // Recorded before the loading starts, because the comparison after it uses this list to tell
    // whether a newer request has come in.
    wearingItems = itemIds;
    if (!entity)
        co_return;
    for (const std::string& worn : entity->AttachItemIdList())
        if (std::ranges::find(itemIds, worn) == itemIds.end())
            entity->DetachItem(worn);
    // Read again after the taking off. Wearing A and B with B and C asked for, A is detached, B is
    // kept and C alone is loaded.
    const std::vector<std::string> kept = entity->AttachItemIdList();
    std::vector<std::string> added;
    for (const std::string& id : itemIds)
        if (std::ranges::find(kept, id) == kept.end())
            added.push_back(id);
    if (added.empty())
        co_return;
    const std::vector<Ref<AvatarItem>> items = co_await PomletCreator::CreateItemsAsync(std::move(added), true);
    // Changed again meanwhile, or gone: what was loaded for it is not worn.
    const bool stale = disposed || !entity || wearingItems != itemIds;
    for (const Ref<AvatarItem>& item : items) {
        if (!item)
            continue;
        // An item that came too late was not attached to anything, so it is destroyed here rather
        // than left over.
        if (stale)
            item->DestroyItem();
        else
            entity->AttachItem(item);
    }
    // The new parts are drawn on the island's layer, at the creature's own order.
    if (!stale)
        SetOrder(SortOrder(), true);
}

// Not a coroutine itself: the ids are copied out before it returns, so the list passed in need not
// outlive the call.
Task<> IslandPomlet::UpdateItems(const std::vector<::common::PomletWearingItem>& items)
{
    std::vector<std::string> ids;
    ids.reserve(items.size());
    for (const ::common::PomletWearingItem& item : items)
        ids.push_back(item.id());
    return UpdateItems(std::move(ids));
}

void IslandPomlet::FadeOutName()
{
    if (!overheadUi)
        return;
    // The plate stays in place while its name fades. The member is emptied before the node is
    // destroyed, so nothing reaches for the plate afterwards, and the draw order is then worked
    // out without it.
    overheadUi->FadeOutName({this, [this] {
                                 if (const Ref<VizirivOverhead> plate = std::exchange(overheadUi, nullptr))
                                     plate->GetNode().Destroy();
                                 RefreshOrderInLayer();
                             }});
}

void IslandPomlet::OnZoom(float zoomScale)
{
    if (overheadUi)
        overheadUi->OnZoom(zoomScale);
}

void IslandPomlet::PlayVoice(const std::string& name)
{
    if (entity && entity->PlayVoice())
        entity->PlayVoice()(name);
}

PomletAnimationType IslandPomlet::OverrideAttachAnimation(AnimationType animation) const
{
    return entity ? entity->OverrideAttachAnimation(animation) : animation;
}

int IslandPomlet::ActWalkWeight() const
{
    return entity ? entity->WalkWeight() : 0;
}

int IslandPomlet::ActFlyWeight() const
{
    return entity ? entity->FlyWeight() : 0;
}

int IslandPomlet::Unique1Weight() const
{
    return entity ? entity->Unique1Weight() : 0;
}

int IslandPomlet::Unique2Weight() const
{
    return entity ? entity->Unique2Weight() : 0;
}

float IslandPomlet::ActWalkSpeed() const
{
    if (!entity)
        return 0;
    // The rig's speed does not know the wrapper's scale. Outside the default status it is
    // multiplied in, so a speed of 2 at a wrapper scale of 1.5 becomes 3; in the default status
    // the wrapper's scale is ignored.
    const float scale = ScaleStatus() == ScaleStatusType::Default ? 1.0f : GetNode().LocalScale().x;
    return entity->ActWalkSpeed() * scale;
}

float IslandPomlet::ActFlySpeed() const
{
    if (!entity)
        return 0;
    // The same rule as for walking.
    const float scale = ScaleStatus() == ScaleStatusType::Default ? 1.0f : GetNode().LocalScale().x;
    return entity->ActFlySpeed() * scale;
}

ExternalPomletAttachType IslandPomlet::AttachType() const
{
    return entity ? entity->AttachType() : ExternalPomletAttachType::None;
}

bool IslandPomlet::CanMove() const
{
    // The rig must be able to move, and neither a skipped walk nor being an NPC may forbid it.
    return entity && entity->CanMove() && !skipWalkAction && !isNpc;
}

// Direction and showing

void IslandPomlet::SetDirection(Direction direction)
{
    PomletRigCreature::SetDirection(direction);
    // The level's digits turn with the rig, and so would read backwards.
    if (const Ref<PomletLevelUpAnimation> effect = levelUpEffect.Lock())
        MirrorForDirection(effect->GetNode(), direction);
}

// Sets the sign of x from the direction instead of flipping it, so repeating a direction changes
// nothing. An x of 0.8 becomes -0.8 for LEFT_DOWN and stays so on a second call; another direction
// makes it 0.8 again.
void IslandPomlet::MirrorForDirection(Node& node, Direction direction)
{
    const Vec3 scale = node.LocalScale();
    const float x = direction == Direction::LEFT_DOWN ? -std::abs(scale.x) : std::abs(scale.x);
    node.SetLocalScale({x, scale.y, scale.z});
}

void IslandPomlet::SetActive(bool active)
{
    // The rig is switched before the plate, because the plate's state is worked out from
    // SafeActiveSelf.
    if (entity)
        entity->SetSafeActive(active);
    ShowOverheadIfShown();
    // Set while the creature carries an avatar.
    if (childSetActive)
        childSetActive(active);
}

void IslandPomlet::PlayEnter(Direction finishDirection, Callback<> onFinish)
{
    // The hop stretches the creature tall as it comes, which lifts its name: once it has landed, the name comes down
    // onto it at once rather than stand high above it for a while.
    entrance.Play(true, finishDirection, {this, [this, onFinish] {
                                              if (overheadUi)
                                                  overheadUi->SettleOverCreature();
                                              if (onFinish)
                                                  onFinish();
                                          }});
}

void IslandPomlet::PlayOut(Callback<> onFinish)
{
    entrance.Play(false, GetDirection(), std::move(onFinish));
}

// The medium size, and any value not named here, gets the same sound as the avatar's WarpSound.
std::string_view IslandPomlet::JumpOutSound(PomletSize size)
{
    switch (size) {
    case PomletSize::Xsmall:
        return "se_move_xs";
    case PomletSize::Small:
        return "se_move_s";
    case PomletSize::Large:
        return "se_move_l";
    case PomletSize::Xlarge:
        return "se_move_xl";
    default:
        return "se_move_m";
    }
}

void IslandPomlet::PlayWarpSe()
{
    if (soundHandler)
        soundHandler->PlayCharacterSe(std::string(JumpOutSound(pomletSize)));
}

void IslandPomlet::Dispose()
{
    StopFollowingActionObjects();
    // Set before the node is destroyed: PlayAnimation and the effects refuse new requests by it,
    // and the item loads test it when they come back.
    disposed = true;
    GetNode().Destroy();
}

// Joined with the avatar

void IslandPomlet::Attach(const Ref<IslandHom>& hom, Vec2 offset, ExternalPomletAttachType type, bool skirtRide,
                          AnimationType animationType)
{
    if (!entity || !hom)
        return;
    entity->Attach(Ref<Node>(&hom->GetNode()), offset, type, skirtRide);
    // Unlike the avatar's Attach, None leaves an earlier fixed idle as it is.
    if (animationType != Type::None && agent)
        agent->SetFixedSimpleAction(animationType);
    // Makes an item load begun for an earlier join out of date.
    ++attachGeneration;
    // Who carries whom decides which items give way. Held by the avatar, the creature stashes at
    // once; carrying it, the creature first loads copies of the avatar's items and stashes after
    // that.
    if (!CarriesAvatar(type)) {
        PushItems(ItemStashSituation::HomMain);
    } else {
        // It carries the avatar, which shows and hides with it.
        childSetActive = {hom, [weak = Weak(hom)](bool active) {
                              if (const Ref<IslandHom> live = weak.Lock())
                                  live->SetActive(active);
                          }};
        SetChildCellObject(hom);
        WearRidingItems(hom).Forget();
    }
    // Worked out once per join, so LateUpdate returns early for rigs that have nothing to connect.
    connectBones = HasBoneConnection();
}

// True for the joins in which the avatar is the creature's child; in the others the avatar holds
// the creature. Attach and Detach both rely on it, so a new riding type has to be listed here.
bool IslandPomlet::CarriesAvatar(ExternalPomletAttachType type)
{
    using A = ExternalPomletAttachType;
    return type == A::Pomlet || type == A::RidePomlet || type == A::RidePomlet2 || type == A::Pomlet2;
}

Task<> IslandPomlet::WearRidingItems(Ref<IslandHom> hom)
{
    // Remembered to notice an Attach or Detach that happens while the items load: begun at 3, a
    // Detach makes it 4, and the loaded copies are destroyed.
    const std::uint64_t generation = attachGeneration;
    const bool shown = SafeActiveSelf();
    // The avatar stashes what it hands over; the creature wears fresh copies of the same items.
    std::vector<Task<Ref<AvatarItem>>> loads;
    if (const Ref<Diz>& avatar = hom->Entity())
        for (std::string& id : avatar->PushItemAttachPomlet())
            if (auto load = ZizIviriza::LoadItemAsync(std::move(id), shown))
                loads.push_back(std::move(*load));
    const std::vector<Ref<AvatarItem>> items = co_await WhenAll(std::move(loads));
    // Let go of the avatar meanwhile, or gone: what was loaded for the ride is not worn.
    const bool stale = disposed || !entity || attachGeneration != generation;
    bool attached = false;
    for (const Ref<AvatarItem>& item : items) {
        if (!item)
            continue;
        if (stale) {
            item->DestroyItem();
            continue;
        }
        // Asked again, since the creature may have been shown or hidden during the load.
        item->SetActive(SafeActiveSelf());
        entity->AttachItem(item);
        attached = true;
    }
    if (attached)
        RefreshOrderInLayer();
    // Done even if no item was loaded, since the creature's own items have to make way for the
    // ride all the same.
    if (!stale)
        PushItems(ItemStashSituation::PomletMain);
}

bool IslandPomlet::HasBoneConnection() const
{
    const PomletBoneHomConnector* connector = entity ? entity->BoneHomConnector() : nullptr;
    if (!connector)
        return false;
    // A connection counts only if it has a target bone, a nonzero rovUdizodove and the name of an
    // avatar bone. One such entry is enough.
    return std::ranges::any_of(connector->BoneConnectConfigs(), [](const auto& config) {
        return config.targetBone && config.rovUdizodove != 0 && !config.homBoneName.empty();
    });
}

void IslandPomlet::LateUpdate()
{
    if (!connectBones || !entity)
        return;
    // The avatar is the child when it rides and the parent when it holds the creature, so both
    // places are looked at, the child first.
    Ref<PotCellObject> partner = ChildCellObject();
    Ref<IslandHom> hom = partner ? partner->GetNode().Get<IslandHom>() : nullptr;
    if (!hom)
        if (const Ref<PotCellObject> parent = ParentCellObject())
            hom = parent->GetNode().Get<IslandHom>();
    if (!hom || !hom->Entity())
        return;
    // Applied on each call with the avatar's current animation, so the bones follow when that
    // animation changes.
    if (const PomletBoneHomConnector* connector = entity->BoneHomConnector())
        connector->Apply(static_cast<int>(hom->CurrentAnimation()), hom->Entity()->GetNode());
}

void IslandPomlet::Detach(const Ref<Node>& parent)
{
    connectBones = false;
    // An item load still running for the ride sees the new number and discards its result.
    ++attachGeneration;
    if (agent)
        agent->SetFixedSimpleAction(Type::None);
    childSetActive = {};
    SetChildCellObject(nullptr);
    // Read before the rig is detached, because the kind of join is needed below to bring back the
    // right items.
    const ExternalPomletAttachType type = AttachType();
    if (entity)
        entity->Detach();
    GetNode().SetParent(parent, Keep::World);
    RefreshOrderInLayer();
    // Has to name the same situation as the stashing in Attach or WearRidingItems, or the items
    // put away for the join would stay away.
    PopItems(CarriesAvatar(type) ? ItemStashSituation::PomletMain : ItemStashSituation::HomMain);
}

Ref<IslandHom> IslandPomlet::GetChildHom() const
{
    const Ref<PotCellObject> child = ChildCellObject();
    return child ? child->GetNode().Get<IslandHom>() : nullptr;
}

// Size

float IslandPomlet::SizeInfoToScale(float size)
{
    // Sizes above zero grow faster than those below shrink. A size of 2500 gives 25 steps of 0.01,
    // so 1.25; -2500 gives 25 steps of 0.006 the other way, so 0.85; zero gives 1.
    const float hundredths = size / 100;
    const float step = hundredths >= 0 ? 0.01f : 0.006f;
    return 1 + hundredths * step;
}

void IslandPomlet::SetSize(int newSizeInfo, float scale, bool tween)
{
    // Kept even without a rig, so that SizeChanged answers by the new size.
    sizeInfo = newSizeInfo;
    if (entity)
        entity->SetScale(SizeInfoToScale(newSizeInfo) * scale, tween);
}

void IslandPomlet::SetScale(Vec3 scale)
{
    GetNode().SetLocalScale(scale);
}

bool IslandPomlet::SizeChanged(int threshold) const
{
    // Counts in both directions: with a threshold of 300, a size of -450 has changed and one of
    // 200 has not.
    return std::abs(sizeInfo) >= threshold;
}

// The result is filled into the level-up template's name, so it has to match how those templates
// are called.
std::string IslandPomlet::GetSizeStr() const
{
    switch (pomletSize) {
    case PomletSize::Xsmall:
        return "ss";
    case PomletSize::Small:
        return "s";
    case PomletSize::Large:
        return "l";
    case PomletSize::Xlarge:
        return "xl";
    default:
        return "m";
    }
}

// Pausing

void IslandPomlet::PauseAnimation()
{
    if (entity && entity->Animation())
        entity->Animation()->SetPlaySpeed(0);
}

void IslandPomlet::ResumeAnimation()
{
    // Back to the creature's own speed, which need not be 1.
    if (entity && entity->Animation())
        entity->Animation()->SetPlaySpeed(animationSpeed);
}

// Worn items and effects

IslandPomlet::StashedItems IslandPomlet::PushItems(ItemStashSituation situation)
{
    StashedItems stashed;
    if (!entity)
        return stashed;
    // Goes over a copy, so a change that stashing makes to the rig's list cannot upset the loop.
    for (const Ref<AvatarItem>& item : std::vector(entity->AttachItemList())) {
        if (!item)
            continue;
        // Already put away by an earlier call: it is reported again but not stashed twice.
        if (item->Pushed()) {
            stashed.any = true;
            stashed.landIds.push_back(item->ItemId());
            continue;
        }
        // Undefined means that this situation does not concern the item, which stays on.
        const ItemStashCondition condition = item->GetStashCondition(situation);
        if (condition == ItemStashCondition::Undefined || !entity->PushItem(item))
            continue;
        stashed.any = true;
        if (condition == ItemStashCondition::Land)
            stashed.landIds.push_back(item->ItemId());
    }
    return stashed;
}

void IslandPomlet::PopItems(ItemStashSituation situation)
{
    if (!entity)
        return;
    // Picks items by the same test as PushItems, again over a copy of the list.
    for (const Ref<AvatarItem>& item : std::vector(entity->AttachItemList()))
        if (item && item->GetStashCondition(situation) != ItemStashCondition::Undefined)
            entity->PopItem(item);
}

Ref<Node> IslandPomlet::SetDecorationEffect(bool visible, PomletDecorationType type)
{
    const auto shown = decorationEffects.find(type);
    if (visible) {
        // One effect per type: asking again for one that is still alive returns it. An entry whose
        // node was destroyed is replaced below.
        if (shown != decorationEffects.end() && shown->second && !shown->second->IsDestroyed())
            return shown->second;
        Ref<Node> effect = entity ? PomletCreator::CreateDecorationEffect(type) : nullptr;
        // Stays null without a rig, so past the next check entity can be used.
        if (!effect)
            return nullptr;
        entity->AttachEffect(effect, type);
        decorationEffects[type] = effect;
        RefreshOrderInLayer();
        return effect;
    }
    if (shown == decorationEffects.end())
        return nullptr;
    // Copied out first, because erasing the entry ends the iterator's validity.
    const Ref<Node> effect = shown->second;
    decorationEffects.erase(shown);
    if (effect)
        effect->Destroy();
    RefreshOrderLater().Forget();
    return nullptr;
}

Vec3 IslandPomlet::GetShowerItemPosition(Direction direction, float itemWidth) const
{
    // A rig with a bone for the shower item decides the place itself; direction and item width
    // then play no part.
    if (entity)
        if (const Ref<Node> bone = entity->GetChildNode("b_shower_acc"))
            return bone->WorldPosition();
    float halfWidth = DefaultHitSize * FeedScale() / 2;
    // Takes the full span of the touch rectangles. Centres at 1 and 3 with widths 2 and 4 reach
    // from 0 to 5, so half the width is 2.5, and an item 1 wide is placed 3.5 to the side.
    if (rectHolders && !rectHolders->empty()) {
        float low = std::numeric_limits<float>::max();
        float high = -std::numeric_limits<float>::max();
        for (const Ref<RectHolder>& holder : *rectHolders) {
            if (!holder)
                continue;
            const float centre = holder->GetNode().WorldPosition().x + holder->Offset().x;
            low = std::min(low, centre - holder->Size().x / 2);
            high = std::max(high, centre + holder->Size().x / 2);
        }
        // Fails when the list held nothing but null entries, as low and high then keep their
        // starting values; the default half width remains.
        if (high >= low)
            halfWidth = (high - low) / 2;
    }
    const float side = direction == Direction::LEFT_DOWN ? -1.0f : 1.0f;
    return GetNode().WorldPosition() + Vec3(side * (halfWidth + itemWidth), 0, 0);
}

bool IslandPomlet::IsHit(const Camera& camera, Vec2 screenPoint) const
{
    if (!SafeActiveSelf())
        return false;
    // The plate counts as part of the creature and is tried before the body.
    if (overheadUi && overheadUi->IsHit(camera, screenPoint))
        return true;
    // Held in an avatar's arms or on its head, it is touched on its body as drawn. Its touch rectangles, and any box
    // grown to the smallest touch size, are made for a creature that stands on its own and would take the avatar's
    // face; the avatar around it takes the taps that miss it.
    if (const Ref<PotCellObject> holder = ParentCellObject(); holder && holder->IsHom() && entity) {
        const auto [low, high] = entity->BoundingBox();
        const Vec3 first = camera.WorldToScreen(low);
        const Vec3 second = camera.WorldToScreen(high);
        // Projection may swap which corner is lower on screen, so the smaller and larger values
        // are sorted out for each axis.
        const Vec3 min = glm::min(first, second);
        const Vec3 max = glm::max(first, second);
        return screenPoint.x >= min.x && screenPoint.x <= max.x && screenPoint.y >= min.y && screenPoint.y <= max.y;
    }
    if (!rectHolders || rectHolders->empty()) {
        // A rig without touch rectangles is touched on its body: a box over its feet, as big as the creature.
        const Vec3 feet = GetNode().WorldPosition();
        // The box is centred on the feet sideways and rises from them: with a size of 2 and feet
        // at (5, 0) it covers x from 4 to 6 and y from 0 to 2.
        const float size = DefaultHitSize * FeedScale();
        Vec3 min = camera.WorldToScreen(feet - Vec3(size / 2, 0, 0));
        Vec3 max = camera.WorldToScreen(feet + Vec3(size / 2, size, 0));
        const Vec3 low = glm::min(min, max);
        max = glm::max(min, max);
        min = low;
        return screenPoint.x >= min.x && screenPoint.x <= max.x && screenPoint.y >= min.y && screenPoint.y <= max.y;
    }
    return HitsTouchRectangles(camera, screenPoint);
}

} // namespace Verant::Pomlet
