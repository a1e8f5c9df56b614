/*
 * Fills the island with creatures and ties them to feeding, care visits and dragging.
 * SetupCreatures turns the user model, the masters and the placed ramble items into creation
 * parameters, makes a new IslandCreatureController with hooks back into the scene, and waits until
 * the creatures exist. Feeding is set up before that controller, which receives a pointer to it,
 * and the care visit after it, because it needs the finished controller. Hooks given to
 * longer-lived helpers look the scene up through weak references. Touches go to one CreatureDrag,
 * made when first needed.
 */
#include "app/home/PotScene.h"

#include "app/care/BioRecordHandler.h"
#include "app/care/CareCreaturesController.h"
#include "app/care/CareHandler.h"
#include "app/care/IslandFeedingController.h"
#include "app/core/NotAvailable.h"
#include "app/core/TimeUtility.h"
#include "app/creatures/CareHom.h"
#include "app/creatures/CreatureDrag.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/OwnIslandCreatures.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/creatures/mysteryfeed/MysteryFeedHandler.h"
#include "app/field/CellMap.h"
#include "app/field/IslandActionItem.h"
#include "app/field/PotLayoutDefine.h"
#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "app/field/overhead/SmellColorLayer.h"
#include "app/island/PotSceneModel.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "common/common_pomlet.pb.h"
#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"
#include "master/pomlet_master.pb.h"
#include "myisland/myisland.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

namespace {

using Direction = AvatarDef::Direction;

/// Its model's flag, kept alive with the property that holds it.
std::shared_ptr<const ReactiveProperty<bool>> WearingItemsFlag(const Ref<PomletProperty>& property)
{
    // Uses the aliasing form of shared_ptr: it points at the flag but owns a copy of the
    // property's reference. The flag is a part of the property and must not be deleted on its own.
    return {std::make_shared<Ref<PomletProperty>>(property), &property->WearingItemsUpdated()};
}

// Keeps the order of the items and any duplicates; an empty list gives an empty list.
std::vector<std::string> ItemIds(const std::vector<::common::PomletWearingItem>& items)
{
    std::vector<std::string> ids;
    ids.reserve(items.size());
    for (const auto& item : items)
        ids.push_back(item.id());
    return ids;
}

} // namespace

void PotScene::SetupFeeding()
{
    // Has to come first, because careHandler is copied into the hooks below.
    EnsureCareHandler();
    // Setting up again builds a new holder, so the old one is destroyed first and two never hang
    // under islandHolder.
    if (feedingHolder)
        feedingHolder->Destroy();
    feedingHolder = Node::Create("FeedingHolder", islandHolder);
    islandFeedingController = Make<IslandFeedingController>(
        Provider(),
        IslandFeedingController::Hooks{
            .careHandler = careHandler,
            .pomletList = {this,
                           [this] {
                               // Asked at each call and not captured now, because SetupCreatures
                               // makes the creature controller only after this method. Until then
                               // the list is empty.
                               return creatureController ? creatureController->PomletList()
                                                         : std::vector<Ref<IslandPomlet>>{};
                           }},
            .bioRecord = {this,
                          [this]() -> Ref<IFeedingBioRecord> {
                              return bioRecordHandler ? bioRecordHandler->FeedingBioRecord() : nullptr;
                          }},
            .mainCamera = {this, [this] { return mainCamera; }},
        },
        feedingHolder, Callback<>{},
        IslandFeedingController::FinishEat{
            this, [this](IslandPomlet& pomlet, bool leveledUp, int level, int, const std::string& mysteryFeedId, bool) {
                // Two of the values reported at the end of a meal are left unnamed and go no
                // further; the scene needs only the level and the mystery feed.
                OnPomletCareFeed(pomlet, leveledUp, level, mysteryFeedId);
            }});
}

namespace {

/// One of the player's own creatures as the island makes it: as every island of theirs does, with what it wears and
/// its birthday.
IslandPomlet::CreateParameter OwnCreature(const Ref<PomletProperty>& property,
                                          const ::master::ClientPomletMaster& master, const std::string& localZone)
{
    // The shared part comes from OwnIslandCreatures; the lines below add the birthday and the worn
    // items, with a flag that tells of changes to them.
    IslandPomlet::CreateParameter param = OwnIslandCreatures::Pomlet(*property, master);
    // Told in the player's own zone, while a runaway guest's birthday uses the zone that came with
    // it.
    param.birthDate = TimeUtility::ToLocalTime(property->BirthTime(), localZone);
    param.timeZone = localZone;
    param.wearingItems = ItemIds(property->WearingItems());
    param.wearingItemsUpdated = WearingItemsFlag(property);
    return param;
}

/// Another player's creature that ran away to the island and stays here.
IslandPomlet::CreateParameter RunawayGuest(const ::pomlet::RunawayOtherPomletInfo& runaway, const auto& master)
{
    // Filled from the runaway message, since a guest has no PomletProperty among the player's. It
    // therefore gets no wearingItemsUpdated flag and keeps the items it came with.
    IslandPomlet::CreateParameter param;
    param.pomletUid = runaway.pomlet_uid();
    param.pomletId = runaway.pomlet_id();
    param.name = runaway.pomlet_name();
    // Two steps: server time to UTC, then UTC to the zone sent with the guest. The same zone goes
    // into timeZone, so date and zone agree.
    param.birthDate =
        TimeUtility::ToLocalTime(TimeUtility::ServerTimeToUtcDateTime(runaway.birth_time()), runaway.time_zone());
    param.timeZone = runaway.time_zone();
    param.wearingItems = ItemIds({runaway.wearing_items().begin(), runaway.wearing_items().end()});
    param.colors = Pomlet::ToColorArray(runaway.color());
    param.self = false;
    param.satiation = runaway.feed_info().satiation();
    // The size class and the category belong to the kind of creature and come from the master;
    // pomletSizeInfo is this creature's own and comes from the message.
    param.pomletSize = static_cast<PomletSize>(master.size());
    param.pomletSizeInfo = runaway.size().size();
    param.pomletCategory = master.category();
    return param;
}

} // namespace

Task<> PotScene::SetupCreatures()
{
    // A drag may still hold a creature of the controller that is replaced below, so it is let go
    // first.
    if (creatureDrag)
        creatureDrag->Clear();
    const auto& masters = Master().Pomlet();
    const auto randomPlace = [this](IslandPomlet::CreateParameter& param) {
        // The predicate accepts every cell, so only the map's own idea of a valid cell counts.
        // potMap must exist before this method runs.
        param.position = glm::ivec2(potMap->GetRandomValidCell([](int, int) { return true; }).Position());
        param.direction = Random::Shared().Range(0, 2) == 0 ? Direction::LEFT_DOWN : Direction::RIGHT_DOWN;
    };

    std::vector<IslandPomlet::CreateParameter> pomletParams;
    const std::string localZone = TimeUtility::GetLocalTimeZoneOffsetToUtc();
    const PomletProperties islandPomlets = UserModel().Account().IslandPomletPropertyList();
    for (std::size_t index = 0; index < islandPomlets.size(); ++index) {
        const Ref<PomletProperty>& property = islandPomlets[index];
        const auto master = masters.GetOrDefault(property->PomletId());
        // Creatures that ran away are not on the island, and one whose id has no master can't be
        // described, so both are passed over without ending the loop.
        if (property->Runaway() || !master)
            continue;
        IslandPomlet::CreateParameter param = OwnCreature(property, *master, localZone);
        // The first of the list stands on its own cell; a skipped first leaves it empty.
        if (index == 0) {
            // The own creature takes entry 2 of these tables and the Diz entry 1, so a change to
            // their order moves both.
            param.position = Pot::Define::MyPotPosition.at(2);
            param.direction = Pot::Define::MyPotDirection.at(2);
        } else {
            randomPlace(param);
        }
        pomletParams.push_back(std::move(param));
    }

    // Another player's creature that ran away and stays here.
    if (const auto runaway = UserModel().Account().RunawayOtherPomletInfo();
        runaway && masters.GetOrDefault(runaway->pomlet_id())) {
        // The second lookup finds the master too, as the condition above has just tested the same
        // id.
        IslandPomlet::CreateParameter param = RunawayGuest(*runaway, *masters.GetOrDefault(runaway->pomlet_id()));
        randomPlace(param);
        pomletParams.push_back(std::move(param));
    }

    IslandHom::CreateParameter homParam =
        OwnIslandCreatures::Diz(UserModel(), Pot::Define::MyPotPosition.at(1), Pot::Define::MyPotDirection.at(1));

    // The rambling creatures of the ramble items placed on the island, in layout order.
    std::vector<std::string> rambleItemIds;
    // Without layouts the id list stays empty. Otherwise the item type is read from the name of
    // the position, not from the item's id.
    if (const auto layouts = UserModel().Pot().GetLayouts())
        for (const auto& entry : layouts->equip_items())
            if (PotLayout::Define::DefineNameToItemType(entry.position()) == ::item_type_enum::ISLAND_RAMBLE)
                rambleItemIds.push_back(entry.item_id());
    auto rambleParams = RambleMiniPomletField::ParametersFor(rambleItemIds, *potMap, true);
    // Loaded once and kept for later setups; the controller's hooks and those of the drag look
    // their data up in it.
    if (!rambleMiniPomletHolder)
        rambleMiniPomletHolder = RambleMiniPomletField::LoadTable();

    // Must stay above the hooks. Each call makes a new feeding controller, and the hooks copy its
    // pointer, so building them earlier would hand over the previous one.
    SetupFeeding();
    // The scene holds the controller and the controller holds these hooks, so a strong reference
    // back would keep both alive. Once the scene is gone, the hooks do nothing or answer false or
    // null.
    IslandCreatureController::Hooks hooks{
        .pomletItemUpdated = {[weak = Weak(this)](IslandPomlet& pomlet) {
            if (const Ref<PotScene> scene = weak.Lock())
                scene->OnPomletItemUpdated(pomlet);
        }},
        .isBackground = Master().Item().AccessoryBackTest(),
        .isShownBioRecord = {[weak = Weak(this)](const IslandPomlet& pomlet) {
            const Ref<PotScene> scene = weak.Lock();
            return scene && scene->IsShownBioRecord(pomlet);
        }},
        .getActionItem = {[weak = Weak(this)]() -> Ref<IslandActionItem> {
            const Ref<PotScene> scene = weak.Lock();
            return scene && scene->potLayouter ? scene->potLayouter->GetIslandActionItem() : nullptr;
        }},
        .islandFeedingController = islandFeedingController.Get(),
        .getRambleData = RambleMiniPomletField::LookupIn(rambleMiniPomletHolder),
    };
    // Works on the hooks while they are still here; the next statement moves them into the
    // controller.
    OwnIslandCreatures::UploadThroughTheGame(hooks, this, Provider());
    creatureController =
        Make<IslandCreatureController>(*potMap, std::string(PotLayouter::LayerName), CreatureDefaultScale,
                                       creatureHolder, &SoundHandler(), std::move(hooks));
    // Subscribed before any creature is created, so the first positions given to them reach the
    // scene as well.
    disposables.Add(creatureController->UpdatePositionSubject().Subscribe(
        this, [this](const Ref<ICellObject>& object) { OnCellObjectPositionChanged(object); }));
    // Loaded once. It is needed here for the creation and again in SetupCareCreatures, which
    // passes it to the care controller.
    if (!homSkillEffect)
        homSkillEffect = Resources::TryLoad<Template>(IslandHom::SkillEffectPath);
    // Awaited to the end before anything below, since the preloading, the care visit and the heart
    // link all deal with creatures that must exist. The parameters are moved from and can't be
    // used afterwards.
    co_await creatureController->CreateCreatureAsync(std::move(homParam), std::move(pomletParams),
                                                     std::move(rambleParams), homSkillEffect);
    co_await creatureController->PreloadAnimationAsync();
    SetupCareCreatures(false);

    // The Diz idles by the heart link, from now on.
    if (const Ref<IslandHom> hom = creatureController->Diz())
        disposables.Add(isConnectingHeart.Subscribe(hom, [weak = Weak(hom)](bool connecting) {
            // Both the hom and its agent are looked up at each change of the heart link; a change
            // that finds either missing is dropped.
            if (const Ref<IslandHom> live = weak.Lock(); live && live->Agent())
                live->Agent()->UpdateConnectingHeart(connecting);
        }));
}

bool PotScene::IsShownBioRecord(const IslandPomlet& pomlet) const
{
    // Compares the object itself and not an id, so another instance of the same creature doesn't
    // count. With nothing selected the answer is false.
    return bioRecordHandler && bioRecordHandler->SelectedPomlet().Get() == &pomlet;
}

void PotScene::SetupCareCreatures(bool jumpIn)
{
    // Only the visit's part of the island data is handed on, as a pointer that travels with the
    // island's holder, so the data lasts as long as that reference does.
    const auto island = model ? model->Island() : nullptr;
    // A visit needs both who calls and when.
    if (!island || !island->has_visiting_researcher_info() || !creatureController ||
        !island->visiting_researcher_info().has_researcher_info() ||
        !island->visiting_researcher_info().has_appearance_info())
        return;
    // Made on the first visit and kept; later calls only start it again with the current visit and
    // creature controller. The skill effect is taken at this point, so it must already be loaded.
    if (!careCreaturesController)
        careCreaturesController = Make<CareCreaturesController>(homSkillEffect, UserModel(),
                                                                Callback<>{this, &PotScene::StopDraggingCareCreatures});
    // A milestone visitor about to come keeps the researcher away until it has been.
    careCreaturesController->Start(
        Ref<const ::myisland::VisitingResearcherInfo>(&island->visiting_researcher_info(), island.Holder()),
        creatureController, LocalData(), jumpIn, CheckDevivComing(), Master().Pomlet());
}

void PotScene::StopDraggingCareCreatures()
{
    const Ref<PotCellObject>& dragged = Drag().Dragging();
    // Ends the drag only when a care creature is under the finger; one of the player's own stays
    // in hand while the visitors go.
    if (dragged && (dragged->IsCarePomlet() || dragged->IsCareHom()))
        OnCreatureScrollCompleted();
}

void PotScene::PlayHomSkillEff(bool careHom)
{
    if (!creatureController)
        return;
    // The explicit Ref gives both branches one type, since the care hom comes as a type of its
    // own. Either may be null, which the check below covers.
    const Ref<IslandHom> acting =
        careHom ? Ref<IslandHom>(creatureController->GetCareHom()) : creatureController->Diz();
    // The effect plays only on a hom that still exists and is active; otherwise the call passes
    // without a trace.
    if (acting && !acting->IsDisposed() && acting->SafeActiveSelf())
        acting->PlayHomSkillEff();
}

void PotScene::StartCreatureAgent()
{
    // Before SetupCreatures has made the controller there is nothing to start, and the call is not
    // remembered for later.
    if (!creatureController)
        return;
    creatureController->StartAgent();
    creatureController->StartMiniPomletAction(MiniPomlet::ActionState::Appear);
}

void PotScene::OnCellObjectPositionChanged(const Ref<ICellObject>& object)
{
    // Called for each position update of the controller, and may find the map already gone.
    if (object && potMap)
        potMap->MoveToFront(*object);
}

void PotScene::OnPomletItemUpdated(IslandPomlet& pomlet)
{
    // The items come from the player's model by uid, so a creature with no property there keeps
    // what it wears. The update runs on its own and nobody waits for it.
    if (const auto property = UserModel().Account().GetPomletProperty(pomlet.PomletUid()))
        pomlet.UpdateItems(property->WearingItems()).Forget();
}

// Creatures under the finger

CreatureDrag& PotScene::Drag()
{
    // Made at the first touch and then reused. Its hooks hold the scene weakly, because the scene
    // owns the drag and a strong reference would close a circle.
    if (!creatureDrag)
        creatureDrag = Make<CreatureDrag>(CreatureDrag::Hooks{
            .toysUnder = [weak = Weak(this)](const IslandPomlet& pomlet) -> std::vector<Ref<IslandActionItem>> {
                const Ref<PotScene> scene = weak.Lock();
                // Finding the toys under a creature takes both the layout and the camera, so
                // without either there are none.
                if (!scene || !scene->potLayouter || !scene->mainCamera)
                    return {};
                return CreatureDrag::ToysUnder(*scene->potLayouter, *scene->mainCamera, pomlet);
            },
            .isShownBioRecord =
                [weak = Weak(this)](const IslandPomlet& pomlet) {
                    const Ref<PotScene> scene = weak.Lock();
                    return scene && scene->IsShownBioRecord(pomlet);
                },
            .getRambleData = RambleMiniPomletField::LookupIn(rambleMiniPomletHolder),
        });
    return *creatureDrag;
}

bool PotScene::OnCreatureScrollStarted(Vec2 screen)
{
    if (!creatureController || !mainCamera)
        return false;
    // Looks for the creature under the finger and leaves the decision to Start; its answer tells
    // the caller whether a drag has begun.
    return Drag().Start(creatureController->TryGetHitParentCreature(*mainCamera, screen));
}

bool PotScene::OnCreatureScroll(Vec3 move)
{
    return Drag().Move(move);
}

void PotScene::OnCreatureScrollCompleted()
{
    // Reached when the finger lifts and also from StopDraggingCareCreatures, so both ways of
    // ending a drag go through the same steps.
    Drag().End();
}

} // namespace Verant::Pomlet
