#include "app/visit/PotVisitScene.h"

#include "app/board/BbsHandler.h"
#include "app/board/BoardLinks.h"
#include "app/board/attach/ItemAttachHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"

#include "app/levelbonus/LevelUpBonusHandler.h"
#include "app/photo/PhotoHandler.h"
#include "app/photo/camera/PhotoModeDeviceCamera.h"
#include "app/zodovodi/ZodOvodiHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/core/upload/AwsFileUploader.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/field/CellMap.h"
#include "app/field/Food.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotLayoutDefine.h"
#include "app/field/PotLayouter.h"
#include "app/field/drops/PotDropObject.h"
#include "app/field/tree/TreeObject.h"
#include "app/friend/FriendActions.h"
#include "app/friend/FriendHandler.h"
#include "app/home/ExtraRewardHandler.h"
#include "app/home/PotReloadButtonLayer.h"
#include "app/home/PotSceneModel.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/items/TreeMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/myshop/MyShopHandler.h"
#include "app/present/PresentHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/sound/ISoundHandler.h"
#include "app/storage/StorageHub.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/system/GestureLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/visit/PotRunawayHandler.h"
#include "app/visit/PotVisitCreatureController.h"
#include "app/visit/PotVisitFooter.h"
#include "app/visit/PotVisitHeader.h"
#include "app/visit/VisitHandler.h"
#include "app/wishlist/WishlistHandler.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Shared.h"
#include "engine/core/Unicode.h"
#include "engine/device/MobileBackend.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/image_upload_enum.pb.h"
#include "enum/item_type.pb.h"
#include "enum/pomlet_enum.pb.h"
#include "enum/profile_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "island/visitor.pb.h"
#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"
#include "master/tree.pb.h"
#include "myshop/myshop.pb.h"
#include "pairwork/pairwork.pb.h"

#include <algorithm>
#include <set>
#include <utility>

// Photo mode on a visited island: what it hides and brings back of the island and its screens.
namespace Verant::Pomlet {

bool PotVisitScene::IsPhotoPlaying() const
{
    return photoHandler && photoHandler->IsPlay();
}

Task<> PotVisitScene::OpenPhotoMode()
{
    if (!photoHandler || !deviceCamera || !creatureController || IsPhotoPlaying())
        co_return;
    co_await photoHandler->Open({
        .creatureOperator = creatureController->Operator(),
        .deviceCamera = deviceCamera,
        .onReload = {this, [this] { OnReloadPhotMode(); }},
        .setTapBlock = {this, [this](bool block) { isButtonBlock = block; }},
        .getTapBlock = {this, [this] { return isButtonBlock; }},
        .onOtherUIOnOff = {this, [this](bool isOn) { PhotoOtherUIActive(isOn); }},
        .onIslandOnOff = {this, [this](bool isOn) { PhotoIslandActive(isOn); }},
        .onIslandBGOnOff = {this, [this](bool isOn) { PhotoIslandBgActive(isOn); }},
        .onBackHome = {this, [this] { return CheckReturnPotScene(); }},
    });
    if (isSouvenirPhoto)
        photoHandler->SetPairworkMode(pairworkTermNum);
    // The photos of a souvenir visit are of the pair partner's island.
    photoHandler->SetOtherCode(pairworkInfo ? pairworkInfo->pc_user_info().mycode() : otherInfo->user_info().mycode());
}

void PotVisitScene::PhotoOtherUIActive(bool isOn)
{
    UpdateUIVisibility(isOn);
    if (const Ref<PotReloadButtonLayer> reload = reloadButtonLayer.Lock())
        reload->GetNode().SetActive(isOn);
    if (globalHeader)
        globalHeader->Show(isOn);
}

void PotVisitScene::PhotoIslandActive(bool isOn)
{
    if (potLayouter)
        potLayouter->SetHidden(!isOn);
}

void PotVisitScene::PhotoIslandBgActive(bool isOn)
{
    if (!potLayouter)
        return;
    for (const Ref<PotObject>& sky : potLayouter->FindAll(::item_type_enum::SKY))
        if (sky)
            sky->GetNode().SetActive(isOn);
}

void PotVisitScene::OnReloadPhotMode()
{
    if (isSouvenirPhoto) {
        ReturnPotScene().Forget();
        return;
    }
    // A visit to a player's shop comes back as a plain visit.
    if (Pot::IsMyShopVisit(m_visitType)) {
        Trellis::SceneArguments plain;
        for (const Trellis::SceneArgument& argument : sceneLoadArgs.All())
            if (argument.name != "visittype")
                plain.Add(argument);
        sceneLoadArgs = std::move(plain);
        m_visitType = Pot::VisitType::None;
    }
    SceneHandler().LoadScene(SceneType::PotVisit, sceneLoadArgs);
}

} // namespace Verant::Pomlet
