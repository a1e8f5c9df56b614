/*
 * Sets the island's music and the camera's background colour from what is placed on it.
 */
#include "app/home/PotScene.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "app/island/IslandMusic.h"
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

void PotScene::PlayIslandItemBgm()
{
    // The full qualification is needed: the member of the same name hides the free function, and a
    // bare call would find only the member.
    Verant::Pomlet::PlayIslandItemBgm(SoundHandler(), Master().Item(), UserModel().Pot(), skinDefine.Get());
}

void PotScene::UpdateBackgroundColor()
{
    if (!mainCamera)
        return;
    Color color = Color::White();
    if (potLayouter) {
        for (const Ref<PotObject>& placed : potLayouter->FixedObjects()) {
            // The first background item in the list wins and ends the search. Without one, or
            // without a layouter, the colour stays white, so removing the item also resets the
            // camera.
            if (placed && placed->ItemType() == ::item_type_enum::BACKGROUND_COLOR) {
                color = potLayouter->GetIslandBackgroundColor(placed->ItemId());
                break;
            }
        }
    }
    mainCamera->SetBackgroundColor(color);
}

} // namespace Verant::Pomlet
