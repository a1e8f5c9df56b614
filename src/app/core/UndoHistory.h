#pragma once

#include "engine/reactive/ReactiveProperty.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace Verant::Pomlet {

/// The states an edit went through, for its undo button: the newest comes back first, and past `Limit` the oldest is
/// forgotten. Its count can be watched, so that the button shows whether there is anything to undo.
template<typename State, std::size_t Limit = 10>
class UndoHistory {
public:
    static constexpr std::size_t MaxCount = Limit;

    void Push(State state)
    {
        states.push_back(std::move(state));
        if (states.size() > Limit)
            states.pop_front();
        count.SetValue(static_cast<int>(states.size()));
    }

    std::optional<State> Pop()
    {
        if (states.empty())
            return std::nullopt;
        State newest = std::move(states.back());
        states.pop_back();
        count.SetValue(static_cast<int>(states.size()));
        return newest;
    }

    /// The oldest state kept, or none.
    const State* Oldest() const { return states.empty() ? nullptr : &states.front(); }
    const Engine::ReactiveProperty<int>& Count() const { return count; }
    /// Tells the count's watchers again, as when a screen that shows it opens.
    void NotifyCount() { count.SetValueAndForceNotify(static_cast<int>(states.size())); }

private:
    std::deque<State> states;
    Engine::ReactiveProperty<int> count{0};
};

} // namespace Verant::Pomlet
