#pragma once

#include "app/Prelude.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Subject.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class Animator;
class Node;
} // namespace Engine

namespace Verant::Pomlet {

class ClipSlots;
class Pomlet;
class PomletAnimationBlendOverride;

/// Plays a creature's clips by animation type. Its animator has two states, "VariableAction1" and "VariableAction2",
/// whose placeholder clips are overridden at run time: each new clip goes into the state that is not playing and the
/// animator cross-fades to it, so any two clips blend. Clips load on demand through the loader that the factory gives.
class PomletAnimation final : public Object {
public:
    using ClipLoader = Callback<Task<Ref<AnimationClip>>(std::string)>;
    using Finished = Callback<>;

    static constexpr std::string_view FrameBonePath = "right_down/b_Frame";
    static constexpr std::string_view EXCRETE_DD_EVENT_FUNCTION_NAME = "ExcreteDd";

    PomletAnimation(Pomlet& pomlet, Ref<Node> rootBone, float fixedBlendTime, ClipLoader loadClipAsync);
    ~PomletAnimation() override;

    /// The clip name of every type that a creature may have.
    static const std::map<PomletAnimationType, std::string>& ClipNames();
    /// 2 frames at the target frame rate, fixed at first use.
    static float TwoFrameSec();

    const Observable<PomletAnimationType>& OnPlayAnimation() const { return animationPlaySubject; }

    /// Plays the type's clip, blended in by `blendTime` or the template's overrides. A type that this creature lacks,
    /// and a clip that cannot be loaded, only call `onFinish`. Without `loop`, `onFinish` follows the clip's end.
    void Play(PomletAnimationType type, float blendTime, bool loop, Finished onFinish = {});
    void Play(const std::string& path, float blendTime, bool loop, Finished onFinish = {});
    /// Plays the type again from its start, if it is the last one played and it loops.
    void Replay(PomletAnimationType type);
    /// Holds the pose at a share of the clip, for pictures. From then on no clip changes any more.
    Task<> PlayPause(PomletAnimationType type, float normalizeTime);
    Task<> PlayPause(Ref<AnimationClip> clip, float normalizeTime);
    /// Moves the playing state to a moment, if it plays the type's clip.
    void PlayInFixedTime(PomletAnimationType type, float time);

    /// True lets the animator run, false stops it.
    void Pause(bool flag);
    void SetPlaySpeed(float speed);
    float GetPlaySpeed() const;
    bool IsEnd() const;
    PomletAnimationType LastPlayType() const { return lastPlayType; }

    std::string GetAnimationPath(PomletAnimationType type) const;
    std::vector<std::string> GetAnimationPaths(const std::vector<PomletAnimationType>& types) const;
    /// Loads the clips of these types ahead of their first play.
    Task<> PreloadAsync(std::vector<PomletAnimationType> types) const;
    /// Keeps only the types whose clips are among `clipNames`.
    void SetExistingAnimations(const std::vector<std::string>& clipNames);
    bool ExistsAnimation(PomletAnimationType type) const { return existingClipNames.contains(type); }

    Task<bool> HasEvent(PomletAnimationType type, std::string functionName);
    Task<float> GetEventTime(PomletAnimationType type, std::string functionName);
    Task<bool> HasExcreteDdEvent()
    {
        return HasEvent(PomletAnimationType::DD, std::string(EXCRETE_DD_EVENT_FUNCTION_NAME));
    }
    Task<float> GetExcreteDdEventTime()
    {
        return GetEventTime(PomletAnimationType::DD, std::string(EXCRETE_DD_EVENT_FUNCTION_NAME));
    }

    void Dispose();

private:
    Weak<Pomlet> pomlet;
    Weak<Node> rootBone;
    Ref<ClipSlots> slots;
    Weak<PomletAnimationBlendOverride> blendOverride;
    ScopedSubscription objectLoaded;
    PomletAnimationType lastPlayType = PomletAnimationType::None;
    bool lastPlayLoop = false;
    Subject<PomletAnimationType> animationPlaySubject;
    std::map<PomletAnimationType, std::string> existingClipNames;
};

} // namespace Verant::Pomlet
