/*
 * Runs the tutorial on the player's own island from loading to unloading. Load builds the nodes,
 * camera, item layout and controllers, then settles the step from the device's stored value,
 * corrected by the server's. Open hands over to ResumeByStep, which starts the lesson that belongs
 * to that step. From then on taps arrive through the gesture layer, and OnScreenTapped lets one
 * through according to tutorialStep and the canTap flags. Unload cancels pending waits first and
 * then takes everything down, so the scene can be loaded again.
 */
#include "app/tutorial/TutorialPotScene.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/care/BioRecordHandler.h"
#include "app/care/CareHandler.h"
#include "app/care/IslandFeedingController.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandDefine.h"
#include "app/field/CellMap.h"
#include "app/field/Food.h"
#include "app/field/IPotObject.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotCellObject.h"
#include "app/field/PotLayouter.h"
#include "app/field/overhead/SmellColorLayer.h"
#include "app/field/tree/TreeObject.h"
#include "app/island/PotSceneModel.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/sound/ISoundHandler.h"
#include "app/tutorial/TutorialBioRecordHandler.h"
#include "app/tutorial/TutorialCreatureController.h"
#include "app/tutorial/overlays/TutorialWhite.h"
#include "app/ui/footer/PomletMainFooter.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/system/GestureLayer.h"
#include "app/visitor/VisitHandler.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/item_type.pb.h"
#include "enum/tutorial_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"
#include "tree/tree.pb.h"
#include "tutorial/tutorial.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TutorialPotScene);

using namespace Tutorial;

namespace {

constexpr const char* HomeBgm = "bgm_main";
/// How far below the scene's origin the ground of the island lies where the previews' creature stands.
constexpr float PreviewGroundY = -5.5f;
/// The names that a skipped tutorial leaves, so that the account has some until the player changes them.
constexpr const char* SkipHomName = "ホム仮";
constexpr const char* SkipPomletName = "ポムレット仮";
constexpr const char* SkipIslandName = "アイランド仮";

} // namespace

TutorialPotScene::TutorialPotScene() : smellTint(Make<SmellTint>()) {}
TutorialPotScene::~TutorialPotScene() = default;

void TutorialPotScene::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(elixilEffPrefab, vereraEffPrefab, showerEffPrefab, dropObjectPrefab);
}

// Merges the two records of progress, with the server's stage winning wherever it has a case here.
// With Food stored locally and TUTORIAL_NAME on the server the result is Name, so the player
// repeats from there; with Connect stored locally it stays Connect.
TutorialStep TutorialPotScene::StepAfterServer(TutorialStep local, int serverStep)
{
    switch (serverStep) {
    case ::tutorial_enum::TUTORIAL_NAME:
        // The server has no stage for the Diz's connection, which follows the names.
        return local == TutorialStep::Connect ? TutorialStep::Connect : TutorialStep::Name;
    case ::tutorial_enum::TUTORIAL_FOOD:
        return TutorialStep::Food;
    case ::tutorial_enum::TUTORIAL_SHOWER:
        return TutorialStep::Shower;
    case ::tutorial_enum::TUTORIAL_TOILET:
        return TutorialStep::Toilet;
    case ::tutorial_enum::TUTORIAL_WATER:
        return TutorialStep::Water;
    case ::tutorial_enum::TUTORIAL_VISIT:
        return TutorialStep::Visit;
    case ::tutorial_enum::TUTORIAL_HARVEST:
        return TutorialStep::Harvest;
    case ::tutorial_enum::TUTORIAL_GACHA:
        return TutorialStep::Gacha;
    default:
        // A stage without a case leaves the device's step as it is, which is how the steps before
        // the names survive, since the switch has no stage for them.
        return local;
    }
}

// The step is stored by its enumerator's name, and Load parses that name back. Renaming an
// enumerator therefore makes values already on devices unreadable, and Load then falls back to
// Introduction.
void TutorialPotScene::SaveTutorialStep(TutorialStep step)
{
    UserEventTracker::TutorialEvent(step);
    LocalData().SetValue(LocalSaveKey::TutorialStep, std::string(EnumName(step)));
    tutorialStep = step;
}

bool TutorialPotScene::HasIslandCreature() const
{
    return !UserModel().Account().IslandPomletPropertyList().empty();
}

// Needs tutorialStep already filled from local data, because it corrects that value in place. Only
// the member changes; the stored step stays until SaveTutorialStep runs.
void TutorialPotScene::UpdateServerStep()
{
    tutorialStep = StepAfterServer(tutorialStep, UserModel().Tutorial().Step());
    // An account that owns no creature cannot go on past the choice, whatever the device remembers: it was reset
    // on the server, or the device belongs to an earlier account.
    if (tutorialStep >= TutorialStep::Name && !HasIslandCreature()) {
        // Logged before the reset below, so that the message still carries the rejected step.
        Log::Warning("The tutorial starts again: the account has no creature for the stored step {0}.",
                     EnumName(tutorialStep));
        tutorialStep = TutorialStep::None;
    }
}

// Starts by destroying earlier holders, so a repeated call leaves no second set under the root. It
// must run before CreateCamera and before the layouter is made, as both are handed islandHolder.
void TutorialPotScene::CreateHolder()
{
    DestroyHolder();
    const Ref<Node> root(&GetNode());
    pomletHolder = Node::Create("pomletHolder", root);
    // The previews' creature stands on the island's ground beside the avatar, as the island's items stand.
    pomletHolder->SetLocalPosition({0, PreviewGroundY, 0});
    islandHolder = Node::Create("IslandHolder", root);
    islandHolder->SetLocalPosition({0, Pot::Define::IslandRootY, 0});
    placeHolder = Node::Create("PlaceHolder", root);
    feedingHolder = Node::Create("FeedingHolder", root);
}

void TutorialPotScene::DestroyHolder()
{
    // The loop goes over pointers to the members, so the assignment at its end empties the members
    // themselves and not copies. That makes a second call harmless.
    for (Ref<Node>* holder : {&pomletHolder, &islandHolder, &placeHolder, &feedingHolder}) {
        if (*holder)
            (*holder)->Destroy();
        *holder = nullptr;
    }
}

// Replaces any earlier camera node. The node is kept beside the handler because the layouter needs
// it and Unload destroys it by hand.
void TutorialPotScene::CreateCamera()
{
    if (cameraNode)
        cameraNode->Destroy();
    const Ref<Engine::Camera> camera = PotCameraHandler::CreateIslandCamera(islandHolder);
    cameraNode = Ref<Node>(&camera->GetNode());
    cameraHandler = Make<PotCameraHandler>(camera, PotCameraHandler::Mode::Home);
}

// The order matters throughout: holders, then model, camera, layouter, tree, care, and only then
// the step, which decides whether creatures, footer and header are shown. Open relies on all of it
// being finished.
Task<> TutorialPotScene::Load(SceneArguments args)
{
    fromDressup = false;
    fromLayout = false;
    bioRecordOpened = canTapHom = canTapFood = canTapVerera = canTapTree = isTreeAction = false;
    isSkip = TemporaryData().Get<bool>(TemporaryKey::SkipTutorial, false);
    // A skipped tutorial leaves before any node, layer or controller exists. Open checks the same
    // flag, and Unload tests its pointers for null, so neither trips over the missing parts.
    if (isSkip) {
        co_await SkipTutorial();
        co_return;
    }
    // Ends waits left from an earlier load, such as the one in Footer, before a fresh source bound
    // to this scene's lifetime takes over.
    cancellationTokenSource.Cancel();
    cancellationTokenSource = CancellationSource(Lifetime());
    // Added ahead of the long loading work and closed at the end of ResumeByStep.
    tutorialWhite = co_await LayerHandler().AddLayerAsync<TutorialWhite>(LayerType::Back, SubLayerType::TutorialWhite);
    for (const Trellis::SceneArgument& argument : args.All()) {
        if (argument.name == "fromdressup")
            fromDressup = args.Get<bool>(argument.name);
        else if (argument.name == "fromlayout")
            fromLayout = args.Get<bool>(argument.name);
    }
    CreateHolder();
    SortingLayer::Define({"Default", std::string(PotLayouter::LayerName), "PotUI"});
    co_await ReloadAsync(ReloadAssets::No, ReloadMaster::No);
    SoundHandler().PlayBgm(HomeBgm);
    SoundHandler().Stop(SoundGroup::EnvironmentalBgm);

    // The model is updated before the tree is looked up below, so CurrentTree can already hold a
    // state when the tree object is found.
    model = Make<PotSceneModel>(Network(), UserModel());
    co_await model->UpdatePomletInfoIfNeeds();
    co_await model->UpdateTreeStatusAsync();
    visitHandler = Make<VisitHandler>(
        Provider(), VisitHandler::OnVisit(this, [this](Callback<> then) { OnVisit(std::move(then)); }));
    // Must come before the layouter, which takes the view size from cameraHandler and also
    // cameraNode.
    CreateCamera();
    potMap = std::make_unique<CellMap>();
    potLayouter = PotLayouter::ForLivedIsland(AssetLoader(), cameraHandler->ViewModeOrthographicSize(), islandHolder,
                                              cameraNode, SoundHandler());
    // Without saved layouts the layouter still runs, with an empty list.
    const auto layouts = UserModel().Pot().GetLayouts();
    co_await potLayouter->CreateSelfAsync(
        layouts ? PotLayouter::Entries(layouts->equip_items().begin(), layouts->equip_items().end())
                : PotLayouter::Entries{});
    // The tree's present state is applied once here, and the subscription below handles later
    // changes. If the found object is no TreeObject the cast gives null, currentTree stays empty,
    // and both places skip the update.
    if (const Ref<PotObject> tree = potLayouter->Find(::item_type_enum::TREE)) {
        currentTree = Weak<TreeObject>(dynamic_cast<TreeObject*>(tree.Get()));
        if (const auto& state = model->CurrentTree().Value(); state && currentTree)
            currentTree->UpdateStatus(*state, TreeOwner::Myself);
    }
    // Held in disposables, which Unload clears, so the callback does not outlast the scene's use
    // of the tree.
    disposables.Add(model->CurrentTree().Subscribe(this, [this](const Ref<const ::tree::TreeInfo>& state) {
        if (state && currentTree)
            currentTree->UpdateStatus(*state, TreeOwner::Myself);
    }));

    if (const Ref<GlobalHeader> header = co_await LayerHandler().GetGlobalHeaderAsync()) {
        globalHeader = header;
        header->SetTrailTarget(MakeTrailTarget(this));
        header->SetTutorialMode(true);
    }
    SetupCare();

    // A stored name that names no step counts as the first one.
    tutorialStep = ParseEnum<TutorialStep>(LocalData().GetValue<std::string>(LocalSaveKey::TutorialStep, "None"))
                       .value_or(TutorialStep::Introduction);
    tutorialData = LocalData().GetValue<TutorialData>(LocalSaveKey::TutorialDataV2, TutorialData{});
    // Has to happen before the comparisons below, which would otherwise set the scene up for a
    // step the server or the account contradicts.
    UpdateServerStep();
    // Before Name there is no island creature to show, so only the camera mode is set. At Name and
    // Connect the creatures are set up but the first one does not jump in yet; from Food on it
    // does.
    if (tutorialStep < TutorialStep::Name) {
        cameraHandler->SetPlayMode();
    } else {
        co_await SetupCreatures();
        cameraHandler->SetViewMode(LessonsViewY);
        if (tutorialStep > TutorialStep::Connect)
            JumpInFirstCreature();
    }
    if (tutorialStep > TutorialStep::Name) {
        // Not awaited, so Load may finish before the footer exists. Lessons that need it go
        // through Footer, which waits for it.
        OpenFooter();
        // The heart link showed the header; a player who comes back after it finds it where it was.
        if (const Ref<GlobalHeader> header = globalHeader.Lock()) {
            header->ShowHeader(true, false);
            header->SetTutorialMode(true);
        }
    }
    co_await OpenGestureLayer();
    SoundHandler().UpdateAllowUseSeasonalTapSound(false);
}

// Gives the account its placeholder names, marks the tutorial complete on the server and on the
// device, and then leaves for the normal island scene. A failure to save the names is caught and
// logged, so the later steps still run.
Task<> TutorialPotScene::SkipTutorial()
{
    // The pipeline tells of a failed call; the player goes home all the same.
    try {
        co_await UserModel()
            .Operator()
            .UpdateProfileInfoAsyncForTutorial(SkipHomName, SkipPomletName, SkipIslandName)
            .FirstAsync(Lifetime());
    } catch (const std::exception& error) {
        Log::Warning("The skipped tutorial's names were not saved: {0}", error.what());
    }
    co_await UserModel().Operator().UpdateTutorialStepAsync(::tutorial_enum::TUTORIAL_COMPLETE);
    // StepAfterServer has no case for the server's complete stage and would return the local step,
    // so the device has to hold Complete as well.
    LocalData().SetValue(LocalSaveKey::TutorialStep, std::string(EnumName(TutorialStep::Complete)));
    SceneHandler().LoadScene(SceneType::Pot);
}

void TutorialPotScene::Open()
{
    if (isSkip)
        return;
    ResumeByStep().Forget();
}

// The stored step mostly names what is already done, and the lesson after it starts: Toilet leads
// to the tree, Water to the visit, Visit to the fruits, Harvest to the shop. A return from
// dressing up or layout overrides the step, and dressing up is tested first.
Task<> TutorialPotScene::ResumeByStep()
{
    // Held weakly across the awaits below, so that closing is simply skipped if the layer has gone
    // in the meantime.
    const Weak<TutorialWhite> white = tutorialWhite;
    if (fromDressup) {
        co_await PreviewIslandFromDressup(true);
    } else if (fromLayout) {
        co_await PreviewIslandFromLayout(true);
    } else {
        // The previews and the registration need the creature chosen earlier. If the stored data
        // has no id, the player goes back to the selection, even at SelectPomlet or DressUp.
        const bool hasPomlet = !tutorialData.pomletId.empty();
        switch (tutorialStep) {
        case TutorialStep::None:
            co_await OpenTutorialGreeting();
            break;
        case TutorialStep::Introduction:
            co_await OpenTutorialSelectPomlet(false);
            break;
        case TutorialStep::SelectPomlet:
            co_await (hasPomlet ? PreviewIsland(false) : OpenTutorialSelectPomlet(false));
            break;
        case TutorialStep::DressUp:
            co_await (hasPomlet ? StartTutorialRegist() : OpenTutorialSelectPomlet(false));
            break;
        case TutorialStep::Name:
            co_await ShowDeliveryAnimation();
            break;
        case TutorialStep::Connect:
        case TutorialStep::Food:
        case TutorialStep::Shower:
            // These three steps share one entry point, as their lessons start from the bio record.
            // OnScreenTapped accepts a tap on the creature in exactly this range of steps.
            BioRecordStandBy();
            break;
        case TutorialStep::Toilet:
            // From here on the lessons are started without being awaited, so the white layer
            // closes without waiting for them to end. The earlier cases are awaited, and the layer
            // stays until they return.
            StartTreeTutorial().Forget();
            break;
        case TutorialStep::Water:
            StartVisitTutorial().Forget();
            break;
        case TutorialStep::Visit:
            StartFuitsTutorial().Forget();
            break;
        case TutorialStep::Harvest:
            StartShopTutorial().Forget();
            break;
        case TutorialStep::Gacha:
            StartCompleteTutorial().Forget();
            break;
        default:
            break;
        }
    }
    if (const Ref<TutorialWhite> open = white.Lock())
        open->Close();
}

// Cancelling comes first, so that lessons still waiting stop before their layers and controllers
// go. The base class unloads last, after the nodes are destroyed.
Task<> TutorialPotScene::Unload()
{
    cancellationTokenSource.Cancel();
    CloseGestureLayer();
    model = nullptr;
    if (cameraHandler)
        cameraHandler->Dispose();
    disposables.Clear();
    for (const LayerType layer : {LayerType::Back, LayerType::Middle, LayerType::Front})
        co_await LayerHandler().ClearLayerAsync(layer);
    if (tutorialCreatureController)
        tutorialCreatureController->Dispose();
    tutorialCreatureController = nullptr;
    islandFeedingController = nullptr;
    bioRecordHandler = nullptr;
    careHandler = nullptr;
    // The layouter was built on islandHolder and cameraNode, so it is cleared while both still
    // exist.
    if (potLayouter)
        potLayouter->Clear();
    potLayouter = nullptr;
    ClearHom();
    ClearPomlets();
    DestroyHolder();
    if (cameraNode)
        cameraNode->Destroy();
    cameraNode = nullptr;
    co_await AbstractScene::Unload();
}

Task<> TutorialPotScene::OpenGestureLayer()
{
    gestureLayer =
        co_await GestureLayer::OpenForIsland(&LayerHandler(), {.onTap = {this, &TutorialPotScene::OnScreenTapped}});
}

void TutorialPotScene::CloseGestureLayer()
{
    if (const Ref<GestureLayer> layer = gestureLayer.Lock())
        layer->Close();
    gestureLayer = nullptr;
}

// Tests targets in a fixed priority, and the first hit ends the search: vereras, a waiting insect,
// the Diz, a creature, then the front fixed object. Steps before Name or after Harvest ignore taps
// altogether.
void TutorialPotScene::OnScreenTapped(Vec2 screen)
{
    if (tutorialStep < TutorialStep::Name || tutorialStep > TutorialStep::Harvest)
        return;
    if (TryTapVereras(screen))
        return;
    const Ref<Engine::Camera> camera = cameraHandler ? cameraHandler->TargetCamera() : nullptr;
    if (!camera || !tutorialCreatureController)
        return;
    // The insect falls in front of the tree, often beside the Diz: while it waits to be caught, a tap on it catches
    // it, also where the Diz's reach covers it.
    if (canTapFood && TryPickFood(screen))
        return;
    // A hit is used up even when the step gives it no meaning, so a tap here after Name does not
    // fall through to an object behind.
    if (HitHom(screen)) {
        if (tutorialStep <= TutorialStep::Name)
            TappedHom();
        return;
    }
    // The same holds for creatures: at Toilet, a tap on one does nothing and does not reach the
    // tree behind it. bioRecordOpened keeps a second tap from being handled while the record is
    // open.
    if (const Ref<IslandPomlet> pomlet = tutorialCreatureController->TryGetHitPomlet(*camera, screen)) {
        if (tutorialStep >= TutorialStep::Connect && tutorialStep <= TutorialStep::Shower && !bioRecordOpened)
            TappedPomlet(*pomlet);
        return;
    }
    if (potLayouter) {
        if (Ref<PotObject> front; potLayouter->TryGetHitFrontFixedObject(*camera, screen, front) && front) {
            TappedObject(static_cast<int>(front->ItemType()));
            return;
        }
    }
}

void TutorialPotScene::OpenFooter()
{
    OpenFooterAsync().Forget();
}

// All tabs start disabled, and each lesson enables its own when its turn comes, as
// OpenVisitInFooter does for the visit tab.
Task<> TutorialPotScene::OpenFooterAsync()
{
    const Ref<PomletMainFooter> footer =
        co_await LayerHandler().AddLayerAsync<PomletMainFooter>(LayerType::Back, SubLayerType::PomletMainFooter);
    pomletMainFooter = footer;
    footer->Setup({this, [this](PomletDefine::FooterMenuType menu, bool on) { OnSelectPomletFooterMenu(menu, on); }},
                  &UserModel().Notice(), nullptr);
    footer->SetAllDisabled();
}

// Can be called with no object or before Load has made potMap; both cases are ignored.
void TutorialPotScene::OnCellObjectPositionChanged(const Ref<ICellObject>& object)
{
    if (object && potMap)
        potMap->MoveToFront(*object);
}

// Gives the screen point a trail flies to. For the tree the passed world position is ignored in
// favour of its icon; for a verera it is projected as given. A missing camera or tree, or another
// tag, yields a default Vec2.
Vec2 TutorialPotScene::GetTargetPosition(Canvas&, TrailTag tag, Vec3 world)
{
    const Ref<Engine::Camera> camera = cameraHandler ? cameraHandler->TargetCamera() : nullptr;
    if (!camera)
        return {};
    switch (tag) {
    case TrailTag::Tree:
        if (const Ref<TreeObject> tree = currentTree.Lock())
            return Vec2(camera->WorldToScreen(tree->GetIconPosition()));
        return {};
    case TrailTag::Verera:
        return Vec2(camera->WorldToScreen(world));
    default:
        return {};
    }
}

} // namespace Verant::Pomlet
