/*
 * Runs the stage on which the shop's items are tried on. Picks made in the layer arrive as plain
 * calls, and those that have to wait start a coroutine that changes a figure first and refreshes
 * the layer's selection afterwards. The flags isTryMode, layerShow and updateTaskRunning and the
 * creature on trial carry state from one call to the next. luckyBagLayer stays null until the shop
 * screen has been added, hence the test before each use of it.
 */
#include "app/luckybag/LuckyBagScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/creatures/IslandPomlet.h"
#include "app/dressup/DressupHom.h"
#include "app/dressup/pomlet/DressupPomlet.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/field/PotObject.h"
#include "app/localization/LocalizeManager.h"
#include "app/luckybag/LuckyBagLayer.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/account/PomletProperty.h"
#include "app/shop/ShopLinks.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPomletController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/shop/preview/ShopTrying.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/ScopeGuard.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include "common/common_pomlet.pb.h"
#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr float HomFocusSize = 13.8f;
constexpr float PomletFocusSize = 15;
constexpr float FocusSeconds = 0.5f;
constexpr Vec3 PomletStagePosition{4, -4, 0};
/// The avatar's refusals are the dressing scene's own words, looked up there.
constexpr std::string_view MessageSource = "DressupHom";

} // namespace

// Flips the mode, so the first call turns it on. The music follows the new value, and
// OpenLuckyBagRatio later hands the same flag to the odds layer.
void LuckyBagScene::OnTry()
{
    isTryMode = !isTryMode;
    if (potItemHolder) {
        if (isTryMode) {
            potItemHolder->PlayIslandItemBgm();
        } else {
            potItemHolder->StopAllAnimation();
            potItemHolder->PlayBazaarTopBgm();
        }
    }
    if (luckyBagLayer)
        luckyBagLayer->SwithTryMode(isTryMode);
}

// The point lies one unit above the avatar's root: a root at (2, 3, 0) gives (2, 4, 0). Without a
// controller, an avatar or a root it is (0, 1, 0), so the camera still gets a target.
Vec3 LuckyBagScene::GetHomZoomPosition() const
{
    const DressupHom* hom = shopHomController ? shopHomController->GetHom() : nullptr;
    const Node* root = hom ? hom->RootObject() : nullptr;
    return (root ? root->WorldPosition() : Vec3(0)) + Vec3(0, 1, 0);
}

Vec3 LuckyBagScene::GetPomletZoomPosition() const
{
    return shopPomletController->GetPosition();
}

void LuckyBagScene::OnSelectFocusTab(::item_enum::ItemCategory category)
{
    if (!potItemHolder)
        return;
    // Hide is called here with true for a figure that is to stay in view and false for one that
    // gives way: the fashion tab passes true for the avatar it zooms to.
    const auto showOnly = [this](bool hom, bool pomlet) {
        shopPomletController->Hide(pomlet);
        if (shopHomController)
            shopHomController->Hide(hom);
    };
    switch (category) {
    // Both zooming cases leave the switch of figures to the callback of FocusCamera, while the
    // island case makes it at once. The callback copies showOnly, because the local one is gone
    // when this method returns.
    case ::item_enum::fashion:
        potItemHolder->FocusCamera(GetHomZoomPosition(), HomFocusSize, FocusSeconds,
                                   {this, [showOnly] { showOnly(true, false); }});
        break;
    case ::item_enum::island:
        showOnly(true, true);
        potItemHolder->ChangeViewMode(false);
        break;
    case ::item_enum::pomlet_fashion:
        potItemHolder->FocusCamera(GetPomletZoomPosition(), PomletFocusSize, FocusSeconds,
                                   {this, [showOnly] { showOnly(false, true); }});
        break;
    default:
        break;
    }
}

void LuckyBagScene::OnSelectItem(int index, const std::string& itemId)
{
    const Ref<const ::master::ClientItemMst> item = Master().Item().GetOrDefault(itemId);
    if (!item)
        return;
    if (luckyBagLayer)
        luckyBagLayer->SelectItem(item->category());
    // The item travels as a Ref, since the coroutine may still need it after this method has
    // returned.
    UpdateItem(index, item).Forget();
}

Task<> LuckyBagScene::UpdateItem(int index, Ref<const ::master::ClientItemMst> item)
{
    if (luckyBagLayer)
        luckyBagLayer->SetItemName(item->name());
    const std::string message = co_await UpdateTaskAsync(trying->ItemEquipAsync(index, item, false));
    // An empty message leaves nothing to tell. For fashion the message is a key to look up under
    // MessageSource; for other categories it is already the text to show.
    if (!message.empty())
        LayerHandler().AddToast(item->category() == ::item_enum::fashion
                                    ? LocalizeManager::Instance().GetFromPath(message, MessageSource)
                                    : message);
    // This is reached after a refusal too, so the selection is refreshed whichever way the try-on
    // ended.
    if (luckyBagLayer)
        luckyBagLayer->UpdateSelect();
}

Task<std::string> LuckyBagScene::UpdateTaskAsync(Task<std::string> task)
{
    // The try-on has begun anyway; only its answer is dropped while another is awaited.
    if (updateTaskRunning)
        co_return std::string();
    updateTaskRunning = true;
    // The guard clears the flag on leaving, even if the awaited task throws. With the flag left
    // set, each later answer would come back empty and no refusal would be shown again.
    const auto running = ScopeGuard([this] { updateTaskRunning = false; });
    co_return co_await std::move(task);
}

// Answers false for an id the master does not know, and also before OpenLuckybagLayer has made
// trying.
bool LuckyBagScene::IsItemEquipped(int index, const std::string& itemId) const
{
    const Ref<const ::master::ClientItemMst> item = Master().Item().GetOrDefault(itemId);
    return item && trying && trying->IsItemEquipped(index, item.Get());
}

void LuckyBagScene::OnSelectShow()
{
    layerShow = !layerShow;
    if (luckyBagLayer)
        luckyBagLayer->SetLayerShow(layerShow, false);
    if (const Ref<GlobalHeader> header = contentHeader.Lock())
        header->ShowHeader(layerShow, true);
    // The holder receives a property, not a number: the layer's own height while the layer shows,
    // else hiddenFooterHeight, which starts at 0.
    if (potItemHolder) {
        if (layerShow && luckyBagLayer)
            potItemHolder->SetFooterHeight(luckyBagLayer->WorldHeightProperty());
        else
            potItemHolder->SetFooterHeight(hiddenFooterHeight);
    }
    if (shopHomController)
        shopHomController->UpdatePosition(::gacha_enum::ISLAND, false);
}

// Waits for CreatePomlet, which places the creature as its last step; the camera target is read
// from that position. A null property leaves the stage as it is.
Task<> LuckyBagScene::UpdatePomlet(Ref<PomletProperty> pomlet)
{
    if (!pomlet)
        co_return;
    co_await CreatePomlet(pomlet);
    if (potItemHolder)
        potItemHolder->FocusCamera(GetPomletZoomPosition(), PomletFocusSize, FocusSeconds, {});
}

Task<> LuckyBagScene::CreatePomlet(Ref<PomletProperty> pomlet)
{
    // Set before the wait, so OpenPomletStorage passes the uid of the new pick even while its
    // figure is still being made.
    currentTryingPomletProperty = pomlet;
    // The local Ref keeps the controller alive until the position is set, whatever happens to the
    // member during the wait.
    const Ref<ShopPomletController> stage = shopPomletController;
    co_await stage->CreatePomletAsync(ShopPomletController::StageParameter(*pomlet));
    stage->SetPosition(PomletStagePosition);
}

void LuckyBagScene::OpenPomletStorage()
{
    if (!pomletEquipmentHandler)
        return;
    // The storage opens with the uid of the creature on trial, or an empty string if there has
    // been none. The layer hears of the pick at once, without waiting for the new figure to be
    // finished.
    pomletEquipmentHandler->OpenPomletStorage({this,
                                               [this](Ref<PomletProperty> picked) {
                                                   UpdatePomlet(picked).Forget();
                                                   if (luckyBagLayer)
                                                       luckyBagLayer->SelectedInStorage();
                                               }},
                                              currentTryingPomletProperty ? currentTryingPomletProperty->PomletUid()
                                                                          : std::string());
}

// The layer is refreshed after the reset has finished, so its selection is not updated from the
// outfit before it. OnUndoPomlet keeps the same order.
Task<> LuckyBagScene::OnRestPomlet()
{
    co_await shopPomletController->ResetCoordinate();
    if (luckyBagLayer)
        luckyBagLayer->UpdateSelect();
}

Task<> LuckyBagScene::OnUndoPomlet()
{
    co_await shopPomletController->UndoCoordinate();
    if (luckyBagLayer)
        luckyBagLayer->UpdateSelect();
}

void LuckyBagScene::OnTogglePomlet(bool visible)
{
    shopPomletController->Hide(visible);
}

} // namespace Verant::Pomlet
