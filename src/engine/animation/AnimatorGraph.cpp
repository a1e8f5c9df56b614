/*
 * Turns the text of an animator's states and transitions into definitions, and tests conditions
 * against parameter values. Both lists are cut at semicolons, and each piece is split into words:
 * a fixed head, then keyword and value pairs that ReadOptions hands to a lambda. Clips are loaded
 * while the states are read, but the names of nodes, parameters and following states are kept as
 * text and not looked up here.
 */
#include "engine/animation/AnimatorGraph.h"

#include "engine/assets/AssetSource.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

#include <span>

namespace Engine {

namespace {

using Test = TransitionCondition::Test;

/// Hands each `keyword value` pair to `read`, which tells whether it knows the keyword.
void ReadOptions(std::span<const std::string> words, FunctionRef<bool(const std::string&, const std::string&)> read)
{
    // Words are taken in twos, so a keyword at the very end without a value throws just as an
    // unknown one does.
    for (std::size_t index = 0; index < words.size(); index += 2) {
        if (index + 1 == words.size() || !read(words[index], words[index + 1]))
            throw Error("Unexpected \"{0}\".", words[index]);
    }
}

StateDefinition ParseState(std::string_view text, AssetSource& source)
{
    const std::size_t colon = text.find(':');
    // Without a colon the cut takes the whole text, so "Idle" alone gives a state with a name and
    // otherwise default fields.
    StateDefinition state{.name = std::string(Trim(text.substr(0, colon)))};
    if (colon == std::string_view::npos)
        return state;

    const std::vector<std::string> words = SplitWords(text.substr(colon + 1));
    if (words.empty())
        throw Error("The state \"{0}\" names no clip.", state.name);
    state.clip = source.Load<AnimationClip>(words.front());
    // Options may come in any order, and a repeated one replaces the earlier.
    ReadOptions(std::span(words).subspan(1), [&](const std::string& keyword, const std::string& value) {
        if (keyword == "at")
            state.node = value;
        else if (keyword == "speed")
            ParseField(value, state.speed);
        else if (keyword == "then")
            state.next = value;
        else
            return false;
        return true;
    });
    return state;
}

TransitionCondition ParseCondition(std::string_view text)
{
    // The operand stays 0, so "!open" holds while "open" is 0.
    if (text.starts_with('!'))
        return {std::string(text.substr(1)), Test::Equal};

    // "!=" must be tried before "=": otherwise "mode!=2" would be cut into the parameter "mode!"
    // and a test for equality.
    constexpr std::pair<std::string_view, Test> signs[] = {
        {"!=", Test::Different}, {"=", Test::Equal}, {">", Test::Greater}, {"<", Test::Less}};
    for (const auto& [sign, test] : signs) {
        if (const std::size_t at = text.find(sign); at != std::string_view::npos) {
            TransitionCondition condition{std::string(text.substr(0, at)), test};
            ParseField(text.substr(at + sign.size()), condition.operand);
            return condition;
        }
    }
    // A bare name keeps the default test, different from 0, so negative values hold too.
    return {std::string(text)};
}

TransitionDefinition ParseTransition(std::string_view text)
{
    const std::vector<std::string> words = SplitWords(text);
    // The arrow must be a word of its own: "A->B" is a single word and throws.
    if (words.size() < 3 || words[1] != "->")
        throw Error("\"{0}\" does not begin like \"From -> To\".", Trim(text));

    TransitionDefinition transition{.from = words[0], .to = words[2]};
    ReadOptions(std::span(words).subspan(3), [&](const std::string& keyword, const std::string& value) {
        // Each `if` adds a condition, whereas a second `after` or `fade` replaces the first.
        if (keyword == "if")
            transition.conditions.push_back(ParseCondition(value));
        else if (keyword == "after")
            ParseField(value, transition.after.emplace());
        else if (keyword == "fade")
            ParseField(value, transition.fadeSeconds);
        else
            return false;
        return true;
    });
    // With neither a condition nor a time nothing would hold the transition back, so it waits for
    // one full pass. A written "after 0" counts as given and is kept.
    if (transition.conditions.empty() && !transition.after)
        transition.after = 1;
    return transition;
}

} // namespace

bool TransitionCondition::Holds(int value) const
{
    switch (test) {
    case Test::Equal:
        return value == operand;
    case Test::Different:
        return value != operand;
    case Test::Greater:
        return value > operand;
    case Test::Less:
        return value < operand;
    }
    // Reached only with a value outside the enum.
    return false;
}

StateList ParseStates(std::string_view text, AssetSource& source)
{
    StateList states;
    for (const std::string& part : Split(text, ";")) {
        if (!Trim(part).empty())
            states.push_back(ParseState(part, source));
    }
    return states;
}

void ParseField(std::string_view text, TransitionList& transitions)
{
    // The list is filled in place, so when a piece throws it holds the pieces read before that
    // one.
    transitions.clear();
    for (const std::string& part : Split(text, ";")) {
        if (!Trim(part).empty())
            transitions.push_back(ParseTransition(part));
    }
}

} // namespace Engine
