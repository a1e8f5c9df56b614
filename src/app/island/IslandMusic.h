#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class ISoundHandler;
class IUserPotModel;
class ItemMasterRepository;
class PomletSkinDefine;
struct PomletSkinSetting;

/// The music among placed items, in the order they were placed: the first tune, and every ambient sound.
struct IslandItemMusic {
    std::optional<std::string> bgm;
    std::vector<std::string> environment;
};
IslandItemMusic FindIslandItemMusic(const ItemMasterRepository& items, const std::vector<std::string>& placedItemIds);

/// Plays the music of the placed items, in the order they were placed: the first music item, and every ambient sound.
/// Plays nothing and answers false when none of them makes music.
bool PlayPlacedItemMusic(ISoundHandler& sound, const ItemMasterRepository& items,
                         const std::vector<std::string>& placedItemIds);
/// The ids of the items placed on the island as the player's model holds it.
std::vector<std::string> PlacedItemIds(const IUserPotModel& island);

/// Plays the music of what stands on the player's island, in the order it was placed: the first music item, else
/// the island's own tune unless only ambient sounds are placed, and then every ambient sound. The island's own tune
/// is the title music of the season in force, when it has one, and otherwise the everyday one.
void PlayIslandItemBgm(ISoundHandler& sound, const ItemMasterRepository& items,
                       const std::vector<std::string>& placedItemIds, const PomletSkinSetting* season);
/// The same for the island as the player's model holds it, in the season that `skins` has in force.
void PlayIslandItemBgm(ISoundHandler& sound, const ItemMasterRepository& items, const IUserPotModel& island,
                       const PomletSkinDefine* skins);

} // namespace Verant::Pomlet
