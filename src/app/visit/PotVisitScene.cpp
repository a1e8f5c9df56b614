/*
 * Runs a visit to another player's island, from the arguments that carry the owner's reply to the
 * leave-taking that ends in the next scene. Load builds in a fixed order: board handlers, shop
 * handlers, assets, island, creatures, layout, sounds, tree, screens and at last the arrival, and
 * each step uses what the earlier ones stored in members. The reply in otherInfo feeds nearly
 * every step. Input is gated by flags: isButtonBlock and isArriving hold leaving back until
 * Arrival runs, and isProcessingNextVisit stops a reload once the visitor is on the way out.
 * UpdateUIVisibility is where the requests to show or hide the interface are combined, and Unload
 * cancels, unsubscribes and releases in its own order.
 */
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
#include "app/field/tree/ExtraRewardHandler.h"
#include "app/field/tree/TreeObject.h"
#include "app/friend/FriendActions.h"
#include "app/friend/FriendHandler.h"
#include "app/island/PotHideUIMenu.h"
#include "app/island/PotReloadButtonLayer.h"
#include "app/island/PotSceneModel.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/items/TreeMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/myshop/MyShopHandler.h"
#include "app/network/upload/AwsFileUploader.h"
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
#include "app/visitor/VisitHandler.h"
#include "app/wishlist/WishlistHandler.h"
#include "app/yamishop/YamiShopHandler.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Shared.h"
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

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotVisitScene);

namespace {

/// The visited island's reply that a load is given. The visit hands over one of its own, which the scene keeps up to
/// date as the player acts on the island; the screens opened from a visit (a creature's dress-up, the storage) were
/// given it to read, and hand it back so, and the scene goes on with a copy.
Ref<::island::VisitorHomeReply> VisitedIsland(const SceneArguments& args, const Trellis::SceneArgument& argument)
{
    // The pointer form of any_cast gives null when the argument holds another type, so a read-only
    // reply is recognised here and anything else falls through to the ordinary lookup. A read-only
    // handle that is itself empty yields nullptr, which Load answers by going home.
    if (const auto* shown = std::any_cast<Ref<const ::island::VisitorHomeReply>>(&argument.value))
        return *shown ? Share(**shown) : nullptr;
    return args.Get<Ref<::island::VisitorHomeReply>>(argument.name);
}

/// The avatar's clips that every visit loads before it opens: all of them.
const std::vector<Diz::AnimationTypeExtend>& PreLoadAnimations()
{
    // Built once, on the first call, and kept for the life of the program, so the reference handed
    // out stays valid. None is left out because it stands for no clip.
    static const std::vector<Diz::AnimationTypeExtend> types = [] {
        std::vector<Diz::AnimationTypeExtend> all;
        for (const auto& [type, clip] : RovUdizodove::ClipNames())
            if (type != Diz::AnimationTypeExtend::None)
                all.push_back(type);
        return all;
    }();
    return types;
}

// Played only when the island has neither music nor sounds of its own and the season in force
// brings no music either.
constexpr const char* HomeBgm = "bgm_main";
/// How long after the arrival begins the messages of rewards still waiting elsewhere are told.
constexpr int DropRewardToastDelayMilliseconds = 500;
/// Where the camera looks when the island opens: a little above the island's middle.
constexpr float ViewModeY = 1.5f;
/// A companion this tired warns the player once, until it has rested.
constexpr int StrainLimit = 100;
constexpr float CreatureDefaultScale = 1.0f;
/// Where the reload button stands on a visited island: below the owner's name plate.
constexpr float VisitReloadTop = 344;
/// How long the creatures' name plates stay after the island opens.
constexpr double NamePlateSeconds = 4;
/// A first-run visit explains itself this long after the island opens.
constexpr double TutorialStartSeconds = 2;

/// The middle of the island, where the creatures that have no place of their own stand at first.
bool OnTheMeadow(int x, int y)
{
    constexpr int Near = 30;
    constexpr int Far = 48;
    // Both bounds are inclusive: cell (30, 48) is on the meadow, cell (49, 40) is not. That leaves
    // 19 cells along each axis.
    return x >= Near && x <= Far && y >= Near && y <= Far;
}

std::optional<BodyColors> ColorsOf(const ::common::SimplePomletInfo& pomlet)
{
    // An absent colour is told apart from a set one, so that callers can leave the creature's
    // colours unset instead of painting it with default values.
    if (!pomlet.has_color())
        return std::nullopt;
    return Pomlet::ToColorArray(pomlet.color());
}

std::vector<Color> ColorList(const std::optional<BodyColors>& colors)
{
    // Turns "no colours" into an empty list for the calls that take a plain vector.
    return colors ? std::vector<Color>(colors->begin(), colors->end()) : std::vector<Color>{};
}

/// The owner's main creature: the first of the list, which may be empty.
const ::common::SimplePomletInfo* FirstPomlet(const ::island::VisitorHomeReply& reply)
{
    const auto& list = reply.user_info().pomlet_list();
    // The pointer leads into the reply itself, so it is good only while that reply lives and its
    // list is not changed. The first entry is returned even when it is a runaway, which
    // SetupCreatures does not place on the island though it still takes the owner's colours from
    // it.
    return list.empty() ? nullptr : &list[0];
}

} // namespace

PotVisitScene::PotVisitScene() = default;
PotVisitScene::~PotVisitScene() = default;

void PotVisitScene::Describe(Fields&) {}

void PotVisitScene::ReadArguments(const SceneArguments& args)
{
    // Kept whole because Reload and the retry for a missing tree start the scene again with these
    // same arguments, adding their own marks.
    sceneLoadArgs = args;
    // Both replies are cleared first, so a load without an island argument cannot go on with the
    // island of an earlier load. Load relies on otherInfo being null in that case.
    otherInfo = nullptr;
    pairworkInfo = nullptr;
    // Arguments are taken in the order they were added. Two of them can set otherInfo, so if both
    // are present the later one decides which island is shown.
    for (const auto& argument : args.All()) {
        if (argument.name == "visitparam")
            otherInfo = VisitedIsland(args, argument);
        else if (argument.name == "pickup_pomlet")
            pickupPomlet = args.Get<bool>("pickup_pomlet");
        else if (argument.name == "visittype")
            m_visitType = args.Get<Pot::VisitType>("visittype");
        else if (argument.name == "souvenirphotovisitparam") {
            pairworkInfo = args.Get<Ref<const ::pairwork::GetIslandForSouvenirPhotoReply>>(argument.name);
            // A souvenir photo's reply carries the partner's home inside it, and that home is
            // shown as the visited island. With an empty reply the scene is still marked as a
            // souvenir photo, but otherInfo stays as it was.
            if (pairworkInfo)
                otherInfo = Share(pairworkInfo->tgt_home());
            isSouvenirPhoto = true;
        } else if (argument.name == "souvenirphototermnum") {
            pairworkTermNum = args.Get<int>(argument.name);
            isSouvenirPhoto = true;
        } else if (argument.name == "is_reload")
            isReload = args.Get<bool>("is_reload");
    }
}

void PotVisitScene::CreateCamera()
{
    // The camera hangs on islandHolder, so that node must exist before this runs. The device
    // camera, the node handle and the handler are all built on mainCamera and follow it.
    mainCamera = PotCameraHandler::CreateIslandCamera(islandHolder);
    deviceCamera = PhotoModeDeviceCamera::Create(Ref<Node>(&GetNode()), mainCamera);
    cameraNode = Ref<Node>(&mainCamera->GetNode());
    cameraHandler = Make<PotCameraHandler>(mainCamera, PotCameraHandler::Mode::Visit);
}

Task<> PotVisitScene::Load(SceneArguments args)
{
    // Flags that block leaving and reloading start cleared, because the previous departure may
    // have left them set.
    isProcessingNextVisit = false;
    isButtonBlock = false;
    StartTheInterfaceAfresh();
    // Tied to the scene's lifetime and cancelled by Unload as well. The delayed reward message
    // waits on its token.
    cancellationTokenSource = CancellationSource(Lifetime());
    ReadArguments(args);
    const int retryCount = args.Get<int>("retry_count", 0);
    // The way home must exist before anything else: a load that finds no island goes back at once, as a tap on the
    // way home would.
    MakeBoardHandlers();
    // MakeShopHandlers and every later step read otherInfo without checking it, so this is the one
    // place where its absence is dealt with.
    if (!otherInfo) {
        ReturnPotScene().Forget();
        co_return;
    }
    MakeShopHandlers();

    co_await ReloadAsync(ReloadAssets::No, ReloadMaster::No);
    Logger().Log("reload");
    skinDefine = PomletSkinDefine::Load();
    skin = ShownSkin(skinDefine.Get(), LocalData());
    // Runs before MakeIsland and PlaceIsland, so that the items the reply lists have been
    // requested and awaited by the time the layout is built from them.
    co_await DownloadIslandItems();
    Logger().Log("download asset");

    MakeIsland();
    co_await PlaceIsland();
    const std::string soundItemName = PlayIslandSounds();
    UpdateBackgroundColor();

    // PlaceIsland sets currentTree, and an island without a tree counts as badly loaded. The first
    // attempt has retry_count 0, stores 1 and loads the scene again; if the tree is missing then
    // too, 1 is no longer below 1 and the notice that leads to the title is shown.
    if (!currentTree) {
        if (retryCount < 1) {
            sceneLoadArgs.Add({"retry_count", retryCount + 1});
            SceneHandler().LoadScene(SceneType::PotVisit, sceneLoadArgs);
            co_return;
        }
        Log::Warning("[PotVisitScene] Tree is null. Go to title.");
        MobileBackend::Get().LogEvent("[PotVisitScene] Tree is null. Go to title.", {});
        co_await ShowBrokenIslandNotice();
        co_return;
    }
    Logger().Log("created island");
    // SetupTree uses currentTree without a check of its own, so it has to stay behind the test
    // above.
    SetupTree();

    // The screens come before the arrival because this call sets isArriving and isButtonBlock,
    // which Arrival clears. In the other order an arrival that ends at once would be followed by a
    // block that nothing lifts.
    co_await OpenVisitScreens(soundItemName);
    StartArrival();
}

void PotVisitScene::MakeBoardHandlers()
{
    // The visit handler is made first because the friend handler takes it, and the profile handler
    // in turn takes the friend handler. Its OnVisit hook brings every departure it reports back to
    // this scene's OnVisit.
    board.visit = Make<VisitHandler>(
        Provider(), VisitHandler::OnVisit{this, [this](Callback<> action) { OnVisit(std::move(action)); }});
    friendHandler = Make<FriendHandler>(Provider(), board.visit, Provider().Sound());
    zodOvodiHandler = Make<ZodOvodiHandler>(Provider());
    levelUpBonusHandler = Make<LevelUpBonusHandler>(Provider());
    // The slots are taken while trade, present, wishlist and bbs are not yet made: those handlers
    // need the profile handler, and the profile handler needs links to them. The slots break that
    // circle.
    const BoardLinkSlots links = board.Slots();
    profileHandler = Make<ProfileHandler>(Provider(), friendHandler, BoardLinks::ProfileActions(this, links));
    board.trade = Make<TradeHandler>(Provider(), profileHandler, friendHandler, Provider().Sound(),
                                     PomletEquipmentHandler::ForApplication(Provider()));
    board.present = Make<PresentHandler>(Provider(), profileHandler, friendHandler, Provider().Sound(),
                                         PomletEquipmentHandler::ForApplication(Provider()));
    // Wishlist is built from both the present and the trade handler, so it has to follow them.
    board.wishlist = Make<WishlistHandler>(Provider(), PresentHandler::ForWishlist(board.present),
                                           TradeHandler::ForWishlist(board.trade));
    photoHandler =
        Make<PhotoHandler>(Provider(), Provider().Asset(), Provider().Sound(), friendHandler, profileHandler);
    board.itemAttach = BoardLinks::CommentItemAttachHandler(Provider(), this, links);
    // The visited player's board may carry the hidden shop's stain.
    board.bbs = Make<BbsHandler>(
        Provider(), Make<YamiShopHandler>(Provider()),
        BbsHandler::PlayerAction{this, [this](const std::string& mycode) { OpenProfile(mycode); }},
        BbsHandler::PlayerAction{
            this,
            [this](const std::string& mycode) { board.visit->MycodeVisit(mycode, 0, Pot::VisitType::None).Forget(); }},
        board.itemAttach, profileHandler);
}

void PotVisitScene::MakeShopHandlers()
{
    zevozuzShopHandler = Make<ZevozuzShopHandler>(
        Provider(), Provider().Sound(),
        ZevozuzShopHandler::OnScheme{this, [this](const std::string& link) { OnScheme(link); }});
    // The callbacks look up zevozuzShopHandler and the reload button when they are called, not
    // now; the button does not exist until OpenVisitScreens adds it. Its node is switched
    // separately because UpdateUIVisibility only moves the button between its two places and never
    // takes it away. The owner's mycode is read here, which needs otherInfo.
    myShopHandler = Make<MyShopHandler>(
        Provider(), MyShopHandler::VisitedShop{
                        .camera = cameraHandler,
                        .visit = board.visit,
                        .openGpShop = {this, [this] { zevozuzShopHandler->OpenShopFront(); }},
                        .hideUi = {this,
                                   [this](bool show) {
                                       UpdateUIVisibility(show);
                                       if (const Ref<PotReloadButtonLayer> reload = reloadButtonLayer.Lock())
                                           reload->GetNode().SetActive(show);
                                   }},
                        .ownerMycode = otherInfo->user_info().mycode(),
                        .friends = friendHandler,
                        .profiles = profileHandler,
                        .sound = &Provider().Sound(),
                    });
}

Task<> PotVisitScene::DownloadIslandItems()
{
    // The set only answers whether an id was seen, while the vector keeps the order of first
    // appearance. If the owner wears a and b and the island holds b, c and an item with an empty
    // id, the request is a, b, c.
    std::vector<std::string> itemIds;
    std::set<std::string> seen;
    const auto addId = [&](const std::string& id) {
        if (!id.empty() && seen.insert(id).second)
            itemIds.push_back(id);
    };
    // The owner's outfit is optional in the reply; without it only the island's items are
    // requested.
    if (otherInfo->has_hom_coord())
        for (const std::string& id : FashionProtoExteinsion::ToIds(otherInfo->hom_coord().wearing()))
            addId(id);
    for (const auto& item : otherInfo->island_items())
        addId(item.item_id());
    co_await ItemAssetsDownloadRequest(itemIds);
}

void PotVisitScene::MakeIsland()
{
    SortingLayer::Define({"Default", std::string(PotLayouter::LayerName), "PotUI"});
    // Built with pickupPomlet as ReadArguments left it. Friend requests and the board are reached
    // through this scene's handlers, which MakeBoardHandlers has made by now.
    runawayHandler = Make<PotVisitRunawayHandler>(
        Provider(), pickupPomlet, Callback<>{this, [this] { ReturnPotScene().Forget(); }}, otherInfo,
        PotVisitRunawayHandler::RequestFriendAction{
            this,
            [this](std::string mycode, const std::string& nickname, Callback<> onSuccess, Callback<> onFailure) {
                friendHandler->Actions().RequestFriend(std::move(mycode), nickname, std::move(onSuccess),
                                                       std::move(onFailure));
            }},
        PotVisitRunawayHandler::OpenBbsAction{this, [this](std::string mycode, std::string comment) {
                                                  board.bbs->OpenBbsWithComment(std::move(mycode), std::move(comment));
                                              }});
    // The holders come first: the camera is created on islandHolder, the layouter builds under it,
    // and the creatures get a holder of their own beside it.
    islandHolder = Node::Create("IslandHolder", Ref<Node>(&GetNode()));
    islandHolder->SetLocalPosition({0, Pot::Define::IslandRootY, 0});
    creatureHolder = Node::Create("CreatureHolder", Ref<Node>(&GetNode()));
    dropHolder = Node::Create("DropHolder", islandHolder);
    // Starts from the tree state that came with the reply, which SetupTree then applies as the
    // first status.
    model = Make<PotSceneModel>(Network(), UserModel(), otherInfo->user_info().mycode(), otherInfo->tree_info());
    // Must precede the creature controller, which is built on this map, and SetupCreatures, which
    // draws random cells from it.
    potMap = std::make_unique<CellMap>();
    // The layouter below needs the handler's view size and the camera node, so the camera cannot
    // be made later.
    CreateCamera();
    potLayouter =
        PotLayouter::ForLivedIsland(AssetLoader(), cameraHandler->ViewModeOrthographicSize(), islandHolder, cameraNode,
                                    SoundHandler(), Master().Setting().Skin().CurrentWaterEffectPath());
    // The hooks hold the scene and the layouter weakly, so the controller does not keep either
    // alive. Once one is gone, its hook does nothing, answers false or returns null. The
    // layouter's weak handle is taken at this moment, which is why the layouter is created first.
    creatureController = Make<PotVisitCreatureController>(
        *potMap, std::string(PotLayouter::LayerName), CreatureDefaultScale, creatureHolder, &SoundHandler(),
        PotVisitCreatureController::Hooks{
            .pomletItemUpdated =
                [weak = Weak(this)](IslandPomlet& pomlet) {
                    if (const Ref<PotVisitScene> scene = weak.Lock())
                        scene->OnPomletItemUpdated(pomlet);
                },
            .isBackground = Master().Item().AccessoryBackTest(),
            .isShownBioRecord =
                [weak = Weak(this)](const IslandPomlet& pomlet) {
                    const Ref<PotVisitScene> scene = weak.Lock();
                    return scene && scene->IsShownBioRecord(pomlet);
                },
            .getActionItem = [layouter =
                                  Weak(potLayouter)] { return layouter ? layouter->GetIslandActionItem() : nullptr; },
            .getRambleData = RambleMiniPomletField::LookupIn(RambleTable())});
    // Subscriptions go into disposables, so that Unload can end them all at once before it takes
    // the controller and the camera handler apart.
    disposables.Add(creatureController->UpdatePositionSubject().Subscribe(
        this, [this](const Ref<ICellObject>& object) { OnCellObjectPositionChanged(object); }));
    disposables.Add(cameraHandler->ScaleObservable().Subscribe(this, [this](float scale) { ZoomScaleUpdate(scale); }));
}

Task<> PotVisitScene::PlaceIsland()
{
    // Creatures are awaited before the layout, so the controller already holds them when the
    // island's items are created.
    co_await SetupCreatures();
    co_await potLayouter->CreateAsync(
        PotLayouter::Entries(otherInfo->island_items().begin(), otherInfo->island_items().end()));
    // The main creature's colours must be set before the absorb update that follows, which works
    // from them. When the owner has no creature the colours are not set, but the update still
    // runs.
    if (const auto* first = FirstPomlet(*otherInfo))
        potLayouter->SetMainPomletColor(ColorList(ColorsOf(*first)));
    potLayouter->UpdateAbsorbMainPomletColor();
    // If the layout holds no tree, or the object found is not a TreeObject, currentTree stays
    // empty and Load takes its retry path.
    if (const Ref<PotObject> tree = potLayouter->Find(::item_type_enum::TREE)) {
        currentTree = Weak<TreeObject>(dynamic_cast<TreeObject*>(tree.Get()));
        // The fruit is shown only when the tree has a master row and an overhead; a tree without
        // either still counts as found.
        const auto row = Master().Tree().GetOrDefault(tree->ItemId());
        if (row && currentTree && currentTree->Overhead())
            currentTree->Overhead()->ShowFruit(row->fruit_id());
    }
}

std::string PotVisitScene::PlayIslandSounds()
{
    // The island's music, and the sound item's name for the header.
    std::string bgmId;
    std::vector<std::string> environmentIds;
    // With music A, surroundings X, music B and surroundings Y in the reply, A is chosen as the
    // first music, X and Y are both kept in that order, and the header shows A's name. Without A
    // and B the header shows X's name. Items with no master row are passed over, and with no sound
    // item at all the name stays empty.
    for (const auto& item : otherInfo->island_items()) {
        const auto row = Master().Item().GetOrDefault(item.item_id());
        if (!row)
            continue;
        if (row->type() == ::item_type_enum::ISLAND_SOUND_ENVIRONMENT)
            environmentIds.push_back(item.item_id());
        else if (bgmId.empty() &&
                 (row->type() == ::item_type_enum::ISLAND_BGM || row->type() == ::item_type_enum::ISLAND_SOUND_BGM))
            bgmId = item.item_id();
    }
    // The header names the music, or else the first sound of the surroundings.
    std::string soundItemName;
    if (const auto row = bgmId.empty() ? nullptr : Master().Item().GetOrDefault(bgmId))
        soundItemName = row->name();
    else if (const auto first = environmentIds.empty() ? nullptr : Master().Item().GetOrDefault(environmentIds.front()))
        soundItemName = first->name();
    // Called even when nothing was found, since the empty case is what brings in the season's or
    // the default music.
    PlayIslandItemBgm(bgmId, environmentIds);
    return soundItemName;
}

Task<> PotVisitScene::OpenVisitScreens(std::string soundItemName)
{
    isTutorial = !UserModel().Tutorial().Completed();
    // A first-run visit gets neither the gesture layer nor the ticker, so telopBar can be empty
    // for the rest of the scene and its users test it.
    if (!isTutorial) {
        co_await OpenGestureLayer();
        const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetGlobalTelopBarAsync();
        // The owner's introduction, by its heading alone when the owner wrote none.
        ticker->ShowTelopBar(GlobalTelopBar::ShowType::Profile, otherInfo->user_info().hom().comment(),
                             GlobalTelopBar::LayerType::Common);
        if (const auto* first = FirstPomlet(*otherInfo))
            ticker->SetPomletImage(first->pomlet_id(), first->thumb_url());
        telopBar = ticker;
    }
    // Leaving waits until the visitor has arrived, from the moment the footer offers the way out: a tap on it
    // meanwhile is taken then. The arrival may end at once, so the block comes first.
    isButtonBlock = true;
    isArriving = true;
    // On a pickup visit there is no footer, and later uses of it have to allow for that.
    if (!pickupPomlet)
        co_await OpenFooter();
    const Ref<PotReloadButtonLayer> reload = co_await LayerHandler().AddLayerAsync<PotReloadButtonLayer>(
        LayerType::Back, SubLayerType::PotReloadButtonLayer);
    // The setup and the tutorial mode are given before the handle is stored, so UpdateUIVisibility
    // and the shop's callback only ever see a button that is ready.
    reload->Setup({this, [this] { Reload(); }});
    reload->SetTutorialMode(isTutorial);
    // The owner's name plate takes the button's usual place under the ticker.
    reload->SetDefaultTop(VisitReloadTop);
    reloadButtonLayer = reload;
    const Ref<PotHideUIMenu> menu =
        co_await LayerHandler().AddLayerAsync<PotHideUIMenu>(LayerType::Back, SubLayerType::PotHideUIMenu);
    menu->Setup(isTutorial, {this, [this](bool hide) { OnHideUIMenu(hide); }});
    hideUIMenu = menu;
    // Follows the sounds because the header shows the name PlayIslandSounds chose.
    co_await OpenHeader(soundItemName);
    co_await OpenGlobalHeader();
    // The current value is skipped: the first look of the interface is decided by
    // UpdateUIVisibility at the end of this method, and only later changes are handled here.
    disposables.Add(creatureController->Operable().Skip(1).Subscribe(this, [this](bool operable) {
        // The interface comes back with the creatures, unless the player has hidden it, takes photos or shops.
        RefreshHideUIMenu();
        // Hiding and showing are treated differently. When the creatures stop being operable the
        // footer and header go away at once; when they become operable again, both return only if
        // isConnectingHeart is true and the menu does not hold the interface hidden. While photo
        // mode or the shop covers the island neither happens.
        if (!footer || !header || IsIslandCovered() ||
            (operable && (!isConnectingHeart.Value() || interfaceHiddenByMenu)))
            return;
        footer->Show(operable);
        header->Show(operable);
    }));
    // The view is set first, then the zoom is applied once by hand, because the scale subscription
    // from MakeIsland need not have reported a value for a view that has not changed.
    cameraHandler->SetViewMode(ViewModeY);
    ZoomScaleUpdate(cameraHandler->ZoomScale());
    // Runs on every frame until Unload clears the subscriptions, so the work behind it should stay
    // light.
    disposables.Add(Streams::EveryFrame().Subscribe(this, [this](Unit) { KeepTreeBalloonClear(); }));
    // Last, because it touches the header, footer, ticker and buttons made above. On a pickup
    // visit it is asked to hide, yet the header stays, as UpdateUIVisibility makes that exception
    // itself.
    UpdateUIVisibility(isConnectingHeart.Value() && !pickupPomlet);
}

void PotVisitScene::StartArrival()
{
    // What the companion gained since the last visit, unless this is the same island again.
    std::vector<::pomlet::PomletExpChangeDesc> changes(otherInfo->pomlet_exp_change_list().begin(),
                                                       otherInfo->pomlet_exp_change_list().end());
    UpdatePomletExpInfo(changes);
    // -1 means "nothing to tell". Arrival shows a level only from 1 upwards, and a strain of -1
    // falls below the limit and so counts as rested.
    int levelUpValue = -1;
    int strainValue = -1;
    const Ref<IslandPomlet> companion = creatureController->MyPomlet();
    // Only the creature that came along is looked up, by its uid. A change from level 4 to 5 gives
    // levelUpValue 5, while 5 to 5 leaves it at -1 though the strain is still taken. After a
    // reload both stay -1, so the same level-up is not celebrated twice.
    if (!isReload && companion) {
        const auto found = std::ranges::find_if(
            changes, [&](const auto& change) { return change.pomlet_uid() == companion->PomletUid(); });
        if (found != changes.end()) {
            strainValue = found->strain_value();
            if (found->new_exp().level() > found->old_exp().level())
                levelUpValue = found->new_exp().level();
        }
    }
    // Both values are captured by copy, as the callback may run long after this method has
    // returned. It may also run at once, inside the jump call.
    const Callback<> arrived{this, [this, levelUpValue, strainValue] { Arrival(levelUpValue, strainValue); }};
    // On a pickup visit the avatar jumps in by itself, because the companion is the runaway
    // already waiting on the island. Either way the same callback ends the arrival.
    if (pickupPomlet)
        creatureController->JumpInMyHom(arrived);
    else
        creatureController->JumpInMyCreature(arrived);
    // The partner of a souvenir photo comes for it as the visitor does.
    if (isSouvenirPhoto)
        creatureController->JumpInPairCreature({});
    // A visit to a player's shop opens the owner's shop at once, with the shop that came with the island.
    if (Pot::IsMyShopVisit(m_visitType))
        OpenOwnersShop(false, m_visitType);
    // Photo mode is entered again when the shared state says it goes on from the scene before, and
    // always for a souvenir photo. The task is not awaited, so the arrival continues beside it.
    if (PhotoHandler::Shared().isModeContinues || isSouvenirPhoto)
        OpenPhotoMode().Forget();

    // Makes sure that a count of at least 0 is stored. A positive count left by an earlier scene
    // is kept, since it stands for messages still to be told.
    if (TemporaryData().Get(TemporaryKey::DropExtraRewardToastQuantity, 0) <= 0)
        TemporaryData().Add(TemporaryKey::DropExtraRewardToastQuantity, 0);
    // Made before the delayed message is started, which uses it after its wait.
    extraRewardHandler = Make<ExtraRewardHandler>(Provider());
    ShowDropRewardToastSoon().Forget();
}

Task<> PotVisitScene::ShowDropRewardToastSoon()
{
    // Unload cancels this token, so the wait does not outlive the visit. The handler is tested
    // again afterwards because the scene may have changed during the suspension.
    co_await DelayMilliseconds(DropRewardToastDelayMilliseconds, cancellationTokenSource.Token());
    if (extraRewardHandler)
        extraRewardHandler->ShowDropRewardToast(true);
}

namespace {

/// The visitor's companion as the island shows it beside the avatar, or none when no creature comes along.
std::optional<IslandPomlet::CreateParameter> CompanionOf(const Ref<PomletProperty>& pomlet, bool runaway,
                                                         MasterHandler& master)
{
    if (pomlet) {
        IslandPomlet::CreateParameter param;
        param.pomletUid = pomlet->PomletUid();
        param.pomletId = pomlet->PomletId();
        param.name = pomlet->Name();
        param.timeZone = TimeUtility::GetLocalTimeZoneOffsetToUtc();
        param.birthDate = TimeUtility::ToLocalTime(pomlet->BirthTime(), param.timeZone);
        for (const auto& item : pomlet->WearingItems())
            param.wearingItems.push_back(item.id());
        param.position = Pot::Define::OtherPotMyPosition.at(2);
        param.direction = Pot::Define::OtherPotMyDirection.at(2);
        // Colours are taken only as a full set of three; with fewer the creature is left without
        // any rather than partly coloured, and entries past the third are ignored.
        if (pomlet->Colors().size() >= 3)
            param.colors = BodyColors{pomlet->Colors()[0], pomlet->Colors()[1], pomlet->Colors()[2]};
        param.self = true;
        param.runaway = runaway;
        param.satiation = pomlet->FeedInfo().satiation();
        param.pomletSizeInfo = pomlet->SizeInfo().size();
        // The flag keeps its property alive for as long as the creature listens to it.
        param.wearingItemsUpdated = {std::make_shared<Ref<PomletProperty>>(pomlet), &pomlet->WearingItemsUpdated()};
        // Size class and category come from the master data. A species without a row keeps the
        // parameter's defaults and the creature is still created.
        if (const auto species = master.Pomlet().GetOrDefault(pomlet->PomletId())) {
            param.pomletSize = static_cast<PomletSize>(species->size());
            param.pomletCategory = static_cast<int>(species->category());
        }
        return param;
    }
    return std::nullopt;
}

} // namespace

Task<> PotVisitScene::SetupCreatures()
{
    using Pot::Define;
    const ::island::VisitorHomeReply& info = *otherInfo;
    const ::common::SimplePomletInfo* first = FirstPomlet(info);
    // Read from the first entry and used for the owner's avatar below, so the avatar matches the
    // main creature even when that creature has run away and is not placed.
    const std::optional<BodyColors> ownerColors = first ? ColorsOf(*first) : std::nullopt;

    IslandHom::CreateParameter othersHom;
    othersHom.name = info.user_info().hom().name();
    if (info.has_hom_coord())
        othersHom.coordinate = std::make_shared<const ::fashion::Coordinate>(info.hom_coord());
    // For a souvenir photo the two avatars take their places for the picture.
    const bool photo = static_cast<bool>(pairworkInfo);
    // In the position and direction tables index 1 is used for the avatar and index 2 for the
    // creature beside it. A lookup with at() throws on an index outside the table instead of
    // reading past it.
    othersHom.position = photo ? Define::PairWorkOtherPosition.at(1) : Define::OtherPotOtherPosition.at(1);
    othersHom.direction = photo ? Define::PairWorkOtherDirection.at(1) : Define::OtherPotOtherDirection.at(1);
    othersHom.pomletColors = ColorList(ownerColors);

    // The two lists run in parallel: each creature is added to both at the end of the loop, and a
    // runaway to neither, so the same index means the same creature in both. A new early exit has
    // to stay ahead of both additions.
    std::vector<IslandPomlet::CreateParameter> othersPomlets;
    std::vector<std::shared_ptr<const ::common::SimplePomletInfo>> othersInfo;
    const auto& list = info.user_info().pomlet_list();
    for (int index = 0; index < list.size(); ++index) {
        const ::common::SimplePomletInfo& entry = list[index];
        if (entry.runaway())
            continue;
        IslandPomlet::CreateParameter param;
        param.pomletId = entry.pomlet_id();
        param.name = entry.name();
        param.timeZone = info.user_info().time_zone();
        // The birth time is in Unix milliseconds, and 0 means it is not known, in which case the
        // date is left unset. It is turned into the owner's local time, not the visitor's.
        if (entry.birth_time() > 0)
            param.birthDate =
                TimeUtility::ToLocalTime(DateTime::FromUnixMilliseconds(entry.birth_time()), param.timeZone);
        for (const auto& item : entry.wearing_items())
            param.wearingItems.push_back(item.id());
        // The test is on the place in the reply, not among the creatures shown. If the list is a
        // runaway, B and C, then B has index 1 and gets a random meadow cell like C, and the fixed
        // place beside the owner stays free.
        if (index == 0) {
            param.position = Define::OtherPotOtherPosition.at(2);
            param.direction = Define::OtherPotOtherDirection.at(2);
        } else {
            const Cell cell = potMap->GetRandomValidCell(OnTheMeadow);
            param.position = {cell.x, cell.y};
            param.direction =
                Random::Shared().Range(0, 2) == 0 ? Define::Direction::LEFT_DOWN : Define::Direction::RIGHT_DOWN;
        }
        param.colors = ColorsOf(entry);
        // A fixed value for the owner's creatures, whereas the visitor's companion gets the
        // satiation from its own feed info.
        param.satiation = 100;
        if (entry.has_size())
            param.pomletSizeInfo = entry.size().size();
        if (const auto species = Master().Pomlet().GetOrDefault(entry.pomlet_id()))
            param.pomletCategory = static_cast<int>(species->category());
        othersPomlets.push_back(std::move(param));
        othersInfo.push_back(std::make_shared<const ::common::SimplePomletInfo>(entry));
    }

    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    // On a pickup visit the creature that comes along is the runaway that waits here.
    Ref<PomletProperty> companionProperty = main;
    // The companion changes on a pickup visit, but main does not: the avatar's colours further
    // down still come from the main creature. If no runaway is recorded the property is null and
    // no companion is created. The property is also remembered so that ReturnPotScene can renew
    // the creature's pictures.
    if (pickupPomlet) {
        const auto runaway = UserModel().Account().RunawayMyPomletInfo();
        companionProperty = runaway ? UserModel().Account().GetPomletProperty(runaway->pomlet_uid()) : nullptr;
        runawaypomletProperty = companionProperty;
    }
    IslandHom::CreateParameter myHom;
    myHom.name = UserModel().Account().HomName().Value();
    // The first outfit in the list is the one the avatar wears here. With an empty list or an
    // empty first entry the avatar is created without a coordinate.
    const auto coordinates = UserModel().Fashions().Coordinates();
    if (!coordinates.empty() && coordinates.front())
        myHom.coordinate = std::make_shared<const ::fashion::Coordinate>(*coordinates.front());
    myHom.position = photo ? Define::PairWorkMyPosition.at(1) : Define::OtherPotMyPosition.at(1);
    myHom.direction = photo ? Define::PairWorkMyDirection.at(1) : Define::OtherPotMyDirection.at(1);
    myHom.self = true;
    if (main)
        myHom.pomletColors = main->Colors();

    std::optional<IslandPomlet::CreateParameter> companion = CompanionOf(companionProperty, pickupPomlet, Master());
    using Attach = PotVisitCreatureController::Attach;
    // The order of the tests matters: a pickup or a shop visit disables attaching even when a
    // souvenir photo is being taken, a photo forces it otherwise, and chance decides in the
    // remaining visits.
    const Attach attach = pickupPomlet || Pot::IsMyShopVisit(m_visitType) ? Attach::Disabled
                          : photo                                         ? Attach::Forced
                                                                          : Attach::Random;
    // The rambling creatures of the owner's ramble items, in layout order.
    std::vector<std::string> rambleItemIds;
    // An entry counts as a ramble item by the place it occupies in the layout, not by its master
    // row.
    for (const auto& entry : info.island_items())
        if (PotLayout::Define::DefineNameToItemType(entry.position()) == ::item_type_enum::ISLAND_RAMBLE)
            rambleItemIds.push_back(entry.item_id());
    // The parameters are moved into the controller, so none of these lists may be read after this
    // call.
    co_await creatureController->CreateCreatureAsync(
        std::move(othersHom), std::move(othersPomlets), std::move(othersInfo),
        RambleMiniPomletField::ParametersFor(rambleItemIds, *potMap, false), std::move(myHom), std::move(companion),
        Resources::Load<Template>(IslandHom::SkillEffectPath), attach, OnTheMeadow);
    // Every clip of the visitor's avatar comes with the island, so that no action waits for one later.
    if (const Ref<IslandHom> hom = creatureController->MyHom(); hom && hom->Entity() && hom->Entity()->Animation()) {
        std::vector<Task<>> loads;
        // The loads are started together and awaited as a group. Each one's result is dropped,
        // since the aim is only to have the clips loaded beforehand.
        for (std::string& path : hom->Entity()->Animation()->GetAnimationPaths(PreLoadAnimations()))
            loads.push_back(IgnoreResult(ZizIviriza::LoadAnimationClipAsync(std::move(path))));
        co_await WhenAll(std::move(loads));
        Logger().Log("preload");
    }
    // The partner joins after the controller has created the others, and only when the reply of
    // the pair work is there; a souvenir photo known only by its term number adds nobody here.
    if (pairworkInfo)
        co_await SetupPairCreatures(pairworkInfo);
    Logger().Log("created creatures");
    // The visitor's avatar idles by the heart link from now on.
    if (const Ref<IslandHom> hom = creatureController->MyHom())
        disposables.Add(isConnectingHeart.Subscribe(hom, [weak = Weak(hom)](bool connecting) {
            if (const Ref<IslandHom> live = weak.Lock(); live && live->Agent())
                live->Agent()->UpdateConnectingHeart(connecting);
        }));
}

const Ref<RambleMiniPomletHolder>& PotVisitScene::RambleTable()
{
    // Loaded on first use and kept, so the creature controller's lookup and any later caller share
    // one table.
    if (!rambleMiniPomletHolder)
        rambleMiniPomletHolder = RambleMiniPomletField::LoadTable();
    return rambleMiniPomletHolder;
}

void PotVisitScene::OnPomletItemUpdated(IslandPomlet& pomlet)
{
    // The lookup is in the visitor's own account, so a creature that does not belong to the
    // visitor finds no property and keeps its items.
    if (const auto property = UserModel().Account().GetPomletProperty(pomlet.PomletUid()))
        pomlet.UpdateItems(property->WearingItems()).Forget();
}

void PotVisitScene::SetupTree()
{
    // Decided once for the visit and captured by the later updates, so the tree keeps treating the
    // visitor the same way throughout.
    const TreeOwner owner = otherInfo->user_info().is_friend() ? TreeOwner::Friend : TreeOwner::Other;
    // Unlike the subscription for the footer and header this one skips nothing, so the icon also
    // follows the state in force now. The tree is held weakly and tested on every call, as a
    // layout change can remove it.
    disposables.Add(creatureController->Operable().Subscribe(this, [this](bool operable) {
        if (currentTree)
            currentTree->Overhead()->ShowIcon(operable);
    }));
    // The tree bears what the island came with; later answers of the server change only its balloons.
    if (const Ref<const ::tree::TreeInfo>& state = model->CurrentTree().Value())
        currentTree->UpdateStatus(*state, owner);
    // The first value is skipped because it has just been applied in full above. Later ones go
    // through UpdateUIStatus, so the fruit on the tree does not change under the visitor.
    disposables.Add(
        model->CurrentTree().Skip(1).Subscribe(this, [this, owner](const Ref<const ::tree::TreeInfo>& state) {
            if (state && currentTree)
                currentTree->UpdateUIStatus(*state, owner);
        }));
    if (currentTree->GetTreeAction() == TreeAction::Peeping)
        currentTree->Overhead()->PeepIcon();
}

Task<> PotVisitScene::ShowBrokenIslandNotice()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    // The popup's action leads to the title screen; by then Load has given up, with no screens
    // opened and no arrival started.
    popup->SetupNotify(Localize("データの読み込みに失敗しました。\nアプリの再起動をお願いいたします。"),
                       {this, [this] { SceneHandler().LoadScene(SceneType::Title); }});
}

Vec2 PotVisitScene::GetTargetPosition(Canvas&, TrailTag tag, Vec3)
{
    // Only the tree is a target in this scene. For other tags, or before the tree and the camera
    // exist, the answer is the origin.
    if (tag != TrailTag::Tree || !currentTree || !mainCamera)
        return {0, 0};
    return Vec2(mainCamera->WorldToScreen(currentTree->GetIconPosition()));
}

void PotVisitScene::Arrival(int levelUpValue, int strainValue)
{
    // Both flags are cleared before the postponed departure at the end, because ReturnPotScene
    // tests them: with isArriving still set it would only note the wish again and never leave.
    isButtonBlock = false;
    isArriving = false;
    if (creatureController)
        creatureController->StartAgent(true);
    if (levelUpValue >= 1 && creatureController)
        creatureController->ShowLevelUp(levelUpValue);
    // A companion that has rested, or of whose strain nothing was heard, may warn again the next time it tires.
    if (strainValue < StrainLimit) {
        // The stored flag means "may warn". With strain 100 it warns and clears the flag, a
        // following visit at 120 stays quiet, one at 99 sets the flag again, and the next at 100
        // warns once more.
        LocalData().SetBool(LocalSaveKey::StrainNotification, true);
    } else if (LocalData().GetBool(LocalSaveKey::StrainNotification, true)) {
        LayerHandler().AddToast(ToastType::StrainMax, Localize("一緒におでかけしているポムレットが疲れているようです"),
                                WithHeader::No);
        LocalData().SetBool(LocalSaveKey::StrainNotification, false);
    }
    // The way home, tapped while the visitor came in, is taken now.
    if (std::exchange(leavesOnArrival, false))
        ReturnPotScene().Forget();
}

void PotVisitScene::Open()
{
    // The controller is tested when the timer fires, since it may have been released in the
    // meantime.
    disposables.Add(Streams::Timer(NamePlateSeconds).Subscribe(this, [this](Unit) {
        if (creatureController)
            creatureController->DisableNamePlate();
    }));
    // isTutorial was set in OpenVisitScreens, so Open has to follow a finished Load.
    if (isTutorial)
        disposables.Add(
            Streams::Timer(TutorialStartSeconds).Subscribe(this, [this](Unit) { StartTutorial().Forget(); }));
    TemporaryData().Add(TemporaryKey::Visited, true);
    if (currentTree)
        currentTree->PeepIconIfStatusIs({TreeOverhead::TreeUIStatus::WaterErrorOther});
    AbstractScene::Open();
}

void PotVisitScene::Reload()
{
    // The visitor is taking leave for another island, where the server has them now, or for home: this island is not
    // opened again behind their back.
    if (isProcessingNextVisit)
        return;
    // A reload must not open the owner's shop a second time. The arguments are rebuilt without the
    // visit type, and the member is reset as well, because ReadArguments changes it only when the
    // argument is present.
    if (Pot::IsMyShopVisit(m_visitType)) {
        SceneArguments kept;
        for (const auto& argument : sceneLoadArgs.All())
            if (argument.name != "visittype")
                kept.Add(argument);
        sceneLoadArgs = kept;
        m_visitType = Pot::VisitType::None;
    }
    // This mark makes StartArrival leave out the level-up and the strain of a visit already
    // reported.
    sceneLoadArgs.Add({"is_reload", true});
    SceneHandler().LoadScene(SceneType::PotVisit, sceneLoadArgs);
}

Task<> PotVisitScene::ReturnPotScene()
{
    // Tested before isButtonBlock, because both are set during the arrival. The other way round
    // the tap would be dropped instead of being remembered for Arrival.
    if (isArriving) {
        leavesOnArrival = true;
        co_return;
    }
    if (isButtonBlock)
        co_return;
    // Set before the first wait, so that a second tap during the picture upload or the removal of
    // the tutorial arrow does not start another departure.
    isButtonBlock = true;
    // Set only on a pickup visit that found its runaway. The upload is awaited before the scene is
    // left, since it works through this scene's services.
    if (runawaypomletProperty)
        co_await RenewRunawayPictures(runawaypomletProperty);
    if (isTutorial)
        co_await LayerHandler().RemoveLayerAsync(LayerType::Front, {SubLayerType::TutorialArrow});
    LocalData().SetBool(LocalSaveKey::FriendFilterTypeResetOffFlag, true);
    // After a souvenir photo the pair work's end waits at home.
    board.visit->BackMyHome(isTutorial, pairworkInfo && photoHandler && photoHandler->IsShoot(), false);
}

Task<> PotVisitScene::RenewRunawayPictures(Ref<PomletProperty> pomlet)
{
    // Fetching it brought the player's creatures anew: the picture is of the creature as it is now at home.
    if (const Ref<PomletProperty> fresh = UserModel().Account().GetPomletProperty(pomlet->PomletUid()))
        pomlet = fresh;
    // The creature comes home as it looks now; the main one's colours show on the avatar's picture too.
    const auto creator = Make<ThumbnailCreator>(
        ThumbnailCreator::AvatarUpload{this,
                                       [this](std::string png, ThumbnailCreator::UploadKind kind) {
                                           return AwsUploader().UploadPngAsync(std::move(png), kind);
                                       }},
        ThumbnailCreator::PomletUpload{this,
                                       [this](std::string png, std::string uid) {
                                           return AwsUploader().UploadPomletThumbnail(std::move(png), std::move(uid));
                                       }},
        ThumbnailCreator::RemoveCache{this,
                                      [this](const std::string& key) { AssetLoader().RawImage().RemoveCache(key); }});
    // Releases the creator's resources whichever way the method ends, by an exception too.
    const auto disposer = creator->DisposeOnExit();
    try {
        co_await creator->CreateAndUploadPomletThumbnail(pomlet);
        const auto coordinates = UserModel().Fashions().Coordinates();
        // The avatar's picture shows the main creature's colours, so it is renewed only when the
        // fetched creature is the main one and there is an outfit to draw. An exception in either
        // picture ends up in the handler below, and ReturnPotScene goes on.
        if (pomlet->MemberStatus() == ::pomlet_enum::MAIN_POMLET && !coordinates.empty() && coordinates.front())
            co_await creator->CreateAndUploadHomThumbnail(*coordinates.front(), pomlet->Colors(),
                                                          ::image_upload_enum::PROFILE_HOM, false);
    } catch (const std::exception& error) {
        // The way home stays open: the pictures are renewed the next time they change.
        Log::Error("The fetched creature's pictures could not be renewed: {0}", error.what());
    }
}

bool PotVisitScene::CheckReturnPotScene()
{
    // During the arrival this answers false and, unlike a direct call of ReturnPotScene, leaves no
    // wish behind. True means that the way home has been started, not that it is finished.
    if (isButtonBlock)
        return false;
    ReturnPotScene().Forget();
    return true;
}

void PotVisitScene::NextVisitScene(Pot::VisitType visitType)
{
    if (isButtonBlock)
        return;
    // Keeps a second tap on either the next visit or the way home from starting while this one is
    // under way. The callback handed to the visit handler lifts the block, so the player is not
    // stuck on this island.
    isButtonBlock = true;
    board.visit->NextVisit(visitType, false, {this, [this] { isButtonBlock = false; }}).Forget();
}

void PotVisitScene::OnVisit(Callback<> onFinish)
{
    // From here Reload refuses to work. The flag is set before the farewell animations, during
    // which the reload button could still be tapped.
    isProcessingNextVisit = true;
    PlayAllDroppedFeedGetAnimation();
    // The visit handler continues through onFinish, so it is passed on to the jump or, without a
    // controller, run directly. A path that dropped it would leave the departure hanging.
    if (creatureController)
        creatureController->JumpOutMyCreature(std::move(onFinish));
    else if (onFinish)
        onFinish();
}

void PotVisitScene::OnBack()
{
    // The back key is ignored while the creatures are busy and while the runaway handler reports a
    // pickup. Without a controller there is nothing to wait for and the press goes on to
    // ReturnPotScene.
    if (creatureController && !creatureController->Operable().Value())
        return;
    if (runawayHandler && runawayHandler->PickupPomlet())
        return;
    ReturnPotScene().Forget();
}

void PotVisitScene::ApplicationFocus(AppFocusType type)
{
    if (type == AppFocusType::Focus)
        UserModel().Operator().RefreshCurrentHp();
}

void PotVisitScene::UpdateUIVisibility(bool shown)
{
    // Photo mode and the owner's shop keep the interface hidden while they are open, the header of a pickup too.
    const bool covered = IsIslandCovered();
    // What the island itself wants, without regard to the menu's hold. It is stored before the
    // hide menu is refreshed, so that the menu does not work from the previous state.
    interfaceShownByIsland = shown && !covered && !pickupPomlet;
    RefreshHideUIMenu();
    // The hide button holds everything away while it is down, the header of a pickup too.
    const bool visible = shown && !covered && !interfaceHiddenByMenu;
    // On a pickup visit with shown false, nothing covering the island and the menu not hiding,
    // headerShown is true while visible is false: the header stays and the rest goes. Covering or
    // hiding by the menu overrules the pickup.
    const bool headerShown = !covered && (shown || pickupPomlet) && !interfaceHiddenByMenu;
    if (header)
        header->Show(headerShown);
    if (footer)
        footer->Show(visible);
    if (creatureController)
        creatureController->SetActiveOverhead(visible);
    // The tree's call has the opposite sense: it takes whether to hide.
    if (currentTree)
        currentTree->Overhead()->HideIcon(!visible);
    if (globalHeader)
        globalHeader->ShowHeader(visible, true);
    if (telopBar)
        telopBar->SetActive(visible);
    // The button starts in its own place; it moves only when the interface changes.
    if (reloadButtonLayer && visible == isReloadButtonLowered) {
        // Reached only when the button is in the wrong place: visible and still lowered, or hidden
        // and still at its usual place. Repeated calls with the same result therefore start no new
        // movement.
        isReloadButtonLowered = !visible;
        if (visible)
            reloadButtonLayer->MoveToDefault();
        else
            reloadButtonLayer->MoveToBottom();
    }
}

void PotVisitScene::PlayIslandItemBgm(const std::string& bgmItemId, const std::vector<std::string>& environmentIds)
{
    // Music and surroundings play together; the list of surroundings may be empty here.
    if (!bgmItemId.empty()) {
        SoundHandler().PlayIslandBgmItem(bgmItemId);
        SoundHandler().PlayIslandEnvironmentalItem(environmentIds);
        return;
    }
    if (!environmentIds.empty()) {
        // An island with surroundings but no music is meant to be heard without any, so what the
        // scene before was playing has to be stopped explicitly.
        SoundHandler().Stop(SoundGroup::Bgm);
        SoundHandler().PlayIslandEnvironmentalItem(environmentIds);
        return;
    }
    // The season in force brings its own music.
    if (const PomletSkinSetting* season = skinDefine ? skinDefine->GetSkin({}) : nullptr; season && season->titleBgm)
        SoundHandler().PlayBgm(season->titleBgm);
    else
        SoundHandler().PlayBgm(HomeBgm);
    SoundHandler().PlayIslandEnvironmentalItem({});
}

void PotVisitScene::UpdateBackgroundColor()
{
    Color background = Color::White();
    // Reads what the layouter has equipped, so it has to run after PlaceIsland. The first
    // background item wins, and without one the colour is white.
    for (const auto& item : potLayouter->CurrentEquipItems()) {
        const auto row = Master().Item().GetOrDefault(item.item_id());
        if (row && row->type() == ::item_type_enum::BACKGROUND_COLOR) {
            background = potLayouter->GetIslandBackgroundColor(item.item_id());
            break;
        }
    }
    mainCamera->SetBackgroundColor(background);
}

Task<> PotVisitScene::Unload()
{
    // Cancelling and unsubscribing come first, so that neither the delayed message nor a callback
    // from the controller or the camera reaches objects that are being taken apart below.
    cancellationTokenSource.Cancel();
    questsAfterTreeAction.Release();
    disposables.Clear();
    CloseGestureLayer();
    if (cameraHandler)
        cameraHandler->Dispose();
    // The global header is shared with other scenes, so it is resumed before being closed and this
    // scene's handle is dropped.
    if (globalHeader) {
        globalHeader->Resume();
        LayerHandler().CloseGlobalHeader(CloseMode::Force);
    }
    globalHeader = nullptr;
    if (header)
        header->Close(CloseMode::Force);
    if (footer)
        footer->Close(CloseMode::Force);
    if (creatureController)
        creatureController->Dispose();
    if (potLayouter)
        potLayouter->Clear();
    // Caps what is carried to the next scene: a count of 3 becomes 1, while 0 or 1 stays as it is.
    if (TemporaryData().Get(TemporaryKey::DropExtraRewardToastQuantity, 0) >= 2)
        TemporaryData().Add(TemporaryKey::DropExtraRewardToastQuantity, 1);
    // Each handler is tested because Load can stop early: without an island the shop handlers are
    // never made. They are unloaded one after another, each awaited, before the layers are
    // cleared.
    if (storageHub)
        co_await storageHub->Unload();
    if (friendHandler)
        co_await friendHandler->Unload();
    if (profileHandler)
        co_await profileHandler->Unload();
    if (board.present)
        co_await board.present->Unload();
    if (board.wishlist)
        co_await board.wishlist->Unload();
    if (board.bbs)
        co_await board.bbs->Unload();
    if (board.itemAttach)
        co_await board.itemAttach->Unload();
    if (photoHandler)
        co_await photoHandler->Unload();
    if (myShopHandler)
        co_await myShopHandler->Unload();
    if (zevozuzShopHandler)
        co_await zevozuzShopHandler->Unload();
    co_await LayerHandler().ClearLayerAsync(LayerType::Back);
    co_await LayerHandler().ClearLayerAsync(LayerType::Middle);
    storageHub = nullptr;
    // Dropped after all the waits above and before potMap, the map the controller was built on.
    creatureController = nullptr;
    bioRecordHandler = nullptr;
    potLayouter = nullptr;
    cameraHandler = nullptr;
    potMap = nullptr;
    model = nullptr;
    droppedFeedList.clear();
    droppedChangeTicketList.clear();
    // The base class goes last, when this scene's own parts have been let go.
    co_await AbstractScene::Unload();
}

} // namespace Verant::Pomlet
