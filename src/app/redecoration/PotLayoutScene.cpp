/*
 * Runs the screen on which a player redecorates the island: it builds the island from a layout,
 * fills the table of items and saved layouts, and turns taps into edits, pictures and requests. An
 * edit stores the present layout in the model's history, changes potLayouter, then calls
 * RefreshAfterEdit so that table, music, background and creatures follow. potLayouter holds the
 * layout being edited, and the model what it is compared with. Two flags, updateTaskRunning and
 * isChangingSelectCoord, make taps wait for a running edit. Load makes the model, layouter and
 * screens in an order that later steps rely on.
 */
#include "app/redecoration/PotLayoutScene.h"
#include "app/dressup/TutorialSetChoice.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/layer/ApplicationService.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/FadeLayer.h"
#include "app/core/scene/SceneType.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandThumbnailUploader.h"
#include "app/creatures/OwnIslandCreatures.h"
#include "app/creatures/mini/IslandRambleMiniPomlet.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/creatures/mini/RambleMiniPomletSlots.h"
#include "app/dressup/CoordDeletePopup.h"
#include "app/field/CellMap.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotItemWaiter.h"
#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "app/island/IslandMusic.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/redecoration/PotLayoutItemTableLayer.h"
#include "app/redecoration/RedecorateMainLayer.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/system/GestureLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Ease.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "framework/assets/AssetWaiter.h"

#include "common/common_pomlet.pb.h"
#include "enum/image_upload_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"
#include "master/item_master.pb.h"

#include <limits>

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotLayoutScene);

using enum ::item_type_enum::ItemType;
using PotLayout::Define;
using PotLayout::MainCategory;
using PotLayout::SubCategory;

namespace {

// Placeholder text for the name line, put there again at each change of tab or item kind until an
// item is tapped.
constexpr std::string_view NoItemName = "アイテム名が入ります";
constexpr Vec3 StartCameraPosition{0, -10, 0};
constexpr float CreatureDefaultScale = 1.0f;
/// A creature taken up or set down blends into its pinch this fast, in seconds.
constexpr float DragBlendSeconds = 0.2f;
/// Beyond the far end of the picture camera's depth: the picture of the island leaves them out.
constexpr float OutOfPictureZ = 5;
/// The reload hides the island behind a curtain this long each way, and waits this long behind it.
constexpr float ReloadCurtainSeconds = 0.25f;
constexpr double ReloadPauseSeconds = 0.3;

/// A flag held for as long as the guard lives, so that every way out lets it go.
class FlagHold {
public:
    // The flag is set without looking at its old value, so callers test it first and return if it
    // is already set. In a coroutine the guard lives in the coroutine's frame and keeps the flag
    // set across each co_await until the method returns or throws.
    explicit FlagHold(bool& flag) : flag(flag) { flag = true; }
    // A copy would clear the flag when it was destroyed, while the first guard still counts on it.
    FlagHold(const FlagHold&) = delete;
    FlagHold& operator=(const FlagHold&) = delete;
    ~FlagHold() { flag = false; }

private:
    bool& flag;
};

} // namespace

void PotLayoutScene::Describe(Fields& fields)
{
    AbstractScene::Describe(fields);
    // The camera and the root are required fields. The skin definition is optional, so
    // PlayIslandItemBgm has to allow for its being null.
    FIELDS(targetCamera, itemRoot);
    OPTIONAL_FIELDS(skinDefine, debugMode);
}

Task<> PotLayoutScene::Load(SceneArguments args)
{
    co_await AbstractScene::Load(args);
    tutorialMode = false;
    hasFruitsTree = false;
    co_await ReloadAsync(ReloadAssets::No, ReloadMaster::No);
    // The flag is read only when it is the one argument passed; with a second argument beside it
    // the scene starts in its normal mode.
    if (args.All().size() == 1 && args.All().front().name == "fromtutorial") {
        tutorialMode = args.Get<bool>("fromtutorial");
    }
    // From the tutorial's set choice, the redecoration starts from the set that the player chose there.
    Ref<const ::island::IslandEquipItemInfo> offered;
    // Outside the tutorial, or with no set handed over, offered stays null and the stored layouts
    // below decide.
    if (const auto set = tutorialMode ? Tutorial::HandedOverSet::Island(LocalData(), TemporaryData()) : std::nullopt)
        offered = co_await Tutorial::IslandToStartFrom(Ref<INetworkHandler>(&Network()), *set);

    model = Make<PotLayoutSceneModel>(UserModel(), Master(), Network(), debugMode);
    cameraHandler = Make<PotCameraHandler>(targetCamera);
    potMap = std::make_unique<CellMap>();
    const float viewSize = cameraHandler->ViewModeOrthographicSize();
    cameraHandler->SetViewMode(0);

    const Ref<PotItemWaiter> waiter =
        Make<BundlePotItemWaiter>(Ref<Trellis::AssetWaiter<Template>>(AssetLoader().PotItem()));
    potLayouter = Make<PotLayouter>(PotLayouter::Setting{.viewModeOrthographicSize = viewSize,
                                                         .layoutMode = true,
                                                         .parent = itemRoot,
                                                         .frameParent = Ref<Node>(&targetCamera->GetNode()),
                                                         .soundHandler = &SoundHandler()},
                                    waiter, waiter);
    // The debug mode starts from the layout that it stored for itself, where there is one.
    const auto saved = offered     ? offered
                       : debugMode ? UserModel().Pot().GetLayouts()
                                   : UserModel().Pot().GetOriginLayouts();
    // An offered set goes before the debug mode's own layout and the origin layout. With none of
    // them, the island is created from an empty list, so potLayouter can be asked for its items
    // either way.
    co_await potLayouter->CreateAsync(saved ? Layout(saved->equip_items().begin(), saved->equip_items().end())
                                            : Layout());
    if (const auto main = UserModel().Account().GetMainPomletProperty())
        potLayouter->SetMainPomletColor(main->Colors());
    PlayIslandItemBgm();
    UpdateBackgroundColor();
    potLayouter->UpdateAbsorbMainPomletColor();

    // The saved layouts and their limit are fetched before the screens open, since UpdateItemList
    // passes the limit to the table with every kind of list.
    co_await model->LoadCoordListAsync();
    // LoadScreens gives the table a weak hold on potLayouter, taken at that moment. The layouter
    // must therefore exist already; otherwise the table's placed test would answer false for all
    // items from then on.
    co_await LoadScreens();
    co_await CreateCreaturesAsync();

    // Watches the camera's height, so that whatever moves the camera, a scroll or an eased move,
    // takes the frame items along without calling for it. It pauses while framesInPicture is set,
    // because the frames then belong to the picture's view. Once the camera is gone the height
    // reads as 0.
    disposables.Add(Streams::Watch([camera = Weak(targetCamera)] {
                        return camera ? camera->GetNode().LocalPosition().y : 0.0f;
                    }).Subscribe(this, [this](float y) {
        if (potLayouter && !framesInPicture)
            potLayouter->UpdateFrameItemPositionWithMargin(y, 0, potBottomMargin.y);
    }));
    // World units for one screen pixel: the camera's size is half the height of its view, so it is
    // doubled. With a size of 10 and a screen 2000 pixels high, this is 2 * 10 / 2000 = 0.01.
    const float pixelToWorld = 2 * targetCamera->Size() / static_cast<float>(Screen::Height);
    disposables.Add(itemTable->ContentHeightProperty().Subscribe(this, [this, pixelToWorld](float height) {
        // The margin points downwards. At 0.01 units a pixel, a panel reaching 500 pixels up gives
        // (0, -5), which lets the camera go lower so that the island's lower part can be seen
        // above the panel.
        potBottomMargin = Vec2(0, -1) * height * pixelToWorld;
        cameraHandler->SetCameraPositionWithMargin(targetCamera->GetNode().LocalPosition(), {}, potBottomMargin, true);
        if (potLayouter)
            MoveFrameItems();
    }));
    cameraHandler->SetCameraPositionWithMargin(StartCameraPosition, {}, potBottomMargin, true);
    // In the tutorial no bar is fetched and telopBar stays null, which is why OnToggleShowUI tests
    // it.
    if (!tutorialMode) {
        telopBar = co_await LayerHandler().GetGlobalTelopBarAsync();
        telopBar->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(),
                               GlobalTelopBar::LayerType::Common);
    }
    if (tutorialMode)
        redecorateMainLayer->SetTutorialMode();
}

Task<> PotLayoutScene::CreateCreaturesAsync()
{
    const auto& account = UserModel().Account();
    const auto main = account.GetMainPomletProperty();
    const auto announce = PotCellObject::Announce();

    // Place 1 belongs to hom and place 2 to the pomlet. OnClickReload uses the same two indexes to
    // put them back, so a change here has to be made there as well.
    const IslandHom::CreateParameter homParameter =
        OwnIslandCreatures::Diz(UserModel(), Pot::Define::MyPotPosition.at(1), Pot::Define::MyPotDirection.at(1));
    hom = co_await IslandHom::CreateSelfAsync(homParameter, CreatureDefaultScale, itemRoot);
    if (hom) {
        hom->SetSoundHandler(&SoundHandler());
        hom->SetupCell(std::string(PotLayouter::LayerName), 0, homParameter.position, {}, announce);
        hom->SetDirection(homParameter.direction);
        hom->PlayAnimation(IslandHom::AnimationType::Idle1, true, {});
    }

    // With no main pomlet the method ends before creatureOperator and rambleMiniPomlets are made.
    // The touch handlers and UpdateRambleMiniPomlet test these for null, and a drag then pans the
    // camera.
    if (!main)
        co_return;
    IslandPomlet::CreateParameter pomletParameter;
    pomletParameter.pomletUid = main->PomletUid();
    pomletParameter.pomletId = main->PomletId();
    pomletParameter.name = main->Name();
    for (const auto& worn : main->WearingItems())
        pomletParameter.wearingItems.push_back(worn.id());
    // Dyed by medicine or grown, it stands here as it stands at home.
    if (const std::vector<Color>& colors = main->Colors(); colors.size() >= 3)
        pomletParameter.colors = BodyColors{colors[0], colors[1], colors[2]};
    pomletParameter.pomletSizeInfo = main->SizeInfo().size();
    pomletParameter.position = Pot::Define::MyPotPosition.at(2);
    pomletParameter.direction = Pot::Define::MyPotDirection.at(2);
    pomletParameter.self = true;
    pomletParameter.layerOffset = 1;
    pomlet = co_await IslandPomlet::CreateSelfAsync(pomletParameter, CreatureDefaultScale, itemRoot);
    if (pomlet) {
        pomlet->SetSoundHandler(&SoundHandler());
        pomlet->SetupCell(std::string(PotLayouter::LayerName), 1, pomletParameter.position, {}, announce);
        pomlet->SetDirection(pomletParameter.direction);
        pomlet->PlayAnimation(IslandPomlet::AnimationType::Idle, true, {});
    }

    // One rambling creature for each ramble item of the stored layout, slot by slot.
    rambleMiniPomletHolder = RambleMiniPomletField::LoadTable();
    rambleMiniPomlets =
        Make<RambleMiniPomletSlots>(*potMap, itemRoot, RambleMiniPomletField::LookupIn(rambleMiniPomletHolder));
    // The holder and the slots above have to be in place first: Follow fills the slots from the
    // item ids, and Live then hands the resulting creatures to the operator.
    if (const auto layouts = UserModel().Pot().GetLayouts())
        co_await rambleMiniPomlets->Follow(
            RambleMiniPomletSlots::RambleItemIds({layouts->equip_items().begin(), layouts->equip_items().end()}), 0);
    const auto rambles = rambleMiniPomlets->Live();
    // The vector is built from a count and a value: one entry holding the pomlet when it was made,
    // none when it was not. The operator thus gets an empty list and not one with a null in it.
    creatureOperator =
        Make<CreatureOperator>(hom, std::make_shared<std::vector<Ref<IslandPomlet>>>(pomlet ? 1 : 0, pomlet), nullptr,
                               std::make_shared<std::vector<Ref<IslandPomlet>>>(), nullptr, rambles);
}

Task<> PotLayoutScene::UpdateRambleMiniPomlet()
{
    if (!creatureOperator || !potLayouter || !rambleMiniPomlets)
        co_return;
    // The rambling creatures are taken out of the operator before the wait, so that a touch during
    // Follow cannot hit one that is about to go. Those that remain or are new go back in at the
    // end.
    creatureOperator->RemoveRambleMiniPomlet();
    co_await rambleMiniPomlets->Follow(RambleMiniPomletSlots::RambleItemIds(potLayouter->CurrentEquipItems()), 1);
    // One carried off with its item is let go.
    if (dynamic_cast<IslandRambleMiniPomlet*>(draggingCreature.Get()) &&
        !rambleMiniPomlets->Holds(draggingCreature.Get()))
        draggingCreature = nullptr;
    // Tested again because the scene may have changed during the wait above.
    if (creatureOperator)
        creatureOperator->AddRambleMiniPomlet(rambleMiniPomlets->Live());
}

void PotLayoutScene::OnCreatureScrollStarted(Vec2 point)
{
    // One creature is carried at a time: while draggingCreature is set, a new touch picks up
    // nothing. For the pomlet that lasts until its landing animation is over.
    if (!creatureOperator || !targetCamera || draggingCreature)
        return;
    const Ref<PotCellObject> hit = creatureOperator->TryGetHitCreature(*targetCamera, point);
    if (!hit)
        return;
    if (hit == pomlet) {
        // PinchIn plays once and its end starts the PinchLoop that lasts for the drag. The
        // callback holds the pomlet weakly, as it may be gone by the time the animation ends.
        pomlet->PlayAnimation(IslandPomlet::AnimationType::PinchIn, false, DragBlendSeconds,
                              {pomlet, [weak = Weak(pomlet)] {
                                   if (const Ref<IslandPomlet> live = weak.Lock())
                                       live->PlayAnimation(IslandPomlet::AnimationType::PinchLoop, true, {});
                               }});
        pomlet->PlayVoice("se_voice");
    } else if (hit == hom) {
        hom->PlayAnimation(IslandHom::AnimationType::Pick1, true, {});
    } else if (auto* ramble = dynamic_cast<IslandRambleMiniPomlet*>(hit.Get())) {
        // One busy with a fixed step is left alone, and the finger pans the camera.
        if (!RambleMiniPomletSlots::PickUp(*ramble))
            return;
    } else {
        return;
    }
    // Set last, after each way of refusing the creature has returned. From here on
    // OnCreatureScroll carries it, and OnScroll leaves the camera still.
    draggingCreature = hit;
}

// The answer tells OnScroll whether the movement was used up: true when a creature was carried,
// false when the camera should pan.
bool PotLayoutScene::OnCreatureScroll(Vec3 delta)
{
    if (!draggingCreature)
        return false;
    RambleMiniPomletSlots::Carry(*draggingCreature, delta);
    return true;
}

void PotLayoutScene::OnCreatureScrollCompleted(Vec2)
{
    // A copy is kept because draggingCreature is cleared below, before the kind of creature is
    // looked at.
    const Ref<PotCellObject> creature = draggingCreature;
    if (!creature)
        return;
    if (creature == pomlet) {
        // It stays taken until it has landed, so that no second drag picks it up halfway.
        pomlet->PlayAnimation(IslandPomlet::AnimationType::PinchOut, false, DragBlendSeconds,
                              {this, [this, weak = Weak(pomlet)] {
                                   if (const Ref<IslandPomlet> live = weak.Lock())
                                       live->PlayAnimation(IslandPomlet::AnimationType::Idle, true, DragBlendSeconds,
                                                           {});
                                   // Cleared outside the test for the live pomlet, so that the
                                   // drag ends even when the pomlet went away during the
                                   // animation.
                                   draggingCreature = nullptr;
                               }});
        return;
    }
    draggingCreature = nullptr;
    if (creature == hom)
        hom->PlayAnimation(IslandHom::AnimationType::Idle1, true, {});
    else if (auto* ramble = dynamic_cast<IslandRambleMiniPomlet*>(creature.Get()))
        ramble->PlayScrollCompleted(RambleMiniPomletField::LookupIn(rambleMiniPomletHolder)(ramble->RambleItemId()));
}

void PotLayoutScene::OnToggleHom(bool active)
{
    if (hom)
        hom->SetActive(active);
}

void PotLayoutScene::OnTogglePomlet(bool active)
{
    if (pomlet)
        pomlet->SetActive(active);
}

Task<> PotLayoutScene::LoadScreens()
{
    // This and the other layers opened here go to LayerType::Back, which Unload clears in one go.
    gestureLayer = co_await LayerHandler().AddLayerAsync<GestureLayer>(LayerType::Back, SubLayerType::Gesture);
    gestureLayer->onScreenTapped.Connect(this, [this](Vec2 point) { OnScreenTapped(point); });
    gestureLayer->onTransformStarted.Connect(this, [this](Vec2 point) { OnCreatureScrollStarted(point); });
    gestureLayer->onTransform.Connect(this, [this](Vec3 delta) { OnScroll(delta); });
    gestureLayer->onTransformCompleted.Connect(this, [this](Vec2 point) { OnCreatureScrollCompleted(point); });
    // Pinching does nothing here: the island keeps its size while it is redecorated.

    itemTable = co_await LayerHandler().AddLayerAsync<PotLayoutItemTableLayer>(LayerType::Back,
                                                                               SubLayerType::PotLayoutItemTable);
    itemTable->Setup(LocalData().GetBool(LocalSaveKey::ShowNewItemBadge, true));
    // The handlers started here are coroutines that take their arguments by value, since the
    // cell's references need not last beyond the first wait. The placed test holds the layouter
    // weakly and answers false once it is gone.
    itemTable->SetDelegate({
        .onSelectItem = {this, [this](const std::string& id) { OnClickItem(id).Forget(); }},
        .isEquipped = [layouter =
                           Weak(potLayouter)](const std::string& id) { return layouter && layouter->IsPlaced(id); },
        .onSelectCoord = {this, [this](const ::island::IslandEquipItemInfo& layout) { SelectCoord(layout).Forget(); }},
        .onDeleteCoord = {this,
                          [this](const std::string& id, const std::string& url) { DeleteCoord(id, url).Forget(); }},
    });

    redecorateMainLayer =
        co_await LayerHandler().AddLayerAsync<RedecorateMainLayer>(LayerType::Back, SubLayerType::RedecorateMainLayer);
    redecorateMainLayer->SetButtonEvents({
        .undo = {this, [this] { OnClickUndo().Forget(); }},
        .save = {this, [this] { OnClickCoordSave().Forget(); }},
        .deleteMode = {this, [this] { OnClickSwitchDeleteMode(); }},
        .back = {this, &PotLayoutScene::OnClickBackToMain},
        .close = {this, [this] { OnClickClose().Forget(); }},
        .apply = {this, [this] { OnClickApply().Forget(); }},
        .coordList = {this, &PotLayoutScene::OnClickModeToCoordList},
        .hideUi = {this, [this] { OnToggleShowUI(); }},
        .reload = {this, [this] { OnClickReload().Forget(); }},
        .homOnOff = {this, [this](bool on) { OnToggleHom(on); }},
        .pomletOnOff = {this, [this](bool on) { OnTogglePomlet(on); }},
    });
    // Of the tabs, the island one alone can show a new-item mark, and it asks the user model each
    // time the test is called.
    redecorateMainLayer->Setup(
        MainCategory::PLACING, {this, [this](MainCategory tab) { OnChangeTab(tab); }},
        [this](MainCategory tab) {
            return tab == MainCategory::ISLAND && UserModel().Operator().ExistsNewItem(::item_enum::island);
        },
        LocalData().GetBool(LocalSaveKey::ShowNewItemBadge, true));
    // The undo button follows the number of stored steps. A step that is pushed and then popped
    // after a failed placing therefore needs no extra call to put the button right.
    disposables.Add(model->UndoCountNotice().Subscribe(this, [this](int count) {
        if (redecorateMainLayer)
            redecorateMainLayer->EnableUndo(count > 0);
    }));
}

void PotLayoutScene::Open()
{
    // A missing entry leaves the value false that Load has set. ApplyLayouts reads the flag to
    // decide whether the player must be warned about losing the fruit.
    if (const auto fruit = TemporaryData().Find<bool>(TemporaryKey::TreeHasFruit))
        hasFruitsTree = *fruit;
    // Both calls return at once unless debugMode is set, so they are started here without a test.
    OpenDebugFilter().Forget();
    OpenMainDebugDialog().Forget();
}

Task<> PotLayoutScene::Unload()
{
    // The subscriptions go first, because their callbacks use the camera, the layouter and the
    // table that are taken down after them.
    disposables.Clear();
    CloseDebugDialog();
    if (gestureLayer)
        gestureLayer->Close(CloseMode::Force);
    if (potLayouter)
        potLayouter->Clear();
    if (cameraHandler)
        cameraHandler->Dispose();
    // Removed so that a later visit does not read this visit's answer about the fruit.
    TemporaryData().Remove(TemporaryKey::TreeHasFruit);
    co_await LayerHandler().ClearLayerAsync(LayerType::Back);
    co_await LayerHandler().ClearLayerAsync(LayerType::Middle);
    co_await AbstractScene::Unload();
}

void PotLayoutScene::OnToggleShowUI()
{
    isUIShow = !isUIShow;
    redecorateMainLayer->ShowHideUI(isUIShow);
    // The row of item kinds exists only on the island tab and the bar only outside the tutorial,
    // so both may be null here.
    if (islandTypeLayer)
        islandTypeLayer->SetActive(isUIShow);
    itemTable->SetLayerShow(isUIShow);
    if (telopBar)
        telopBar->SetActive(isUIShow);
}

Task<> PotLayoutScene::OnClickReload()
{
    // Puts everyone and the camera back where they started, behind a curtain; the layout stays as it is.
    const auto loading = co_await LayerHandler().HoldLoading();
    // The loading guard above lives to the end of the method, so it is held through both fades and
    // the pause. The creatures and the camera jump while the curtain covers them.
    const Ref<FadeLayer> curtain = co_await LayerHandler().AddCurtainAsync();
    co_await curtain->FadeIn(FadeType::In, ReloadCurtainSeconds);
    if (hom) {
        const glm::ivec2 cell = Pot::Define::MyPotPosition.at(1);
        hom->SetCellPosition(cell.x, cell.y);
        hom->SetDirection(AvatarDef::Direction::RIGHT_DOWN);
    }
    if (pomlet) {
        const glm::ivec2 cell = Pot::Define::MyPotPosition.at(2);
        pomlet->SetCellPosition(cell.x, cell.y);
        pomlet->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    }
    // The rambling ones start again from anywhere on the grass.
    const RambleMiniPomletSlots::List rambles =
        rambleMiniPomlets ? rambleMiniPomlets->Live() : std::make_shared<std::vector<Ref<IslandRambleMiniPomlet>>>();
    for (const Ref<IslandRambleMiniPomlet>& ramble : *rambles) {
        if (!ramble->Agent() || !potMap)
            continue;
        // The agent is stopped before its creature is moved and started again afterwards, so that
        // it does not go on with a walk planned from the old cell. A creature without an agent was
        // passed over above and stays where it is.
        ramble->Agent()->Stop();
        const auto cell = potMap->GetRandomValidCell([](int, int) { return true; }).Position();
        ramble->SetCellPosition(cell.x, cell.y);
        ramble->SetDirection(Random::Shared().Range(0, 2) == 0 ? AvatarDef::Direction::LEFT_DOWN
                                                               : AvatarDef::Direction::RIGHT_DOWN);
        ramble->Agent()->Start();
    }
    cameraHandler->SetCameraPositionWithMargin(StartCameraPosition, {}, potBottomMargin, true);
    co_await Delay(ReloadPauseSeconds, Lifetime());
    if (curtain)
        co_await curtain->FadeOut(FadeType::Out, ReloadCurtainSeconds);
}

bool PotLayoutScene::ExistsNewItem(SubCategory category) const
{
    auto& op = UserModel().Operator();
    switch (category) {
    case SubCategory::All:
        return op.ExistsNewItem(::item_enum::island);
    // This one kind in the row covers two item types, so both are asked for; the remaining kinds
    // translate to a single type below.
    case SubCategory::IslandSoundBgm:
        return op.ExistsNewItem(std::vector{ISLAND_BGM, ISLAND_SOUND_BGM});
    default:
        return op.ExistsNewItem(Define::SubCategoryToItemType(category));
    }
}

void PotLayoutScene::OnScreenTapped(Vec2 point)
{
    // Taps on the island share the buttons' lock: a tap is dropped while a button is in process,
    // and one that is accepted starts the lock itself.
    if (Q7Button::AnyProcess())
        return;
    Q7Button::AnyButtonAsync(Q7Button::LockDuration);
    Ref<PotObject> hit;
    potLayouter->TryGetHitFrontFixedObject(*targetCamera, point, hit);
    if (hit && hit->HasAnimation())
        hit->PlayAnimationOneShot();
}

void PotLayoutScene::OnScroll(Vec3 delta)
{
    // A creature in hand comes first; the camera pans only when nothing is being carried.
    if (OnCreatureScroll(delta))
        return;
    cameraHandler->OnScroll(Vec2(delta), Vec2(0), potBottomMargin);
}

// The back key takes the same way out as the close button, including the question about unsaved
// changes.
void PotLayoutScene::OnBack()
{
    OnClickClose().Forget();
}

PotLayoutScene::Layout PotLayoutScene::CurrentLayout() const
{
    return potLayouter->CurrentEquipItems();
}

// Tabs and lists

void PotLayoutScene::OnChangeTab(MainCategory category)
{
    if (!itemTable)
        return;
    itemTable->UpdateItemName(Localize(NoItemName));
    switch (category) {
    case MainCategory::PLACING:
        // Remembered as the tab to return to. The saved-layout case below leaves currentCategory
        // alone, so that OnClickBackToMain can go back to the tab from which the saved layouts
        // were opened.
        currentCategory = MainCategory::PLACING;
        if (islandTypeLayer)
            islandTypeLayer->Close();
        // Cleared together with the close, because OpenIslandTabs opens nothing while this pointer
        // is set.
        islandTypeLayer = nullptr;
        itemTable->UpdateContentTop(false);
        redecorateMainLayer->ModeToMain();
        UpdateItemList(MainCategory::PLACING, currentSubCategory);
        break;
    case MainCategory::ISLAND:
        currentCategory = MainCategory::ISLAND;
        itemTable->UpdateContentTop(true);
        redecorateMainLayer->ModeToMain();
        OpenIslandTabs().Forget();
        break;
    case MainCategory::STOCK:
        if (islandTypeLayer)
            islandTypeLayer->Close();
        islandTypeLayer = nullptr;
        itemTable->UpdateContentTop(false);
        redecorateMainLayer->ModeToCoordList();
        UpdateItemList(MainCategory::STOCK, SubCategory::None);
        break;
    case MainCategory::None:
        break;
    }
}

Task<> PotLayoutScene::OpenIslandTabs()
{
    // The row of kinds is kept while the island tab stays open. OnChangeTab clears the pointer on
    // leaving it, which lets the row be made anew the next time.
    if (islandTypeLayer)
        co_return;
    islandTypeLayer = co_await LayerHandler().AddLayerAsync<RedecorateIslandLayer>(LayerType::Back,
                                                                                   SubLayerType::RedecorateIslandLayer);
    // The row starts from the kind chosen last, since currentSubCategory outlives the layer.
    islandTypeLayer->Setup(
        currentSubCategory, {this, [this](SubCategory sub) { OnChangeSubCategory(sub); }},
        [this](SubCategory sub) { return ExistsNewItem(sub); },
        LocalData().GetBool(LocalSaveKey::ShowNewItemBadge, true));
}

void PotLayoutScene::OnChangeSubCategory(SubCategory category)
{
    itemTable->UpdateItemName(Localize(NoItemName));
    currentSubCategory = category;
    UpdateItemList(MainCategory::ISLAND, category);
}

// Fills the table for a tab and, for the island tab, moves the camera as well. The sub category
// matters to the island tab alone; the other cases do not read it.
void PotLayoutScene::UpdateItemList(MainCategory main, SubCategory sub)
{
    const auto placed = [layouter = Weak(potLayouter)](const std::string& id) {
        return layouter && layouter->IsPlaced(id);
    };
    switch (main) {
    case MainCategory::STOCK:
        itemTable->UpdateList(model->CoordinateList(), model->CoordinateSaveLimit(), true);
        break;
    case MainCategory::ISLAND: {
        auto items = model->GetDisplayItems(sub, placed);
        // The whole list shows the island from its default height. A single kind brings the camera
        // to that kind's height, and its placed items flash on arrival.
        if (sub == SubCategory::All)
            MoveCameraToDefaultPosition();
        else
            MoveCameraToItemPosition(Define::SubCategoryToItemType(sub));
        itemTable->UpdateList(std::move(items), model->CoordinateSaveLimit(), false);
        break;
    }
    case MainCategory::PLACING: {
        std::vector<std::string> ids;
        // The list is a snapshot of what stands now. RefreshAfterEdit redraws the frames without
        // filling the list, so an item taken off keeps its cell, without a frame, until the list
        // is filled again.
        for (const auto& entry : potLayouter->CurrentEquipItems())
            ids.push_back(entry.item_id());
        itemTable->UpdateList(model->GetPlacingDisplayItems(ids, placed, true), model->CoordinateSaveLimit(), false);
        break;
    }
    case MainCategory::None:
        break;
    }
}

// Camera

void PotLayoutScene::MoveCameraToDefaultPosition()
{
    const Vec3 camera = targetCamera->GetNode().LocalPosition();
    // Half the margin puts world height 0 in the middle of what the panel leaves free. With a
    // margin of -5 the camera goes to -2.5; a view reaching 10 up and down spans -12.5 to 7.5, and
    // the panel covers the lowest 5, leaving -7.5 to 7.5.
    cameraHandler->MoveCameraWithMargin({camera.x, potBottomMargin.y * 0.5f, camera.z}, {}, potBottomMargin,
                                        Engine::Ease::OutCubic);
}

void PotLayoutScene::MoveCameraToItemPosition(::item_type_enum::ItemType type)
{
    const Vec3 camera = targetCamera->GetNode().LocalPosition();
    // The same half margin is added to the kind's own height: an item at 3 with a margin of -5
    // puts the camera at 0.5. The items flash when the move has ended, so that the player sees it
    // at the right place.
    cameraHandler->MoveCameraWithMargin({camera.x, Define::GetItemYPosition(type) + potBottomMargin.y * 0.5f, camera.z},
                                        {}, potBottomMargin, Engine::Ease::OutCubic,
                                        {this, [this, type] {
                                             if (potLayouter)
                                                 potLayouter->PopAndFlashItem(type);
                                         }});
}

// Editing

Task<> PotLayoutScene::OnClickItem(std::string itemId)
{
    // A tap is dropped while another edit or a change to a saved layout is under way. Loading an
    // item takes time, and a second edit would otherwise store a half-changed layout as its undo
    // step.
    if (updateTaskRunning || isChangingSelectCoord)
        co_return;
    const auto item = Master().Item().GetOrDefault(itemId);
    if (!item)
        co_return;
    // Asked before the flag is held, as a tap that opens a debug layer is not an edit.
    if (debugMode && OpenItemDebugDialog(item))
        co_return;
    const FlagHold running(updateTaskRunning);
    co_await UpdateItem(item);
}

Task<> PotLayoutScene::UpdateItem(Ref<const ::master::ClientItemMst> item)
{
    itemTable->UpdateItemName(item->name());
    // A tap works as a switch: an item that stands is taken off, any other is placed if the player
    // has one.
    if (potLayouter->IsPlaced(item->id())) {
        // Kinds with such a message must keep at least one item on the island. With a count of 1
        // the tap ends in a toast and nothing changes; with 2 the item may go.
        const auto message = Define::LocalizedNotRemovedMessage(item->type());
        if (message && potLayouter->Count(item->type()) == 1) {
            co_await ShowToast(*message);
            co_return;
        }
        // The step is stored before the change, as it has to hold the layout to go back to. If the
        // item could not be removed it is popped again, so that undo does not offer a step that
        // changes nothing.
        model->PushHistory(CurrentLayout());
        if (!potLayouter->RemoveFixedItem(item->id()))
            model->PopHistory();
    } else if (model->CalcHaveCount(item->id()) <= 0) {
        co_await ShowToast(Localize("所持数が足りません"));
        co_return;
    } else if (Define::IsSingleEquip(item->type())) {
        co_await PlaceSingle(item);
    } else {
        co_await PlaceMulti(item);
    }
    co_await RefreshAfterEdit();
}

Task<> PotLayoutScene::PlaceSingle(Ref<const ::master::ClientItemMst> item)
{
    model->PushHistory(CurrentLayout());
    // The two music types share one place: an ISLAND_SOUND_BGM item takes the place of an
    // ISLAND_BGM item and the other way round. For other kinds only an item of the same type is
    // replaced.
    const bool music = item->type() == ISLAND_BGM || item->type() == ISLAND_SOUND_BGM;
    std::optional<std::string> replaced;
    for (const auto& entry : CurrentLayout()) {
        const auto type = Define::DefineNameToItemType(entry.position());
        if (music ? (type == ISLAND_BGM || type == ISLAND_SOUND_BGM) : type == item->type()) {
            // The id is copied out, since the layout being looped over is a temporary that ends
            // with the loop.
            replaced = entry.item_id();
            break;
        }
    }
    // The old item goes only once the new one stands: a failed load keeps the island as it was.
    const bool placed = co_await potLayouter->SetFixedItemAsync(*item);
    // Nothing has been removed yet, so dropping the stored step is all that is needed to undo the
    // attempt.
    if (!placed) {
        model->PopHistory();
        co_return;
    }
    if (item->type() == FRAME)
        MoveFrameItems();
    // Removal goes by id, so the comparison keeps the item just placed from being taken off again.
    if (replaced && *replaced != item->id())
        potLayouter->RemoveFixedItem(*replaced);
}

Task<> PotLayoutScene::PlaceMulti(Ref<const ::master::ClientItemMst> item)
{
    model->PushHistory(CurrentLayout());
    const std::string name = Define::ItemTypeToDefineName(item->type());
    std::optional<std::string> evicted;
    // At the limit, the first item of the kind in the layout's order gives way. With a limit of 3
    // and A, B and C standing, D is placed first and A is then removed, leaving B, C and D. Below
    // the limit nothing is evicted.
    if (potLayouter->Count(item->type()) >= Define::EquipLimit(item->type())) {
        for (const auto& entry : CurrentLayout()) {
            if (entry.position() == name) {
                evicted = entry.item_id();
                break;
            }
        }
    }
    const bool placed = co_await potLayouter->SetFixedItemAsync(*item);
    if (!placed) {
        model->PopHistory();
        co_return;
    }
    // Taken off only after the new item stands, so the island briefly holds one more than the
    // limit, and a failed load costs the player nothing.
    if (evicted)
        potLayouter->RemoveFixedItem(*evicted);
    if (item->type() == FRAME)
        MoveFrameItems();
}

void PotLayoutScene::MoveFrameItems()
{
    // While a picture is taken the frames are fitted to the picture's view. A change in the
    // panel's height at that moment would pull them back to the screen, so it is ignored;
    // RestoreFrames places them afterwards.
    if (framesInPicture)
        return;
    potLayouter->UpdateFrameItemPositionWithMargin(targetCamera->GetNode().LocalPosition().y, 0, potBottomMargin.y);
}

// Brings everything that depends on the layout into line with it. The methods that edit call this
// after potLayouter has changed, since each step here reads the layout from there.
Task<> PotLayoutScene::RefreshAfterEdit()
{
    if (itemTable)
        itemTable->UpdateSelect();
    PlayIslandItemBgm();
    UpdateBackgroundColor();
    co_await UpdateRambleMiniPomlet();
    potLayouter->UpdateAbsorbMainPomletColor();
    co_return;
}

Task<> PotLayoutScene::OnClickUndo()
{
    if (updateTaskRunning || isChangingSelectCoord)
        co_return;
    const FlagHold running(updateTaskRunning);
    // An undo puts back the whole stored layout and not a single item. The layout being left is
    // not stored, so an undo cannot itself be undone.
    const auto snapshot = model->PopHistory();
    if (!snapshot)
        co_return;
    co_await potLayouter->CreateAsync(*snapshot);
    MoveFrameItems();
    co_await RefreshAfterEdit();
}

// Applying

Task<> PotLayoutScene::OnClickApply()
{
    if (updateTaskRunning || isChangingSelectCoord)
        co_return;
    // With nothing to store the player gets the same success message, without a picture being
    // taken or a request sent.
    if (!model->IsChanged(CurrentLayout())) {
        co_await ShowToast(Localize("模様替えが完了しました"), true);
        co_return;
    }
    co_await ApplyLayouts({this, [this] { ShowToast(Localize("模様替えが完了しました"), true).Forget(); }});
}

Task<> PotLayoutScene::ApplyLayouts(Callback<> onSuccess)
{
    // Asked once, before anything is stored, and handed on to StoreLayout, which needs the answer
    // after the model has taken the new layout.
    const bool treeChanged = model->IsTreeChanged(CurrentLayout());
    if (hasFruitsTree && treeChanged) {
        const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        // Turns the popup's callback into something to wait for: the lambda holds a copy of the
        // source, and both complete the same task. Any answer but yes leaves the layout unstored
        // and the scene open.
        TaskCompletionSource<bool> answer;
        popup->SetupSelect(Localize("「木の実」が実っています。\nいま木の模様替えを行うと\n「木の実」はなくなってしまい"
                                    "ます。\nこのまま保存しますか？"),
                           {this, [answer](bool yes) { answer.SetResult(yes); }});
        if (!co_await answer.GetTask())
            co_return;
        hasFruitsTree = false;
        co_await StoreLayout(treeChanged, std::move(onSuccess));
        co_return;
    }

    std::optional<std::string> url;
    {
        // The inner block ends the loading guard before a failure popup is opened below.
        const auto loading = co_await LayerHandler().HoldLoading();
        url = co_await UploadIslandThumbnail(::image_upload_enum::PROFILE_ISLAND);
    }
    // A missing address and an empty one both count as a failed upload. The layout is then not
    // stored, so the player can try again with the edit still in place.
    if (!url || url->empty()) {
        const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        popup->SetupNotifyOnly(Localize("通信エラー"), Localize("保存に失敗しました"), Callback<>());
        co_return;
    }
    // The island's old picture is still kept under the same name; the next look must fetch the new one.
    AssetLoader().RawImage().RemoveCache(RawImageLoader::KeyOf(*url));
    UserModel().Operator().UpdateIslandThumbUrl(*url);
    co_await StoreLayout(treeChanged, std::move(onSuccess));
}

Task<> PotLayoutScene::StoreLayout(bool treeChanged, Callback<> onSuccess)
{
    try {
        co_await model->ApplyLayouts(CurrentLayout()).FirstAsync(Lifetime());
    } catch (const std::exception&) {
        co_return; // The network handler has shown what went wrong; the layout stays in the scene.
    }
    // The tree's id is passed on only after the request has succeeded, and only if the tree
    // differs from before.
    if (treeChanged) {
        if (const auto tree = model->GetTreeItemId())
            UserModel().Operator().UpdateTreeId(*tree);
    }
    // Reached only after a successful store. The caller passes either the toast or the closing of
    // the scene, so a failure keeps the player here with the edit.
    if (onSuccess)
        onSuccess();
}

Task<std::optional<std::string>> PotLayoutScene::UploadIslandThumbnail(::image_upload_enum::UploadKind kind)
{
    // Moves hom and the pomlet in depth, leaving their place on the island alone. It runs before
    // and after a wait, so a creature that was not made or has been destroyed meanwhile is passed
    // over.
    const auto setDepth = [this](float z) {
        for (PotCellObject* creature :
             {static_cast<PotCellObject*>(hom.Get()), static_cast<PotCellObject*>(pomlet.Get())}) {
            if (!creature || creature->IsDestroyed())
                continue;
            const Vec3 position = creature->GetNode().LocalPosition();
            creature->GetNode().SetLocalPosition({position.x, position.y, z});
        }
    };
    setDepth(OutOfPictureZ);
    const glm::ivec2 size = Define::GetPotThumbnailSize(kind);
    // The uploader's own camera frames the tree and the island's ground around it; the frame items edge its view.
    FitFramesToPicture(IslandThumbnailUploader::DefaultOrthographicSize,
                       static_cast<float>(size.x) / static_cast<float>(size.y),
                       IslandThumbnailUploader::DefaultCameraHeight);
    std::optional<std::string> url;
    // An exception is logged and url stays without a value, as it does for an empty answer.
    // Control goes on to the lines that put the frames and creatures back, and the caller sees the
    // failure in the result.
    try {
        const auto uploader = Make<IslandThumbnailUploader>(Vec2Int{size.x, size.y}, targetCamera->BackgroundColor());
        std::string answer = co_await uploader->UploadThumbnail(
            kind,
            ThumbnailCreator::AvatarUpload{this, [this](std::string png, ThumbnailCreator::UploadKind uploadKind) {
                                               return AwsUploader().UploadPngAsync(std::move(png), uploadKind);
                                           }});
        if (!answer.empty())
            url = std::move(answer);
    } catch (const std::exception& error) {
        Log::Warning("The island's picture could not be taken or uploaded: {0}", error.what());
    }
    RestoreFrames();
    setDepth(0);
    co_return url;
}

void PotLayoutScene::FitFramesToPicture(float orthographicSize, float aspect, float centreY)
{
    if (!potLayouter || !targetCamera || !cameraHandler)
        return;
    // The frame items hang under the island camera, as wide as the screen; for a picture they edge the picture
    // camera's view instead, drawn larger or smaller to its width.
    const float screenHalfWidth =
        cameraHandler->ViewModeOrthographicSize() * static_cast<float>(Screen::Width) / Screen::Height;
    const float cameraY = targetCamera->GetNode().LocalPosition().y;
    // Set before the frames are moved, so that the camera watch and MoveFrameItems leave them
    // alone until RestoreFrames clears it.
    framesInPicture = true;
    // The second value is the picture's half width over the screen's. With a view size of 10 on a
    // 1000 by 2000 screen the half width is 5; a square picture of size 6 then gives 6 * 1 / 5 =
    // 1.2, so the frames are drawn larger.
    potLayouter->UpdateFramePosition(orthographicSize, orthographicSize * aspect / screenHalfWidth);
    potLayouter->UpdateFrameItemPositionWithMargin(cameraY - centreY, std::numeric_limits<float>::max(),
                                                   std::numeric_limits<float>::lowest());
}

void PotLayoutScene::RestoreFrames()
{
    // Cleared before the call to MoveFrameItems, which would otherwise return at once. It is
    // cleared even when the layouter or the camera is gone.
    framesInPicture = false;
    if (!potLayouter || !targetCamera)
        return;
    potLayouter->UpdateFramePosition(targetCamera->Size());
    MoveFrameItems();
}

// Closing

Task<> PotLayoutScene::OnClickClose()
{
    if (updateTaskRunning || isChangingSelectCoord)
        co_return;
    // An unchanged layout leaves without a question.
    if (!model->IsChanged(CurrentLayout())) {
        CloseAction();
        co_return;
    }
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    TaskCompletionSource<PopupLayer::ButtonType> choice;
    popup->SetupAllButtons(Localize("現在の模様替えを保存しますか？"),
                           {this, [choice](PopupLayer::ButtonType button) { choice.SetResult(button); }});
    // Yes leaves the scene through the success callback, so a failed store stays here. No leaves
    // and drops the edit. Closing the popup returns to the redecoration with nothing stored.
    switch (co_await choice.GetTask()) {
    case PopupLayer::ButtonType::Yes:
        co_await ApplyLayouts({this, [this] { CloseAction(); }});
        break;
    case PopupLayer::ButtonType::No:
        CloseAction();
        break;
    case PopupLayer::ButtonType::Close:
        break;
    }
}

void PotLayoutScene::CloseAction()
{
    // Leaving is the point at which the island items stop counting as new, whether or not the
    // layout was stored.
    UserModel().Operator().ResetNewItems(::item_enum::island);
    MovePotScene();
}

void PotLayoutScene::MovePotScene()
{
    // The tutorial has its own scene to return to, which is told by its argument that the player
    // comes from here.
    if (!tutorialMode) {
        SceneHandler().LoadScene(SceneType::Pot);
        return;
    }
    SceneHandler().LoadScene(SceneType::TutorialPot, {{"fromlayout", true}});
}

// Saved layouts

Task<> PotLayoutScene::OnClickCoordSave()
{
    if (updateTaskRunning || isChangingSelectCoord)
        co_return;
    const FlagHold running(updateTaskRunning);
    // A list that failed to come shows no slots: ask again before telling the player that none is free.
    if (model->CoordinateSaveLimit() <= 0)
        co_await model->LoadCoordListAsync();
    // The size is cast to int to match the limit's type. Reaching the limit ends the method before
    // a picture is taken and uploaded for nothing.
    if (static_cast<int>(model->CoordinateList().size()) >= model->CoordinateSaveLimit()) {
        co_await ShowNotice(LayerType::Middle, {}, Localize("コーデ保存数がいっぱいです"));
        co_return;
    }
    Ref<const ::island::CoordinateSlotReply> reply;
    {
        const auto loading = co_await LayerHandler().HoldLoading();
        const auto url = co_await UploadIslandThumbnail(::image_upload_enum::COORDINATE_ISLAND);
        // The reply stays null when the picture has no address and also when the save itself gives
        // none, so one error notice serves both.
        if (url && !url->empty())
            reply = co_await model->SaveCoordinateAsync(CurrentLayout(), *url);
    }
    if (!reply) {
        co_await ShowNotice(LayerType::System, Localize("エラー"), Localize("通信エラーが発生しました。"));
        co_return;
    }
    // The list is drawn again before the slot count is looked at, so the table shows what the
    // model now holds even when the reply reports full slots.
    UpdateItemList(MainCategory::STOCK, SubCategory::None);
    // A count of -1 in the reply is treated as no slot being free, which the check above could not
    // know from the list held here.
    if (reply->curr_coord_slot_count() == -1) {
        co_await ShowNotice(LayerType::System, {}, Localize("コーデ保存数がいっぱいです"));
        co_return;
    }
    co_await ShowToast(Localize("コーデを保存しました。"), true);
}

Task<> PotLayoutScene::ShowNotice(LayerType layer, std::string title, std::string text)
{
    const auto popup = co_await LayerHandler().AddPopupLayer(layer);
    // An empty title picks the popup form without a title line.
    if (title.empty())
        popup->SetupNotifyOnly(text, Callback<>());
    else
        popup->SetupNotifyOnly(title, text, Callback<>());
}

Task<> PotLayoutScene::SelectCoord(::island::IslandEquipItemInfo layout)
{
    if (updateTaskRunning || isChangingSelectCoord)
        co_return;
    const FlagHold changing(isChangingSelectCoord);
    const Layout chosen(layout.equip_items().begin(), layout.equip_items().end());
    const Layout before = CurrentLayout();
    // The ids are compared in order and the lengths must match too. A, B against A, B changes
    // nothing and adds no undo step, while B, A counts as another layout and is built.
    if (std::ranges::equal(chosen, before,
                           [](const auto& left, const auto& right) { return left.item_id() == right.item_id(); }))
        co_return;
    // Stored before the island is cleared, as CurrentLayout reads from the layouter; this makes
    // choosing a saved layout a single undo step.
    model->PushHistory(before);
    potLayouter->Clear();
    co_await potLayouter->CreateAsync(chosen);
    MoveFrameItems();
    co_await RefreshAfterEdit();
}

Task<> PotLayoutScene::DeleteCoord(std::string coordId, std::string thumbUrl)
{
    if (updateTaskRunning || isChangingSelectCoord)
        co_return;
    const auto popup =
        co_await LayerHandler().AddLayerAsync<CoordDeletePopup>(LayerType::Middle, SubLayerType::CoordDeletePopup);
    // The answer is shared with the popup's callback, which sets it on confirmation. A popup
    // closed in another way leaves it false, so the method waits for the popup to go and then
    // reads it.
    const auto confirmed = std::make_shared<bool>(false);
    popup->Setup(thumbUrl, {this, [confirmed] { *confirmed = true; }});
    co_await WaitUntil(this, [closing = Weak(popup)] { return !closing; });
    if (!*confirmed)
        co_return;
    // If the deletion did not succeed, the list stays as it was and no success message appears.
    if (!co_await model->DeleteCoordinateAsync(coordId))
        co_return;
    itemTable->UpdateList(model->CoordinateList(), model->CoordinateSaveLimit(), true);
    co_await ShowToast(Localize("削除しました。"), true);
}

void PotLayoutScene::OnClickBackToMain()
{
    // Delete mode is left first, because switching it fills the table with the saved layouts.
    // OnChangeTab then fills it for the tab; the other way round, the saved layouts would stay in
    // the table.
    if (isDeleteMode)
        OnClickSwitchDeleteMode();
    OnChangeTab(currentCategory);
}

void PotLayoutScene::OnClickModeToCoordList()
{
    OnChangeTab(MainCategory::STOCK);
}

void PotLayoutScene::OnClickSwitchDeleteMode()
{
    isDeleteMode = !isDeleteMode;
    // The model learns the mode before its list is read again, so that the cells are filled for
    // the new mode.
    model->SetDeleteMode(isDeleteMode);
    itemTable->UpdateList(model->CoordinateList(), model->CoordinateSaveLimit(), true);
}

// Sound and colour

void PotLayoutScene::PlayIslandItemBgm()
{
    // Collects the placed ids for the free function of the same name, which is called by its full
    // name because this member would hide it. The skin passed along may be null.
    std::vector<std::string> placed;
    for (const auto& entry : CurrentLayout())
        placed.push_back(entry.item_id());
    // The season brings its music whether or not the player has switched its look off.
    Verant::Pomlet::PlayIslandItemBgm(SoundHandler(), Master().Item(), placed,
                                      skinDefine ? skinDefine->GetSkin({}) : nullptr);
}

void PotLayoutScene::UpdateBackgroundColor()
{
    // The first background colour item in the layout decides. An entry whose id is not in the
    // master data is passed over, and a layout without such an item gets white.
    for (const auto& entry : CurrentLayout()) {
        const auto row = Master().Item().GetOrDefault(entry.item_id());
        if (row && row->type() == BACKGROUND_COLOR) {
            targetCamera->SetBackgroundColor(potLayouter->GetIslandBackgroundColor(entry.item_id()));
            return;
        }
    }
    targetCamera->SetBackgroundColor(Color::White());
}

Task<> PotLayoutScene::ShowToast(std::string message, bool check)
{
    // The toast is only handed over here and the task ends at once, so waiting for this method
    // does not wait until the message has gone.
    LayerHandler().AddToast(check ? ToastType::Check : ToastType::None, std::move(message));
    co_return;
}

} // namespace Verant::Pomlet
