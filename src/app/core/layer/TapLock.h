#pragma once

namespace Verant::Pomlet {

/// The one input lock that every button, every screen and the scenes' tap handlers share, so that a tap cannot start
/// two flows at once. A tap takes it for a moment; a flow that must not be interrupted holds it until it releases it.
class TapLock {
public:
    /// Takes the lock for this long, from now; a later call replaces the time that is left.
    static void HoldFor(float seconds);
    /// Takes the lock until `Release`.
    static void Hold();
    static void Release();
    /// The number of the lock that a tap took for a while, while it runs, else 0. A lock taken by `Hold` has none.
    static int TimedId();
    /// Ends the lock that a tap took, if it is still that one: the screen that the tap closed has gone, so the next tap
    /// is meant for what lies under it.
    static void EndTimed(int id);
    /// Whether the lock is held.
    static bool Held();
    static void SetHeld(bool locked);
};

} // namespace Verant::Pomlet
