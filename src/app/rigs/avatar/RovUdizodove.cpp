/*
 * Plays avatar clips by loading each one asynchronously and overriding one of two animator states
 * with it, then cross-fading to that state. A request by type is turned into a clip name and goes
 * the same way as a request by name; the end of a looping clip sends that name round again. A
 * generation counter, raised by each new load and by disposal, tells a resumed load or a loop-end
 * signal whether it is still current. Freezing sets a flag that stops later clip changes and also
 * reaches props that load afterwards.
 */
#include "app/rigs/avatar/RovUdizodove.h"

#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/DurizodaStateMachine.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Verant::Pomlet {

namespace {

constexpr std::string_view FrameBonePath = "right_down/b_Frame";
/// The step by which a frozen pose is searched for.
constexpr float SeekStep = 0.016f;
constexpr float ReplayBlend = 0.1f;

struct FrameSeconds {
    std::optional<float> twoFrames;
};

/// Steps an animator until its state reaches a share of its clip, or stops advancing.
template<typename ReadTime>
void StepUntil(Animator& animator, float target, ReadTime readTime)
{
    float time = readTime();
    while (time < target) {
        animator.Step(SeekStep);
        const float next = readTime();
        // Time that no longer grows means the animator has stopped or its cycle has wrapped;
        // without this exit the loop could run forever. The target can be overshot by up to one
        // step: a one-second clip at normal speed with target 0.5 takes 32 steps and lands at
        // 0.512.
        if (!(next > time))
            break;
        time = next;
    }
}

} // namespace

const std::map<Diz::AnimationTypeExtend, std::string>& RovUdizodove::ClipNames()
{
    using enum Diz::AnimationTypeExtend;
    static const std::map<Diz::AnimationTypeExtend, std::string> names{
        {Idle1, "COMM_1_wait1"},
        {Idle2, "COMM_2_wait2"},
        {Idle3, "COMM_3_wait3"},
        {Pick1, "COMM_4_pick1"},
        {Pom1, "POMLET_1_wait1"},
        {Pom2, "POMLET_2_pick1"},
        {Pom3, "POMLET_3_wait2"},
        {Pom4, "POMLET_4_pick2"},
        {Pom5, "POMLET_5_set_pom"},
        {Pom6, "POMLET_6_set_s_pom"},
        {Pom7, "POMLET_7_set_pom"},
        {Pom8, "POMLET_8_wait3"},
        {Pom9, "POMLET_9_pick3"},
        {Pom10, "POMLET_10_set_pom2"},
        {Pom11, "POMLET_11_set_s_pom2"},
        {Pom12, "POMLET_12_wait4"},
        {Pom13, "POMLET_13_pick4"},
        {Pom14, "POMLET_14_set_pom2"},
        {Pom15, "POMLET_15_set_pick_pom2"},
        {Npc1, "NPC_1_deviv_act1"},
        {Npc2, "NPC_2_deviv_act2"},
    };
    return names;
}

float RovUdizodove::TwoFrameSec()
{
    auto& seconds = Global<FrameSeconds>().twoFrames;
    // At a target of 60 frames a second this gives 2/60, about 0.033. The value is kept globally,
    // so a later change of the target rate does not alter it.
    if (!seconds)
        seconds = 2.0f / static_cast<float>(Time::TargetFrameRate());
    return *seconds;
}

RovUdizodove::RovUdizodove(Diz& rig, const Ref<Node>& bone, AvatarClipLoader loader)
    : hom(rig), rootBone(bone), loadClipAsync(std::move(loader))
{
    // A prop can finish loading after the rig was frozen, so it is frozen on arrival at the same
    // share of its own clip.
    if (const Ref<AvatarActionEvent> events = rig.ActionEvent())
        objectLoaded = events->OnActionObjectLoaded.Connect(this, [this](const Ref<Node>& prop) {
            if (pause)
                FreezeProp(prop).Forget();
        });
    // The rest pose is recorded before any clip plays here, because ChangeClip returns the bone to
    // it at each change. A rig without this bone skips both steps.
    if (const Ref<Node> frame = bone->Find(FrameBonePath)) {
        frameBone = frame;
        frameBoneDefaultPosition = frame->PreciseLocalPosition();
        frameBoneDefaultRotation = frame->LocalRotation();
        frameBoneDefaultScale = frame->LocalScale();
    }
    rootAnimator = bone->Get<Animator>();
    // Later methods use the animator without checking it, so construction fails here instead.
    if (!rootAnimator)
        throw Error("The avatar's bone root has no animator");
    stateBehaviour = DurizodaStateMachine::Of(*rootAnimator);
}

RovUdizodove::~RovUdizodove() = default;

void RovUdizodove::Dispose()
{
    // A load still waiting at this point resumes, sees the flag or the changed generation, and
    // ends without touching the animator or calling its callback.
    disposed = true;
    ++playGeneration;
    objectLoaded.Dispose();
    animDisposer.Dispose();
}

void RovUdizodove::Play(AnimationType type, float blendTime, bool loop, Callback<> onFinish)
{
    // The flag is set at once, before the clip has loaded, and each play by type sets or clears
    // it. Playing by name leaves it as the last type left it.
    if (const Ref<Diz> rig = hom.Lock())
        rig->SetIgnoreFixBoneZ(type == AnimationType::Pom10 || type == AnimationType::Pom5);
    Play(GetAnimationPath(type), blendTime, loop, std::move(onFinish));
    lastPlayType = type;
    lastPlayLoop = loop;
}

void RovUdizodove::Play(const std::string& path, float blendTime, bool loop, Callback<> onFinish)
{
    // The generation is not raised here, so a clip already playing or loading carries on. IsEnd
    // nevertheless reports true, until the next named clip is requested.
    if (path.empty()) {
        requestedClipMissing = true;
        onFinish();
        return;
    }
    ExecClip(path, blendTime, loop, std::move(onFinish)).Forget();
}

void RovUdizodove::Replay(AnimationType type)
{
    // Asking for a type other than the last one, or for one played once, does nothing. The new
    // play carries no finish callback.
    if (type == lastPlayType && lastPlayLoop)
        Play(type, ReplayBlend, true);
}

std::string RovUdizodove::GetAnimationPath(AnimationType type) const
{
    // The rig's own override comes first and the shared table second. A type found in neither
    // gives an empty string, which Play treats as a missing clip.
    if (const Ref<Diz> rig = hom.Lock())
        if (std::string path = rig->GetOverrideAnimationPath(type); !path.empty())
            return path;
    const auto found = ClipNames().find(type);
    return found == ClipNames().end() ? std::string() : found->second;
}

Task<> RovUdizodove::PreloadAsync(std::vector<AnimationType> types) const
{
    if (!loadClipAsync)
        co_return;
    std::vector<Task<>> loads;
    for (std::string& path : GetAnimationPaths(types))
        loads.push_back(IgnoreResult(loadClipAsync(std::move(path))));
    co_await WhenAll(std::move(loads));
}

std::vector<std::string> RovUdizodove::GetAnimationPaths(const std::vector<AnimationType>& types) const
{
    std::vector<std::string> paths;
    for (const AnimationType type : types)
        if (std::string path = GetAnimationPath(type); !path.empty())
            paths.push_back(std::move(path));
    return paths;
}

Task<> RovUdizodove::ExecClip(std::string path, float blendTime, bool loop, Callback<> onFinish)
{
    // Each request takes a new number. If A takes 1 and B takes 2 while A is still loading, A
    // resumes, finds 1 is not 2, and returns without calling its callback.
    const std::uint64_t generation = ++playGeneration;
    // Dropping the subscription first keeps the outgoing clip's loop end from reaching the old
    // callback while the new clip loads.
    animDisposer.Dispose();
    requestedClipMissing = false;
    Ref<AnimationClip> clip;
    try {
        clip = co_await loadClipAsync(path);
    } catch (const std::exception& error) {
        // A failed load is logged and leaves `clip` null, so it ends in the same branch as a clip
        // that does not exist.
        Log::Error("The avatar clip {0} did not load: {1}", path, error.what());
    }
    if (generation != playGeneration || disposed || !rootBone)
        co_return;
    if (!clip) {
        // The clip before keeps playing; whoever waits for this one hears that it is over.
        Log::Warning("The avatar has no clip {0}", path);
        requestedClipMissing = true;
        onFinish();
        co_return;
    }
    // Pause(false) may have disabled the animator, and a new clip has to bring it back.
    rootAnimator->SetEnabled(true);
    ChangeClip(clip, blendTime);
    // The lambda outlives this coroutine, so it holds its own copies of the generation, path and
    // callback.
    animDisposer = stateBehaviour->OnLoopEndObservable().Subscribe(
        this, [this, generation, path, loop, onFinish] { OnLoopEnd(generation, path, loop, onFinish); });
}

void RovUdizodove::OnLoopEnd(std::uint64_t generation, const std::string& path, bool loop, const Callback<>& onFinish)
{
    if (generation != playGeneration)
        return;
    // The repeat goes through the full load path with no blend, so it takes a new generation and
    // lands in the other state.
    if (loop)
        ExecClip(path, 0, true, nullptr).Forget();
    else
        onFinish();
}

void RovUdizodove::ChangeClip(const Ref<AnimationClip>& clip, float blendTime)
{
    if (pause)
        return;
    // A clip may have moved this bone and the next may not animate it, so its rest pose is
    // restored to keep the old offset from carrying over.
    if (const Ref<Node> frame = frameBone.Lock()) {
        frame->SetPreciseLocalPosition(frameBoneDefaultPosition);
        frame->SetLocalRotation(frameBoneDefaultRotation);
        frame->SetLocalScale(frameBoneDefaultScale);
    }
    const std::size_t state = static_cast<std::size_t>(nextStateNo);
    rootAnimator->OverrideClip(variableClipName[state], clip);
    rootAnimator->Step(0);
    rootAnimator->CrossFade(variableStateName[state], blendTime);
    // The index flips between 0 and 1. It starts at 1, so the first clip goes to
    // "VariableAction2", the second to "VariableAction1", and so on; the override thus goes to the
    // state not used by the change before.
    nextStateNo = 1 - nextStateNo;
}

Task<> RovUdizodove::PlayPause(Ref<AnimationClip> clip, float normalizedTime)
{
    // The change has to come before `pause` is set, because ChangeClip does nothing once it is. A
    // null clip freezes whatever is playing.
    if (clip)
        ChangeClip(clip, 0);
    pause = true;
    normalizeTime = normalizedTime;
    co_await NextFrame();
    if (disposed || !rootBone)
        co_return;
    StepUntil(*rootAnimator, normalizeTime, [this] { return stateBehaviour->NormalizedTime(); });
    if (const Ref<Diz> rig = hom.Lock())
        rig->ResetFacialAnimation();
    // The speed goes to zero last, since the seek above needs the animator to advance.
    rootAnimator->SetSpeed(0);
}

Task<> RovUdizodove::FreezeProp(Ref<Node> prop)
{
    const Ref<Animator> animator = prop->Get<Animator>();
    if (!animator)
        co_return;
    co_await NextFrame();
    if (!animator)
        co_return;
    StepUntil(*animator, normalizeTime, [&] { return animator->NormalizedTime(); });
    animator->SetSpeed(0);
}

void RovUdizodove::Pause(bool run)
{
    // This is separate from the `pause` flag: IsPaused does not reflect it, and the next clip that
    // loads enables the animator again.
    rootAnimator->SetEnabled(run);
}

void RovUdizodove::SetPlaySpeed(float speed)
{
    // Changing clips does not reset the speed, so it holds for later clips too.
    rootAnimator->SetSpeed(speed);
}

float RovUdizodove::GetPlaySpeed() const
{
    return rootAnimator->Speed();
}

bool RovUdizodove::IsEnd() const
{
    return requestedClipMissing || stateBehaviour->NormalizedTime() > 1 - TwoFrameSec();
}

} // namespace Verant::Pomlet
