/*
 * Runs a small state machine over animation clips: each step settles the notices of entered and
 * left states, takes a due transition, advances the time, shows the pose and raises the events
 * passed. Every change of state goes through the Play that takes an index, which raises
 * entryCount; code that calls out to listeners compares that count afterwards to learn whether its
 * state is still the current one. Likewise parameterChanges marks when a remembered transition
 * wait is out of date. Pose does the writing to the nodes, while this code decides which clip,
 * moment and fade weight it shows.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Pose.h"
#include "engine/async/Wait.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {

constexpr std::string_view AnyState = "*";
/// The length of a state whose clip is a still pose, or that has none.
constexpr float StillLength = 1.0f / 60;
/// The normalised time at which a transition that nothing but a parameter can open may be taken.
constexpr float NotDue = std::numeric_limits<float>::infinity();

// Keeps what follows the last dot: "Base.Walk" becomes "Walk". Without a dot, rfind gives npos,
// and npos + 1 wraps to 0, so the whole name remains.
std::string_view Unqualified(std::string_view stateName)
{
    return stateName.substr(stateName.rfind('.') + 1);
}

} // namespace

/// States name their clips, which come from where the template does.
template<>
struct Detail::FieldTypeFor<StateList> final : FieldType {
    void Parse(void* field, std::string_view text, const FieldContext& context) const override
    {
        *static_cast<StateList*>(field) = ParseStates(text, context.Source());
    }

    void Copy(void* field, const void* original, const CopyMap&) const override
    {
        *static_cast<StateList*>(field) = *static_cast<const StateList*>(original);
    }
};

REGISTER_IMPLICIT_COMPONENT(Animator);

bool AnimatorState::Is(std::string_view stateName) const
{
    return name == Unqualified(stateName);
}

Animator::Animator() : pose(std::make_unique<Pose>()) {}

Animator::~Animator() = default;

// Good only within one run of the program, as std::hash promises no more; do not store it.
int Animator::NameHash(std::string_view stateName)
{
    return static_cast<int>(std::hash<std::string_view>()(Unqualified(stateName)));
}

void Animator::Describe(Fields& fields)
{
    // The transitions are written through here, and a wait worked out from the old ones would no longer hold.
    transitionWait.reset();
    OPTIONAL_FIELDS(animation, states, transitions, animationSpeed, restorePose);
}

void Animator::Play(int nameHash, float normalizedTime)
{
    const auto found = std::ranges::find(states, nameHash, [](const auto& state) { return NameHash(state.name); });
    // An unknown hash goes on as its digits in place of a name.
    Play(found == states.end() ? std::to_string(nameHash) : found->name, normalizedTime);
}

Task<> Animator::PlayToEnd(std::string stateName)
{
    if (!FindState(stateName))
        co_return;
    Play(stateName);
    const std::uint64_t entry = entryCount;
    // Ends also when another state is played or the same one is started again, as both raise
    // entryCount. HasEnded covers a destroyed or inactive animator, which gets no more frames and
    // would otherwise leave the caller waiting forever.
    while (entry == entryCount && !HasEnded())
        co_await NextFrame();
}

void Animator::Seek(float seconds)
{
    elapsed = seconds;
    // Events before the new time are passed over without being raised; one exactly at that time is
    // still to come.
    SkipPassedEvents();
    ShowPose();
}

void Animator::Step(float seconds)
{
    if (!State() || IsDestroyed())
        return;
    // Listeners called below may drop the last other reference to this animator.
    const Ref<Animator> held = this;

    GiveEntryNotices();
    TakeTransition();
    // A second round, so that a state entered by the transition just taken is announced before its
    // first advance.
    GiveEntryNotices();

    const std::uint64_t entry = entryCount;
    elapsed += static_cast<double>(seconds * animationSpeed * State()->speed);
    // The fade ignores the speed of the state and the direction, so it finishes even when the
    // animator runs backwards.
    fadeElapsed += std::abs(seconds * animationSpeed);
    ShowPose();
    // Showing a pose can switch this node off and a receiver can play another state; what is left
    // of this step then belongs to a state that is gone.
    if (entry == entryCount)
        RaisePassedEvents();
    if (entry == entryCount && isEntryAnnounced && stateUpdated.HasListeners())
        stateUpdated.EmitGuarded(CurrentState());
}

void Animator::SetInt(std::string_view name, int value)
{
    // Replaces the whole parameter, so a former trigger becomes a lasting value.
    parameters[std::string(name)] = {value};
    ++parameterChanges;
}

void Animator::SetTrigger(std::string_view name)
{
    parameters[std::string(name)] = {.value = 1, .isTrigger = true};
    ++parameterChanges;
}

int Animator::GetInt(std::string_view name) const
{
    const auto found = parameters.find(name);
    return found == parameters.end() ? 0 : found->second.value;
}

void Animator::AddState(StateDefinition state)
{
    states.push_back(std::move(state));
}

bool Animator::HasState(std::string_view stateName) const
{
    return std::ranges::find(states, Unqualified(stateName), &StateDefinition::name) != states.end();
}

// The name may be that of a state or of its own clip, and each match is overridden. A null clip
// brings back the state's own.
void Animator::OverrideClip(std::string_view original, const Ref<AnimationClip>& clip)
{
    const Ref<AnimationClip> before = CurrentClip();
    for (std::size_t index = 0; index < states.size(); ++index) {
        if (states[index].name == original || (states[index].clip && states[index].clip->Name() == original))
            overrides[index] = clip;
    }
    // The time runs on, but the pose must begin anew and nextEvent, an index into the old clip's
    // events, must be worked out again.
    if (CurrentClip() != before) {
        isClipBegun = false;
        SkipPassedEvents();
    }
}

AnimatorState Animator::CurrentState() const
{
    const StateDefinition* state = State();
    return state ? AnimatorState{state->name, NameHash(state->name), StateLength(), NormalizedTime()} : AnimatorState{};
}

Ref<AnimationClip> Animator::CurrentClip() const
{
    if (const auto found = overrides.find(currentState); found != overrides.end() && found->second)
        return found->second;
    return State() ? State()->clip : nullptr;
}

bool Animator::HasEnded() const
{
    return IsDestroyed() || !GetNode().IsActiveInHierarchy() || NormalizedTime() >= 1;
}

void Animator::OnBuilt()
{
    // Placed first, it becomes the state that OnDisable goes back to.
    if (const Ref<AnimationClip> clip = std::exchange(animation, nullptr))
        states.insert(states.begin(), {.name = clip->Name(), .clip = clip});

    const auto require = [this](const std::string& stateName) {
        if (!HasState(stateName))
            throw Error("there is no state \"{0}\"", stateName);
    };
    // Wrong names fail while the node is built, not when a transition is first taken.
    for (const StateDefinition& state : states) {
        if (!state.next.empty())
            require(state.next);
        if (!FindAnimatedNode(GetNode(), state.node))
            throw Error("there is no node \"{0}\" for the state \"{1}\"", state.node, state.name);
    }
    for (const TransitionDefinition& transition : transitions) {
        require(transition.to);
        if (transition.from != AnyState)
            require(transition.from);
    }
}

void Animator::OnEnable()
{
    frames = FrameLoop::On(Phase::Animators).Connect(this, &Animator::OnFrame);
    // The first pose waits for the first step, so that whoever made the node can still place it.
    if (entryCount > 0)
        ShowPose();
}

void Animator::OnDisable()
{
    frames.Dispose();
    // Only a node that went inactive starts over, with its parameters cleared. Disabling just this
    // component keeps the state and its time.
    if (!GetNode().IsActiveInHierarchy() && !IsDestroyed() && State()) {
        parameters.clear();
        ++parameterChanges;
        Play(StateIndex{0}, 0, 0);
    }
}

void Animator::OnFrame()
{
    Step(Time::Delta());
}

const StateDefinition* Animator::State() const
{
    return currentState < states.size() ? &states[currentState] : nullptr;
}

// Always above 0, so it can be divided by.
float Animator::StateLength() const
{
    const Ref<AnimationClip> clip = CurrentClip();
    return clip && clip->Length() > 0 ? clip->Length() : StillLength;
}

std::optional<Animator::StateIndex> Animator::FindState(std::string_view stateName) const
{
    const auto found = std::ranges::find(states, Unqualified(stateName), &StateDefinition::name);
    if (found != states.end())
        return static_cast<StateIndex>(found - states.begin());
    Log::Warning("The animator of {0} has no state \"{1}\".", GetNode().Path(), stateName);
    return std::nullopt;
}

void Animator::Play(std::optional<StateIndex> state, float normalizedTime, float fade)
{
    if (!state || IsDestroyed())
        return;
    // Must come before currentState changes, as it describes the state being left. Only an
    // announced state gets an exit notice: if A was announced and B and then C are played before
    // the next step, listeners hear that A was left and C entered, and nothing of B.
    if (std::exchange(isEntryAnnounced, false))
        unannouncedExit = CurrentState();

    currentState = static_cast<std::size_t>(*state);
    ++entryCount;
    // Uses the length of the new state: 0.5 in a clip of 2 seconds starts at 1 second.
    elapsed = static_cast<double>(normalizedTime) * StateLength();
    fadeSeconds = fade;
    fadeElapsed = 0;
    isClipBegun = false;
    SkipPassedEvents();
    if (IsActiveAndEnabled() && GetNode().IsActiveInHierarchy())
        ShowPose();
}

void Animator::TakeTransition()
{
    // The wait remembers the earliest time at which a transition whose conditions hold may be
    // taken. It stands as long as neither the state nor a parameter has changed; with ways open
    // from 0.8 and 1, a step at 0.5 tests none of them.
    const bool isSettled =
        transitionWait && transitionWait->entry == entryCount && transitionWait->parameterChanges == parameterChanges;
    // Most wait for nothing but their parameters, and need not even tell the time.
    if (isSettled && transitionWait->until == NotDue && State()->next.empty())
        return;
    const float now = NormalizedTime();
    const TransitionDefinition* taken = nullptr;
    if (!isSettled || !(now < transitionWait->until)) {
        TransitionWait wait{entryCount, parameterChanges, NotDue};
        // The first way that is open wins, so the order of the list is the priority.
        for (const TransitionDefinition& way : transitions) {
            const std::optional<float> from = TakesFrom(way);
            if (from && now >= *from) {
                taken = &way;
                break;
            }
            if (from)
                wait.until = std::min(wait.until, *from);
        }
        transitionWait = taken ? std::nullopt : std::optional(wait);
    }
    // The plain successor comes last, and only once the state has run its length.
    if (!taken) {
        if (!State()->next.empty() && now >= 1)
            Play(State()->next);
        return;
    }

    // Only the triggers that this transition asked for are used up; others stay set for later
    // ones.
    for (const TransitionCondition& condition : taken->conditions) {
        if (parameters[condition.parameter].isTrigger)
            ResetTrigger(condition.parameter);
    }
    CrossFade(taken->to, taken->fadeSeconds);
}

// Gives the normalised time from which the transition may be taken, or nothing while its
// conditions fail or it does not lead from here. Without an explicit time it is minus infinity,
// open at any moment.
std::optional<float> Animator::TakesFrom(const TransitionDefinition& transition) const
{
    const auto holds = [this](const TransitionCondition& test) { return test.Holds(GetInt(test.parameter)); };
    const auto isTrigger = [this](const TransitionCondition& test) {
        const auto found = parameters.find(test.parameter);
        return found != parameters.end() && found->second.isTrigger;
    };

    // Only a trigger leads from any state into the current one: a lasting value would restart it at every step.
    const std::string& name = State()->name;
    const bool leadsFromHere = transition.from == AnyState
                                   ? transition.to != name || std::ranges::any_of(transition.conditions, isTrigger)
                                   : transition.from == name;
    if (!leadsFromHere || !std::ranges::all_of(transition.conditions, holds))
        return std::nullopt;
    return transition.after.value_or(-std::numeric_limits<float>::infinity());
}

// The exit is told before the entry. Both flags change before their listeners are called, so a
// listener that plays another state leaves fresh notices for the next round.
void Animator::GiveEntryNotices()
{
    if (const auto left = std::exchange(unannouncedExit, std::nullopt))
        stateExited.EmitGuarded(*left);
    if (!std::exchange(isEntryAnnounced, true))
        stateEntered.EmitGuarded(CurrentState());
}

void Animator::ShowPose()
{
    if (!State())
        return;
    const Ref<AnimationClip> clip = CurrentClip();
    if (!std::exchange(isClipBegun, true)) {
        const Ref<Node> root = FindAnimatedNode(GetNode(), State()->node);
        // If the animated node can no longer be found, the pose begins without a clip.
        pose->Begin(root ? clip : nullptr, root ? *root : GetNode(),
                    restorePose ? Pose::Restore::Everything : Pose::Restore::Offsets);
        shownTime.reset();
    }

    const float time = clip ? clip->TimeAt(elapsed) : 0;
    // A fade changes the weight at each step, so it is always written: 0.1 of 0.4 seconds gives
    // 0.25. Otherwise the pose is written only when the time differs, so a clip held at its end
    // costs no writes. Fading leaves shownTime empty, which ensures one full write afterwards.
    if (IsInTransition())
        pose->Show(time, fadeElapsed / fadeSeconds);
    else if (std::exchange(shownTime, time) != time)
        pose->Show(time);
}

void Animator::SkipPassedEvents()
{
    const Ref<AnimationClip> clip = CurrentClip();
    if (!clip)
        return;
    const std::vector<ClipEvent>& events = clip->Events();
    const double passes = clip->IsLooping() ? std::floor(std::max(elapsed, 0.0) / clip->Length()) : 0;
    const auto next = std::ranges::lower_bound(events, elapsed - passes * clip->Length(), {}, &ClipEvent::time);
    // Counts events over all passes of a loop. With a length of 2, events at 0.5 and 1.5 and 5
    // seconds elapsed, two passes are complete and the moment is 1, giving 2 * 2 + 1 = 5.
    nextEvent = TruncateToInt<std::size_t>(passes) * events.size() + static_cast<std::size_t>(next - events.begin());
}

void Animator::RaisePassedEvents()
{
    const Ref<AnimationClip> clip = CurrentClip();
    if (!clip || clip->Events().empty())
        return;

    const std::vector<ClipEvent>& events = clip->Events();
    for (const std::uint64_t entry = entryCount; entry == entryCount && !IsDestroyed();) {
        // Undoes that count: 5 with two events is event 1 of pass 2, due at 2 * 2 + 1.5 = 5.5
        // seconds. A long step raises several events, in order.
        const std::size_t pass = nextEvent / events.size();
        const ClipEvent& event = events[nextEvent % events.size()];
        if ((pass > 0 && !clip->IsLooping()) || static_cast<double>(pass) * clip->Length() + event.time > elapsed)
            return;
        // Moves on before raising, so that a receiver that seeks keeps the position it set.
        ++nextEvent;
        Raise(event);
    }
}

void Animator::Raise(const ClipEvent& event)
{
    // Walks a copy, since a receiver may add or remove components.
    for (const Ref<Component>& component : std::vector(GetNode().Components())) {
        if (const auto receiver = component.As<ClipEventReceiver>())
            Guarded([&] { receiver->OnClipEvent(event); });
    }
    eventRaised.EmitGuarded(event);
}

} // namespace Engine
