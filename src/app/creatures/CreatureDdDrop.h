#pragma once

#include "app/Prelude.h"
#include "engine/async/Cancellation.h"

namespace Verant::Pomlet {

class Pomlet;

/// How a creature drops its dd as care, the island's creatures and the park's shared pet alike: its agent plays the
/// dd clip, and the dd falls once, when the clip's event says so, or half a second in when the clip names none, or at
/// once when the clip is cut short before then.
struct CreatureDdDrop {
    /// The seconds after which the dd falls when the clip does not say.
    static constexpr double NoExcreteEventSeconds = 0.5;

    /// The rig, whose clip may say when the dd falls.
    Ref<Pomlet> entity;
    /// Plays the dd clip through the creature's agent, calling the first when it ends and the second when it is cut
    /// short; without an agent it calls the first at once.
    Callback<void(Callback<> onFinish, Callback<> onCancel)> operate;
    Callback<> onFinish;
    Callback<> onCancel;
    /// The moment the dd falls, which a cut-short clip does not stop.
    Callback<> onExcreteDd;
    /// Whether the creature went while the clip's events were looked up.
    Callback<bool()> isGone;
    /// The creature's lifetime, which the half second's wait ends with.
    CancellationToken lifetime;
};

/// Drops the dd as `drop` says.
Task<> PlayCreatureDdDrop(CreatureDdDrop drop);

} // namespace Verant::Pomlet
