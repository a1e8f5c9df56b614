#pragma once

namespace Verant::Pomlet {

/// The one input lock that every button, every screen and the scenes' tap handlers share, so that a tap cannot start
/// two flows at once. A tap takes it for a moment; a flow that must not be interrupted holds it until it releases it.
class TapLock {
public:
    /// How long a tap holds the lock: a second tap within it is the other half of a double tap.
    static constexpr float TapSeconds = 0.3f;

    /// Takes the lock for this long, from now; a later call replaces the time that is left.
    static void HoldFor(float seconds);
    /// Takes the lock until `Release`.
    static void Hold();
    static void Release();
    /// Whether the lock is held.
    static bool Held();
    static void SetHeld(bool locked);
};

} // namespace Verant::Pomlet
