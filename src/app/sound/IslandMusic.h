#pragma once

#include <string>
#include <vector>

namespace Verant::Pomlet {

class ISoundHandler;
class ItemMasterRepository;

/// Plays the music of what stands on the player's island, in the order it was placed: the first music item, else
/// the island's own tune unless only ambient sounds are placed, and then every ambient sound.
void PlayIslandItemBgm(ISoundHandler& sound, const ItemMasterRepository& items,
                       const std::vector<std::string>& placedItemIds);

} // namespace Verant::Pomlet
