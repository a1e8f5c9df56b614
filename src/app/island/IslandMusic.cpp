/*
 * Picks a tune and ambient sounds out of the placed item ids and hands them to the sound handler.
 * A player's layout is first flattened to ids, each id is looked up in the item master, and what
 * turns up decides between placed music and a fallback tune. Nothing is remembered between calls,
 * so a changed layout is heard only after another call.
 */
#include "app/island/IslandMusic.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/sound/ISoundHandler.h"

#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"
#include "master/item_master.pb.h"

#include <optional>

namespace Verant::Pomlet {

IslandItemMusic FindIslandItemMusic(const ItemMasterRepository& items, const std::vector<std::string>& placedItemIds)
{
    IslandItemMusic music;
    for (const std::string& id : placedItemIds) {
        // An id without a master row is passed over, so one unknown item does not silence the
        // rest.
        const auto row = items.GetOrDefault(id);
        if (!row)
            continue;
        // Once a tune is set, later tune items match neither branch and drop out: tune A, ambient
        // B, tune C gives bgm A and environment [B].
        if (!music.bgm &&
            (row->type() == ::item_type_enum::ISLAND_BGM || row->type() == ::item_type_enum::ISLAND_SOUND_BGM))
            music.bgm = id;
        else if (row->type() == ::item_type_enum::ISLAND_SOUND_ENVIRONMENT)
            music.environment.push_back(id);
    }
    return music;
}

bool PlayPlacedItemMusic(ISoundHandler& sound, const ItemMasterRepository& items,
                         const std::vector<std::string>& placedItemIds)
{
    const auto [bgm, environment] = FindIslandItemMusic(items, placedItemIds);
    if (!bgm && environment.empty())
        return false;
    // With ambient sounds alone the Bgm group is stopped, or a tune already playing would go on
    // under them.
    if (!bgm)
        sound.Stop(SoundGroup::Bgm);
    else
        sound.PlayIslandBgmItem(*bgm);
    sound.PlayIslandEnvironmentalItem(environment);
    return true;
}

void PlayIslandItemBgm(ISoundHandler& sound, const ItemMasterRepository& items,
                       const std::vector<std::string>& placedItemIds, const PomletSkinSetting* season)
{
    if (PlayPlacedItemMusic(sound, items, placedItemIds))
        return;
    if (season && season->titleBgm)
        sound.PlayBgm(season->titleBgm);
    else
        sound.PlayBgm(BgmType::MyPot);
    sound.PlayIslandEnvironmentalItem({});
}

std::vector<std::string> PlacedItemIds(const IUserPotModel& island)
{
    std::vector<std::string> placed;
    // A model without layouts gives an empty list, which leads to the fallback tune.
    if (const auto layouts = island.GetLayouts())
        for (const auto& item : layouts->equip_items())
            placed.push_back(item.item_id());
    return placed;
}

void PlayIslandItemBgm(ISoundHandler& sound, const ItemMasterRepository& items, const IUserPotModel& island,
                       const PomletSkinDefine* skins)
{
    // The season brings its music whether or not the player has switched its look off.
    PlayIslandItemBgm(sound, items, PlacedItemIds(island), skins ? skins->GetSkin({}) : nullptr);
}

} // namespace Verant::Pomlet
