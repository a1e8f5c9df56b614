#pragma once

#include "app/Prelude.h"
#include "app/rigs/avatar/Diz.h"
#include "engine/core/Subscription.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class Animator;
} // namespace Engine

namespace Verant::Pomlet {

class DurizodaStateMachine;

/// Plays the body clips of one avatar. The avatar's animator has two action states, "VariableAction1" and
/// "VariableAction2"; each clip is loaded by name when it is asked for and swapped into the state that is not
/// playing, so that every clip can cross-fade from the one before. A looping clip is entered anew at each loop end.
/// `PlayPause` freezes the rig at a moment of a clip for still pictures, for good.
class RovUdizodove final : public Object {
public:
    using AnimationType = Diz::AnimationTypeExtend;

    RovUdizodove(Diz& hom, const Ref<Node>& rootBone, AvatarClipLoader loadClipAsync);
    ~RovUdizodove() override;

    void Dispose();

    /// Plays the clip of a type. A type without a clip calls `onFinish` at once.
    void Play(AnimationType type, float blendTime, bool loop, Callback<> onFinish = nullptr);
    /// Plays a clip by name. An empty name, or a clip that cannot be loaded, calls `onFinish` at once.
    void Play(const std::string& path, float blendTime, bool loop, Callback<> onFinish = nullptr);
    /// Starts the last type played again, if it was played looping.
    void Replay(AnimationType type);
    std::string GetAnimationPath(AnimationType type) const;
    /// The clip names of the types that have one, for preloading.
    std::vector<std::string> GetAnimationPaths(const std::vector<AnimationType>& types) const;
    /// Loads the clips of these types ahead of their first play; ends when every one has loaded or failed.
    Task<> PreloadAsync(std::vector<AnimationType> types) const;

    /// Freezes the rig at a share of the clip; completes once it stands there. Later clips are ignored.
    Task<> PlayPause(Ref<AnimationClip> clip, float normalizedTime);
    /// Enables (true) or stops (false) the animator.
    void Pause(bool run);
    void SetPlaySpeed(float speed);
    float GetPlaySpeed() const;
    /// Within two frames of the end of the action state's cycle, or the clip last asked for is missing: the one
    /// before may still be playing, but what was asked for is over.
    bool IsEnd() const;
    AnimationType LastPlayType() const { return lastPlayType; }
    bool IsPaused() const { return pause; }

    /// The clip name of each type.
    static const std::map<AnimationType, std::string>& ClipNames();
    /// 2 over the target frame rate, fixed when first asked for.
    static float TwoFrameSec();

private:
    Task<> ExecClip(std::string path, float blendTime, bool loop, Callback<> onFinish);
    void ChangeClip(const Ref<AnimationClip>& clip, float blendTime);
    void OnLoopEnd(std::uint64_t generation, const std::string& path, bool loop, const Callback<>& onFinish);
    Task<> FreezeProp(Ref<Node> prop);

    Weak<Diz> hom;
    Weak<Node> rootBone;
    std::array<std::string, 2> variableClipName{"COMM_1_wait1", "COMM_2_wait2"};
    std::array<std::string, 2> variableStateName{"VariableAction1", "VariableAction2"};
    int nextStateNo = 1;
    Weak<Node> frameBone;
    Vec3Precise frameBoneDefaultPosition{0};
    Rotation frameBoneDefaultRotation{1, 0, 0, 0};
    Vec3 frameBoneDefaultScale{1};
    Ref<Animator> rootAnimator;
    Ref<DurizodaStateMachine> stateBehaviour;
    AvatarClipLoader loadClipAsync;
    Subscription animDisposer;
    Subscription objectLoaded;
    std::uint64_t playGeneration = 0;
    AnimationType lastPlayType = AnimationType::None;
    bool lastPlayLoop = false;
    bool pause = false;
    bool disposed = false;
    bool requestedClipMissing = false;
    float normalizeTime = 0;
};

} // namespace Verant::Pomlet
