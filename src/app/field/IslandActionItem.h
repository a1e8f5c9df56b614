#pragma once

#include "app/Prelude.h"
#include "engine/animation/AnimationClip.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
}

namespace Verant::Pomlet {

/// A toy on the island that one creature at a time can use: where the creature walks, where it sits while it plays,
/// how long it plays, and the animator of the toy's own part.
class IslandActionItem final : public Component {
public:
    enum class ActionType { None = 0, Sleep = 1, Catch = 2, Swing = 3 };

    ActionType ItemActionType() const { return actionType; }
    const Ref<Node>& MoveTargetTransform() const { return moveTargetTransform; }
    const Ref<Animator>& ItemAnimator() const { return itemAnimator; }
    const Ref<Node>& ActionTargetTransform() const { return actionTargetTransform; }
    float ActionTime() const { return actionTime; }

    const ReactiveProperty<bool>& IsPomletPlayingObservable() const { return isPomletPlaying; }
    bool IsPomletPlaying() const { return isPomletPlaying.Value(); }
    void SetIsPomletPlaying(bool playing) { isPomletPlaying.SetValue(playing); }
    bool IsItemPlaying() const { return isItemPlaying; }
    void SetIsItemPlaying(bool playing) { isItemPlaying = playing; }
    /// Free for a creature: nobody uses it and it does not play by itself.
    bool IsReady() const { return !IsPomletPlaying() && !isItemPlaying; }

    /// Runs once, at the next event of the toy's clips.
    void SetAnimationEventAction(Callback<> action) { animationEventAction = std::move(action); }
    void PlayAnimationEventAction();
    /// Runs once, when the creature's use must stop.
    void SetCancelAction(Callback<> action) { cancelAction = std::move(action); }
    void PlayCancelAction();
    /// Frees the toy.
    void ResetPomlet();

    /// Plays a state of the toy's animator, busy until it has played through; then `onFinish`.
    void UseActionItemForAnimation(std::string_view animationName, Callback<> onFinish);
    /// Busy for that many whole seconds.
    void UseActionItemForSeconds(int seconds);

    void Describe(Fields& fields) override;

private:
    Task<> StayBusy(int seconds);

    ActionType actionType = ActionType::None;
    Ref<Node> moveTargetTransform;
    Ref<Animator> itemAnimator;
    Ref<Node> actionTargetTransform;
    float actionTime = 0;
    Callback<> animationEventAction;
    Callback<> cancelAction;
    ReactiveProperty<bool> isPomletPlaying{false};
    bool isItemPlaying = false;
};

/// Hands the events "PlayAnimationEventAction" of a toy's clips to its action item.
class IslandActionItemAnimationEvent final : public Component, public ClipEventReceiver {
public:
    void PlayAnimationEventAction();
    void OnClipEvent(const ClipEvent& event) override;

    void Describe(Fields& fields) override;

private:
    Ref<IslandActionItem> actionItem;
};

} // namespace Verant::Pomlet
