#pragma once

#include "engine/animation/AnimationClip.h"

#include <optional>

namespace Engine {

class AssetSource;

/// One state of an animator, written `Name: clip at node speed 2 then Next`. All but the name may be left out.
struct StateDefinition {
    std::string name;
    Ref<AnimationClip> clip;
    /// The node that the clip plays on; empty for the animator's own.
    std::string node;
    float speed = 1;
    /// The state that follows when this one ends.
    std::string next;
};

/// A test of an animator's parameter, written `name`, `!name`, `name=2`, `name!=2`, `name>2` or `name<2`.
struct TransitionCondition {
    enum class Test { Equal, Different, Greater, Less };

    bool Holds(int value) const;

    std::string parameter;
    Test test = Test::Different;
    int operand = 0;
};

/// A way between two states, written `From -> To if condition if another after 1 fade 0.2`. From `*` is from any state.
struct TransitionDefinition {
    std::string from;
    std::string to;
    std::vector<TransitionCondition> conditions;
    /// The normalised time that the state must have reached. Without a condition it is 1 unless given.
    std::optional<float> after;
    float fadeSeconds = 0;
};

/// An animator's states, the first being where it starts.
struct StateList : std::vector<StateDefinition> {};
/// An animator's transitions; the first that can be taken is.
struct TransitionList : std::vector<TransitionDefinition> {};

/// Reads states separated by semicolons and loads their clips. Throws when one is malformed.
StateList ParseStates(std::string_view text, AssetSource& source);
/// Reads transitions separated by semicolons. Throws when one is malformed.
void ParseField(std::string_view text, TransitionList& transitions);

} // namespace Engine
