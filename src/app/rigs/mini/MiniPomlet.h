#pragma once

#include "app/rigs/mini/MiniClipPlayer.h"
#include "app/rigs/mini/MiniRig.h"
#include "engine/animation/AnimationClip.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
}

namespace Verant::Pomlet {

class ClipSlots;
class ISoundHandler;
class PomletAssets;

/// Plays the present-bringing creature's clips by type through two alternating slots.
class MiniPomletAnimation final : public MiniClipPlayer {
public:
    enum class AnimationType : std::int32_t { None, IdleWithPresent, WalkWithPresent, DropPresent, Idle, Walk };
    using MiniClipPlayer::Play;

    MiniPomletAnimation(Node& root, const Ref<Node>& rootBone, ClipLoader loadClipAsync);

    static const std::map<AnimationType, std::string>& ClipNames();

    /// A type without a clip, and a clip that does not load, only call `onFinish`.
    void Play(AnimationType animation, float blendTime, bool loop, Finished onFinish = {});
    void Replay(AnimationType updateType);
    std::string GetAnimationPath(AnimationType animation) const;
    std::vector<std::string> GetAnimationPaths(const std::vector<AnimationType>& types) const;
    AnimationType LastPlayType() const { return lastPlayType; }

private:
    AnimationType lastPlayType = AnimationType::None;
    bool lastPlayLoop = false;
};

/// The small creature that comes to the island with a present, drops it, walks about and leaves. It has one look:
/// one built-in template with its own clips, no items and no colours.
class MiniPomlet final : public MiniRig {
public:
    using AnimationType = MiniPomletAnimation::AnimationType;
    enum class ActionState : std::int32_t { None, Appear, DropPresent, FreeWalk, GoOut };

    MiniPomlet() : MiniRig(0.02f) {}

    void SetupComponent(MiniPomletAnimation::ClipLoader loadClipAsync);
    MiniPomletAnimation* Animation() const { return animation.Get(); }

private:
    void OnDestroy() override;

    Ref<MiniPomletAnimation> animation;
};

/// Makes the present-bringing creature from its built-in template.
class MiniPomletCreator {
public:
    static constexpr std::string_view TemplatePath = "MiniPomlet/giftpoff";

    static void SetManager(Ref<PomletAssets> assetLoader, ISoundHandler* soundHandler);
    /// Throws when the template is missing.
    static Task<Ref<MiniPomlet>> CreateAsync(Ref<Node> parent);
};

/// Whatever the present of a mini creature is handed to: the island it was brought to, among the present's parents.
class IMiniPomletPresentReceiver {
public:
    virtual ~IMiniPomletPresentReceiver() = default;
    /// The present was taken at this point of the screen.
    virtual void PlayMiniPomletPresentGet(Vec2 screen) = 0;
};

/// Marks the present that a creature brings, so that the island header can fly its icon in. The clip that puts the
/// present down says when, with its "PlayPresentGet" event.
class MiniPomletPresent final : public Component, public ClipEventReceiver {
public:
    /// Starts the hand-over and returns at once.
    void PlayPresentGet();

    void Describe(Fields& fields) override;
    void OnClipEvent(const ClipEvent& event) override;

    Weak<Node> presentTransform;
};

} // namespace Verant::Pomlet
