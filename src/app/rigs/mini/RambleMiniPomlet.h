#pragma once

#include "app/rigs/mini/MiniClipPlayer.h"
#include "app/rigs/mini/MiniRig.h"
#include "engine/reactive/Subject.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class Template;
} // namespace Engine

namespace Verant::Pomlet {

class ClipSlots;
class PomletAssets;

/// Plays a wandering creature's clips by type; it can narrow its table to the clips that exist, hold a pose, and
/// tells of each animation that it starts.
class RambleMiniPomletAnimation final : public MiniClipPlayer {
public:
    enum class AnimationType : std::int32_t { None, Idle, Walk, PinchIn, PinchLoop, PinchOut };
    using MiniClipPlayer::Play;

    RambleMiniPomletAnimation(Node& root, const Ref<Node>& rootBone, ClipLoader loadClipAsync);

    static const std::map<AnimationType, std::string>& ClipNames();
    /// 2 frames at the target frame rate, fixed at first use.
    static float TwoFrameSec();

    const Observable<AnimationType>& OnPlayAnimation() const { return animationPlaySubject; }
    /// A type that this creature lacks, and a clip that does not load, only call `onFinish`.
    void Play(AnimationType animation, float blendTime, bool loop, Finished onFinish = {});
    void Replay(AnimationType updateType);
    std::string GetAnimationPath(AnimationType animation) const;
    std::vector<std::string> GetAnimationPaths(const std::vector<AnimationType>& types) const;
    /// Loads the clips of these types ahead of their first play.
    Task<> PreloadAsync(std::vector<AnimationType> types) const;
    void SetExistingAnimations(const std::vector<std::string>& clipNames);
    bool ExistsAnimation(AnimationType animation) const { return existingClipNames.contains(animation); }
    /// Holds the pose at a share of the clip; from then on clip changes are ignored.
    Task<> PlayPause(AnimationType animation, float normalizeTime);
    Task<> PlayPause(Ref<AnimationClip> clip, float normalizeTime);
    /// Moves the playing state to a moment, if it plays the type's clip.
    void PlayInFixedTime(AnimationType animation, float time);
    bool IsEnd() const;

    void Dispose() override;

private:
    ScopedSubscription objectLoaded;
    AnimationType lastPlayType = AnimationType::None;
    bool lastPlayLoop = false;
    Subject<AnimationType> animationPlaySubject;
    std::map<AnimationType, std::string> existingClipNames;
};

/// The small creature of an island item, which walks about the island and can be picked up and put down.
class RambleMiniPomlet final : public MiniRig {
public:
    using AnimationType = RambleMiniPomletAnimation::AnimationType;

    RambleMiniPomlet() : MiniRig(0.001f) {}

    void SetupComponent(RambleMiniPomletAnimation::ClipLoader loadClipAsync);
    RambleMiniPomletAnimation* Animation() const { return animation.Get(); }
    /// Gives every mesh below "mesh" one new shared key-colour material.
    void SetMaterialForRenderTexture();
    /// The plane bounds of the active meshes, from (min x, min y, 0) to (max x, max y, 0).
    std::pair<Vec3, Vec3> BoundingBox();

private:
    void OnDestroy() override;

    Ref<RambleMiniPomletAnimation> animation;
};

/// Makes the wandering creature of an island item from the item's own bundle. Templates are kept for the run.
class RambleMiniPomletCreator {
public:
    static void SetManager(Ref<PomletAssets> assetLoader);
    /// Null for an item without a creature.
    static Task<Ref<RambleMiniPomlet>> CreateAsync(std::string itemId, Ref<Node> parent);
    static Ref<RambleMiniPomlet> CreateBodyAsync(const std::string& itemId, const Template& body,
                                                 const Ref<Node>& parent);
};

} // namespace Verant::Pomlet
