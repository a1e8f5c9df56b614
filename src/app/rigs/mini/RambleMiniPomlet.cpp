/*
 * Builds a wandering creature for an island item and plays its clips by type. The factory needs
 * SetManager first; it then loads or reuses the item's template, copies it under the parent, adds
 * the rig and gives it a clip loader bound to the item id. The animation class turns a type into a
 * clip name through a table that may be narrowed to the clips in the item's bundle, and leaves
 * loading, blending and holding poses to ClipSlots. The asset loader and the templates are global
 * state shared by all creatures.
 */
#include "app/rigs/mini/RambleMiniPomlet.h"

#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/DurizodaStateMachine.h"
#include "app/rigs/pomlet/ClipSlots.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Global.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

namespace {

// Handed to ClipSlots as the blend for restarting a looping clip, so a loop starts again with
// almost no visible fade.
constexpr float LoopBlendSeconds = 0.0167f;

struct RambleCreatorState {
    Ref<PomletAssets> assetLoader;
    /// By item id, for the whole run.
    std::map<std::string, Ref<Template>> bodyTemplates;
};

RambleCreatorState& State()
{
    return Global<RambleCreatorState>();
}

// Binds an item id to clip loading, so that the clip player needs to pass only a clip name.
struct RambleClips final : Object {
    explicit RambleClips(std::string id) : itemId(std::move(id)) {}
    Task<Ref<AnimationClip>> Load(std::string clip) const { return LoadFrom(itemId, std::move(clip)); }
    // Static and with its strings taken by value, so the coroutine owns all it needs and a load
    // under way does not depend on the RambleClips object. Without an asset loader it gives null,
    // which the slots treat as a missing clip.
    static Task<Ref<AnimationClip>> LoadFrom(std::string itemId, std::string clip)
    {
        const Ref<PomletAssets> assets = State().assetLoader;
        if (!assets)
            co_return nullptr;
        co_return co_await assets->LoadIslandItemClip(std::move(itemId), std::move(clip));
    }
    std::string itemId;
};

} // namespace

// Clip player

RambleMiniPomletAnimation::RambleMiniPomletAnimation(Node& root, const Ref<Node>& rootBone, ClipLoader loadClipAsync)
    : MiniClipPlayer(Make<ClipSlots>(root, rootBone,
                                     ClipSlots::Settings{.clipNames = {"1_pom_wait", "2_pom_walk"},
                                                         .stateNames = {"VariableAction1", "VariableAction2"},
                                                         .loopBlendSeconds = LoopBlendSeconds},
                                     std::move(loadClipAsync))),
      existingClipNames(ClipNames())
{
    // Objects that a clip event spawns are wound to the held pose too. While no pose is held,
    // WindToPose returns at once, so the subscription can stay on during normal play.
    if (const Ref<AvatarActionEvent> events = root.Get<AvatarActionEvent>())
        objectLoaded =
            events->OnActionObjectLoaded.Connect(this, [this](const Ref<Node>& object) { slots->WindToPose(object); });
}

const std::map<RambleMiniPomletAnimation::AnimationType, std::string>& RambleMiniPomletAnimation::ClipNames()
{
    static const std::map<AnimationType, std::string> names{
        {AnimationType::Idle, "1_pom_wait"},           {AnimationType::Walk, "2_pom_walk"},
        {AnimationType::PinchIn, "13_pom_pinch_in"},   {AnimationType::PinchLoop, "14_pom_pinch_loop"},
        {AnimationType::PinchOut, "19_pom_pinch_out"},
    };
    return names;
}

float RambleMiniPomletAnimation::TwoFrameSec()
{
    return ClipSlots::TwoFrameSec();
}

std::string RambleMiniPomletAnimation::GetAnimationPath(AnimationType animation) const
{
    // An empty path is the sign for a type this creature lacks; ClipSlots answers it by calling
    // only the finish callback.
    const auto found = existingClipNames.find(animation);
    return found != existingClipNames.end() ? found->second : std::string();
}

Task<> RambleMiniPomletAnimation::PreloadAsync(std::vector<AnimationType> types) const
{
    co_await slots->Preload(GetAnimationPaths(types));
}

std::vector<std::string> RambleMiniPomletAnimation::GetAnimationPaths(const std::vector<AnimationType>& types) const
{
    return PathsOf(*this, types);
}

void RambleMiniPomletAnimation::SetExistingAnimations(const std::vector<std::string>& clipNames)
{
    // The table is rebuilt from the full ClipNames, not from the last narrowed one, so a later
    // call can bring types back. Given "1_pom_wait" and "2_pom_walk", only Idle and Walk remain;
    // PinchIn then has an empty path. Names that are not in ClipNames are ignored.
    existingClipNames.clear();
    for (const auto& [type, name] : ClipNames())
        if (std::ranges::find(clipNames, name) != clipNames.end())
            existingClipNames.emplace(type, name);
}

void RambleMiniPomletAnimation::Play(AnimationType animation, float blendTime, bool loop, Finished onFinish)
{
    Play(GetAnimationPath(animation), blendTime, loop, std::move(onFinish));
    // The type is recorded and announced even when its path is empty, so observers hear of the
    // request and not of a clip that has surely started.
    lastPlayType = animation;
    lastPlayLoop = loop;
    animationPlaySubject.OnNext(animation);
}

void RambleMiniPomletAnimation::Replay(AnimationType updateType)
{
    // Restarts only a looping animation that was the last one asked for. After a looping Walk,
    // Replay(Walk) blends in again over 0.1 s, while Replay(Idle) does nothing. The restart
    // carries no finish callback.
    if (updateType == lastPlayType && lastPlayLoop)
        Play(updateType, 0.1f, true);
}

Task<> RambleMiniPomletAnimation::PlayPause(AnimationType animation, float normalizeTime)
{
    co_await slots->PlayPause(GetAnimationPath(animation), normalizeTime);
}

Task<> RambleMiniPomletAnimation::PlayPause(Ref<AnimationClip> clip, float normalizeTime)
{
    co_await slots->PlayPause(std::move(clip), normalizeTime);
}

void RambleMiniPomletAnimation::PlayInFixedTime(AnimationType animation, float time)
{
    // Looks in the full table, so narrowing does not matter here; SeekIfPlaying does nothing
    // unless that clip is the current one.
    if (const auto name = ClipNames().find(animation); name != ClipNames().end())
        slots->SeekIfPlaying(name->second, time);
}

bool RambleMiniPomletAnimation::IsEnd() const
{
    return slots->IsEnd();
}

void RambleMiniPomletAnimation::Dispose()
{
    // Ends the spawn subscription, whose callback uses the slots, before the base class is
    // disposed.
    objectLoaded = {};
    MiniClipPlayer::Dispose();
}

// Rig

void RambleMiniPomlet::SetupComponent(RambleMiniPomletAnimation::ClipLoader loadClipAsync)
{
    const Ref<Node> bone = FindParts();
    animation = Make<RambleMiniPomletAnimation>(GetNode(), bone, std::move(loadClipAsync));
}

void RambleMiniPomlet::OnDestroy()
{
    if (animation)
        animation->Dispose();
    MiniRig::OnDestroy();
}

void RambleMiniPomlet::SetMaterialForRenderTexture()
{
    const Ref<Node> meshes = Pomlet::FindChildNode(GetNode(), AvatarDef::MeshRoot, false);
    if (!meshes)
        return;
    const auto material = Make<Material>(Shader::KeyColorName);
    // Inactive meshes are included, so that parts switched on later already have the material.
    for (const Ref<SpriteMesh>& mesh : meshes->GetAllInChildren<SpriteMesh>(Search::IncludeInactive))
        mesh->SetMaterial(material);
}

std::pair<Vec3, Vec3> RambleMiniPomlet::BoundingBox()
{
    return Pomlet::PlaneBoundsOf(GetNode());
}

// Factory

void RambleMiniPomletCreator::SetManager(Ref<PomletAssets> assetLoader)
{
    State().assetLoader = std::move(assetLoader);
}

Task<Ref<RambleMiniPomlet>> RambleMiniPomletCreator::CreateAsync(std::string itemId, Ref<Node> parent)
{
    Ref<Template> body;
    // A null entry counts as not cached: a failed load stores null, and the next call for that
    // item tries again. A cached template is used even when no asset loader is set; with neither,
    // the result is null.
    if (const auto cached = State().bodyTemplates.find(itemId); cached != State().bodyTemplates.end() && cached->second)
        body = cached->second;
    else if (const Ref<PomletAssets> assets = State().assetLoader)
        State().bodyTemplates[itemId] = body = co_await assets->LoadIslandItem(itemId);
    if (!body)
        co_return nullptr;
    const Ref<RambleMiniPomlet> rig = CreateBodyAsync(itemId, *body, parent);
    // The node may already be destroyed by the time the rig is handed over, and callers then get
    // null in place of a dead rig.
    co_return rig && !rig->GetNode().IsDestroyed() ? rig : nullptr;
}

Ref<RambleMiniPomlet> RambleMiniPomletCreator::CreateBodyAsync(const std::string& itemId, const Template& body,
                                                               const Ref<Node>& parent)
{
    const Ref<Node> copy = body.Instantiate(parent);
    copy->SetLocalPosition(Vec3(0));
    copy->SetLocalRotation({1, 0, 0, 0});
    const Ref<RambleMiniPomlet> rig = copy->Add<RambleMiniPomlet>();
    const auto clips = Make<RambleClips>(itemId);
    // The lambda holds a reference to clips, so the item id lives as long as the loader that the
    // animation keeps.
    rig->SetupComponent({clips, [clips](std::string clip) { return clips->Load(std::move(clip)); }});
    rig->SetOffsetPosition(0, 0.2f, 0);
    // The clips are listed from the bundle that the template and its clips come from.
    if (const Ref<PomletAssets> assets = State().assetLoader) {
        const std::string bundle = "pot/items/" + PomletAssets::ItemSeriesBundle(itemId);
        // An empty list leaves the full table in place. Narrowing to it would make every type
        // count as missing.
        const std::vector<std::string> names = PomletCreator::ClipNamesOf(assets->GetAllAssetNames(bundle));
        if (!names.empty())
            rig->Animation()->SetExistingAnimations(names);
    }
    return rig;
}

} // namespace Verant::Pomlet
