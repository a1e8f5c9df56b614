#pragma once

#include "engine/animation/AnimatorGraph.h"
#include "engine/async/Task.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

#include <map>
#include <memory>

namespace Engine {

class Pose;

/// Where an animator stands in one of its states.
struct AnimatorState {
    /// Whether it is the state of this name; a qualifier up to a full stop is ignored.
    bool Is(std::string_view stateName) const;

    std::string name;
    int nameHash = 0;
    /// The seconds that one pass takes at speed 1.
    float length = 0;
    /// Whole passes plus the fraction of the present one; it runs past 1 also when the clip does not loop.
    float normalizedTime = 0;
};

/// Plays clips on its node and the nodes below, one state at a time. It starts in its first state, and does so again
/// whenever its node is shown anew; disabling the component only pauses it.
///
///     <Image animation="Clips/Pulse"/>
///     <Node states="Open: Clips/Pop then Idle; Idle: Clips/Float; Burst: Clips/Bounce then Idle"
///           transitions="* -> Burst if burst"/>
///
/// A change of state holds at once; its notices and events come with the next step. Every method may be called from
/// those.
class Animator final : public Component {
public:
    Animator();
    ~Animator() override;

    static int NameHash(std::string_view stateName);

    /// Starts a state afresh at a share of its length. An unknown state is logged and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0) { Play(FindState(stateName), normalizedTime, 0); }
    void Play(int nameHash, float normalizedTime = 0);
    /// Starts a state afresh and blends into it from the pose as it is now. Over 0 seconds it is a cut.
    void CrossFade(std::string_view stateName, float seconds) { Play(FindState(stateName), 0, seconds); }
    /// Plays a state and waits until it has ended or been left, or the node is hidden or destroyed.
    Task<> PlayToEnd(std::string stateName);
    /// Moves to a moment of the current state, passing no events.
    void Seek(float seconds);
    /// Advances by `seconds` now, also when it is disabled or hidden. The frame loop calls this for running animators.
    void Step(float seconds);

    void SetBool(std::string_view name, bool value) { SetInt(name, value); }
    void SetInt(std::string_view name, int value);
    /// Sets a parameter that the first transition to use it clears.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name) { SetInt(name, 0); }
    bool GetBool(std::string_view name) const { return GetInt(name) != 0; }
    int GetInt(std::string_view name) const;

    float Speed() const { return animationSpeed; }
    void SetSpeed(float speed) { animationSpeed = speed; }

    /// Adds a state from code.
    void AddState(StateDefinition state);
    bool HasState(std::string_view stateName) const;
    /// Makes this animator play `clip` wherever it was given the clip, or has the state, named `original`.
    /// An empty `clip` gives the original back.
    void OverrideClip(std::string_view original, const Ref<AnimationClip>& clip);

    AnimatorState CurrentState() const;
    /// Empty in a state without a clip.
    Ref<AnimationClip> CurrentClip() const;
    float NormalizedTime() const { return static_cast<float>(elapsed / StateLength()); }
    bool IsInTransition() const { return fadeElapsed < fadeSeconds; }
    /// Whether the state has played through once. Always true while the node is hidden or destroyed.
    bool HasEnded() const;

    void Describe(Fields& fields) override;
    void OnBuilt() override;

    Signal<const AnimatorState&> stateEntered;
    /// After each step, once the pose is written and the events have been raised.
    Signal<const AnimatorState&> stateUpdated;
    Signal<const AnimatorState&> stateExited;
    /// Every clip event, after the node's `ClipEventReceiver` components have had it.
    Signal<const ClipEvent&> eventRaised;

private:
    enum class StateIndex : std::size_t {};

    struct Parameter {
        int value = 0;
        bool isTrigger = false;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame();

    const StateDefinition* State() const;
    float StateLength() const;
    std::optional<StateIndex> FindState(std::string_view stateName) const;
    void Play(std::optional<StateIndex> state, float normalizedTime, float fade);
    void TakeTransition();
    /// The normalised time from which `transition` may be taken, or none while its parameters or the state forbid it.
    std::optional<float> TakesFrom(const TransitionDefinition& transition) const;
    void GiveEntryNotices();
    void ShowPose();
    void SkipPassedEvents();
    void RaisePassedEvents();
    void Raise(const ClipEvent& event);

    Ref<AnimationClip> animation;
    StateList states;
    TransitionList transitions;
    float animationSpeed = 1;
    bool restorePose = false;

    std::map<std::size_t, Ref<AnimationClip>> overrides;
    std::map<std::string, Parameter, std::less<>> parameters;
    /// Counts the changes to the parameters.
    std::uint64_t parameterChanges = 0;
    std::unique_ptr<Pose> pose;
    ScopedSubscription frames;

    std::size_t currentState = 0;
    /// Counts the entries into states, so that a step can tell that a callback has moved on.
    std::uint64_t entryCount = 0;
    double elapsed = 0;
    float fadeSeconds = 0;
    float fadeElapsed = 0;
    /// Counts on through the passes of a looping clip.
    std::size_t nextEvent = 0;
    std::optional<AnimatorState> unannouncedExit;
    bool isEntryAnnounced = false;
    bool isClipBegun = false;
    /// The moment last written in full, which a clip that has ended or stands still need not write again.
    std::optional<float> shownTime;

    /// What the last look for a transition that found none depended on. While the state and the parameters stay as
    /// they were, none can be taken before the normalised time `until`.
    struct TransitionWait {
        std::uint64_t entry = 0;
        std::uint64_t parameterChanges = 0;
        float until = 0;
    };
    std::optional<TransitionWait> transitionWait;
};

} // namespace Engine
