#pragma once

#include "pomlet/pomlet.pb.h"
#include "sandbox/frame/Call.h"
#include "sandbox/state/storage.pb.h"

#include <string>

// What other services do with the creatures that wait to be received, as storage does it.
namespace Sandbox::StorageRules {

/// A newborn of the species that waits under `tag` (empty for those that storage hands out).
stored::WaitingPomlet& AddIndividual(Call& call, stored::Waiting& waiting, const std::string& pomletId,
                                     const std::string& tag);
/// Takes a waiting individual into the player's storage; refused when every cage is taken.
const ::pomlet::PomletInfo& TakeIn(Call& call, stored::Creatures& creatures, const stored::WaitingPomlet& individual);
/// Whether the masters know a species of that id.
bool IsSpecies(Call& call, const std::string& pomletId);
/// A newborn of the species straight into the player's storage, as a gift brings one; refused, changing nothing,
/// when every cage is taken.
const ::pomlet::PomletInfo& GiveNewborn(Call& call, const std::string& pomletId);

} // namespace Sandbox::StorageRules
