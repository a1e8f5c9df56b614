#pragma once

#include "app/Prelude.h"
#include "engine/reactive/ReactiveProperty.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace Verant::Pomlet {

class CreatureAgent;

/// Why a creature, or a whole field of them, takes no command from the player now.
enum class BusyReason : std::uint8_t {
    /// The field's creatures are still being made.
    Loading,
    /// A scripted step runs: arriving, leaving, a jump in or out.
    Scripted,
    /// Eating, the shower, droppings.
    Care,
    /// Its agent stands still, waiting to be started.
    Idle,
};

/// The reasons why the creatures of one field are busy, creature by creature. The field takes the player's commands
/// only while no creature has a reason, and each creature adds and drops only its own, so that however many share a
/// field (the island, a room of the park) one that comes free never frees the others. A creature's reasons go with it.
class BusyReasons final : public Object {
public:
    /// Adds or drops one reason of a creature, or of the field itself for what holds all of them up.
    void Set(const Object& creature, BusyReason reason, bool busy);

    /// Makes the reasons of the creature's agent this one or none, leaving its other reasons alone.
    void SetAgentReason(const Object& creature, std::optional<BusyReason> reason);

    /// Keeps the creature's agent reasons as its agent tells them, from now until the creature goes.
    void Follow(const Object& creature, const CreatureAgent& agent);

    /// Forgets the creature's reasons when it goes, for a creature whose reasons are set by hand.
    void ForgetWhenGone(const Object& creature);

    /// Drops every reason of the creature, as when it leaves the field.
    void Forget(const Object& creature);

    bool IsBusy(const Object& creature) const;

    /// True while no creature has a reason; tells changes only.
    const ReactiveProperty<bool>& Operable() const { return operable; }

private:
    struct Entry {
        Weak<const Object> creature;
        std::set<BusyReason> reasons;
    };

    void Forget(int creatureId);
    void Update();

    /// By the creature's instance id. Entries of creatures that have gone are dropped at the next change.
    std::map<int, Entry> entries;
    ReactiveProperty<bool> operable{true};
};

} // namespace Verant::Pomlet
