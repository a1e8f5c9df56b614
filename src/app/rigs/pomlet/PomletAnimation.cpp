/*
 * Turns an animation type into a clip name and leaves the playing to one `ClipSlots`, which works
 * the two animator states. A play by type asks the rig for an override, falls back on this
 * creature's own table, picks the blend, and then records and announces the type. That record,
 * `lastPlayType` with `lastPlayLoop`, decides the next blend override and whether `Replay` acts.
 * The shared table of `ClipNames` never changes; `SetExistingAnimations` narrows only the
 * creature's copy of it.
 */
#include "app/rigs/pomlet/PomletAnimation.h"

#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/DurizodaStateMachine.h"
#include "app/rigs/pomlet/ClipSlots.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletTuning.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Verant::Pomlet {

namespace {

/// A loop replays through the other state, with a blend of one frame.
constexpr float PomletLoopBlendSeconds = 0.0167f;

} // namespace

const std::map<PomletAnimationType, std::string>& PomletAnimation::ClipNames()
{
    using enum PomletAnimationType;
    static const std::map<PomletAnimationType, std::string> names{
        {Idle, "1_pom_wait"},
        {Walk, "2_pom_walk"},
        {Eat, "3_pom_eat"},
        {DD, "4_pom_dd"},
        {Shower, "5_pom_shower"},
        {Sleep, "6_pom_sleep"},
        {Damaged, "7_pom_damage"},
        {Cross1, "8_pom_cross1"},
        {Cross2, "9_pom_cross2"},
        {Together, "10_pom_together"},
        {Unique, "11_pom_unique"},
        {Flying, "12_pom_flying"},
        {PinchIn, "13_pom_pinch_in"},
        {PinchLoop, "14_pom_pinch_loop"},
        {PinchOut, "19_pom_pinch_out"},
        {FlyingIn, "20_pom_flying_in"},
        {FlyingOut, "21_pom_flying_out"},
        {Cross1PinchIn, "26_pom_pinch_cross1_s_in"},
        {Cross1PinchLoop, "28_pom_pinch_cross1_s_loop"},
        {Cross1PinchOut, "27_pom_pinch_cross1_s_out"},
        {Cross2PinchIn, "29_pom_pinch_cross2_s_in"},
        {Cross2PinchLoop, "31_pom_pinch_cross2_s_loop"},
        {Cross2PinchOut, "30_pom_pinch_cross2_s_out"},
        {Thumbnail, "0_pom_thumb"},
        {Unique2, "32_pom_unique2"},
    };
    return names;
}

float PomletAnimation::TwoFrameSec()
{
    return ClipSlots::TwoFrameSec();
}

// The creature starts with the full clip table. The rig's `ActionEvent` has to be set by now,
// because it is read once here and without it no loaded object is ever wound to the pose.
PomletAnimation::PomletAnimation(Pomlet& owner, Ref<Node> bone, float blendTime, ClipLoader loader)
    : pomlet(owner), rootBone(bone), existingClipNames(ClipNames())
{
    slots = Make<ClipSlots>(owner.GetNode(), bone,
                            ClipSlots::Settings{.clipNames = {"1_pom_wait", "2_pom_walk"},
                                                .stateNames = {"VariableAction1", "VariableAction2"},
                                                .loopBlendSeconds = PomletLoopBlendSeconds,
                                                .fixedBlendTime = blendTime},
                            std::move(loader));
    // The frame bone is looked up below the root bone, so a rig without a root bone gets none.
    if (bone)
        slots->SetFrameBone(bone->Find(FrameBonePath));
    // The handler captures `this` and uses `slots`, so the subscription is kept in `objectLoaded`,
    // where `Dispose` can end it.
    if (const Ref<AvatarActionEvent> events = owner.ActionEvent())
        objectLoaded =
            events->OnActionObjectLoaded.Connect(this, [this](const Ref<Node>& object) { slots->WindToPose(object); });
    blendOverride = owner.GetNode().GetInChildren<PomletAnimationBlendOverride>(Search::IncludeInactive);
}

PomletAnimation::~PomletAnimation() = default;

// Clip table

std::string PomletAnimation::GetAnimationPath(PomletAnimationType type) const
{
    // The rig's override wins even for a type that is not in `existingClipNames`, so a path can
    // come back while `ExistsAnimation` says false. An empty result means that neither source has
    // the type.
    if (const Ref<Pomlet> rig = pomlet.Lock())
        if (std::string overridden = rig->GetOverrideAnimationPath(type); !overridden.empty())
            return overridden;
    const auto found = existingClipNames.find(type);
    return found != existingClipNames.end() ? found->second : std::string();
}

std::vector<std::string> PomletAnimation::GetAnimationPaths(const std::vector<PomletAnimationType>& types) const
{
    // Types without a path are left out, so the result can be shorter than `types` and its indices
    // need not match.
    std::vector<std::string> paths;
    for (const PomletAnimationType type : types)
        if (std::string path = GetAnimationPath(type); !path.empty())
            paths.push_back(std::move(path));
    return paths;
}

Task<> PomletAnimation::PreloadAsync(std::vector<PomletAnimationType> types) const
{
    co_await slots->Preload(GetAnimationPaths(types));
}

void PomletAnimation::SetExistingAnimations(const std::vector<std::string>& clipNames)
{
    // Filters the shared table and not the current one, so a later call can bring back types that
    // an earlier one dropped. Names must match exactly: {"1_pom_wait", "walk"} leaves only `Idle`,
    // and an empty list leaves nothing.
    existingClipNames.clear();
    for (const auto& [type, name] : ClipNames())
        if (std::ranges::find(clipNames, name) != clipNames.end())
            existingClipNames.emplace(type, name);
}

// Playing

void PomletAnimation::Play(PomletAnimationType type, float blendTime, bool loop, Finished onFinish)
{
    float blend = blendTime;
    // The override is chosen by the pair of previous and new type, so it must be read before
    // `lastPlayType` changes below. For the first play the previous type is `None`.
    if (const Ref<PomletAnimationBlendOverride> overrides = blendOverride.Lock())
        overrides->TryGetBlendOverride(lastPlayType, type, blend);
    Play(GetAnimationPath(type), blend, loop, std::move(onFinish));
    // Recorded before the announcement, so a subscriber that reads `LastPlayType` gets the new
    // type. This also happens when the path was empty and no clip started.
    lastPlayType = type;
    lastPlayLoop = loop;
    animationPlaySubject.OnNext(type);
}

// Playing by path neither records nor announces anything: `Replay` and the next blend override
// still go by the last play by type.
void PomletAnimation::Play(const std::string& path, float blendTime, bool loop, Finished onFinish)
{
    slots->PlayPath(path, blendTime, loop, std::move(onFinish));
}

void PomletAnimation::Replay(PomletAnimationType type)
{
    // Goes through the normal `Play`, so subscribers are told again, and an override for the pair
    // (type, type) may replace the 0.1 blend.
    if (type == lastPlayType && lastPlayLoop)
        Play(type, 0.1f, true);
}

// Poses

Task<> PomletAnimation::PlayPause(PomletAnimationType type, float targetTime)
{
    co_await slots->PlayPause(GetAnimationPath(type), targetTime);
}

Task<> PomletAnimation::PlayPause(Ref<AnimationClip> clip, float targetTime)
{
    co_await slots->PlayPause(std::move(clip), targetTime);
}

void PomletAnimation::PlayInFixedTime(PomletAnimationType type, float time)
{
    if (const auto name = ClipNames().find(type); name != ClipNames().end())
        slots->SeekIfPlaying(name->second, time);
}

// Control

void PomletAnimation::Pause(bool flag)
{
    slots->SetEnabled(flag);
}

void PomletAnimation::SetPlaySpeed(float speed)
{
    slots->SetSpeed(speed);
}

float PomletAnimation::GetPlaySpeed() const
{
    return slots->Speed();
}

bool PomletAnimation::IsEnd() const
{
    return slots->IsEnd();
}

// Events

Task<bool> PomletAnimation::HasEvent(PomletAnimationType type, std::string functionName)
{
    // A type without a clip gives an empty path; a null clip then counts as having no event.
    // `functionName` is taken by value because the coroutine still needs it after the wait.
    const Ref<AnimationClip> clip = co_await slots->Load(GetAnimationPath(type));
    co_return clip && clip->FindEvent(functionName) != nullptr;
}

Task<float> PomletAnimation::GetEventTime(PomletAnimationType type, std::string functionName)
{
    const Ref<AnimationClip> clip = co_await slots->Load(GetAnimationPath(type));
    const ClipEvent* event = clip ? clip->FindEvent(functionName) : nullptr;
    // 0 stands both for a missing event and for one at the clip's very start; `HasEvent` tells the
    // two apart.
    co_return event ? event->time : 0.0f;
}

void PomletAnimation::Dispose()
{
    // The subscription goes first, so that no late object is handed to slots that are already
    // disposed.
    objectLoaded = {};
    slots->Dispose();
}

} // namespace Verant::Pomlet
