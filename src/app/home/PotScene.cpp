#include "app/home/PotScene.h"

#include "app/photo/PhotoHandler.h"
#include "app/photo/camera/PhotoModeDeviceCamera.h"
#include "app/zodovodi/ZodOvodiHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/care/BioRecordHandler.h"
#include "app/care/CareCreaturesController.h"
#include "app/care/CareHandler.h"
#include "app/care/IslandFeedingController.h"
#include "app/care/Verera.h"
#include "app/core/IQuestNoticeService.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/creatures/CreatureDrag.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/creatures/mini/IslandMiniPomlet.h"
#include "app/creatures/mysteryfeed/MysteryFeedHandler.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/field/Food.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotLayouter.h"
#include "app/field/drops/PotDropObject.h"
#include "app/field/overhead/SmellColorLayer.h"
#include "app/field/tree/ExtraRewardHandler.h"
#include "app/field/tree/TreeObject.h"
#include "app/home/PotHeader.h"
#include "app/home/PotMainOperationScene.h"
#include "app/island/HomActionLayer.h"
#include "app/island/PotOperator.h"
#include "app/island/PotReloadButtonLayer.h"
#include "app/island/PotSceneModel.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/TreeMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/profile/ProfileHandler.h"
#include "app/qr/QRSceneHandler.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/system/GestureLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/visit/PotRunawayHandler.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/render/Sortable.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"

#include "common/common_pomlet.pb.h"
#include "common/common_simpleinfo.pb.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"
#include "master/tree.pb.h"
#include "myisland/myisland.pb.h"
#include "myisland/visitor.pb.h"
#include "tree/tree.pb.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotScene);

namespace {

constexpr const char* VereraTemplatePath = "Effect/Verera";
constexpr const char* VereraGetSound = "se_dd_get";
/// Where the camera looks when the island opens: a little below the island's middle.
constexpr float ViewModeY = -2.0f;
/// Where the mini creature that brings the everyday bonus lands, and which way it faces.
constexpr int LandingMiniPomletCell = 3;
constexpr int LandingMiniPomletDirection = 1;
/// How long after the opening the creatures' name plates fade.
constexpr std::int64_t NamePlateMilliseconds = 2500;
/// How long after the arrival the droppings appear.
constexpr std::int64_t ExcreteDelayMilliseconds = 500;
/// How long the tap of a handled tap or a click keeps further taps off, in seconds.
constexpr float TapLockSeconds = 0.3f;

} // namespace

PotScene::PotScene() : smellTint(Make<SmellTint>()) {}
PotScene::~PotScene() = default;

void PotScene::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(skinDefine);
}

void PotScene::CreateHolder()
{
    DestroyHolder();
    creatureHolder = Node::Create("CreatureHolder", Ref<Node>(&GetNode()));
    islandHolder = Node::Create("IslandHolder", Ref<Node>(&GetNode()));
    islandHolder->SetLocalPosition({0, Pot::Define::IslandRootY, 0});
    placeHolder = Node::Create("PlaceHolder", Ref<Node>(&GetNode()));
}

void PotScene::DestroyHolder()
{
    for (Ref<Node>* holder : {&creatureHolder, &islandHolder, &placeHolder}) {
        if (*holder)
            (*holder)->Destroy();
        *holder = nullptr;
    }
}

void PotScene::CreateCamera()
{
    if (cameraNode)
        cameraNode->Destroy();
    mainCamera = PotCameraHandler::CreateIslandCamera(islandHolder);
    cameraNode = Ref<Node>(&mainCamera->GetNode());
    cameraHandler = Make<PotCameraHandler>(mainCamera, PotCameraHandler::Mode::Home);
}

PotScene::LoadRequest PotScene::LoadRequest::Read(const SceneArguments& args, std::string scheme)
{
    LoadRequest request{.scheme = std::move(scheme)};
    for (const Trellis::SceneArgument& argument : args.All()) {
        const std::string& name = argument.name;
        if (name == "fromothers") {
            // Coming home from elsewhere brings the masters anew, unless a later argument says otherwise.
            request.fromOthers = args.Get<bool>(name);
            request.reloadMaster = true;
        } else if (name == "fromrecipe") {
            request.transformedUid = args.Get<std::string>(name);
        } else if (name == "frompairworkend") {
            request.pairWorkEnd = true;
        } else if (name == "scheme_parameter") {
            if (request.scheme.empty())
                request.scheme = args.Get<std::string>(name);
        } else if (name == "reload_master") {
            request.reloadMaster = args.Get<bool>(name);
            request.reloadBalances = true;
        }
    }
    return request;
}

Task<> PotScene::Load(SceneArguments args)
{
    isLoaded = false;
    isTreeAction = false;
    sceneCancellation.Cancel();
    sceneCancellation = CancellationSource(Lifetime());
    // An action that a link left for the island runs once it has opened.
    LoadRequest request = LoadRequest::Read(args, SchemeParameter());
    scheme = std::move(request.scheme);
    pairWorkEnd = request.pairWorkEnd;
    arrival = {};
    if (request.fromOthers)
        arrival.kind = Arrival::Kind::MainCreature;
    else if (!request.transformedUid.empty())
        arrival = {Arrival::Kind::TransformedCreature, std::move(request.transformedUid)};
    const bool reloadMaster = request.reloadMaster;
    CreateHolder();
    SortingLayer::Define({"Default", std::string(PotLayouter::LayerName), "PotUI"});

    // What the server changed meanwhile; the island is shown with what the player has even when this fails.
    co_await ReloadAsync(ReloadAssets::Yes, reloadMaster ? ReloadMaster::Yes : ReloadMaster::No);
    if (request.reloadBalances)
        co_await UserModel().Operator().LoadBalanceTaskForWebPayment();
    co_await ReloadLoginBonusOncePerDay();
    CleanHideLoginBonusIds();
    // A special bonus with a gift not yet seen is shown before the island is built; back from one, the next due
    // today follows, so that a day's calendars all come at the day's first arrival, one after another.
    if (OpenSpecialLoginBonusIfDue())
        co_return;
    PlayIslandItemBgm();

    // A celebration left by a player who has signed out is not this player's.
    PotSceneModel::ForgetLevelUpEffectOfOthers(UserModel().Account().Mycode());
    model = Make<PotSceneModel>(Network(), UserModel());
    if (!co_await model->InitializeAsync())
        Log::Warning("The island opens without its state from the server.");
    co_await model->UpdatePomletInfoIfNeeds();
    UpdatePomletExpInfo(UserModel().Account().PomletExpChanges());
    // Back from another island, the fruit picked there is counted.
    if (TemporaryData().ContainsKey(TemporaryKey::Visited)) {
        TemporaryData().Remove(TemporaryKey::Visited);
        co_await UserModel().Operator().ForceLoadUserItemAsync({::item_enum::fruit});
    }
    extraRewardHandler = Make<ExtraRewardHandler>(Provider());
    mysteryFeedHandler = Make<MysteryFeedHandler>(AppHandlers(), SoundHandler());
    zodOvodiHandler = Make<ZodOvodiHandler>(Provider());
    extraRewardHandler->Initialize();

    CreateCamera();
    potMap = std::make_unique<CellMap>();
    potLayouter =
        PotLayouter::ForLivedIsland(AssetLoader(), cameraHandler->ViewModeOrthographicSize(), islandHolder, cameraNode,
                                    SoundHandler(), Master().Setting().Skin().CurrentWaterEffectPath());
    co_await SetupCreatures();
    // The everyday bonus is brought by a mini creature that lands on the island.
    loginBonusReceived = FetchLoginBonus();
    if (loginBonusReceived && creatureController)
        co_await creatureController->CreateCreatureAsync(
            IslandMiniPomlet::CreateParameter{.position = Pot::Define::MyPotPosition.at(LandingMiniPomletCell),
                                              .direction = Pot::Define::MyPotDirection.at(LandingMiniPomletDirection)});

    cameraHandler->SetViewMode(ViewModeY);
    const auto layouts = UserModel().Pot().GetLayouts();
    co_await potLayouter->CreateSelfAsync(
        layouts ? PotLayouter::Entries(layouts->equip_items().begin(), layouts->equip_items().end())
                : PotLayouter::Entries{});
    if (const Ref<PotObject> tree = potLayouter->Find(::item_type_enum::TREE)) {
        currentTree = Weak<TreeObject>(dynamic_cast<TreeObject*>(tree.Get()));
        const auto row = Master().Tree().GetOrDefault(tree->ItemId());
        if (row && currentTree && currentTree->Overhead())
            currentTree->Overhead()->ShowFruit(row->fruit_id());
        if (const auto& state = model->CurrentTree().Value(); state && currentTree)
            currentTree->UpdateStatus(*state, TreeOwner::Myself);
    }
    if (const auto main = UserModel().Account().GetMainPomletProperty()) {
        potLayouter->SetMainPomletColor(main->Colors());
        potLayouter->UpdateAbsorbMainPomletColor();
    }
    // The placed items are known now: their music, sounds and sky.
    PlayIslandItemBgm();
    UpdateBackgroundColor();

    SetupCare();
    co_await OpenGestureLayer();
    co_await AddOperationScene();
    disposables.Add(model->CurrentTree().Subscribe(this, [this](const Ref<const ::tree::TreeInfo>& state) {
        if (state && currentTree)
            currentTree->UpdateStatus(*state, TreeOwner::Myself);
    }));
    disposables.Add(cameraHandler->ScaleObservable().Subscribe(this, [this](float scale) { ZoomScaleUpdate(scale); }));
    ZoomScaleUpdate(cameraHandler->ZoomScale());
    disposables.Add(Streams::EveryFrame().Subscribe(this, [this](Unit) { KeepTreeBalloonClear(); }));
    // The tree's balloons show while the player may command the creatures.
    disposables.Add(creatureController->Operable().Subscribe(this, [this](bool operable) {
        if (currentTree)
            currentTree->Overhead()->ShowIcon(operable);
    }));
    isLoaded = true;
    for (const TemporaryKey passed :
         {TemporaryKey::LuckyBagStreetInfo, TemporaryKey::LuckyJumboStreetInfo, TemporaryKey::justBeforeRoomData})
        TemporaryData().Remove(passed);
    PlayNiceRoundLevelActionIfNeeded().Forget();
    // Taps may ring with the season's sounds from the first island on; the title sets them back to the usual ones.
    SoundHandler().UpdateAllowUseSeasonalTapSound(true);
}

Task<> PotScene::OpenGestureLayer()
{
    gestureLayer = co_await GestureLayer::OpenForIsland(
        &LayerHandler(), {.onTap = {this, &PotScene::OnScreenTapped},
                          .onDragStarted = {this, &PotScene::OnScrollStarted},
                          .onDrag = {this, &PotScene::OnScroll},
                          .onDragCompleted = {this, &PotScene::OnCreatureScrollCompleted},
                          .onPinch = {this, &PotScene::OnZoom}});
}

Task<> PotScene::AddOperationScene()
{
    potOperator = Make<Pot::PotOperator>(
        potMap.get(), creatureController, potLayouter, cameraHandler, gestureLayer.Lock(), isConnectingHeart,
        Pot::PotOperator::IslandActions{
            .hideUi = {this, [this](bool hide) { HideUi(hide); }},
            .moveFrontSmellColor = {this, [this] { MoveFrontSmellColor(); }},
            .openMainPomletBioRecord = {this, [this] { OpenMainPomletBioRecord(); }},
            .openBioRecord = {this,
                              [this](std::string uid, bool openDetail) {
                                  return OpenPomletBioRecord(std::move(uid), openDetail);
                              }},
            .playIslandItemBgm = {this, [this] { PlayIslandItemBgm(); }},
            .enableFoodAnimation = {this,
                                    [this](bool enable) {
                                        for (const Ref<Food>& food : droppedFeedList)
                                            food->PlayDefaultAnimation(enable);
                                    }},
            .clearFeed = {this,
                          [this] {
                              if (islandFeedingController)
                                  islandFeedingController->ClearFeed();
                          }},
        });
    potOperator->photoDeviceCamera = PhotoModeDeviceCamera::Create(Ref<Node>(&GetNode()), mainCamera);
    // The island's own way to fetch a runaway: the avatar leaves by itself, once the island to visit has answered.
    potOperator->runawayHandler = Make<PotRunawayHandler>(
        Provider(), nullptr, PotRunawayHandler::JumpHom{this, [this](Callback<> onFinish) {
                                                            if (creatureController)
                                                                creatureController->JumpOutHom(std::move(onFinish));
                                                            else if (onFinish)
                                                                onFinish();
                                                        }});
    // While the player's own creature is away, the Diz's heart link is off and the island's interface hidden. The
    // island loaded anew once it has come home, as it does when its host blocks the player, links it again.
    bool relinked = false;
    if (potOperator->runawayHandler->ExistsPickupableRunawayPomlet()) {
        SetConnectingHeart(false);
        heartOffWhileAway = true;
    } else if (std::exchange(heartOffWhileAway, false)) {
        isConnectingHeart.SetValue(true);
        relinked = true;
    }
    // Whatever the tree dropped goes into the bag as the player leaves for another island.
    disposables.Add(potOperator->OnVisit.Connect(this, [this] { PlayAllDroppedFeedGetAnimation(); }));
    potOperator->pairWorkEnd = std::exchange(pairWorkEnd, false);
    PotMainOperationScene::CreateParameter created{.island = model->Island()};
    co_await SceneHandler().AddSceneAsync(
        SceneType::PotMainOperation,
        {{"scheme", std::exchange(scheme, {})}, {"operator", potOperator}, {"create_parameter", created}});
    const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetGlobalTelopBarAsync();
    ticker->isGetLoginBonus = loginBonusReceived;
    ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Pot);
    telopBar = ticker;
    // The home screen opened the status header; the island pauses its counters while rewards fly, and what the tree
    // and the droppings give flies into it from where they are. GP is bought, not picked up: it only counts.
    const Ref<GlobalHeader> status = co_await LayerHandler().GetGlobalHeaderAsync();
    status->SetTrailTarget(MakeTrailTarget(this));
    status->EnableTrail(true);
    status->SetUseEffector(true);
    status->ZevozuzTab().EnableTrail(false);
    globalHeader = status;
    if (!isConnectingHeart.Value() || relinked)
        HideUi(!isConnectingHeart.Value());
    co_await RefreshSmellColorAsync();
    // The island's reply carries the quests that moved while the player was away; their toasts wait for the curtain.
    if (const auto island = model->Island(); island && island.Get() != shownQuestReport.Get()) {
        shownQuestReport = island;
        Service().QuestNotice().UpdateProgress(island->has_quest_progress_list() ? &island->quest_progress_list()
                                                                                 : nullptr);
    }
    // A beginner task whose telling failed before is asked for again.
    Service().QuestNotice().CheckBeginnerQuestProgress();
}

void PotScene::Open()
{
    if (!isLoaded)
        return;
    if (!JumpInArrivingCreature()) {
        // The first creature stands a moment on its own before the island comes to life around it.
        if (creatureController)
            creatureController->PlayAgentAnimation(ActionReason::Operate, PomletAnimationType::Idle,
                                                   {this, [this] {
                                                        if (isLoaded)
                                                            StartCreatureAgent();
                                                    }});
        ExcreteDdIfNeeded();
    }
    SetupCareCreatures(true);
    FadeNamePlatesLater().Forget();
    ShowDropRewardToastAfterArrival().Forget();
}

bool PotScene::JumpInArrivingCreature()
{
    const Arrival arriving = std::exchange(arrival, {});
    std::string uid = arriving.pomletUid;
    if (arriving.kind == Arrival::Kind::MainCreature)
        if (const auto main = UserModel().Account().GetMainPomletProperty())
            uid = main->PomletUid();
    if (!creatureController || arriving.kind == Arrival::Kind::None || uid.empty())
        return false;
    // The island takes no taps until the creature has landed; then everyone goes about their day.
    if (potOperator)
        potOperator->tapBlock = true;
    const Callback<> landed{this, [this] {
                                if (!isLoaded)
                                    return;
                                if (potOperator)
                                    potOperator->tapBlock = false;
                                StartCreatureAgent();
                                ExcreteDdIfNeeded();
                            }};
    if (arriving.kind == Arrival::Kind::MainCreature)
        creatureController->JumpInMyCreature(uid, landed);
    else
        creatureController->JumpInPomlet(uid, landed);
    return true;
}

Task<> PotScene::ShowDropRewardToastAfterArrival()
{
    co_await DelayMilliseconds(ExcreteDelayMilliseconds, sceneCancellation.Token());
    if (extraRewardHandler)
        extraRewardHandler->ShowDropRewardToast(true);
    // The creatures whose level rose while the player was away show their new levels, once.
    const PomletExpChangeList changes = UserModel().Account().PomletExpChanges();
    if (changes.empty() || changes.front().Get() == shownExpChange.Get())
        co_return;
    shownExpChange = changes.front();
    for (const auto& change : changes)
        if (change)
            ShowPomletLevelUp(*change);
}

Task<> PotScene::Unload()
{
    // Whatever the load reached is taken down; what it never made is skipped.
    isLoaded = false;
    sceneCancellation.Cancel();
    questsAfterTreeAction.Release();
    celebrationStep.Cancel();
    // Recoloured creatures keep their new pictures; a failed upload is tried again the next time.
    try {
        co_await UploadCreatureThumbnails();
    } catch (const std::exception& error) {
        Log::Warning("The creatures' pictures were not uploaded: {0}", error.what());
    }
    disposables.Clear();
    // The next scenes start from the island as it was left: its zoom, and a tree that bears fruit.
    if (cameraHandler)
        TemporaryData().Add(TemporaryKey::CameraZoom, cameraHandler->ZoomScale());
    if (model && model->CurrentTree().Value() && model->CurrentTree().Value()->has_fruits_info())
        TemporaryData().Add(TemporaryKey::TreeHasFruit, true);
    if (gestureLayer)
        gestureLayer->Close();
    if (globalHeader) {
        // A flow that the unload cut short leaves no counter held.
        globalHeader->Resume();
        globalHeader->ShowHeader(false, false);
    }
    if (telopBar)
        LayerHandler().CloseGlobalTelopBar(CloseMode::Force);
    telopBar = nullptr;
    smellTint->Close();
    if (islandFeedingController)
        islandFeedingController->ClearFeed();
    if (careCreaturesController)
        careCreaturesController->Unload();
    careCreaturesController = nullptr;
    if (creatureController)
        creatureController->Dispose();
    creatureController = nullptr;
    islandFeedingController = nullptr;
    bioRecordHandler = nullptr;
    careHandler = nullptr;
    if (creatureDrag)
        creatureDrag->Clear();
    if (potLayouter)
        potLayouter->Clear();
    if (cameraHandler)
        cameraHandler->Dispose();
    // A drop batch that arrived here waits for the next island, but never more than one.
    if (TemporaryData().Get<int>(TemporaryKey::DropExtraRewardToastQuantity, 0) > 1)
        TemporaryData().Add(TemporaryKey::DropExtraRewardToastQuantity, 1);
    potLayouter = nullptr;
    cameraHandler = nullptr;
    potMap = nullptr;
    model = nullptr;
    vereras.clear();
    ddAwaitsDroppings = false;
    showeringPomlets.clear();
    DestroyHolder();
    potOperator = nullptr;
    co_await AbstractScene::Unload();
}

void PotScene::OpenMainPomletBioRecord()
{
    const auto main = UserModel().Account().GetMainPomletProperty();
    if (!main || !creatureController)
        return;
    const auto& pomlets = creatureController->PomletList();
    const auto found = std::ranges::find_if(
        pomlets, [&](const Ref<IslandPomlet>& pomlet) { return pomlet && pomlet->PomletUid() == main->PomletUid(); });
    if (found == pomlets.end())
        return;
    // A creature at play on a toy finishes its play first.
    if ((*found)->Agent() && (*found)->Agent()->IsPomletActionPlaying()) {
        LayerHandler().AddToast(Localize("アクションアイテム作動中は開けません"));
        return;
    }
    OpenPomletBioRecord(main->PomletUid(), false).Forget();
}

Vec2 PotScene::GetTargetPosition(Canvas&, TrailTag tag, Vec3 world)
{
    if (!mainCamera)
        return {0, 0};
    if (tag == TrailTag::Tree && currentTree)
        return Vec2(mainCamera->WorldToScreen(currentTree->GetIconPosition()));
    if (tag == TrailTag::Verera)
        return Vec2(mainCamera->WorldToScreen(world));
    return {0, 0};
}

void PotScene::HideUi(bool hide)
{
    isUiHidden = hide;
    if (creatureController)
        creatureController->SetActiveOverhead(!hide);
    if (currentTree)
        currentTree->Overhead()->HideIcon(hide);
    // The home screen hides its own menus along with the heart link.
    if (globalHeader)
        globalHeader->ShowHeader(!hide, true);
    if (const Ref<GlobalTelopBar> ticker = telopBar.Lock()) {
        ticker->SetActive(!hide);
        if (!hide)
            ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(),
                                 GlobalTelopBar::LayerType::Pot);
    }
}

void PotScene::ApplicationFocus(AppFocusType type)
{
    // Back from elsewhere, the Diz Power has come back while the timers stood still.
    if (type == AppFocusType::Focus)
        UserModel().Operator().RefreshCurrentHp();
    // Leaving the game, the pictures of recoloured creatures go up while the island still shows them.
    if (type == AppFocusType::Unfocus)
        UploadCreatureThumbnails().Forget();
}

Task<> PotScene::UploadCreatureThumbnails()
{
    const auto coordinates = UserModel().Fashions().Coordinates();
    if (!potOperator || coordinates.empty())
        co_return;
    co_await potOperator->UploadThumbnailIfNeeded(coordinates.front());
}

void PotScene::OnBack()
{
    // While the creatures play out an entrance or a care, the key waits for them.
    if ((creatureController && !creatureController->Operable().Value()) || (potOperator && potOperator->tapBlock))
        return;
    AskReturnToTitle().Forget();
}

Task<> PotScene::AskReturnToTitle()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupSelect(Localize("タイトルに戻りますか？"), {this, [this](bool yes) {
                                                                if (yes)
                                                                    SceneHandler().LoadScene(SceneType::Title);
                                                            }});
}

// Taps on the island

bool PotScene::TakesIslandTaps() const
{
    // The player's shop over the island leaves the island's objects alone.
    return isLoaded && mainCamera && creatureController && creatureController->Operable().Value() &&
           !(potOperator && (potOperator->tapBlock || potOperator->isMyShop)) && !Q7Button::AnyProcess();
}

Ref<IslandHom> PotScene::OwnAvatar() const
{
    return creatureController ? creatureController->Diz() : nullptr;
}

Ref<IslandPomlet> PotScene::OwnMainCreature() const
{
    return creatureController ? creatureController->MainPomlet() : nullptr;
}

void PotScene::OnScreenTapped(Vec2 screen)
{
    if (!TakesIslandTaps())
        return;
    Q7Button::AnyButtonAsync(TapLockSeconds);
    // The tree's balloon floats over everything on the island, what lies on the grass under it too.
    if (currentTree && currentTree->IsHitOverhead(*mainCamera, screen)) {
        OnTapTree().Forget();
        return;
    }
    if (TryCollectVereras(screen) || TryPickUpDrops(screen))
        return;
    if (ProcessTapFrontObject(screen))
        return;
    if (creatureController->TryGetHitMiniPomlet(*mainCamera, screen)) {
        // Tapped, the creature that brought the present goes home.
        creatureController->StartMiniPomletAction(MiniPomlet::ActionState::GoOut);
        return;
    }
    if (std::isnan(screen.x) || std::isnan(screen.y))
        return;
    // The main creature stays where it is while a runaway waits to be fetched.
    if (!potOperator || !potOperator->runawayHandler || potOperator->runawayHandler->ExistsPickupableRunawayPomlet())
        return;
    creatureController->FieldTapped(Cell::ToIsometricSpace(mainCamera->ScreenToWorld(screen)).Position());
}

bool PotScene::ProcessTapFrontObject(Vec2 screen)
{
    Ref<PotObject> fixed;
    // Every item can be picked out for redecoration, but here only the tree and what plays when tapped answer; the
    // ground and the rug let the tap through to the field.
    if (potLayouter && (!potLayouter->TryGetHitFrontFixedObject(*mainCamera, screen, fixed) ||
                        (fixed.Get() != currentTree.Lock().Get() && !fixed->HasAnimation())))
        fixed = nullptr;
    const Ref<PotCellObject> creature = creatureController->TryGetHitCreature(*mainCamera, screen);
    if (!fixed && !creature)
        return false;
    // The one drawn in front wins; the placed object on a tie.
    if (creature && (!fixed || creature->SortOrder() > fixed->SortOrder())) {
        // Photo mode poses the creatures; a tap leaves them alone.
        if (potOperator && potOperator->photoHandler && potOperator->photoHandler->IsPlay())
            return true;
        // While the profile card shows, the creatures pose for it and take no taps.
        if (const Ref<QRSceneHandler> card = potOperator ? potOperator->QRHandler().Lock() : nullptr;
            card && card->IsShow())
            return true;
        // The researcher is a Diz too, but not the player's: its tap is its own.
        if (creature->IsCareHom())
            TappedCareHom();
        else if (creature->IsHom())
            TappedHom();
        else if (auto* pomlet = dynamic_cast<IslandPomlet*>(creature.Get()))
            TappedPomlet(*pomlet);
        // A rambling creature only takes the tap, so that nobody walks to where it stands.
        return true;
    }
    if (fixed.Get() == currentTree.Lock().Get())
        OnTapTree().Forget();
    else if (!isTreeAction && fixed->HasAnimation())
        fixed->PlayAnimationOneShot();
    return true;
}

void PotScene::OnScrollStarted(Vec2 screen)
{
    // Unlinked, the creatures take no taps but can still be carried about.
    if (!isLoaded || (potOperator && potOperator->tapBlock))
        return;
    OnCreatureScrollStarted(screen);
}

void PotScene::OnScroll(Vec3 move)
{
    if (potOperator && potOperator->tapBlock)
        return;
    if (OnCreatureScroll(move))
        return;
    if (cameraHandler)
        cameraHandler->OnScroll(Vec2(move));
}

void PotScene::OnZoom(float factor)
{
    // A pinch that begins while a creature is carried sets it down first.
    OnCreatureScrollCompleted();
    if (cameraHandler && !(potOperator && potOperator->tapBlock))
        cameraHandler->OnZoom(factor);
}

void PotScene::TappedHom()
{
    if (potOperator && potOperator->runawayHandler && potOperator->runawayHandler->ExistsPickupableRunawayPomlet())
        return;
    OpenHomAction().Forget();
}

void PotScene::TappedCareHom()
{
    const auto island = model ? model->Island() : nullptr;
    if (!island || !island->has_visiting_researcher_info() ||
        !island->visiting_researcher_info().has_researcher_info() ||
        !island->visiting_researcher_info().researcher_info().has_user_info())
        return;
    // The researcher's own little profile.
    const Ref<const ::common::SimpleUserInfo> researcher(
        &island->visiting_researcher_info().researcher_info().user_info(), island.Holder());
    const PomletSkinSetting* skin = ShownSkin(skinDefine.Get(), LocalData());
    ProfileHandler::OpenSimpleMiniProfile(*this, researcher,
                                          skin ? std::optional<PomletSkinSetting>(*skin) : std::nullopt)
        .Forget();
}

MasterHandler& PotScene::GetMasterHandler() const
{
    return Master();
}

ILayerHandler& PotScene::GetLayerHandler() const
{
    return LayerHandler();
}

void PotScene::TappedPomlet(IslandPomlet& pomlet)
{
    if (!isConnectingHeart.Value() || (pomlet.Agent() && pomlet.Agent()->IsPomletActionPlaying()))
        return;
    OpenTappedBioRecord(Ref<IslandPomlet>(&pomlet)).Forget();
}

Task<> PotScene::OpenTappedBioRecord(Ref<IslandPomlet> pomlet)
{
    // The record shows the creature's picture: a recoloured one goes up first.
    co_await UploadCreatureThumbnails();
    if (bioRecordHandler)
        co_await bioRecordHandler->OpenBioRecord(pomlet);
}

Task<> PotScene::OpenHomAction()
{
    return OpenHomActionMenu(&LayerHandler(), isConnectingHeart.Value(), {this, &PotScene::SetConnectingHeart},
                             Master().Setting().EnablePomletLevel(), {this, &PotScene::OpenPhotoMode},
                             {this, [this] { zodOvodiHandler->OpenZodOvodiListLayer(); }});
}

void PotScene::OpenPhotoMode()
{
    if (islandFeedingController)
        islandFeedingController->ClearFeed();
    if (potOperator && potOperator->OnPhotoOpen)
        potOperator->OnPhotoOpen();
}

void PotScene::SetConnectingHeart(bool connecting)
{
    isConnectingHeart.SetValue(connecting);
    HideUi(!connecting);
}

void PotScene::ZoomScaleUpdate(float scale)
{
    if (creatureController)
        creatureController->OnZoom(scale);
    if (currentTree)
        currentTree->Overhead()->OnZoom(scale);
}

void PotScene::KeepTreeBalloonClear()
{
    if (!currentTree || !currentTree->Overhead() || !mainCamera)
        return;
    std::vector<Rect> taken;
    if (globalHeader && globalHeader->GetNode().IsActiveInHierarchy())
        taken.push_back(globalHeader->Rectangle().ScreenBounds());
    if (telopBar && telopBar->GetNode().IsActiveInHierarchy())
        taken.push_back(telopBar->Rectangle().ScreenBounds());
    // The menu buttons and the reload button belong to the operation scene over the island.
    if (const auto menus = LayerHandler().GetLayer<PotHeader>(LayerType::Back, SubLayerType::PotHeader))
        menus->AddMenuScreenBounds(taken);
    if (const auto reload =
            LayerHandler().GetLayer<PotReloadButtonLayer>(LayerType::Back, SubLayerType::PotReloadButtonLayer))
        if (const std::optional<Rect> button = reload->ButtonScreenBounds())
            taken.push_back(*button);
    // A message at the top passes; the balloon steps down out of its way while it shows and comes back after.
    LayerHandler().AddToastScreenBounds(taken);
    currentTree->Overhead()->KeepClearOf(*mainCamera, taken);
}

// The droppings

Task<> PotScene::FadeNamePlatesLater()
{
    co_await DelayMilliseconds(NamePlateMilliseconds, sceneCancellation.Token());
    if (isLoaded && creatureController)
        creatureController->DisableNamePlate();
}

void PotScene::ExcreteDdIfNeeded()
{
    ExcreteDdAfterArrival().Forget();
}

Task<> PotScene::ExcreteDdAfterArrival()
{
    co_await DelayMilliseconds(ExcreteDelayMilliseconds, sceneCancellation.Token());
    if (!isLoaded || !creatureController)
        co_return;
    // What the creatures left while the player was away lies beside them, in the island's order. They are not made to
    // squat for it: that would take them, and with them the home screen's menus, from the player for a while.
    const IUserAccountModel& account = UserModel().Account();
    const auto visitor = account.RunawayOtherPomletInfo();
    bool guestSeen = false;
    std::int64_t total = 0;
    for (const Ref<IslandPomlet>& pomlet : creatureController->PomletList()) {
        if (!pomlet)
            continue;
        int dd = 0;
        if (const Ref<PomletProperty> property = account.GetPomletProperty(pomlet->PomletUid()))
            dd = property->ToiletInfo().excreted_dd();
        else if (!pomlet->Self() && !std::exchange(guestSeen, true) && visitor && visitor->has_toilet_info())
            // Another player's creature staying here has its own.
            dd = visitor->toilet_info().excreted_dd();
        if (dd <= 0)
            continue;
        total += dd;
        PlaceVerera(pomlet->GetNode().WorldPosition() + Vec3(0.9f, -0.2f, 0), dd);
        ForgetPendingDd(*pomlet);
    }
    if (total <= 0)
        co_return;
    // The server has counted them already. The wallet has them at once; the header's dd waits for the pick-up.
    if (globalHeader)
        globalHeader->Pause(HeaderTabType::Verera);
    ddAwaitsDroppings = true;
    UserModel().Operator().AddCurrencyInLocal(0, total, 0);
    // The island's first calls may still be out: the toast waits for them, as its news is told only once.
    LayerHandler().AddNewsToast(Format(Localize("{0}dd、出ました"), total));
}

void PotScene::PlaceVerera(Vec3 position, int dd)
{
    const auto prefab = Resources::TryLoad<Template>(VereraTemplatePath);
    if (!prefab || !placeHolder)
        return;
    const Ref<Node> made = prefab->Instantiate(placeHolder);
    made->SetWorldPosition(position);
    if (const Ref<Verera> verera = made->Get<Verera>())
        verera
            ->Setup(dd, nullptr, std::string(PotLayouter::LayerName), Cell::CalculateOrderInLayer(position) + 1, false,
                    SoundHandler(), {}, nullptr)
            .Forget();
    vereras.push_back(made);
}

bool PotScene::TryCollectVereras(Vec2 screen)
{
    const Vec3 world = mainCamera->ScreenToWorld(screen);
    const bool hit = std::any_of(vereras.begin(), vereras.end(), [&](const Ref<Node>& verera) {
        return verera && glm::distance(Vec2(verera->WorldPosition()), Vec2(world)) < VereraHitRadius;
    });
    if (!hit)
        return false;
    // A tap on any of them picks them all up; their pieces fly to the header.
    std::vector<Ref<SpriteRenderer>> pieces;
    for (const Ref<Node>& verera : vereras) {
        if (!verera)
            continue;
        if (const Ref<Verera> heap = verera->Get<Verera>())
            std::ranges::copy(heap->GetVereraSpriteList(), std::back_inserter(pieces));
    }
    SoundHandler().PlaySystemSe(VereraGetSound, Playback::Once);
    if (globalHeader)
        globalHeader->GetVerera(pieces);
    for (const Ref<Node>& verera : vereras)
        if (verera)
            verera->Destroy();
    vereras.clear();
    ddAwaitsDroppings = false;
    return true;
}

} // namespace Verant::Pomlet
