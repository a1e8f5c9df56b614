#pragma once

#include "app/Prelude.h"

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

} // namespace Verant::Pomlet
