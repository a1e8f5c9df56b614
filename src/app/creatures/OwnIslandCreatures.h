#pragma once

#include "app/creatures/IslandCreatureController.h"

namespace master {
class ClientPomletMaster;
}

namespace Verant::Pomlet {

class IApplicationProvider;
class IUserModel;
class PomletProperty;

/// The player's own avatar and creatures as an island of theirs makes them, the home island and the lesson's alike:
/// what the account says of each, while where they stand is the island's to say.
namespace OwnIslandCreatures {

/// One of the player's creatures from its property and its species' row: its name, colours, size, level and belly.
/// What it wears and when it was born are the caller's to add.
IslandPomlet::CreateParameter Pomlet(const PomletProperty& property, const ::master::ClientPomletMaster& master);

/// The player's avatar on `cell`, facing `direction`, in their first saved outfit and with their main creature's
/// colours.
IslandHom::CreateParameter Diz(const IUserModel& user, glm::ivec2 cell, AvatarDef::Direction direction);

/// Sends the controller's pictures of the avatar and the creatures through the game's uploader, and drops replaced
/// ones from its image cache, for as long as `owner` lives.
void UploadThroughTheGame(IslandCreatureController::Hooks& hooks, Owner owner, const IApplicationProvider& provider);

} // namespace OwnIslandCreatures

} // namespace Verant::Pomlet
