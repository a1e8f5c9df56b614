#pragma once

// The rules of "so many a game day", which every such limit shares: what today is, a stored tally of one day that
// starts afresh on the next, and the refusal past the most.

#include "sandbox/frame/Context.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/services/PlayerRules.h"

#include <cstdint>
#include <string_view>

namespace Sandbox {

/// A limit of so many acts a game day: the most, and the refusal that one past it gets, in words that may name the
/// most as "{0}". Tests take the most from here or from the reply that tells it.
struct DailyLimit {
    int most;
    std::string_view code;
    std::string_view words;

    /// How many more the day allows after `done`.
    int Left(int done) const { return done >= most ? 0 : most - done; }
    /// Refuses `more` acts when `done` have been done today and they would pass the most.
    void Check(int done, int more = 1) const
    {
        if (done + more > most)
            Refuse();
    }
    /// The refusal past the most, for a rule that tells it rather than throws it.
    Refusal Refused() const { return Refusal::With(std::string(code), words, most); }
    [[noreturn]] void Refuse() const { throw Refused(); }
};

/// Brings a stored tally of one game day to today: a tally of an earlier day is emptied by `clear` and dated today,
/// so that what it holds is always today's. `day` and `setDay` are its day's field.
template<typename Tally, typename Clear>
Tally& ForToday(const Context& context, Tally& tally, std::int64_t (Tally::*day)() const,
                void (Tally::*setDay)(std::int64_t), Clear&& clear)
{
    const std::int64_t today = Today(context);
    if ((tally.*day)() != today) {
        clear(tally);
        (tally.*setDay)(today);
    }
    return tally;
}

/// Whether a stored tally is of today, for reading one, such as another player's, without bringing it to today.
template<typename Tally>
bool IsToday(const Context& context, const Tally& tally, std::int64_t (Tally::*day)() const)
{
    return (tally.*day)() == Today(context);
}

/// For an act done once a game day for each key (a tree watered by each visitor, a re-sale asked for each item): a map
/// of the keys to the day each was last done. Whether it was done today.
template<typename Days, typename Key>
bool DoneToday(const Context& context, const Days& days, const Key& key)
{
    const auto found = days.find(key);
    return found != days.end() && found->second == Today(context);
}

/// Notes in such a map that the act was done today for the key.
template<typename Days, typename Key>
void MarkDoneToday(const Context& context, Days& days, const Key& key)
{
    days[key] = Today(context);
}

} // namespace Sandbox
