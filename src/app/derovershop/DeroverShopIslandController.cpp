/*
 * Sets up and runs the shop's stage: the player's avatar, creature and island items, the camera's
 * focus, the music and the touches. Init must run first, since it stores the handlers and makes
 * the controllers that the other methods use; it then fills the stage through CreateFromUserData
 * and opens the gestures last. Focus and the music methods work on that stage, and Dispose takes
 * it down.
 */
#include "app/derovershop/DeroverShopIslandController.h"

#include "app/derovershop/DeroverShopGestureController.h"
#include "app/derovershop/IGetDeroverShopIslandController.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/dressup/DressupHom.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/field/overhead/SmellColorLayer.h"
#include "app/master/MasterHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPomletController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/shop/preview/ShopTrying.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundGroup.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopIslandController);

namespace {

/// The creature stands as large on the stage as on its island.
constexpr float PomletScale = 1.0f;
/// The camera looks at the avatar from this height, whatever the avatar's own.
constexpr float HomFocusY = -1;

} // namespace

DeroverShopIslandController::DeroverShopIslandController() = default;
DeroverShopIslandController::~DeroverShopIslandController() = default;

void DeroverShopIslandController::Describe(Fields& fields)
{
    FIELDS(mainCamera, homController, pomletHolder, potItemHolder);
    OPTIONAL_FIELDS(rambleMiniPomletHolder);
}

Task<> DeroverShopIslandController::Init(Weak<IGetDeroverShopIslandControllerHandlers> sceneHandlers)
{
    // Stored before the rest because CreateFromUserData, called below, and PlayShopBgm lock this
    // member.
    handlers = sceneHandlers;
    const Ref<IGetDeroverShopIslandControllerHandlers> services = sceneHandlers.Lock();
    // The island itself uploads nothing: the creature storage that the handler opens does.
    pomletEquipmentHandler = Make<PomletEquipmentHandler>(
        services->GetAppHandlers(),
        PomletEquipmentHandler::PomletUpload{this,
                                             [sceneHandlers](std::string png, std::string uid) {
                                                 return sceneHandlers->GetAwsUploader().UploadPomletThumbnail(
                                                     std::move(png), std::move(uid));
                                             }},
        PomletEquipmentHandler::RemoveCache{
            this,
            [sceneHandlers](const std::string& key) { sceneHandlers->GetAssetHandler().RawImage().RemoveCache(key); }},
        false);
    homController->SetHandler(services->GetMasterHandler());
    pomletController = Make<ShopPomletController>(pomletHolder, PomletScale);
    const Trellis::SafeAreaSize safeArea = services->GetLayerHandler().SafeAreaSize();
    // The holder is an optional field, so a stage without one falls back to the loaded table.
    const Ref<RambleMiniPomletHolder> rambles =
        rambleMiniPomletHolder ? rambleMiniPomletHolder : RambleMiniPomletField::LoadTable();
    potItemHolder->Setup(
        services->GetMasterHandler(), services->GetAssetHandler(), services->GetSoundHandler(),
        {.top = safeArea.top, .bottom = safeArea.bottom, .right = safeArea.rigth, .left = safeArea.left}, 0.0f,
        {this, [this] { PlayShopBgm(); }}, RambleMiniPomletField::LookupIn(rambles));
    shopTrying = Make<ShopTrying>(homController, potItemHolder, pomletController, services->GetMasterHandler());
    co_await CreateFromUserData();
    potItemHolder->ChangeViewMode(true);
    // Made after the figures and items have been created, so that touches reach a filled stage;
    // Init ends only once the gesture layer is open.
    gestureController = Make<DeroverShopGestureController>(homController, pomletController, potItemHolder);
    co_await gestureController->Init(Ref<ILayerHandler>(&services->GetLayerHandler()));
}

Task<> DeroverShopIslandController::CreateFromUserData()
{
    const IUserModel& user = handlers.Lock()->GetUserModel();
    const Ref<PomletProperty> main = user.Account().GetMainPomletProperty();
    // Without a main creature the avatar can still be created, with an empty list of colors, and
    // CreatePomlet is left out.
    const std::vector<Color> colors = main ? main->Colors() : std::vector<Color>{};
    // The avatar as the player dressed it: the first outfit is the one worn.
    const CoordinateList coordinates = user.Fashions().Coordinates();
    // An empty list and a null first outfit both leave the avatar uncreated here.
    // ResetOrderInLayer waits until the creation has finished.
    if (!coordinates.empty() && coordinates.front()) {
        co_await homController->CreateAsync(::gacha_enum::MIX, *coordinates.front(), colors);
        homController->ResetOrderInLayer();
    }
    if (main)
        co_await CreatePomlet(main);
    // An island without items leaves only the figures on the stage.
    const auto layouts = user.Pot().GetLayouts();
    if (!layouts || layouts->equip_items().empty()) {
        potItemHolder->SetDeactive();
    } else {
        potItemHolder->SetActive();
        co_await potItemHolder->CreateAsync({layouts->equip_items().begin(), layouts->equip_items().end()},
                                            std::string(ShopType));
    }
    potItemHolder->ChangeViewMode(true);
}

Task<> DeroverShopIslandController::Dispose()
{
    // Each part is tested, so a stage that Init has filled only in part can be taken down too.
    if (homController)
        homController->Clear();
    if (pomletController)
        pomletController->Dispose();
    if (potItemHolder)
        potItemHolder->Dispose();
    if (gestureController)
        gestureController->UnregisterGestures();
    // The member is emptied before the wait, so a second Dispose finds null and does not unload
    // the same handler again, while the local reference keeps it alive until Unload ends.
    if (const Ref<PomletEquipmentHandler> equipment = std::exchange(pomletEquipmentHandler, nullptr))
        co_await equipment->Unload();
}

Task<> DeroverShopIslandController::CreatePomlet(Ref<PomletProperty> property)
{
    if (!property || !pomletController)
        co_return;
    // This reference keeps the controller alive across the wait below, whatever happens to the
    // member meanwhile.
    const Ref<ShopPomletController> stage = pomletController;
    co_await stage->CreatePomletAsync(ShopPomletController::StageParameter(*property));
    // The position is set only after the creation has finished; Focus later aims the camera at
    // what GetPosition gives.
    stage->SetPosition(PomletPosition);
}

// Turns the view to what a good of this category belongs to. With no creature on the stage,
// pomlet_fashion is treated as island and so ends in ChangeViewMode(false) instead of FocusCamera;
// a category outside the three cases changes nothing. Needs Init to have made pomletController.
void DeroverShopIslandController::Focus(::item_enum::ItemCategory category)
{
    // Without a creature on the stage its accessories are seen on the island as it stands.
    if (category == ::item_enum::pomlet_fashion && !pomletController->GetPomlet())
        category = ::item_enum::island;
    switch (category) {
    case ::item_enum::island:
        potItemHolder->ChangeViewMode(false);
        break;
    case ::item_enum::pomlet_fashion:
        homController->Hide(false);
        pomletController->Hide(true);
        potItemHolder->FocusCamera(pomletController->GetPosition(), PomletFocusSize, FocusDuration, {});
        break;
    case ::item_enum::fashion: {
        homController->Hide(true);
        pomletController->Hide(false);
        const DressupHom* hom = homController->GetHom();
        // With no avatar, or one without a root object, the position falls back to zero instead of
        // reading through a null pointer.
        const Node* root = hom ? hom->RootObject() : nullptr;
        const Vec3 at = root ? root->WorldPosition() : Vec3(0);
        // Only x and z come from the avatar: one standing at (3, 5, 2) gives the target (3, -1,
        // 2).
        potItemHolder->FocusCamera({at.x, HomFocusY, at.z}, HomFocusSize, FocusDuration, {});
        break;
    }
    default:
        break;
    }
}

void DeroverShopIslandController::PlayBgm(bool isShop)
{
    if (isShop)
        PlayShopBgm();
    else
        PlayIslandBgm();
}

// Init also gives this method to potItemHolder as a callback, so it can run without PlayBgm. It
// leaves the music as it is when the handlers are gone or shopBgmName is empty.
void DeroverShopIslandController::PlayShopBgm()
{
    const Ref<IGetDeroverShopIslandControllerHandlers> services = handlers.Lock();
    if (!services || shopBgmName.empty())
        return;
    services->GetSoundHandler().PlayBgm(shopBgmName);
    services->GetSoundHandler().Stop(SoundGroup::EnvironmentalBgm);
}

void DeroverShopIslandController::PlayIslandBgm()
{
    if (potItemHolder)
        potItemHolder->PlayIslandItemBgm();
}

bool DeroverShopIslandController::IsIslandActive() const
{
    // A missing holder counts as an inactive island.
    return potItemHolder && potItemHolder->GetNode().IsActiveSelf();
}

} // namespace Verant::Pomlet
