#pragma once

#include <string>
#include <vector>

namespace Verant::Pomlet {

class ISoundHandler;
class IUserPotModel;
class ItemMasterRepository;

/// Plays the music of what stands on the player's island, in the order it was placed: the first music item, else
/// the island's own tune unless only ambient sounds are placed, and then every ambient sound.
void PlayIslandItemBgm(ISoundHandler& sound, const ItemMasterRepository& items,
                       const std::vector<std::string>& placedItemIds);
/// The same for the island as the player's model holds it.
void PlayIslandItemBgm(ISoundHandler& sound, const ItemMasterRepository& items, const IUserPotModel& island);

} // namespace Verant::Pomlet
