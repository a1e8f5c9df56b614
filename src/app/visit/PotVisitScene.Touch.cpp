/*
 * Turns touches on the visited island into actions. A tap is offered in turn to the tree's
 * balloon, the fallen drops, the front-most object or creature and at last the ground, and the
 * first taker ends the search. Scrolls go to the creature drag first and to the camera when the
 * drag does not use them; a zoom ends a drag under way. The bio record handler and the drag helper
 * are built on first use and call back into the scene through hooks.
 */
#include "app/visit/PotVisitScene.h"
#include "app/zodovodi/ZodOvodiHandler.h"

#include "app/care/BioRecordPomletOwnerData.h"
#include "app/care/VisitBioRecordHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/creatures/CreatureDrag.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/field/Food.h"
#include "app/field/IslandActionItem.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotLayouter.h"
#include "app/field/drops/PotDropObject.h"
#include "app/field/tree/ExtraRewardHandler.h"
#include "app/field/tree/TreeObject.h"
#include "app/field/tree/TreeRewards.h"
#include "app/island/HomActionLayer.h"
#include "app/island/PotSceneModel.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/myshop/MyShopHandler.h"
#include "app/storage/StorageHandler.h"
#include "app/storage/StorageHub.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/visit/PotRunawayHandler.h"
#include "app/visit/PotVisitCreatureController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include "enum/item_type.pb.h"
#include "island/visitor.pb.h"

#include <cmath>

namespace Verant::Pomlet {

namespace {

/// Every accepted tap holds all buttons this long, so that one touch starts one thing.
constexpr float TapLockSeconds = 0.3f;

} // namespace

// True also promises a controller and a camera: OnScreenTapped and the methods it calls
// dereference both without a test of their own. The controller is tested before its Operable value
// is read, so the order of the conditions counts.
bool PotVisitScene::TakesIslandTaps() const
{
    // Photo mode poses the characters, and the owner's shop lies over the island: taps leave them and the island alone.
    return creatureController && creatureController->Operable().Value() && !Q7Button::AnyProcess() && mainCamera &&
           !IsIslandCovered();
}

// Null while there is no controller, so a caller has to test the result.
Ref<IslandHom> PotVisitScene::OwnAvatar() const
{
    return creatureController ? creatureController->MyHom() : nullptr;
}

Ref<IslandPomlet> PotVisitScene::OwnMainCreature() const
{
    return creatureController ? creatureController->MyPomlet() : nullptr;
}

void PotVisitScene::OnScreenTapped(Vec2 screen)
{
    if (!TakesIslandTaps())
        return;
    // The lock starts once the tap is accepted and before it starts anything: a second tap 0.1
    // seconds later still finds a button in process in TakesIslandTaps and ends there.
    Q7Button::AnyButtonAsync(TapLockSeconds);
    // The tree's balloon floats over everything on the island, what lies on the grass under it too.
    if (currentTree && currentTree->IsHitOverhead(*mainCamera, screen)) {
        // currentTree is a weak handle, so it is locked into an owning reference for the call.
        // TappedObject compares with the same handle and takes its tree branch.
        TappedObject(Ref<PotObject>(currentTree.Lock()));
        return;
    }
    // Drops are asked before objects and creatures, so a fallen reward wins over whatever stands
    // at the same point.
    if (TryPickUpDrop(screen))
        return;
    if (ProcessTapFrontObject(screen))
        return;
    // A NaN coordinate would pass through the conversion below and become a walk target that is
    // not a number.
    if (std::isnan(screen.x) || std::isnan(screen.y))
        return;
    const Vec3 world = mainCamera->ScreenToWorld(screen);
    // Depth is set to 0 before the conversion, so the walk target depends on the world x and y
    // only.
    creatureController->FieldTapped(Cell::ToIsometricSpace({world.x, world.y, 0}).Position());
}

bool PotVisitScene::TryPickUpDrop(Vec2 screen)
{
    // The landing callbacks in DropRewards fill both lists, so a reward can be picked up only
    // after it has landed.
    return PickUpDropAt(droppedFeedList, droppedChangeTicketList, *mainCamera, screen, extraRewardHandler.Get());
}

// True means the tap is used up, even if nothing visible follows. False comes only when neither a
// placed item nor a creature was hit, and lets OnScreenTapped send the companion walking.
bool PotVisitScene::ProcessTapFrontObject(Vec2 screen)
{
    Ref<PotObject> item;
    // A toy that creatures play on takes no tap of its own, and the island's floor, fence and sky take none either: a
    // tap there walks the companion.
    if (!potLayouter || !potLayouter->TryGetHitFrontFixedObject(*mainCamera, screen, item) ||
        (item->ItemType() != ::item_type_enum::TREE && item->ItemType() != ::item_type_enum::ORNAMENT))
        item = nullptr;
    // On a visit to fetch it, the player's own runaway answers before the owner's creatures around it.
    if (const Ref<IslandPomlet> runaway = pickupPomlet ? creatureController->MyPomlet() : nullptr;
        runaway && runaway->IsHit(*mainCamera, screen) && !isTutorial) {
        // This stands before the sort orders are compared, so the runaway is found even where a
        // tree or another creature is drawn over it.
        OpenRunawayFoundPopup();
        return true;
    }
    const Ref<PotCellObject> creature = creatureController->TryGetHitCreature(*mainCamera, screen);
    if (!item && !creature)
        return false;
    // The one drawn in front wins; on a tie the placed item does.
    if (item && (!creature || item->SortOrder() >= creature->SortOrder())) {
        // With sort order 12 for both, the item is taken; with 12 for the item and 13 for the
        // creature, the code goes on to the creature.
        TappedObject(item);
        return true;
    }
    // From here on creature is set. In the tutorial it swallows the tap, so that no walk starts;
    // the tree, being a placed item, has had its turn above.
    if (isTutorial)
        return true;
    if (creature->IsPomlet()) {
        const auto pomlet = Ref<IslandPomlet>(dynamic_cast<IslandPomlet*>(creature.Get()));
        // The controller's own hit test can still yield the player's pomlet when the earlier test
        // did not take the tap; both lead to the same popup.
        if (pickupPomlet && pomlet && pomlet->Self()) {
            OpenRunawayFoundPopup();
            return true;
        }
        // The record opens only while hearts are connected and the pomlet's agent is not in the
        // middle of an action. Otherwise the tap ends here without effect.
        if (isConnectingHeart.Value() && pomlet && pomlet->Agent() && !pomlet->Agent()->IsPomletActionPlaying())
            BioRecords().OpenBioRecord(pomlet).Forget();
        return true;
    }
    // On a fetch visit an avatar falls through to TappedObject, which at most plays its one-shot
    // animation and opens neither profile nor menu.
    if (creature->IsHom() && !pickupPomlet) {
        TappedHom(Ref<IslandHom>(dynamic_cast<IslandHom*>(creature.Get())));
        return true;
    }
    TappedObject(creature);
    return true;
}

// The current tree is recognised by address and answers by its present action. Other objects play
// their one-shot animation if they have one.
void PotVisitScene::TappedObject(const Ref<PotObject>& object)
{
    if (!object)
        return;
    if (object.Get() == currentTree.Lock().Get()) {
        switch (currentTree->GetTreeAction()) {
        case TreeAction::Peeping:
            currentTree->Overhead()->PeepIcon();
            return;
        case TreeAction::OpenProfile:
            // The owner's profile stays shut while the tutorial runs, as the header's plate does: the lesson's arrow
            // points at the way home.
            if (!isTutorial)
                OpenProfile(otherInfo->user_info().mycode());
            return;
        case TreeAction::Water:
        case TreeAction::Harvest:
            if (!CheckEnergy()) {
                currentTree->PauseIcon(1.5f, true);
                OpenNotifyTired();
                return;
            }
            // The model decides between harvest and watering, not the balloon's action.
            // CheckEnergy reads the same source, so the cost tested belongs to the act that is
            // sent.
            RunTreeAction(model->IsHarvestable()).Forget();
            return;
        default:
            return;
        }
    }
    if (object->HasAnimation())
        object->PlayAnimationOneShot();
}

// Built on the first call and reused afterwards. The skin setting is copied at that first call.
VisitBioRecordHandler& PotVisitScene::BioRecords()
{
    if (bioRecordHandler)
        return *bioRecordHandler;
    const auto hit = [this](Vec2 screen) -> Ref<IslandPomlet> {
        if (!creatureController || !mainCamera)
            return nullptr;
        const Ref<PotCellObject> creature = creatureController->TryGetHitCreature(*mainCamera, screen);
        return creature && creature->IsPomlet() ? Ref<IslandPomlet>(dynamic_cast<IslandPomlet*>(creature.Get()))
                                                : nullptr;
    };
    // The player's own pomlet is shown with the player's account as its owner, and so is any
    // pomlet while there is no island record. The rest belong to the visited player.
    const auto owner = [this](const IslandPomlet& pomlet) -> Ref<const BioRecordPomletOwnerData> {
        if (pomlet.Self() || !otherInfo)
            return Make<BioRecordPomletOwnerData>(UserModel().Account());
        return Make<BioRecordPomletOwnerData>(otherInfo->user_info());
    };
    // The camera hooks lead back into this scene's scroll and zoom methods, so gestures that
    // arrive through the record drag creatures and move the view by the same rules.
    bioRecordHandler = Make<VisitBioRecordHandler>(
        AppHandlers(), SoundHandler(), otherInfo, VisitBioRecordHandler::GetHitPomlet(this, hit),
        VisitBioRecordHandler::CameraHooks{
            .onScrollStarted = {this, [this](Vec2 screen) { OnScrollStarted(screen); }},
            .onScroll = {this, [this](Vec3 move) { OnScroll(move); }},
            .onScrollCompleted = {this, [this](Vec2) { OnScrollCompleted(); }},
            .onZoom = {this, [this](float factor) { OnZoom(factor); }},
        },
        VisitBioRecordHandler::GetOwnerDataFunction(this, owner),
        VisitBioRecordHandler::Setting{
            .getOthersPomletInfo = {this,
                                    [this](const IslandPomlet& pomlet) {
                                        return creatureController ? creatureController->GetOthersPomletInfo(pomlet)
                                                                  : nullptr;
                                    }},
            .isPickupVisit = {this, [this] { return pickupPomlet; }},
            .openRunawayFoundPopup =
                {this,
                 [this](const IslandPomlet& pomlet) {
                     // The name comes from the pomlet passed in, so this path does not depend on
                     // the controller as the scene's own OpenRunawayFoundPopup does.
                     const auto property = UserModel().Account().GetPomletProperty(pomlet.PomletUid());
                     runawayHandler->OpenRunawayFoundPopup(property ? property->Name() : std::string()).Forget();
                 }},
            .openStorage = {this,
                            [this] {
                                if (!storageHub)
                                    storageHub =
                                        Make<StorageHub>(Provider(), Callback<void(const std::string&)>(), otherInfo);
                                storageHub->Storage().Open();
                            }},
            .skin = skin ? std::optional<PomletSkinSetting>(*skin) : std::nullopt,
        });
    return *bioRecordHandler;
}

void PotVisitScene::OpenRunawayFoundPopup()
{
    const Ref<IslandPomlet> runaway = creatureController ? creatureController->MyPomlet() : nullptr;
    // Without a pomlet or its property the name is empty, and the popup opens all the same.
    const auto property = runaway ? UserModel().Account().GetPomletProperty(runaway->PomletUid()) : nullptr;
    runawayHandler->OpenRunawayFoundPopup(property ? property->Name() : std::string()).Forget();
}

void PotVisitScene::TappedHom(const Ref<IslandHom>& hom)
{
    if (!hom)
        return;
    // An avatar that is not the player's own is taken for the island's owner and opens that
    // profile.
    if (!hom->Self()) {
        OpenProfile(otherInfo->user_info().mycode());
        return;
    }
    OpenHomAction().Forget();
}

Task<> PotVisitScene::OpenHomAction()
{
    return OpenHomActionMenu(&LayerHandler(), isConnectingHeart.Value(), {this, &PotVisitScene::SetConnectingHeart},
                             Master().Setting().EnablePomletLevel(), {this, [this] { OpenPhotoMode().Forget(); }},
                             {this, [this] { zodOvodiHandler->OpenZodOvodiListLayer(); }});
}

// Changes state and interface together. The state also decides in ProcessTapFrontObject whether a
// tapped pomlet opens its record.
void PotVisitScene::SetConnectingHeart(bool connecting)
{
    isConnectingHeart.SetValue(connecting);
    UpdateUIVisibility(connecting);
}

bool PotVisitScene::IsShownBioRecord(const IslandPomlet& pomlet) const
{
    // Reads the member directly, since BioRecords() would build the handler only to answer no. The
    // comparison is by address.
    return bioRecordHandler && bioRecordHandler->SelectedPomlet().Get() == &pomlet;
}

CreatureDrag& PotVisitScene::Drag()
{
    // The toy and record hooks hold the scene weakly and lock it for each call, so the drag does
    // not keep the scene alive. Once the scene is gone they answer with an empty list and false.
    if (!creatureDrag)
        creatureDrag = Make<CreatureDrag>(CreatureDrag::Hooks{
            .toysUnder = [weak = Weak(this)](const IslandPomlet& pomlet) -> std::vector<Ref<IslandActionItem>> {
                const Ref<PotVisitScene> scene = weak.Lock();
                if (!scene || !scene->potLayouter || !scene->mainCamera)
                    return {};
                return CreatureDrag::ToysUnder(*scene->potLayouter, *scene->mainCamera, pomlet);
            },
            .isShownBioRecord =
                [weak = Weak(this)](const IslandPomlet& pomlet) {
                    const Ref<PotVisitScene> scene = weak.Lock();
                    return scene && scene->IsShownBioRecord(pomlet);
                },
            .getRambleData = RambleMiniPomletField::LookupIn(RambleTable()),
        });
    return *creatureDrag;
}

void PotVisitScene::OnScrollStarted(Vec2 screen)
{
    if (!creatureController || !mainCamera)
        return;
    Drag().Start(creatureController->TryGetHitParentCreature(*mainCamera, screen));
}

void PotVisitScene::OnScroll(Vec3 move)
{
    // True means the drag has used this movement; the camera then stays still, so one step never
    // moves both a creature and the view.
    if (Drag().Move(move))
        return;
    if (cameraHandler)
        cameraHandler->OnScroll(Vec2(move));
}

void PotVisitScene::OnScrollCompleted()
{
    Drag().End();
}

void PotVisitScene::OnZoom(float factor)
{
    // The drag ends before the scale changes, so no creature stays held through a pinch. The
    // member is read directly because Drag() would create the helper just to find nothing dragged.
    if (creatureDrag && creatureDrag->Dragging())
        OnScrollCompleted();
    if (cameraHandler)
        cameraHandler->OnZoom(factor);
}

void PotVisitScene::ZoomScaleUpdate(float scale)
{
    if (creatureController)
        creatureController->OnZoom(scale);
    if (currentTree)
        currentTree->Overhead()->OnZoom(scale);
}

void PotVisitScene::OnCellObjectPositionChanged(const Ref<ICellObject>& object)
{
    // A creature that the avatar carries draws at its carrier's depth and takes no place of its own.
    if (object && potMap)
        potMap->MoveToFront(*object, CellMap::Numbering::FreeOnly);
}

} // namespace Verant::Pomlet
