#pragma once

#include "app/Prelude.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace Engine {
class Node;
}

namespace Verant::Pomlet {

class Q7Button;

/// What a button that is switched off does with a tap.
enum class OffTap {
    /// It takes none.
    Refused,
    /// It still takes it, to tell the player why it is off.
    TellsWhy,
};

/// Switches a button on or off in one step, so that no path of a screen sets one part and forgets another: its off
/// look, the cover that its screen lays over it while it is off, where it has one, and whether it takes taps. A button
/// that refuses taps is off with all that lies on it; one that still takes them to tell why wears the look beneath its
/// cover, which keeps its own colours.
void SetSwitchedOn(Q7Button& button, bool on, OffTap tap = OffTap::Refused, Node* cover = nullptr);

/// Switches buttons that stand in one place and share one cover, as the kinds of one action of which a screen shows
/// one at a time.
void SetSwitchedOn(std::initializer_list<Q7Button*> buttons, bool on, OffTap tap = OffTap::Refused,
                   Node* cover = nullptr);

/// The facts that may each hold one button off, set on paths of their own: a cell that its list switches off while
/// its screen greys it out, or a button used up for today that still tells why while another fact refuses it. The
/// button is on while no fact holds it, refuses taps while one that refuses them holds, and otherwise takes them to
/// tell why; each fact's cover lies over it exactly while that fact holds.
class OffReasons {
public:
    /// How many facts one button may have, numbered by its screen from 0.
    static constexpr std::size_t Count = 4;

    /// Records whether `reason` holds the button off now, what it does with a tap and the cover it lays over the
    /// button, and switches the button as all its facts ask. A fact given a new cover takes its old one away.
    void Set(Q7Button& button, std::size_t reason, bool off, OffTap tap = OffTap::Refused, Node* cover = nullptr);
    /// Whether `reason` holds the button off.
    bool Holds(std::size_t reason) const { return facts.at(reason).off; }
    /// Whether any fact holds the button off.
    bool AnyHolds() const;

private:
    struct Fact {
        bool off = false;
        OffTap tap = OffTap::Refused;
        Weak<Node> cover;
    };

    std::array<Fact, Count> facts;
};

} // namespace Verant::Pomlet
