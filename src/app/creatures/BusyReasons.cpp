/*
 * Keeps a set of busy reasons for each creature, keyed by instance id, and publishes whether no
 * creature has one left. Changes set by hand, told by a followed agent or caused by a creature's
 * going all end in Update, which prunes the map before it writes the result.
 */
#include "app/creatures/BusyReasons.h"

#include "app/creatures/CreatureAgent.h"

#include <algorithm>
#include <array>

namespace Verant::Pomlet {

namespace {

/// The reasons that an agent gives; the others belong to whoever set them.
constexpr std::array AgentReasons = {BusyReason::Scripted, BusyReason::Care, BusyReason::Idle};

} // namespace

void BusyReasons::Set(const Object& creature, BusyReason reason, bool busy)
{
    const int id = creature.InstanceId();
    auto found = entries.find(id);
    if (busy) {
        // An entry whose creature has gone is replaced whole, so its old reasons don't pass to a
        // newcomer with the same id.
        if (found == entries.end() || !found->second.creature)
            found = entries.insert_or_assign(id, Entry{creature, {}}).first;
        found->second.reasons.insert(reason);
    } else if (found != entries.end()) {
        found->second.reasons.erase(reason);
    }
    Update();
}

void BusyReasons::SetAgentReason(const Object& creature, std::optional<BusyReason> reason)
{
    // An empty optional equals none of the reasons, so it drops them all.
    for (const BusyReason each : AgentReasons)
        Set(creature, each, each == reason);
}

void BusyReasons::Follow(const Object& creature, const CreatureAgent& agent)
{
    const auto follow = [this, creature = Weak<const Object>(creature),
                         agent = Weak<const CreatureAgent>(agent)](bool) {
        // The observed bool is ignored, because the agent stores its reason before it writes the
        // observable.
        if (const Ref<const Object> live = creature.Lock(); live && agent)
            SetAgentReason(*live, agent->WhyBusy());
    };
    Own(agent.OperableObservable().Subscribe(this, follow));
    ForgetWhenGone(creature);
}

void BusyReasons::ForgetWhenGone(const Object& creature)
{
    // Whatever the creature was busy with ends when it goes, however it goes.
    creature.Own(Subscription::Create([reasons = Weak(this), id = creature.InstanceId()] {
        if (const Ref<BusyReasons> live = reasons.Lock())
            live->Forget(id);
    }));
}

void BusyReasons::Forget(const Object& creature)
{
    Forget(creature.InstanceId());
}

// Needs only the id, so the creature's closing subscription can call it without a live creature.
void BusyReasons::Forget(int creatureId)
{
    entries.erase(creatureId);
    Update();
}

bool BusyReasons::IsBusy(const Object& creature) const
{
    const auto found = entries.find(creature.InstanceId());
    return found != entries.end() && found->second.creature && !found->second.reasons.empty();
}

void BusyReasons::Update()
{
    // Pruning comes first, or the entry of a gone creature would hold operable at false.
    std::erase_if(entries, [](const auto& entry) { return !entry.second.creature || entry.second.reasons.empty(); });
    operable.SetValue(entries.empty());
}

} // namespace Verant::Pomlet
