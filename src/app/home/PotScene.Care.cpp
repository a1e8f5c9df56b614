/*
 * Turns the result of a feeding, a shower or a potty care into what the island shows: effects,
 * toasts, a level-up, and the creature's new colours and size. SetupCare makes the shared
 * careHandler and then the record handler, whose callbacks lead back into the OnPomletCare
 * methods. These take the creature's new state from the account model, so the model has to hold
 * the care reply before they run. The shower and potty effects go on after the call that starts
 * them, so their closing steps hold the creature weakly and look it up again.
 */
#include "app/home/PotScene.h"
#include "app/care/BioRecordHandler.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/care/CareCreaturesController.h"
#include "app/care/CareHandler.h"
#include "app/care/CareView.h"
#include "app/care/IslandFeedingController.h"
#include "app/care/Verera.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/mysteryfeed/MysteryFeedHandler.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotLayouter.h"
#include "app/field/overhead/SmellColorLayer.h"
#include "app/field/tree/TreeObject.h"
#include "app/island/PotOperator.h"
#include "app/island/PotSceneModel.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/layer/ApplicationService.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Shared.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "myisland/myisland.pb.h"
#include "pomlet/pomlet.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr const char* ShowerEffectPath = "Effect/PotShowerEffect";
constexpr const char* VereraEffectPath = "Effect/Verera";

/// How large a creature stands, for the effects over it.
float ScaleOf(const IslandPomlet& pomlet)
{
    // World scale counts the scales of the parent nodes too. Only x is read, which stands for the
    // whole size as long as the creature is scaled evenly. Without an entity the creature's own
    // node answers.
    return pomlet.Entity() ? pomlet.Entity()->GetNode().WorldScale().x : pomlet.GetNode().WorldScale().x;
}

/// What a care reply changed of the creature: the player's own one's property, or one made from the record of
/// another player's creature staying here.
Ref<PomletProperty> CaredProperty(const IUserAccountModel& account, const IslandPomlet& pomlet)
{
    // The account finds the player's own creature by uid; the result can be null, so callers check
    // it before use.
    if (pomlet.Self())
        return account.GetPomletProperty(pomlet.PomletUid());
    // The account holds one record of a visiting creature, so the uid has to match before it is
    // used; otherwise the result is null. Each call makes a new property from that record, and
    // changing it does not change the account.
    const auto runaway = account.RunawayOtherPomletInfo();
    return runaway && runaway->pomlet_uid() == pomlet.PomletUid() ? Make<PomletProperty>(*runaway) : nullptr;
}

} // namespace

void PotScene::EnsureCareHandler()
{
    // Later calls keep the first handler, because SetupCare hands the same one to the record
    // handler and both sides must play their effects through it.
    if (careHandler)
        return;
    careHandler = Make<CareHandler>(AppHandlers(), SoundHandler(), Resources::TryLoad<Template>(ShowerEffectPath),
                                    Resources::TryLoad<Template>(VereraEffectPath));
    // A mystery food's droppings take the look that the food names.
    careHandler->SetPoopEffectPathOf([weak = Weak<PotScene>(this)](const std::string& itemId) {
        // The care handler may still ask after the scene has gone, hence the weak link. The
        // mystery food handler is looked up at each question, so it may be set after this point;
        // while it is missing, no special look is named.
        const Ref<PotScene> scene = weak.Lock();
        return scene && scene->mysteryFeedHandler ? scene->mysteryFeedHandler->GetPoopEffectPath(itemId) : std::nullopt;
    });
}

void PotScene::OnPomletCareShower(Ref<IslandPomlet> pomlet, bool leveledUp, int level)
{
    // Checked before the creature goes on the showering list: only the end of the effect takes it
    // off again, and without a handler no effect would run.
    if (!pomlet || !careHandler)
        return;
    // Under its shower the creature stays where it is until the wash ends.
    showeringPomlets.push_back(pomlet);
    BringAboveCareScreens(*pomlet);
    // The closing step holds the creature weakly, so a wash does not keep alive a creature that
    // leaves the island meanwhile.
    const Weak<IslandPomlet> washed(pomlet);
    DeactivateTreeNoteGuide();
    PlayHomSkillEff(false);
    careHandler->PlayShowerEffect(*pomlet, ScaleOf(*pomlet),
                                  {this, [this, washed, leveledUp, level] {
                                       // Clears entries whose creature is gone along with the one
                                       // just washed. If the washed creature itself is gone, its
                                       // entry has expired as well and the first test removes it.
                                       std::erase_if(showeringPomlets, [&](const Weak<IslandPomlet>& showering) {
                                           return !showering || showering.Lock().Get() == washed.Lock().Get();
                                       });
                                       LayerHandler().AddToast(Localize("気になる匂いがとれました"));
                                       RefreshSmellColorAsync().Forget();
                                       // The toast and the smell colour do not need the creature
                                       // and come in either case; only the level-up is shown on it
                                       // and is left out when it has gone.
                                       if (const Ref<IslandPomlet> clean = washed.Lock())
                                           ShowLevelUpIfRaised(*clean, leveledUp, level);
                                   }});
}

void PotScene::SetupCare()
{
    // Has to come first, since careHandler is handed to the record handler's settings further
    // down.
    EnsureCareHandler();
    // The model or its island may be absent, and the researcher then stays null. Otherwise the
    // researcher points into the island reply and shares its holder, so that the message lives as
    // long as the record handler keeps it.
    const auto island = model ? model->Island() : nullptr;
    Ref<const ::myisland::VisitingResearcherInfo> researcher;
    if (island && island->has_visiting_researcher_info())
        researcher =
            Ref<const ::myisland::VisitingResearcherInfo>(&island->visiting_researcher_info(), island.Holder());

    // The controller and the camera are looked up at each touch, not at setup; while either is
    // missing, a touch hits no creature.
    const auto hit = [this](Vec2 screen) -> Ref<IslandPomlet> {
        if (!creatureController || !mainCamera)
            return nullptr;
        return creatureController->TryGetHitPomlet(*mainCamera, screen);
    };
    // The callbacks read the scene's members when they are called, whereas careHandler, the
    // feeding controller and the skin are handed over as they stand now and have to be ready by
    // this point.
    bioRecordHandler = Make<BioRecordHandler>(
        AppHandlers(), SoundHandler(), BioRecordHandler::GetHitPomlet(this, hit),
        BioRecordHandler::CameraHooks{
            .onScrollStarted = {this, [this](Vec2 screen) { OnScrollStarted(screen); }},
            .onScroll = {this, [this](Vec3 move) { OnScroll(move); }},
            .onScrollCompleted = {this, [this](Vec2) { OnCreatureScrollCompleted(); }},
            .onZoom = {this, [this](float factor) { OnZoom(factor); }},
        },
        BioRecordHandler::GetOwnerDataFunction(this, &PotScene::GetPomletOwnerData),
        BioRecordHandler::Setting{
            .visitingResearcherInfo = researcher,
            .getGlobalHeader = {this, [this] { return globalHeader.Lock(); }},
            .playFeedAction = {this,
                               [this](Ref<IslandPomlet> pomlet, Ref<const ::item::FeedEffectData> effect,
                                      Callback<Task<>(bool)> onFinish, bool isCareHom) {
                                   if (pomlet && careHandler) {
                                       // Fed from its record, the creature eats where the food list leaves it in view.
                                       if (!isCareHom)
                                           BringAboveCareScreens(*pomlet);
                                       careHandler->PlayFeedAction(*pomlet, std::move(effect), std::move(onFinish));
                                   }
                                   // Runs even when no feed action could start. A care hom's
                                   // feeding passes true; a feeding from the record passes false,
                                   // as the shower and the potty care do.
                                   PlayHomSkillEff(isCareHom);
                               }},
            .onCareFeed = {this,
                           [this](Ref<IslandPomlet> pomlet, bool leveledUp, int level, int, const std::string& mysteryFeedId,
                                  bool) {
                               if (pomlet)
                                   OnPomletCareFeed(*pomlet, leveledUp, level, mysteryFeedId);
                           }},
            .onCareShower = {this,
                             [this](Ref<IslandPomlet> pomlet, bool leveledUp, int level, int) {
                                 // No null check is needed here, because OnPomletCareShower makes
                                 // it itself.
                                 OnPomletCareShower(std::move(pomlet), leveledUp, level);
                             }},
            .onCarePotty = {this,
                            [this](Ref<IslandPomlet> pomlet, const ::pomlet::ToiletInfo& toilet, bool leveledUp,
                                   int level, int) {
                                if (!pomlet)
                                    return;
                                // The potty care moves the view here and not in
                                // OnPomletCareVerera, while the shower does it inside its own
                                // method. Another caller of OnPomletCareVerera would have to bring
                                // the creature into view itself.
                                BringAboveCareScreens(*pomlet);
                                OnPomletCareVerera(*pomlet, toilet, leveledUp, level);
                            }},
            .jumpOutMyCreature = {this,
                                  [this](const std::string& uid, Callback<> then) {
                                      // With no controller there is nothing to jump, so the
                                      // follow-up runs at once; a caller that waits for it would
                                      // otherwise never go on.
                                      if (creatureController)
                                          creatureController->JumpOutMyCreature(uid, std::move(then));
                                      else
                                          then();
                                  }},
            .jumpOutOtherCreature = {this, &PotScene::JumpOutRunawayPomlet},
            .openStorage = {this,
                            [this] {
                                // The operator is not there yet when this callback is made, so it
                                // is looked up at the time of the call.
                                if (potOperator)
                                    potOperator->OnOpenStorage();
                            }},
            .visitIsland = {this,
                            [this](std::string mycode) {
                                if (potOperator)
                                    potOperator->OnMycodeVisit(std::move(mycode));
                            }},
            .updatePomletThumbnail = {this, &PotScene::UploadPomletThumbnail},
            .careHandler = careHandler,
            .islandFeedingController = islandFeedingController,
            .skin = ShownSkin(skinDefine.Get(), LocalData()),
        });
    // A care hom's feeding goes through the record handler and not straight to careHandler. The
    // link is made only when the controller exists by now.
    if (careCreaturesController)
        careCreaturesController->SetDelegateFromBioRecordHandler({this, [this](Ref<IslandPomlet> pomlet) {
                                                                      if (bioRecordHandler)
                                                                          bioRecordHandler->OnFeedByCareHom(pomlet);
                                                                  }});
    // A record covers the lower half of the screen: the creature it tells of, whether tapped, opened from a menu or
    // chosen on the island while a record is open, is brought into view above it. It goes on with its own life there.
    disposables.Add(Streams::Watch([this] {
                        // The address serves only to tell one selection from another and is never
                        // turned back into a creature. The subscriber asks for the selected
                        // creature again and gets a proper reference, or null when no record is
                        // open.
                        return static_cast<const void*>(bioRecordHandler ? bioRecordHandler->SelectedPomlet().Get()
                                                                         : nullptr);
                    }).Subscribe(this, [this](const void*) {
        if (const Ref<IslandPomlet> selected = bioRecordHandler ? bioRecordHandler->SelectedPomlet() : nullptr)
            BringAboveCareScreens(*selected);
    }));
}

Ref<const BioRecordPomletOwnerData> PotScene::GetPomletOwnerData(const IslandPomlet& pomlet) const
{
    // The owner data is built from this player's account, which says nothing of a guest's owner,
    // so a guest gets null.
    return pomlet.Self() ? Make<BioRecordPomletOwnerData>(UserModel().Account()) : nullptr;
}

void PotScene::JumpOutRunawayPomlet(const std::string& pomletUid, Callback<> onFinish)
{
    // The caller's follow-up runs even without a controller, so that whatever waits for the jump
    // is not left hanging.
    if (!creatureController) {
        onFinish();
        return;
    }
    creatureController->JumpOutPomlet(pomletUid, {this, [this, onFinish] {
                                                      // The follow-up goes first, so that what it has
                                                      // changed in the account by then counts in the smell
                                                      // sum taken next.
                                                      onFinish();
                                                      RefreshSmellColorAsync().Forget();
                                                  }});
}

Task<std::string> PotScene::UploadPomletThumbnail(Ref<PomletProperty> property)
{
    // The home screen's island services come with the hub, after the records are set up.
    if (!potOperator)
        co_return std::string();
    co_return co_await potOperator->UploadPomletThumbnail(std::move(property));
}

void PotScene::BringAboveCareScreens(const IslandPomlet& pomlet)
{
    // The record handler keeps its gesture layer over the island while any of its screens is open.
    if (mainCamera)
        careView.BringAbove(this, cameraHandler, *mainCamera, pomlet,
                            [this] { return LayerHandler().Exists(LayerType::Middle, SubLayerType::Gesture); });
}

void PotScene::OnPomletCareVerera(IslandPomlet& pomlet, const ::pomlet::ToiletInfo& toiletInfo, bool leveledUp,
                                  int level)
{
    if (!careHandler)
        return;
    // Read out now because the closing step runs long after this call, when toiletInfo may be gone
    // and the record has been set to 0. With excreted_dd at 30, the toast still says 30dd although
    // the account shows none pending.
    const int dd = toiletInfo.excreted_dd();
    const Weak<IslandPomlet> relieved(&pomlet);
    // The wallet has the dd already; the header counts it up once the droppings are picked up.
    careHandler->PlayExcreteVerera(pomlet, toiletInfo, ScaleOf(pomlet), placeHolder,
                                   {this,
                                    [this, relieved, dd, leveledUp, level] {
                                        DeactivateTreeNoteGuide();
                                        if (dd > 0)
                                            LayerHandler().AddToast(ToastType::None,
                                                                    Format(Localize("{0}dd、出ました"), dd));
                                        if (const Ref<IslandPomlet> done = relieved.Lock())
                                            ShowLevelUpIfRaised(*done, leveledUp, level);
                                    }},
                                   {this,
                                    [this](Ref<Verera> verera) {
                                        // Only droppings that were really made are listed and set
                                        // the flag; without any, the header would wait for a
                                        // pickup that cannot happen.
                                        if (!verera)
                                            return;
                                        vereras.push_back(Ref<Node>(&verera->GetNode()));
                                        ddAwaitsDroppings = true;
                                    }},
                                   {});
    // Done as soon as the effect has been given its amount, not when it ends, so that the same dd
    // is not found in the record again while the effect plays.
    ForgetPendingDd(pomlet);
    PlayHomSkillEff(false);
}

void PotScene::ForgetPendingDd(const IslandPomlet& pomlet)
{
    IUserAccountModel& account = UserModel().Account();
    if (pomlet.Self()) {
        if (const Ref<PomletProperty> property = account.GetPomletProperty(pomlet.PomletUid())) {
            ::pomlet::ToiletInfo dropped = property->ToiletInfo();
            dropped.set_excreted_dd(0);
            property->SetToiletInfo(dropped);
        }
        return;
    }
    // Besides the uid, the toilet info has to be present, because mutable_toilet_info would
    // otherwise add an empty one to the record.
    if (const auto visitor = account.RunawayOtherPomletInfo();
        visitor && visitor->pomlet_uid() == pomlet.PomletUid() && visitor->has_toilet_info()) {
        ::pomlet::RunawayOtherPomletInfo dropped = *visitor;
        // The change is made on a copy, which then replaces the stored record through the
        // operator; the record read above stays as it was for others who hold it.
        dropped.mutable_toilet_info()->set_excreted_dd(0);
        UserModel().Operator().UpdateRunawayOtherPomlet(Share(std::move(dropped)));
    }
}

void PotScene::DeactivateTreeNoteGuide()
{
    if (currentTree && currentTree->Overhead())
        currentTree->Overhead()->DeactiveNoteGuide();
}

Task<> PotScene::OpenPomletBioRecord(std::string pomletUid, bool openDetail)
{
    if (!bioRecordHandler || !creatureController)
        co_return;
    // Only the player's own creatures on the island have a record to open from the menus.
    const PomletProperties own = UserModel().Account().IslandPomletPropertyList();
    // The search below goes by uid alone, so this check is what keeps another player's creature
    // from being opened here.
    if (std::ranges::none_of(
            own, [&](const Ref<PomletProperty>& property) { return property && property->PomletUid() == pomletUid; }))
        co_return;
    for (const Ref<IslandPomlet>& pomlet : creatureController->PomletList()) {
        if (!pomlet || pomlet->PomletUid() != pomletUid)
            continue;
        // This reference keeps the handler alive across the waits below, even if the scene lets go
        // of its own meanwhile.
        const Ref<BioRecordHandler> handler = bioRecordHandler;
        // Both ways on from here leave the method, so the loop never goes back to the creature
        // list after a wait, during which the list may have changed.
        co_await handler->OpenBioRecord(pomlet);
        if (!openDetail)
            co_return;
        // The detail unfolds once the record has been set up.
        co_await WaitUntil({handler, [handler] { return handler->IsBioRecordLayer().Value(); }},
                           sceneCancellation.Token());
        // The wait carries the scene's cancellation token, so it does not go on for a record that
        // will never be set up once the scene is closed.
        handler->OpenDetail();
        co_return;
    }
}

void PotScene::OnPomletCareFeed(IslandPomlet& pomlet, bool leveledUp, int level, const std::string& mysteryFeedId)
{
    DeactivateTreeNoteGuide();
    RecolourAfterFeeding(pomlet);
    // What it ate may have made it grow or shrink, and it is as hungry as the reply says.
    if (const Ref<PomletProperty> property = CaredProperty(UserModel().Account(), pomlet)) {
        // The size is set only when it differs, so a food that changes nothing does not start a
        // resize.
        if (property->SizeInfo().size() != pomlet.SizeInfo())
            pomlet.SetSize(property->SizeInfo().size(), CreatureDefaultScale, true);
        if (pomlet.Agent())
            pomlet.Agent()->UpdateSatiation(property->FeedInfo().satiation());
    }
    RefreshSmellColorAsync().Forget();
    ShowLevelUpIfRaised(pomlet, leveledUp, level);
    // Comes last, when the creature already has its new colours, size and satiation. The food's id
    // is passed on as it came, and what it means is left to the handler.
    if (mysteryFeedHandler)
        mysteryFeedHandler->Activate(mysteryFeedId, Ref<IslandPomlet>(&pomlet));
}

void PotScene::ShowLevelUpIfRaised(IslandPomlet& pomlet, bool leveledUp, int level)
{
    // Both have to hold: true with level 5 shows 5, while true with level 0 and false with level 5
    // show nothing.
    if (leveledUp && level > 0)
        pomlet.ShowLevelUp(level);
}

Task<> PotScene::RefreshSmellColorAsync()
{
    // The sum is handed over as a function, so Refresh can read the account when it needs the
    // value and not only at the moment of the call.
    co_await smellTint->Refresh(&LayerHandler(), {this, [this] { return UserModel().Account().GetPomletSmellSum(); }});
}

void PotScene::MoveFrontSmellColor()
{
    smellTint->MoveFront();
}

void PotScene::RecolourAfterFeeding(IslandPomlet& pomlet)
{
    if (!creatureController || !pomlet.Entity())
        return;
    const Ref<PomletProperty> property = CaredProperty(UserModel().Account(), pomlet);
    // The body has three colours, and the comparison below reads indexes 0 to 2; a shorter list
    // leaves the creature as it is.
    if (!property || property->Colors().size() < 3)
        return;
    // This refers into the property, which for a guest was made just for this call, so the local
    // reference above has to stay in place until the end.
    const std::vector<Color>& colors = property->Colors();
    const BodyColors& shown = pomlet.Entity()->GetColor();
    const auto same = [](const Color& a, const Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    // The comparison is exact, so the slightest difference counts as a new colour. When all three
    // match, the island's objects are left alone too.
    if (same(shown[0], colors[0]) && same(shown[1], colors[1]) && same(shown[2], colors[2]))
        return;
    creatureController->UpdatePomletColor(pomlet, property);
    // The island's objects follow the main creature's colours; a guest's colours are its own.
    if (pomlet.Self() && property->MemberStatus() == ::pomlet_enum::MAIN_POMLET && potLayouter) {
        potLayouter->SetMainPomletColor(colors);
        potLayouter->UpdateAbsorbMainPomletColor();
    }
}

} // namespace Verant::Pomlet
