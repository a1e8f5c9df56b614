#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class Animator;
class Node;
} // namespace Engine

namespace Verant::Pomlet {

class DurizodaStateMachine;

/// The core of the creature clip players: an animator with two states whose placeholder clips are overridden in turn,
/// so that each new clip goes into the state that is not playing and any two clips blend. It loads clips through the
/// owner's loader, replays looping ones at each loop end, and can hold a pose for good.
class ClipSlots final : public Object {
public:
    using ClipLoader = Callback<Task<Ref<AnimationClip>>(std::string)>;
    using Finished = Callback<>;

    struct Settings {
        std::array<std::string, 2> clipNames;
        std::array<std::string, 2> stateNames;
        /// The blend with which a looping clip starts again.
        float loopBlendSeconds = 0;
        /// Used for every change when 0 or more.
        float fixedBlendTime = -1;
    };

    /// The animator is the first one on or below `root`; the subscriptions end with `rootBone`.
    ClipSlots(Node& root, const Ref<Node>& rootBone, Settings settings, ClipLoader loader);

    /// 2 frames at the target frame rate, fixed at first use: how near its end a clip counts as ended.
    static float TwoFrameSec();

    /// Loads the clip and blends to it. No clip, one of length 0, and one that fails to load only call `onFinish`, so
    /// that nobody waits for ever; a newer play drops an older one that has not loaded yet.
    void Play(std::string path, float blendTime, bool loop, Finished onFinish);
    /// Holds the pose at a share of the clip; from then on no clip is changed in.
    Task<> PlayPause(std::string path, float normalizedTime);
    Task<> PlayPause(Ref<AnimationClip> clip, float normalizedTime);
    /// Steps an animator by 0.016 s until its normalised time reaches the target, or a step stops advancing it.
    static void Wind(Animator& animator, float target, const DurizodaStateMachine* behaviour = nullptr);
    /// Winds what a clip event has made to the held pose, a frame later.
    void WindToPose(const Ref<Node>& object);

    /// `Play`, or for an empty path only `onFinish`.
    void PlayPath(const std::string& path, float blendTime, bool loop, Finished onFinish);
    /// Moves the playing state to a moment, if it plays the clip of that name.
    void SeekIfPlaying(std::string_view clipName, float time);
    /// Near the end of the playing cycle, or the clip last asked for has nothing to play (the one before may go on).
    bool IsEnd() const;
    /// True lets the animator run, false stops it.
    void SetEnabled(bool enabled);
    void SetSpeed(float speed);
    float Speed() const;

    Task<Ref<AnimationClip>> Load(std::string path) const;
    /// Loads all of them at once, into the loader's cache; ends when every one has loaded or failed.
    Task<> Preload(std::vector<std::string> paths) const;
    Ref<Animator> GetAnimator() const;
    Ref<DurizodaStateMachine> StateBehaviour() const;
    bool IsPaused() const { return pause; }
    float NormalizeTime() const { return normalizeTime; }
    void SetNormalizeTime(float value) { normalizeTime = value; }
    void SetFrameBone(const Ref<Node>& bone);
    void Dispose();

private:
    Task<> Execute(std::string path, float blendTime, bool loop, Finished onFinish, std::uint64_t request);
    void ChangeClip(const Ref<AnimationClip>& clip, float blendTime);
    Task<> WindLater(Ref<Animator> animator);

    Settings settings;
    int nextStateNo = 1;
    Weak<Node> rootBone;
    Weak<Animator> animator;
    Weak<DurizodaStateMachine> stateBehaviour;
    ClipLoader loadClipAsync;
    ScopedSubscription animDisposer;
    std::uint64_t loadRequest = 0;
    bool pause = false;
    bool requestedClipMissing = false;
    float normalizeTime = 0;
    Weak<Node> frameBone;
    Vec3Precise frameBoneDefaultPosition{0};
    glm::dquat frameBoneDefaultRotation{1, 0, 0, 0};
    Vec3 frameBoneDefaultScale{1};
};

} // namespace Verant::Pomlet
