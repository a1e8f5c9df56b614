/*
 * Builds the small creature's rig from its template and plays its clips by type. The factory
 * instantiates the body, adds the rig and hands it a loader for built-in clips; the rig then finds
 * its bone and makes the clip player, which maps types to clip names and plays them through the
 * base class. Separately, the present component waits for a clip event and passes the present's
 * screen position to the nearest receiver above it.
 */
#include "app/rigs/mini/MiniPomlet.h"

#include "engine/render/Camera.h"

#include "app/rigs/pomlet/ClipSlots.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MiniPomletPresent);

namespace {

struct MiniCreatorState {
    Ref<PomletAssets> assetLoader;
    ISoundHandler* soundHandler = nullptr;
};

/// The built-in clips beside a template.
struct BuiltInClips final : Object {
    Task<Ref<AnimationClip>> Load(const std::string& clip) const { return LoadBuiltIn("MiniPomlet/" + clip); }
    // The path is taken by value because the coroutine is suspended at the Yield; a reference to
    // the temporary string built in Load would dangle by the time it resumes.
    static Task<Ref<AnimationClip>> LoadBuiltIn(std::string path)
    {
        co_await Yield();
        co_return Resources::TryLoad<AnimationClip>(path);
    }
};

} // namespace

// Clip player

MiniPomletAnimation::MiniPomletAnimation(Node& root, const Ref<Node>& rootBone, ClipLoader loadClipAsync)
    : MiniClipPlayer(Make<ClipSlots>(root, rootBone,
                                     ClipSlots::Settings{.clipNames = {"1_minipom_wait_g", "2_minipom_wait"},
                                                         .stateNames = {"1_minipom_wait", "2_minipom_wait"},
                                                         .loopBlendSeconds = 0},
                                     std::move(loadClipAsync)))
{}

const std::map<MiniPomletAnimation::AnimationType, std::string>& MiniPomletAnimation::ClipNames()
{
    static const std::map<AnimationType, std::string> names{
        {AnimationType::IdleWithPresent, "1_minipom_wait_g"}, {AnimationType::Idle, "2_minipom_wait"},
        {AnimationType::WalkWithPresent, "3_minipom_walk_g"}, {AnimationType::Walk, "4_minipom_walk"},
        {AnimationType::DropPresent, "5_minipom_present_g"},
    };
    return names;
}

// An unlisted type gives an empty string instead of an error; PathsOf skips such types and Replay
// does nothing for them.
std::string MiniPomletAnimation::GetAnimationPath(AnimationType animation) const
{
    const auto found = ClipNames().find(animation);
    return found != ClipNames().end() ? found->second : std::string();
}

std::vector<std::string> MiniPomletAnimation::GetAnimationPaths(const std::vector<AnimationType>& types) const
{
    return PathsOf(*this, types);
}

// Remembers the type and loop setting so that Replay can tell whether a type is the one last asked
// for.
void MiniPomletAnimation::Play(AnimationType animation, float blendTime, bool loop, Finished onFinish)
{
    Play(GetAnimationPath(animation), blendTime, loop, std::move(onFinish));
    lastPlayType = animation;
    lastPlayLoop = loop;
}

// Restarts a clip only if it was the last one requested by type and was looping. After a looping
// Walk, Replay(Walk) blends it in again over 0.1, while Replay(Idle) is ignored.
void MiniPomletAnimation::Replay(AnimationType updateType)
{
    if (updateType != lastPlayType || !lastPlayLoop)
        return;
    if (const std::string path = GetAnimationPath(updateType); !path.empty())
        slots->Play(path, 0.1f, true, {});
    lastPlayType = updateType;
    lastPlayLoop = true;
}

// Rig

void MiniPomlet::SetupComponent(MiniPomletAnimation::ClipLoader loadClipAsync)
{
    const Ref<Node> bone = FindParts();
    animation = Make<MiniPomletAnimation>(GetNode(), bone, std::move(loadClipAsync));
}

// The player exists only after SetupComponent has run, hence the check. It is disposed of before
// the base class tears down the rig.
void MiniPomlet::OnDestroy()
{
    if (animation)
        animation->Dispose();
    MiniRig::OnDestroy();
}

// Factory

void MiniPomletCreator::SetManager(Ref<PomletAssets> assetLoader, ISoundHandler* soundHandler)
{
    Global<MiniCreatorState>().assetLoader = std::move(assetLoader);
    Global<MiniCreatorState>().soundHandler = soundHandler;
}

Task<Ref<MiniPomlet>> MiniPomletCreator::CreateAsync(Ref<Node> parent)
{
    const Ref<Template> body = Resources::Load<Template>(TemplatePath);
    const Ref<Node> copy = body->Instantiate(parent);
    copy->SetLocalPosition(Vec3(0));
    copy->SetLocalRotation({1, 0, 0, 0});
    const Ref<MiniPomlet> rig = copy->Add<MiniPomlet>();
    const auto clips = Make<BuiltInClips>();
    // The lambda holds its own reference to the loader object, so that object lives as long as the
    // callback does.
    rig->SetupComponent({clips, [clips](const std::string& clip) { return clips->Load(clip); }});
    rig->SetOffsetPosition(0, 0.2f, 0);
    co_return rig;
}

// Present

void MiniPomletPresent::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(presentTransform);
}

void MiniPomletPresent::OnClipEvent(const ClipEvent& event)
{
    if (event.name == "PlayPresentGet")
        PlayPresentGet();
}

// Walks from this node up to the top, and the first receiver found ends the search, so a nearer
// one hides those above. Without a receiver nothing happens.
void MiniPomletPresent::PlayPresentGet()
{
    // The island that takes the present may sit on the present's own object or on any of its parents.
    for (Ref<Node> node = GetNode(); node; node = node->Parent()) {
        for (const Ref<Component>& component : node->Components()) {
            // The receiver interface is looked for by dynamic_cast, so a component of whatever
            // class can take the present by implementing it.
            if (auto* receiver = dynamic_cast<IMiniPomletPresentReceiver*>(component.Get())) {
                const Ref<Node> present = presentTransform.Lock();
                // If the present's own node is gone or was never set, this component's position is
                // used; without a main camera the receiver gets (0, 0).
                const Vec3 world = present ? present->WorldPosition() : GetNode().WorldPosition();
                const Ref<Camera> camera = Camera::Main();
                receiver->PlayMiniPomletPresentGet(camera ? Vec2(camera->WorldToScreen(world)) : Vec2(0));
                return;
            }
        }
    }
}

} // namespace Verant::Pomlet
