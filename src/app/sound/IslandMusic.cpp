/*
 * Chooses the island's music and ambient sounds from the items placed on it. One overload sorts
 * item ids by their type and drives the sound handler; the other collects the ids from the
 * player's model and passes them on.
 */
#include "app/sound/IslandMusic.h"

#include "app/master/items/ItemMasterRepository.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/sound/ISoundHandler.h"

#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"
#include "master/item_master.pb.h"

#include <optional>

namespace Verant::Pomlet {

void PlayIslandItemBgm(ISoundHandler& sound, const ItemMasterRepository& items,
                       const std::vector<std::string>& placedItemIds)
{
    std::optional<std::string> bgm;
    std::vector<std::string> environment;
    for (const std::string& id : placedItemIds) {
        // An id without a master row is passed over and does not end the search.
        const auto row = items.GetOrDefault(id);
        if (!row)
            continue;
        // A second music item fails both tests and is dropped: music A, ambient B, music C plays A
        // and B.
        if (!bgm && (row->type() == ::item_type_enum::ISLAND_BGM || row->type() == ::item_type_enum::ISLAND_SOUND_BGM))
            bgm = id;
        else if (row->type() == ::item_type_enum::ISLAND_SOUND_ENVIRONMENT)
            environment.push_back(id);
    }
    if (!bgm && environment.empty())
        sound.PlayBgm(BgmType::MyPot); // TODO(skins): the title music of the seasonal skin in force.
    else if (!bgm)
        sound.Stop(SoundGroup::Bgm);
    else
        sound.PlayIslandBgmItem(*bgm);
    // Called for an empty list too, which silences ambient sounds left from an earlier layout.
    sound.PlayIslandEnvironmentalItem(environment);
}

void PlayIslandItemBgm(ISoundHandler& sound, const ItemMasterRepository& items, const IUserPotModel& island)
{
    std::vector<std::string> placed;
    // Without layouts the list stays empty, and the island's own tune plays.
    if (const auto layouts = island.GetLayouts())
        for (const auto& item : layouts->equip_items())
            placed.push_back(item.item_id());
    PlayIslandItemBgm(sound, items, placed);
}

} // namespace Verant::Pomlet
