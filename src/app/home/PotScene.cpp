#include "app/home/PotScene.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/field/Cell.h"
#include "app/field/CellMap.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotItemWaiter.h"
#include "app/field/PotLayouter.h"
#include "app/field/drops/PotDropObject.h"
#include "app/field/tree/TreeObject.h"
#include "app/home/ExtraRewardHandler.h"
#include "app/home/HomActionLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotOperator.h"
#include "app/home/PotSceneModel.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/system/GestureLayer.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sortable.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "common/common_pomlet.pb.h"
#include "enum/item_type.pb.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"
#include "tree/tree.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotScene);

namespace {

constexpr const char* IslandBgm = "bgm_main";
constexpr const char* VereraTemplatePath = "Effect/Verera";
constexpr const char* VereraGetSound = "se_dd_get";
/// Where the camera looks when the island opens: above the island's middle, so that the tree's balloon clears the
/// header and the island's foot the footer.
constexpr float ViewModeY = 1.6f;
/// How long after the arrival the droppings appear.
constexpr std::int64_t ExcreteDelayMilliseconds = 500;
/// Where the Diz stands, in the island's cells; the creatures stand around it.
constexpr CellPosition DizCell{43, 38, 0};
/// The Diz beside creatures of its island's size.
constexpr float DizScale = 0.5f;
/// How far around its feet a creature or the Diz takes a tap, in world units.
constexpr Vec2 CreatureHitHalfWidth{1.1f, 0};
constexpr float CreatureHitHeight = 2.2f;
/// Where the creatures stand on arrival, in the island's cells, until they walk on their own.
constexpr CellPosition StandingCells[] = {{40, 40, 0}, {37, 43, 0}, {44, 39, 0}, {36, 38, 0}, {45, 44, 0}};

} // namespace

PotScene::PotScene() = default;
PotScene::~PotScene() = default;

void PotScene::Describe(Fields&) {}

void PotScene::CreateHolder()
{
    DestroyHolder();
    creatureHolder = Node::Create("CreatureHolder", Ref<Node>(&GetNode()));
    islandHolder = Node::Create("IslandHolder", Ref<Node>(&GetNode()));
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
    cameraNode = Node::Create("PotCamera", Ref<Node>(&GetNode()));
    cameraNode->SetLocalPosition({0, 0, -5});
    mainCamera = cameraNode->Add<Camera>();
    mainCamera->SetMain(true);
    mainCamera->SetPlanes(-1, 11);
    mainCamera->SetBackgroundColor(Color::White());
    cameraHandler = Make<PotCameraHandler>(mainCamera, PotCameraHandler::Mode::Home);
}

Task<> PotScene::Load(SceneArguments args)
{
    isLoaded = false;
    isTreeAction = false;
    sceneCancellation.Cancel();
    sceneCancellation = CancellationSource(Lifetime());
    // An action that a link left for the island runs once it has opened.
    scheme = SchemeParameter();
    if (scheme.empty())
        scheme = args.Get<std::string>("scheme_parameter", "");
    // TODO(creatures): back from another island ("fromothers") or a recipe ("fromrecipe"), the main creature jumps in
    // at the end of the load.
    CreateHolder();
    SortingLayer::Define({"Default", std::string(PotLayouter::LayerName), "PotUI"});

    // What the server changed meanwhile; the island is shown with what the player has even when this fails.
    co_await ReloadAsync(ReloadAssets::Yes, ReloadMaster::No);
    SoundHandler().PlayBgm(IslandBgm);

    model = Make<PotSceneModel>(Network(), UserModel());
    if (!co_await model->InitializeAsync())
        Log::Warning("The island opens without its state from the server.");
    co_await model->UpdatePomletInfoIfNeeds();
    extraRewardHandler = Make<ExtraRewardHandler>(Provider());
    extraRewardHandler->Initialize();

    CreateCamera();
    potMap = std::make_unique<CellMap>();
    const Ref<PotItemWaiter> waiter = Make<BundlePotItemWaiter>(Ref(&AssetLoader().PotItem()));
    potLayouter =
        Make<PotLayouter>(PotLayouter::Setting{.viewModeOrthographicSize = cameraHandler->ViewModeOrthographicSize(),
                                               .layoutMode = false,
                                               .parent = islandHolder,
                                               .frameParent = cameraNode,
                                               .soundHandler = &SoundHandler()},
                          waiter, waiter);
    co_await SetupCreatures();

    cameraHandler->SetViewMode(ViewModeY);
    const auto layouts = UserModel().Pot().GetLayouts();
    co_await potLayouter->CreateSelfAsync(
        layouts ? PotLayouter::Entries(layouts->equip_items().begin(), layouts->equip_items().end())
                : PotLayouter::Entries{});
    if (const Ref<PotObject> tree = potLayouter->Find(::item_type_enum::TREE)) {
        currentTree = Weak<TreeObject>(dynamic_cast<TreeObject*>(tree.Get()));
        if (const auto& state = model->CurrentTree().Value(); state && currentTree)
            currentTree->UpdateStatus(*state, TreeOwner::Myself);
    }
    if (const auto main = UserModel().Account().GetMainPomletProperty()) {
        potLayouter->SetMainPomletColor(main->Colors());
        potLayouter->UpdateAbsorbMainPomletColor();
    }

    co_await OpenGestureLayer();
    co_await AddOperationScene();
    disposables.Add(model->CurrentTree().Subscribe(this, [this](const Ref<const ::tree::TreeInfo>& state) {
        if (state && currentTree)
            currentTree->UpdateStatus(*state, TreeOwner::Myself);
    }));
    disposables.Add(cameraHandler->ScaleObservable().Subscribe(this, [this](float scale) { ZoomScaleUpdate(scale); }));
    ZoomScaleUpdate(cameraHandler->ZoomScale());
    if (currentTree)
        currentTree->Overhead()->ShowIcon(true); // TODO(creatures): follow the creatures' operable flag.
    isLoaded = true;
}

Task<> PotScene::SetupCreatures()
{
    creatures.clear();
    diz = nullptr;
    draggingCreature = nullptr;
    std::size_t index = 0;
    for (const Ref<PomletProperty>& pomlet : UserModel().Account().IslandPomletPropertyList()) {
        std::vector<std::string> itemIds;
        for (const auto& item : pomlet->WearingItems())
            itemIds.push_back(item.id());
        const Ref<Node> place = Node::Create(pomlet->PomletUid(), creatureHolder);
        const CellPosition cell = StandingCells[index++ % std::size(StandingCells)];
        place->SetLocalPosition(Cell::ToScreenSpace(cell));
        // A creature sorts as one among the island's items, by its depth.
        const auto group = place->Add<SortingGroup>();
        group->SetSortingLayer(PotLayouter::LayerName);
        group->SetSortingOrder(Cell::CalculateOrderInLayer(place->WorldPosition()));
        // TODO(creatures): the island's creature controller makes them walk, eat and play.
        if (const Ref<Pomlet> rig = co_await PomletCreator::CreateAsync(pomlet->PomletId(), std::move(itemIds), place))
            creatures.push_back(place);
        else
            place->Destroy();
    }

    // The player's own Diz stands among them.
    const auto coordinates = UserModel().Fashions().Coordinates();
    if (!coordinates.empty() && coordinates.front()) {
        const auto main = UserModel().Account().GetMainPomletProperty();
        const Ref<Node> place = Node::Create("Diz", creatureHolder);
        place->SetLocalPosition(Cell::ToScreenSpace(DizCell));
        const auto group = place->Add<SortingGroup>();
        group->SetSortingLayer(PotLayouter::LayerName);
        group->SetSortingOrder(Cell::CalculateOrderInLayer(place->WorldPosition()));
        if (const Ref<Diz> avatar = co_await ZizIviriza::CreateSelfAsync(
                *coordinates.front(), main ? main->Colors() : std::vector<Color>{}, place)) {
            avatar->SetScale(DizScale);
            diz = place;
        } else
            place->Destroy();
    }
}

Task<> PotScene::OpenGestureLayer()
{
    const Ref<GestureLayer> gestures =
        co_await LayerHandler().AddLayerAsync<GestureLayer>(LayerType::Back, SubLayerType::Gesture);
    gestures->onScreenTapped.Connect(this, [this](Vec2 screen) { OnScreenTapped(screen); });
    gestures->onTransformStarted.Connect(this, [this](Vec2 screen) { OnScrollStarted(screen); });
    gestures->onTransform.Connect(this, [this](Vec3 move) { OnScroll(move); });
    gestures->onTransformCompleted.Connect(this, [this](Vec2) { PutDownCreature(); });
    gestures->onPinch.Connect(this, [this](float factor) { OnZoom(factor); });
    gestureLayer = gestures;
}

Task<> PotScene::AddOperationScene()
{
    potOperator = Make<Pot::PotOperator>(potMap.get(), nullptr, potLayouter, cameraHandler, gestureLayer.Lock(),
                                         isConnectingHeart,
                                         Pot::PotOperator::IslandActions{
                                             .hideUi = {this, [this](bool hide) { HideUi(hide); }},
                                             .openMainPomletBioRecord = {this, [] { NotAvailable("care"); }},
                                         });
    PotMainOperationScene::CreateParameter created{.island = model->Island()};
    co_await SceneHandler().AddSceneAsync(
        SceneType::PotMainOperation,
        {{"scheme", std::exchange(scheme, {})}, {"operator", potOperator}, {"create_parameter", created}});
    // The home screen opened the status header; the island pauses its counters while rewards fly.
    globalHeader = co_await LayerHandler().GetGlobalHeaderAsync();
}

void PotScene::Open()
{
    ExcreteDdIfNeeded();
    ShowDropRewardToastAfterArrival().Forget();
}

Task<> PotScene::ShowDropRewardToastAfterArrival()
{
    co_await DelayMilliseconds(ExcreteDelayMilliseconds, sceneCancellation.Token());
    if (extraRewardHandler)
        extraRewardHandler->ShowDropRewardToast(true);
}

Task<> PotScene::Unload()
{
    // Whatever the load reached is taken down; what it never made is skipped.
    isLoaded = false;
    sceneCancellation.Cancel();
    disposables.Clear();
    if (gestureLayer)
        gestureLayer->Close();
    if (globalHeader) {
        // A flow that the unload cut short leaves no counter held.
        globalHeader->Resume();
        globalHeader->ShowHeader(false, false);
    }
    if (potLayouter)
        potLayouter->Clear();
    if (cameraHandler)
        cameraHandler->Dispose();
    potLayouter = nullptr;
    cameraHandler = nullptr;
    potMap = nullptr;
    model = nullptr;
    creatures.clear();
    vereras.clear();
    DestroyHolder();
    potOperator = nullptr;
    co_await AbstractScene::Unload();
}

void PotScene::HideUi(bool hide)
{
    isUiHidden = hide;
    if (currentTree)
        currentTree->Overhead()->HideIcon(hide);
    // The home screen hides its own menus along with the heart link.
    if (globalHeader)
        globalHeader->ShowHeader(!hide, true);
}

void PotScene::ApplicationFocus(AppFocusType type)
{
    // Back from elsewhere, the Diz Power has come back while the timers stood still.
    if (type == AppFocusType::Focus)
        UserModel().Operator().RefreshCurrentHp();
    // TODO(thumbnails): on losing the focus, upload the island's and the Diz's pictures when they have changed.
}

void PotScene::OnBack()
{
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

void PotScene::OnScreenTapped(Vec2 screen)
{
    if (!isLoaded || !mainCamera)
        return;
    if (TryCollectVereras(screen))
        return;
    if (const Ref<Node> creature = HitCreature(screen)) {
        if (creature == diz)
            TappedHom();
        else
            TappedPomlet(creature->Name());
        return;
    }
    if (currentTree && (currentTree->IsHit(*mainCamera, screen) || currentTree->IsHitOverhead(*mainCamera, screen))) {
        OnTapTree().Forget();
        return;
    }
    // Any other placed object plays its little animation.
    Ref<PotObject> hit;
    if (potLayouter && potLayouter->TryGetHitFrontFixedObject(*mainCamera, screen, hit) && hit && !isTreeAction &&
        hit->HasAnimation())
        hit->PlayAnimationOneShot();
}

void PotScene::OnScrollStarted(Vec2 screen)
{
    if (!isLoaded || !isConnectingHeart.Value() || !mainCamera)
        return;
    const Ref<Node> creature = HitCreature(screen);
    if (!creature || creature == diz)
        return;
    draggingCreature = creature;
    // A carried creature is drawn in front of everything on the island.
    if (const auto group = creature->Get<SortingGroup>())
        group->SetSortingOrder(PotDropObject::ForemostOrderInLayer);
}

void PotScene::OnScroll(Vec3 move)
{
    if (draggingCreature) {
        draggingCreature->SetWorldPosition(draggingCreature->WorldPosition() + Vec3(move.x, move.y, 0));
        return;
    }
    if (cameraHandler)
        cameraHandler->OnScroll(Vec2(move));
}

void PotScene::OnZoom(float factor)
{
    // A pinch that begins while a creature is carried sets it down first.
    PutDownCreature();
    if (cameraHandler)
        cameraHandler->OnZoom(factor);
}

void PotScene::PutDownCreature()
{
    const Ref<Node> creature = std::exchange(draggingCreature, nullptr);
    if (!creature)
        return;
    if (const auto group = creature->Get<SortingGroup>())
        group->SetSortingOrder(Cell::CalculateOrderInLayer(creature->WorldPosition()));
    // TODO(creatures): the creature's agent walks on from where it was set down.
}

Ref<Node> PotScene::HitCreature(Vec2 screen) const
{
    const Vec2 world = Vec2(mainCamera->ScreenToWorld(screen));
    std::vector<Ref<Node>> candidates = creatures;
    if (diz)
        candidates.push_back(diz);
    // The nearest to the front, that is the lowest on the screen, wins.
    Ref<Node> best;
    for (const Ref<Node>& creature : candidates) {
        if (!creature)
            continue;
        const Vec2 feet = Vec2(creature->WorldPosition());
        const bool inside = std::abs(world.x - feet.x) <= CreatureHitHalfWidth.x && world.y >= feet.y - 0.3f &&
                            world.y <= feet.y + CreatureHitHeight;
        if (inside && (!best || feet.y < best->WorldPosition().y))
            best = creature;
    }
    return best;
}

void PotScene::TappedHom()
{
    OpenHomAction().Forget();
}

void PotScene::TappedPomlet(const std::string&)
{
    if (!isConnectingHeart.Value())
        return;
    NotAvailable("care");
}

Task<> PotScene::OpenHomAction()
{
    if (isConnectingHeart.Value()) {
        const auto layer =
            co_await LayerHandler().AddLayerAsync<HomActionLayer>(LayerType::Back, SubLayerType::HomActionLayer);
        layer->Setup({.onHeart = {this, [this] { SetConnectingHeart(false); }},
                      .onPhoto = {this, [] { NotAvailable("photo"); }},
                      .onSkill = {this, [] { NotAvailable("tricks"); }}},
                     Master().Setting().EnablePomletLevel());
    } else {
        const auto layer =
            co_await LayerHandler().AddLayerAsync<ConnectHeartLayer>(LayerType::Back, SubLayerType::ConnectHeartLayer);
        layer->Setup(false, {this, [this] { SetConnectingHeart(true); }});
    }
}

void PotScene::SetConnectingHeart(bool connecting)
{
    isConnectingHeart.SetValue(connecting);
    HideUi(!connecting);
}

void PotScene::ZoomScaleUpdate(float scale)
{
    // TODO(creatures): the creatures' overheads follow the zoom too.
    if (currentTree)
        currentTree->Overhead()->OnZoom(scale);
}

// The droppings

void PotScene::ExcreteDdIfNeeded()
{
    ExcreteDdAfterArrival().Forget();
}

Task<> PotScene::ExcreteDdAfterArrival()
{
    co_await DelayMilliseconds(ExcreteDelayMilliseconds, sceneCancellation.Token());
    if (!isLoaded)
        co_return;
    std::int64_t total = 0;
    std::size_t index = 0;
    for (const Ref<PomletProperty>& pomlet : UserModel().Account().IslandPomletPropertyList()) {
        const int dd = pomlet->ToiletInfo().excreted_dd();
        if (dd > 0 && index < creatures.size()) {
            total += dd;
            PlaceVerera(creatures[index]->WorldPosition() + Vec3(0.9f, -0.2f, 0));
        }
        ++index;
    }
    if (total <= 0)
        co_return;
    // The server has counted them already. The wallet has them at once; the header's dd waits for the pick-up.
    if (globalHeader)
        globalHeader->Pause(HeaderTabType::Verera);
    UserModel().Operator().AddCurrencyInLocal(0, total, 0);
    LayerHandler().AddToast(ToastType::None, Format(Localize("{0}dd、出ました"), total));
}

void PotScene::PlaceVerera(Vec3 position)
{
    const auto prefab = Resources::TryLoad<Template>(VereraTemplatePath);
    if (!prefab || !placeHolder)
        return;
    const Ref<Node> verera = prefab->Instantiate(placeHolder);
    verera->SetWorldPosition(position);
    const auto group = verera->Add<SortingGroup>();
    group->SetSortingLayer(PotLayouter::LayerName);
    group->SetSortingOrder(Cell::CalculateOrderInLayer(position) + 1);
    vereras.push_back(verera);
}

bool PotScene::TryCollectVereras(Vec2 screen)
{
    const Vec3 world = mainCamera->ScreenToWorld(screen);
    const bool hit = std::any_of(vereras.begin(), vereras.end(), [&](const Ref<Node>& verera) {
        return verera && glm::distance(Vec2(verera->WorldPosition()), Vec2(world)) < VereraHitRadius;
    });
    if (!hit)
        return false;
    // A tap on any of them picks them all up.
    for (const Ref<Node>& verera : vereras)
        if (verera)
            verera->Destroy();
    vereras.clear();
    SoundHandler().PlaySystemSe(VereraGetSound, Playback::Once);
    if (globalHeader)
        globalHeader->GetVerera({});
    return true;
}

} // namespace Verant::Pomlet
