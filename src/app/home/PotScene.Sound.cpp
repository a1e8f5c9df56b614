#include "app/home/PotScene.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/sound/ISoundHandler.h"
#include "engine/render/Camera.h"

#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"
#include "master/item_master.pb.h"

#include <optional>

namespace Verant::Pomlet {

namespace {

constexpr const char* IslandBgm = "bgm_main";

} // namespace

void PotScene::PlayIslandItemBgm()
{
    std::optional<std::string> music;
    std::vector<std::string> ambient;
    if (const auto layout = UserModel().Pot().GetLayouts()) {
        for (const auto& placed : layout->equip_items()) {
            const auto row = Master().Item().GetOrDefault(placed.item_id());
            if (!row)
                continue;
            const auto type = row->type();
            if (!music && (type == ::item_type_enum::ISLAND_BGM || type == ::item_type_enum::ISLAND_SOUND_BGM))
                music = placed.item_id();
            else if (type == ::item_type_enum::ISLAND_SOUND_ENVIRONMENT)
                ambient.push_back(placed.item_id());
        }
    }
    if (!music && ambient.empty()) {
        // The season in force brings its own music.
        const PomletSkinSetting* skin = skinDefine ? skinDefine->GetSkin({}) : nullptr;
        if (skin && skin->titleBgm)
            SoundHandler().PlayBgm(skin->titleBgm);
        else
            SoundHandler().PlayBgm(IslandBgm);
    } else if (!music)
        SoundHandler().Stop(SoundGroup::Bgm);
    else
        SoundHandler().PlayIslandBgmItem(*music);
    SoundHandler().PlayIslandEnvironmentalItem(ambient);
}

void PotScene::UpdateBackgroundColor()
{
    if (!mainCamera)
        return;
    Color color = Color::White();
    if (potLayouter) {
        for (const Ref<PotObject>& placed : potLayouter->FixedObjects()) {
            if (placed && placed->ItemType() == ::item_type_enum::BACKGROUND_COLOR) {
                color = potLayouter->GetIslandBackgroundColor(placed->ItemId());
                break;
            }
        }
    }
    mainCamera->SetBackgroundColor(color);
}

} // namespace Verant::Pomlet
