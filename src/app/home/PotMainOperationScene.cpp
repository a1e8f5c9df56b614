/*
 * Runs the hub of the home screen: it builds the feature handlers, lays the header, footer, reload
 * button and hide button over the island, and routes taps, links and island events to the handler
 * that answers them. Load takes the island's arguments and builds handlers and layers; Open waits
 * for the curtain, shows the alerts, then picks between the storage, a link and the opening
 * popups; Unload takes it down again. Whether the interface shows is worked out from a few shared
 * flags, which UpdateUIVisibility, RefreshHideUIMenu and ShowReloadButton read. Layers are held
 * weakly and locked before use, since they can close on their own.
 */
#include "app/home/PotMainOperationScene.h"

#include <algorithm>
#include <utility>

#include "app/board/BbsHandler.h"
#include "app/board/BoardLinks.h"
#include "app/board/attach/ItemAttachHandler.h"
#include "app/levelbonus/LevelUpBonusHandler.h"
#include "app/photo/PhotoHandler.h"
#include "app/wishlist/WishlistHandler.h"
#include "app/zodovodi/ZodOvodiHandler.h"

#include "app/alert/AlertHandler.h"
#include "app/anniversary/AnniversaryHandler.h"
#include "app/announce/AnnouncementHandler.h"
#include "app/connectcard/ConnectCardHandler.h"
#include "app/core/DynamicLinksInfo.h"
#include "app/core/Launch.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/core/tracking/BackendLoginDataCapture.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/eventportal/EventPortalHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/giftbox/GiftboxHandler.h"
#include "app/giftcatalog/GiftCatalogHandler.h"
#include "app/gpshop/VereraConvertHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/home/PotHeader.h"
#include "app/inventory/InventoryHandler.h"
#include "app/island/PotHideUIMenu.h"
#include "app/island/PotOperator.h"
#include "app/island/PotReloadButtonLayer.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/myshop/MyShopHandler.h"
#include "app/pairwork/PairWorkHandler.h"
#include "app/present/PresentHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/qr/QRSceneHandler.h"
#include "app/quest/QuestHandler.h"
#include "app/recipe/RecipeHandler.h"
#include "app/recipe/aroma/GenerateAromaHandler.h"
#include "app/settings/SettingHandler.h"
#include "app/sns/SnsHandler.h"
#include "app/storage/StorageHandler.h"
#include "app/storage/StorageHub.h"
#include "app/storage/special/SpecialStorageHandler.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/footer/PomletMainFooter.h"
#include "app/ui/footer/PomletMainFooterSubMenu.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/visitor/VisitHandler.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Shared.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include "app/yamishop/YamiShopHandler.h"
#include "bbs/bbs.pb.h"
#include "eventmenu/eventmenu.pb.h"
#include "gacha/revival.pb.h"
#include "myisland/myisland.pb.h"
#include "myshop/myshop.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotMainOperationScene);

namespace {

/// How long after the load starts the queued pushes and the gift toasts show.
constexpr double PushToastDelaySeconds = 0.5;

} // namespace

// Hands out a pointer into the island reply, not a copy, so it is good only while that reply is
// held. Null can mean that there is no reply or that the reply lacks this part; a caller cannot
// tell the two apart.
const ::eventmenu::GetEventMenuListReply* PotMainOperationScene::CreateParameter::EventMenuList() const
{
    return island && island->has_event_menu_list() ? &island->event_menu_list() : nullptr;
}

const ::gacha::ConfirmRevivalGachaReply* PotMainOperationScene::CreateParameter::ConfirmRevivalGachaList() const
{
    // The has_ check matters because a protobuf getter for an unset message gives a default
    // instance. Without it, an absent list would look like a present but empty one.
    return island && island->has_confirm_revival_gacha_list() ? &island->confirm_revival_gacha_list() : nullptr;
}

const ::myshop::MyShopInfoReply* PotMainOperationScene::CreateParameter::MyShopInfo() const
{
    // Borrowed from the reply like the two above: replacing createParameter can leave an earlier
    // result dangling.
    return island && island->has_my_shop_info() ? &island->my_shop_info() : nullptr;
}

// Copies the repeated field, so the result outlives the reply. A missing reply gives an empty
// list, just as a reply without balloons does.
std::vector<::myisland::IslandBalloonInfo> PotMainOperationScene::CreateParameter::IslandBalloonList() const
{
    if (!island)
        return {};
    return {island->island_balloon_list().begin(), island->island_balloon_list().end()};
}

// Returns a copy as well; LoadSequence moves it into the shared list that the alert handler is
// later given.
std::vector<::myisland::Alert> PotMainOperationScene::CreateParameter::AlertList() const
{
    if (!island)
        return {};
    return {island->alert_list().begin(), island->alert_list().end()};
}

PotMainOperationScene::PotMainOperationScene() = default;
PotMainOperationScene::~PotMainOperationScene() = default;

void PotMainOperationScene::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(skinDefine);
}

// Starts by dropping what an earlier load left behind, then reads the arguments. The link falls
// back to empty text and the operator to null, and the code below copes with both. The island's
// state is the one argument that must be there: without it the load throws before a single handler
// is made.
Task<> PotMainOperationScene::Load(SceneArguments args)
{
    schemeParam.clear();
    createParameter = {};
    // Every name that the island may hand over is looked at; others are no business of the hub.
    schemeParam = args.Get<std::string>("scheme", "");
    potOperator = args.Get<Ref<Pot::PotOperator>>("operator", nullptr);
    // A parameter that was given may still hold a null island. That is no error: the accessors
    // above and the checks in LoadSequence treat it as a reply with nothing in it.
    if (const auto given = args.TryGet<CreateParameter>("create_parameter"))
        createParameter = *given;
    else
        throw Error("The home screen was opened without the island's state.");
    co_await LoadSequence();
}

// Nothing is awaited until the handlers exist and the island is wired, so no layer can deliver a
// tap to a handler that is not there yet. The layers follow one by one, and the visibility is
// settled last, when header, footer and buttons are all in place to receive it.
Task<> PotMainOperationScene::LoadSequence()
{
    // Read before the handlers are made, because the profile handler is given the skin in
    // MakeSocialHandlers and the footer gets it in OpenFooter.
    skin = ShownSkin(skinDefine.Get(), LocalData());

    // The feature handlers, in the order in which they reach each other.
    MakeSocialHandlers();
    // Has to follow the social handlers: trade, present, pair work and the shop take the profile,
    // friend or visit handler as an argument, and would be given null if the order were turned
    // round.
    MakeExchangeHandlers();
    // A null pointer tells the badge that the reply carries no trade info, which differs from
    // trade info whose fields are at their defaults.
    TradeHandler::UpdateNewBadge(createParameter.island && createParameter.island->has_trade_info()
                                     ? &createParameter.island->trade_info()
                                     : nullptr);
    TradeHandler::SetPushReceiveOn();
    BbsHandler::SetPushReceiveOn();
    // The delay runs while the layers below are still being awaited, so the callback may come
    // before the header or footer is there. It therefore uses nothing but the layer handler. Being
    // held in disposables, it is dropped when Unload clears them.
    disposables.Add(Streams::Timer(PushToastDelaySeconds).Subscribe(this, [this](Unit) {
        TradeHandler::CreatePush(LayerHandler());
        BbsHandler::CreatePush(LayerHandler());
    }));

    WireIsland();

    header = co_await LayerHandler().AddLayerAsync<PotHeader>(LayerType::Back, SubLayerType::PotHeader);
    co_await UpdateNotices();
    co_await OpenHeaders();
    WatchCreatureRecords();

    // Counted from here, after the header has opened, so this timer does not end before the one
    // above, which was started earlier with the same 0.5 seconds.
    disposables.Add(Streams::Timer(PushToastDelaySeconds).Subscribe(this, [this](Unit) {
        // An invitation link that opened the game pairs up first; then what moved in the pair work is told.
        const Ref<const ::myisland::MyIslandReply>& island = createParameter.island;
        // Worked out once and used twice below: the invitation needs the posture out of the
        // detail, and the toast takes the detail itself or null.
        const bool hasDetail = island && island->has_pairwork_detail();
        if (hasDetail)
            pairWorkHandler->PairUpViaDynamicLinks(island->pairwork_detail().your_posture());
        pairWorkHandler->CheckProgressToast(
            island && island->has_event_menu_list() ? PartOf(island, island->event_menu_list()) : nullptr,
            island && island->has_pairwork_progress() ? PartOf(island, island->pairwork_progress()) : nullptr,
            hasDetail ? PartOf(island, island->pairwork_detail()) : nullptr);
        AddGiftboxToast();
    }));

    co_await OpenFooter();
    co_await OpenReloadButton();
    co_await OpenHideUIMenu();

    if (potOperator) {
        // Skip(1) leaves out the first value the stream delivers. The state at this moment is read
        // directly just below instead, and there only a heart link that is off calls for action.
        disposables.Add(potOperator->IsConnectingHeart().Skip(1).Subscribe(
            this, [this](bool connecting) { UpdateUIVisibility(connecting); }));
        // By now the header, footer and buttons exist, so this call reaches all of them. Made
        // before OpenFooter, it would find no footer to hide.
        if (!potOperator->IsConnectingHeartNow())
            UpdateUIVisibility(false);
        disposables.Add(
            potOperator->VizirivOperable().Skip(1).Subscribe(this, [this](bool enable) { OnVizirivOperable(enable); }));
    }
    // Photo mode goes on when it was open as the island went away, as for a visit to the dress-up.
    if (PhotoHandler::Shared().isModeContinues)
        OpenPhotoMode().Forget();
    islandBalloonList = createParameter.IslandBalloonList();
    // Shared rather than plain because OpenSequence passes the same list on to the alert handler.
    // It is set at the very end of the load, which is why OpenSequence checks it for null before
    // looking inside.
    alertList = std::make_shared<std::vector<::myisland::Alert>>(createParameter.AlertList());
}

// The order below is a chain of needs. A handler passed as an argument has to exist already: the
// settings take the shop and sns handlers, friends take the visit handler, profiles take the
// friend handler, and the board takes the attach and profile handlers. The callbacks that capture
// this look their handler up when they run, so they may name one that is made later.
void PotMainOperationScene::MakeSocialHandlers()
{
    // The hidden shop's stains come first: the settings, the board and the side menu show them.
    yamiShopHandler = Make<YamiShopHandler>(Provider());
    vereraConvertHandler = Make<VereraConvertHandler>(Provider());
    zevozuzShopHandler = Make<ZevozuzShopHandler>(
        Provider(), Provider().Sound(),
        ZevozuzShopHandler::OnScheme{this, [this](const std::string& link) { SchemeAction(link); }});
    snsHandler = Make<SnsHandler>(Provider());
    settingHandler =
        Make<SettingHandler>(Provider(), SettingHandler::HomeActions{
                                             .onSelect = {this, [this](Pot::MainMenuType type) { OnMenuButton(type); }},
                                             .onSecede = {this,
                                                          [this] {
                                                              // The account is closed on the server: nothing of it
                                                              // stays here.
                                                              DeleteUser();
                                                              SceneHandler().LoadScene(SceneType::Title);
                                                          }},
                                             .potFoodActions = potOperator,
                                             .snsHandler = snsHandler,
                                             .yamiShopHandler = yamiShopHandler,
                                         });
    // A visit lets the main creature jump off the island before the curtain comes.
    visitHandler = Make<VisitHandler>(
        Provider(), VisitHandler::OnVisit{this, [this](Callback<> action) {
                                              // The jump needs both an island and a main creature.
                                              // With both, the visit's action is handed to the
                                              // jump, which has to call it for the visit to go on;
                                              // with either missing, the action runs at once so
                                              // that the visit is not lost.
                                              const auto main = UserModel().Account().GetMainPomletProperty();
                                              if (potOperator && main) {
                                                  // The island picks up what lies about before it is left.
                                                  potOperator->Visit();
                                                  potOperator->JumpOutMyCreature(main->PomletUid(), action);
                                              } else
                                                  action();
                                          }});
    friendHandler = Make<FriendHandler>(Provider(), visitHandler, Provider().Sound());
    // The hub is also what the anniversary, giftbox and island callbacks go through to open the
    // storage, and OpenSequence asks it first whether the storage should come back.
    storageHub = Make<StorageHub>(
        Provider(), Callback<void(const std::string&)>{this, [this](const std::string& link) { OnScheme(link); }});
    // The profile handler gets its own copy of the skin, or nullopt when there is none, so a null
    // skin is not dereferenced here.
    profileHandler = Make<ProfileHandler>(Provider(), friendHandler, ProfileActions(),
                                          skin ? std::optional<PomletSkinSetting>(*skin) : std::nullopt);
    // Takes the addresses of the two members, not their values, since neither is set at this
    // point: the board is made by the next statement and the attach handler is the result of this
    // call. The pointers have to be read later than this, and they are good only as long as this
    // scene exists.
    itemAttachHandler =
        BoardLinks::CommentItemAttachHandler(Provider(), this, {.bbs = &bbsHandler, .itemAttach = &itemAttachHandler});
    // Comes after the attach and profile handlers because it is given both by value, while those
    // reach back to it through a member pointer or a callback.
    bbsHandler = Make<BbsHandler>(
        Provider(), yamiShopHandler, ProfileOpener(),
        BbsHandler::PlayerAction{
            this,
            [this](const std::string& mycode) { visitHandler->MycodeVisit(mycode, 0, Pot::VisitType::None).Forget(); }},
        itemAttachHandler, profileHandler);
    questHandler = Make<QuestHandler>(Provider(), Provider().Sound());
    qrSceneHandler = Make<QRSceneHandler>(Provider(), Provider().Sound(), Provider().Asset(), Master());
    // The island shares this same QR handler, so a code read there and an invitation link followed
    // in ChangeActByDynamicLinks go through one object.
    if (potOperator)
        potOperator->SetQRHandler(qrSceneHandler);
    levelUpBonusHandler = Make<LevelUpBonusHandler>(Provider());
    zodOvodiHandler = Make<ZodOvodiHandler>(Provider());
    announcementHandler = Make<AnnouncementHandler>(
        Provider(),
        AnnouncementHandler::LinkRouter{this, [this](const std::string& link, ComeFrom from) { OnScheme(link, from); }},
        createParameter.island && createParameter.island->has_announcement_popup()
            ? PartOf(createParameter.island, createParameter.island->announcement_popup())
            : nullptr,
        Launch::SecureParameterPassword());
    eventPortalHandler = Make<EventPortalHandler>(
        Provider(), Callback<void(const std::string&)>{this, [this](const std::string& link) { OnScheme(link); }});
    // The two callbacks show a creature in different places: the first opens its record on the
    // island and does nothing when there is no island, the second opens the storage at the
    // creature's detail.
    anniversaryHandler = Make<AnniversaryHandler>(
        Callback<void(std::string, bool)>{this,
                                          [this](std::string uid, bool openDetail) {
                                              if (potOperator)
                                                  potOperator->OpenPomletBioRecord(std::move(uid), openDetail).Forget();
                                          }},
        Callback<void(std::string)>{
            this, [this](std::string uid) { storageHub->Storage().OpenWithPomletDetail(std::move(uid)); }},
        Provider());
}

// Trade and present are made first because the wishlist is built from both. The shop is made last
// and takes the visit, friend and profile handlers that MakeSocialHandlers left in the members.
void PotMainOperationScene::MakeExchangeHandlers()
{
    tradeHandler = Make<TradeHandler>(Provider(), profileHandler, friendHandler, Provider().Sound(),
                                      PomletEquipmentHandler::ForApplication(Provider()),
                                      Callback<>{this, [this] { settingHandler->OpenAccount().Forget(); }});
    presentHandler = Make<PresentHandler>(Provider(), profileHandler, friendHandler, Provider().Sound(),
                                          PomletEquipmentHandler::ForApplication(Provider()),
                                          Callback<>{this, [this] { settingHandler->OpenAccount().Forget(); }});
    // Reaches presents and trades through the two handlers made just above, so it cannot be moved
    // before them.
    wishlistHandler = Make<WishlistHandler>(Provider(), PresentHandler::ForWishlist(presentHandler),
                                            TradeHandler::ForWishlist(tradeHandler));
    // The giftbox does not hold the present, trade or storage handlers itself. It gets callbacks
    // that lead through this scene, so the inventory refresh that OpenPresent and OpenTradeRequest
    // add also applies to what is opened from the giftbox.
    giftboxHandler = Make<GiftboxHandler>(
        Provider(), Provider().Sound(), profileHandler,
        GiftboxHandler::OpenPresent{this,
                                    [this](const std::string& mycode, const std::string& nickname,
                                           const std::string& thumbUrl, Callback<void(bool)> onClose) {
                                        OpenPresent(PresentDefine::PresentSetting(mycode, nickname, thumbUrl),
                                                    std::move(onClose));
                                    }},
        GiftboxHandler::OpenTradeRequest{
            this, [this](Callback<void(bool)> onClose) { OpenTradeRequest(std::move(onClose)); }},
        GiftboxHandler::OpenTradeConfirm{
            this,
            [this](ClientTradeData trade, Callback<> onOpenTradeAfter, Callback<void(bool)> onClose) {
                OpenTradeConfirm(std::move(trade), std::move(onOpenTradeAfter), std::move(onClose));
            }},
        Callback<void(const std::string&)>{this, [this](const std::string& link) { OnScheme(link); }},
        GiftboxHandler::OpenSpecialStorage{this, [this](const std::string& giftKey, const std::string& itemId,
                                                        ::item_type_enum::ItemType type, Callback<> onFinish) {
                                               storageHub->SpecialStorage().OpenSpecialStorageList(
                                                   giftKey, itemId, type, std::move(onFinish));
                                           }});
    connectCardHandler = Make<ConnectCardHandler>(Provider(), Provider().Sound());
    giftboxHandler->SetOnConnectCard({this, [this](const std::string& giftKey, Callback<> reloadGiftbox) {
                                          // The name is read from the account when the card opens,
                                          // not when the callback is set, so a name changed in
                                          // between is the one that is used.
                                          connectCardHandler->OpenConnectCardLayer(
                                              giftKey, UserModel().Account().HomName().Value(),
                                              std::move(reloadGiftbox));
                                      }});
    giftboxHandler->SetOnTrickLearnt({this, [this](const std::string& spell) {
                                          if (zodOvodiHandler)
                                              zodOvodiHandler->OpenZodOvodiReceiveAnimLayer(spell);
                                      }});
    giftboxHandler->SetOnOpenStorage({this, [this] { storageHub->Storage().Open(); }});
    recipeHandler = Make<RecipeHandler>(Provider(), ProfileOpener());
    giftCatalogHandler = Make<GiftCatalogHandler>(Provider());
    pairWorkHandler =
        Make<PairWorkHandler>(Provider(), Provider().Sound(), visitHandler,
                              PairWorkHandler::OnProfile{this, [this](std::string mycode) {
                                                             profileHandler->OpenProfile(std::move(mycode));
                                                         }});
    generateAromaHandler = Make<GenerateAromaHandler>(Provider(), &Provider().Sound());
    // The camera is asked for once, now, and is null without an island. The inventory made here is
    // the shop's own object and not the inventoryHandler member, so the refreshes that the trade
    // and present callbacks make do not reach it.
    myShopHandler = Make<MyShopHandler>(
        Provider(),
        MyShopHandler::OwnShop{
            .camera = potOperator ? potOperator->CameraHandler() : nullptr,
            .visit = visitHandler,
            .hideUi = {this, [this](bool show) { ShowIslandUi(show); }},
            .openBbs = {this,
                        [this](const std::string& threadId, std::vector<::bbs::BbsItemInfo> items) {
                            bbsHandler->OpenThreadMyShop(threadId, std::move(items)).Forget();
                        }},
            .openGpShop = {this, [this] { zevozuzShopHandler->OpenShopFront(); }},
            .inventory = Make<InventoryHandler>(Provider(), PomletEquipmentHandler::ForApplication(Provider())),
            .sound = &Provider().Sound(),
            .friends = friendHandler,
            .profiles = profileHandler,
        });
}

// Gives the island the ways into this scene's features. It must run after both Make methods: the
// photo handler takes the friend and profile handlers by value, and the subscription at the end
// dereferences the shop handler. Without an operator there is nothing to wire, and the home screen
// goes on without an island.
void PotMainOperationScene::WireIsland()
{
    if (!potOperator)
        return;
    // This handler is stored on the operator, not in a member of the scene. That is why Unload
    // takes its own reference to it before letting the operator go.
    potOperator->photoHandler =
        Make<PhotoHandler>(Provider(), Provider().Asset(), Provider().Sound(), friendHandler, profileHandler);
    potOperator->OnPhotoOpen = {this, [this] { OpenPhotoMode().Forget(); }};
    potOperator->OnOpenProfile = {this, [this](std::string mycode) { profileHandler->OpenProfile(std::move(mycode)); }};
    potOperator->OnOpenStorage = {this, [this] { storageHub->Storage().Open(); }};
    potOperator->OnMycodeVisit = {this, [this](std::string mycode) {
                                      visitHandler->MycodeVisit(std::move(mycode), 0, Pot::VisitType::None).Forget();
                                  }};
    potOperator->OpenWateringThread = {this, [this](const std::string& text) { bbsHandler->OpenWateringThread(text); }};
    potOperator->OpenHarvestThread = {this, [this](const std::string& text) { bbsHandler->OpenHarvestThread(text); }};
    // While the shop is open the island leaves its creatures and objects alone.
    disposables.Add(myShopHandler->IsMyShop().Subscribe(this, [this](bool open) {
        if (potOperator)
            potOperator->isMyShop = open;
    }));
}

// Binds the global header's tabs to this scene's handlers and then fills the island's own header.
// The global header is fetched from the layer handler, not added here, so its actions have to be
// pointed at the handlers of the present load each time.
Task<> PotMainOperationScene::OpenHeaders()
{
    const Ref<GlobalHeader> status = co_await LayerHandler().GetGlobalHeaderAsync();
    globalHeader = status;
    status->UpdateZevozuzButtonAction({this, [this](HeaderTabType) { zevozuzShopHandler->OpenShop(); }});
    status->UpdateVerEraButtonAction({this, [this](HeaderTabType) { vereraConvertHandler->OpenVereraConvert(); }});
    status->UpdateStaminaButtonAction({this, [this](HeaderTabType) { StaminaRecoveryPopup(); }});
    status->UpdateExpButtonAction({this, [this](HeaderTabType) { OpenLevelUpBonusInfoPopup(); }});
    status->ShowTab(GlobalHeader::SHOWTYPE::All);
    status->ZevozuzTab().ShowBalloon(true);

    // The header was added before an await and is held weakly, so it may have closed meanwhile. In
    // that case the menus are left out and the load carries on.
    if (const Ref<PotHeader> menus = header.Lock()) {
        // The GP tab's balloon gives way while the event strip is open.
        menus->Setup(UserModel().Notice(), {this, [this](Pot::MainMenuType type) { OnMenuButton(type); }},
                     {this,
                      [this](bool show) {
                          if (const Ref<GlobalHeader> shown = globalHeader.Lock())
                              shown->ZevozuzTab().ShowBalloon(show);
                      }},
                     LocalData());
        // The event list is a pointer into the reply in createParameter, and is null when the
        // reply has no event menu.
        menus->SetupEvent(createParameter.EventMenuList(),
                          {this, [this](const ::eventmenu::EventMenuItem& item) { OnEventItemTapped(item); }});
        // Not awaited: the footer and buttons are opened without waiting for the menus to finish.
        ShowActiveMenus().Forget();
    }
}

Task<> PotMainOperationScene::OpenFooter()
{
    const Ref<PomletMainFooter> bar =
        co_await LayerHandler().AddLayerAsync<PomletMainFooter>(LayerType::Back, SubLayerType::PomletMainFooter);
    bar->Setup({this, [this](PomletDefine::FooterMenuType menu, bool on) { OnSelectFooterMenu(menu, on).Forget(); }},
               &UserModel().Notice(), skin);
    // Stored after Setup, so code that locks the member, such as UpdateUIVisibility, does not come
    // upon a footer that is not set up yet.
    pomletMainFooter = bar;
}

Task<> PotMainOperationScene::OpenReloadButton()
{
    const Ref<PotReloadButtonLayer> reload = co_await LayerHandler().AddLayerAsync<PotReloadButtonLayer>(
        LayerType::Back, SubLayerType::PotReloadButtonLayer);
    // The island reloads its masters too: what changed on the server shows after a tap.
    reload->Setup({this, [this] { SceneHandler().LoadScene(SceneType::Pot, {{"reload_master", true}}); }});
    reloadButtonLayer = reload;
}

// Setup is told whether the tutorial is still unfinished, and gets the callback that carries the
// player's choice to OnHideUIMenu.
Task<> PotMainOperationScene::OpenHideUIMenu()
{
    const Ref<PotHideUIMenu> menu =
        co_await LayerHandler().AddLayerAsync<PotHideUIMenu>(LayerType::Back, SubLayerType::PotHideUIMenu);
    menu->Setup(!UserModel().Tutorial().Completed(), {this, [this](bool hide) { OnHideUIMenu(hide); }});
    hideUIMenu = menu;
    // Calls to RefreshHideUIMenu made before this point returned at once for want of a menu. This
    // one brings the button up to date with the flags as they stand.
    RefreshHideUIMenu();
}

// The choice is stored before the check below, so it is kept even when the island holds its
// interface hidden. The next UpdateUIVisibility that would show the interface then takes it into
// account.
void PotMainOperationScene::OnHideUIMenu(bool hide)
{
    interfaceHiddenByMenu = hide;
    // Where the island holds its interface hidden itself, the button only takes back what it had hidden.
    if (!interfaceShownByIsland || !islandUiShown)
        return;
    // Passing true does not mean that the menus appear. With hide set, interfaceShownByIsland
    // stays true but visible comes out false, so header and footer go and the reload button moves
    // to the bottom. With hide cleared, the same call brings them back.
    UpdateUIVisibility(true);
    if (potOperator)
        potOperator->HideUi(hide);
}

// Turns four flags into one state for the hide button, and the order of the checks is the order of
// precedence. With a record open while the island is busy, for instance, the button gets Aside and
// not Busy. Code that changes interfaceShownByIsland, islandUiShown, creatureRecordOpen or
// islandOperable has to call this afterwards, or the button shows an old state.
void PotMainOperationScene::RefreshHideUIMenu()
{
    const Ref<PotHideUIMenu> menu = hideUIMenu.Lock();
    if (!menu)
        return;
    using enum PotHideUIMenu::Availability;
    if (!interfaceShownByIsland || !islandUiShown)
        menu->SetAvailability(Taken);
    else if (creatureRecordOpen)
        menu->SetAvailability(Aside);
    else
        menu->SetAvailability(islandOperable ? Usable : Busy);
}

// Hides the footer and header for as long as the island cannot be operated. It leaves
// interfaceShownByIsland as it was, so the hide button turns Busy instead of Taken and the
// interface can return when the island is free again.
void PotMainOperationScene::OnVizirivOperable(bool enable)
{
    // Stored and passed to the hide button ahead of the early return, so the button's state keeps
    // up with the island during photo mode or while the shop is open.
    islandOperable = enable;
    RefreshHideUIMenu();
    const Ref<PomletMainFooter> footer = pomletMainFooter.Lock();
    const Ref<PotHeader> menus = header.Lock();
    // The player's shop keeps the island's interface away until it closes.
    if (!footer || !menus || IsPhotoPlaying() || (myShopHandler && myShopHandler->IsMyShop().Value()))
        return;
    if (enable) {
        // Being operable again is not enough to show the bars: a heart link that is off or a
        // player who pressed the hide button still keeps them away.
        if (potOperator && potOperator->IsConnectingHeartNow() && !interfaceHiddenByMenu) {
            footer->Show(true);
            menus->Show(true);
        }
        return;
    }
    // The submenu is closed along with its footer, which would otherwise slide away from under it.
    CloseSubFooter(false).Forget();
    footer->Show(false);
    menus->Show(false);
}

void PotMainOperationScene::OnUserLevelUp() {}

void PotMainOperationScene::OnUserNiceRoundLevelUp()
{
    // A milestone level: the board's button sparkles, where friends may be told.
    if (const Ref<PomletMainFooter> footer = pomletMainFooter.Lock())
        footer->PlayBbsEffect();
}

void PotMainOperationScene::WatchCreatureRecords()
{
    // A creature's record and its care lists lie over the island with a layer that takes every touch there, so the
    // island header's buttons and the reload button, which would stand beside them answering no tap, step aside while
    // one is open.
    static constexpr SubLayerType RecordScreens[] = {
        SubLayerType::BioRecordLayer,           SubLayerType::FoodListMenu,
        SubLayerType::ShowerListMenu,           SubLayerType::OthersPomletBioRecordLayer,
        SubLayerType::OthersPomletFoodListMenu, SubLayerType::SimpleNpcBioRecordLayer,
    };
    // Asks the layer handler which layers exist instead of counting openings and closings, so it
    // does not matter how a record was closed. Only the middle layer is looked at, and a new
    // screen of this kind has to be added to the list above to be noticed.
    disposables.Add(Streams::Watch([this] {
                        return std::ranges::any_of(RecordScreens, [this](SubLayerType screen) {
                            return LayerHandler().Exists(LayerType::Middle, screen);
                        });
                    }).Subscribe(this, [this](bool recordOpen) {
        if (const Ref<PotHeader> menus = header.Lock())
            menus->StepAsideForRecord(recordOpen);
        // Must be set before the next call, which reads it for the reload button and passes on to
        // the hide button's state.
        creatureRecordOpen = recordOpen;
        ShowReloadButton();
    }));
}

// Decides in two stages. The first, interfaceShownByIsland, leaves the hide button out, and the
// second adds it. With shown true, no photo mode, the shop closed and the hide button pressed, the
// first is true and the second false: the bars are gone, but the button can still be used to bring
// them back.
void PotMainOperationScene::UpdateUIVisibility(bool shown)
{
    // Photo mode and the player's shop keep the header and the footer hidden while they are open, and so does the
    // hide button while it holds them away.
    interfaceShownByIsland = shown && !IsPhotoPlaying() && !(myShopHandler && myShopHandler->IsMyShop().Value());
    // Has to follow the assignment above, since it reads interfaceShownByIsland.
    RefreshHideUIMenu();
    const bool visible = interfaceShownByIsland && !interfaceHiddenByMenu;
    if (const Ref<PotHeader> menus = header.Lock())
        menus->Show(visible);
    if (const Ref<PomletMainFooter> footer = pomletMainFooter.Lock())
        footer->Show(visible);
    // The reload button is only moved here, not switched off; whether it is there at all is
    // decided in ShowReloadButton.
    if (const Ref<PotReloadButtonLayer> reload = reloadButtonLayer.Lock())
        visible ? reload->MoveToDefault() : reload->MoveToBottom();
}

// Takes the whole island interface away for the shop and brings it back. Unlike UpdateUIVisibility
// it also removes the menus and the reload button, and it records the state in islandUiShown so
// that the hide button knows the interface is held by someone else.
void PotMainOperationScene::ShowIslandUi(bool show)
{
    UpdateUIVisibility(show);
    // The menus' own slide does not take them off the screen: the shop's screen would show them through its window.
    if (const Ref<PotHeader> menus = header.Lock())
        menus->ShowMenus(show);
    // UpdateUIVisibility above refreshed the hide button with the old value of this flag.
    // ShowReloadButton below refreshes it again with the new one, so it has to stay after this
    // line.
    islandUiShown = show;
    ShowReloadButton();
    // The operator's call has the opposite sense: show true becomes HideUi(false).
    if (potOperator)
        potOperator->HideUi(!show);
}

// Two causes can take the button away, the hidden island interface and an open record, and it
// returns when both are over. Closing a record while the shop still hides the island therefore
// does not bring it back.
void PotMainOperationScene::ShowReloadButton()
{
    if (const Ref<PotReloadButtonLayer> reload = reloadButtonLayer.Lock())
        reload->GetNode().SetActive(islandUiShown && !creatureRecordOpen);
    // Both flags used above also decide the hide button's state, so the two buttons are updated
    // together.
    RefreshHideUIMenu();
}

// The zoom's default values are handed over once, guarded by myShopZoomSet. If the island has no
// position to give, the flag stays unset and the next opening tries again, while the shop opens
// either way.
void PotMainOperationScene::OpenMyShop(bool animation)
{
    // The camera comes back to where it stood before the shop first opened.
    if (const auto diz = potOperator ? potOperator->DizPosition() : std::nullopt; diz && !myShopZoomSet) {
        myShopZoomSet = true;
        myShopHandler->SetDefaultValuesForZoom(*diz);
    }
    myShopHandler->TryOpenMyShopLayer(animation).Forget();
}

// Starts the sequence and returns without waiting for it, so the caller goes on while the curtain,
// the alerts and the popups are still to come.
void PotMainOperationScene::Open()
{
    OpenSequence().Forget();
}

// After the alerts, one of three things happens: the storage comes back, the link handed over at
// load is followed, or the opening popups show. They are tried in that order and exclude each
// other.
Task<> PotMainOperationScene::OpenSequence()
{
    // The island adds the home screen behind its curtain; what it shows waits until the player can see it.
    co_await WaitUntil(this, [this] { return !SceneHandler().IsLoading(); }, Lifetime());
    // Read before the key is written, so on the first arrival the member stays false although the
    // key is already saved. ChangeActByDynamicLinks relies on this to tell the QR popup that the
    // island is new to the player.
    isVisitedMyIsland = LocalData().HasKey(LocalSaveKey::MyIslandVisited);
    if (!isVisitedMyIsland)
        LocalData().SetValue(LocalSaveKey::MyIslandVisited, true);
    // These connections are kept apart from disposables in operatorEvents, which Unload clears
    // before it drops the operator.
    if (potOperator) {
        operatorEvents.Add(potOperator->OnScreenTapEvent.Connect(this, [](Vec2) {}));
        operatorEvents.Add(potOperator->OnLevelUp.Connect(this, [this] { OnUserLevelUp(); }));
        operatorEvents.Add(potOperator->OnNiceRoundLevelUp.Connect(this, [this] { OnUserNiceRoundLevelUp(); }));
    }
    // The login days of a new player; a failure here never stops the island.
    try {
        BackendLoginDataCapture::CheckLogin(LocalData());
    } catch (const std::exception& error) {
        Log::Warning("The login day was not recorded: {0}", error.what());
    }
    // The header stays hidden while the heart link is off, as while a runaway waits to be fetched.
    if (const Ref<GlobalHeader> status = globalHeader.Lock())
        status->ShowHeader(!potOperator || potOperator->IsConnectingHeartNow(), true);
    // An invitation link that the game was opened with is followed once the player has an island of their own.
    if (UserModel().Tutorial().Completed())
        if (auto link = LocalData().GetValue<std::string>(LocalSaveKey::DynamicLinksParameter, ""); !link.empty())
            FollowInvitationLink(std::move(link)).Forget();
    // The account's alerts come before anything else, and the island waits until each is confirmed.
    if (alertList && !alertList->empty()) {
        alertHandler = Make<AlertHandler>(Provider(), alertList);
        alertHandler->ShowAlerts();
        // The condition dereferences the member, so alertHandler has to stay set until the last
        // alert is confirmed.
        co_await WaitUntil(this, [this] { return alertHandler->IsFinish(); }, Lifetime());
    }
    // Subscribed after the wait for the alerts, so a quest notice that arrives while they are open
    // does not bring up the quest tutorial over them.
    disposables.Add(UserModel().Notice().AddSubject().Subscribe(this, [this](NoticeType type) {
        if (type == NoticeType::Quest || type == NoticeType::QuestClear)
            OpenQuestTutorial();
    }));
    StartSubscribeCareStatusUpdate();
    // Back from a creature's dress-up that the storage opened, the storage comes back alone: neither a link nor the
    // island's popups at opening come over it.
    if (storageHub->OpenIfNeeded())
        co_return;
    // An empty link means that the player simply arrived, and the popups are shown. With a link,
    // the popups are skipped and the player is taken where it leads.
    if (schemeParam.empty()) {
        OpenPopupsAtOpen();
        co_return;
    }
    SchemeAction(schemeParam);
}

// The saved text is resolved first, which may yield nothing. What to do with the result, and
// whether the saved text is deleted, is left to ChangeActByDynamicLinks.
Task<> PotMainOperationScene::FollowInvitationLink(std::string link)
{
    ChangeActByDynamicLinks(co_await DynamicLinksInfo::Resolve(std::move(link)));
}

void PotMainOperationScene::ChangeActByDynamicLinks(const std::optional<DynamicLinksInfo>& info)
{
    // A link that cannot be read is tried again at the next arrival; a pair work's stays for the pair work.
    if (!info || info->Api() == PairworkDynamicLinksApiName)
        return;
    // Deleted before the popup opens, so the same link is not followed again on the next arrival,
    // whatever the player does with the popup.
    LocalData().DeleteKey(LocalSaveKey::DynamicLinksParameter);
    // The second argument is true on the player's first arrival at the island.
    qrSceneHandler->OpenQRReadPopup(info->Original(), !isVisitedMyIsland);
}

// Takes things down from the outside in: first the timers and subscriptions, then the layers, then
// the handlers one after another, and the base class last. Callbacks hold a plain pointer to this
// scene, so the sources that call them are cut off before what they use goes away.
Task<> PotMainOperationScene::Unload()
{
    // Comes first so that no timer or stream fires into the awaits below, while layers and
    // handlers are half gone.
    disposables.Clear();
    LayerHandler().CloseGlobalHeader(CloseMode::Force);
    globalHeader = nullptr;
    if (pomletMainFooter) {
        co_await CloseSubFooter(true);
        // Locked after the await, because the footer may have closed while its submenu was
        // closing.
        if (const Ref<PomletMainFooter> footer = pomletMainFooter.Lock())
            footer->Close();
    }
    operatorEvents.Clear();
    // Fetched before the operator is released in the next line; afterwards there would be no way
    // to reach the photo handler, which is unloaded further down.
    const Ref<PhotoHandler> photoHandler = potOperator ? potOperator->photoHandler : nullptr;
    potOperator = nullptr;
    co_await LayerHandler().ClearLayerAsync(LayerType::Back);
    co_await LayerHandler().ClearLayerAsync(LayerType::Middle);
    // The front layer is not cleared as a whole like the two before it: only these two sublayers
    // are removed and others there stay.
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Front,
                                                  {SubLayerType::NotificationRequestPopup, SubLayerType::AlertLayer});
    // The handlers are checked for null from here on, because a load that threw before
    // LoadSequence leaves them unset.
    if (settingHandler)
        co_await settingHandler->Unload();
    if (zevozuzShopHandler)
        co_await zevozuzShopHandler->Unload();
    if (storageHub)
        co_await storageHub->Unload();
    if (friendHandler)
        co_await friendHandler->Unload();
    if (profileHandler)
        co_await profileHandler->Unload();
    if (recipeHandler)
        co_await recipeHandler->Unload();
    if (presentHandler)
        co_await presentHandler->Unload();
    if (tradeHandler)
        co_await tradeHandler->Unload();
    if (giftboxHandler)
        co_await giftboxHandler->Unload();
    if (connectCardHandler)
        co_await connectCardHandler->Unload();
    if (giftCatalogHandler)
        co_await giftCatalogHandler->Unload();
    if (bbsHandler)
        co_await bbsHandler->Unload();
    if (itemAttachHandler)
        co_await itemAttachHandler->Unload();
    if (wishlistHandler)
        co_await wishlistHandler->Unload();
    if (questHandler)
        co_await questHandler->Unload();
    if (zodOvodiHandler)
        co_await zodOvodiHandler->Unload();
    if (generateAromaHandler)
        co_await generateAromaHandler->Unload();
    if (announcementHandler)
        co_await announcementHandler->Unload(true);
    if (eventPortalHandler)
        co_await eventPortalHandler->Unload();
    if (pairWorkHandler)
        co_await pairWorkHandler->Unload();
    if (anniversaryHandler)
        co_await anniversaryHandler->Unload();
    // This is the reference saved above, and it is null when the scene had no island.
    if (photoHandler)
        co_await photoHandler->Unload();
    if (myShopHandler)
        co_await myShopHandler->Unload();
    co_await AbstractScene::Unload();
}

// Coming back with Focus reloads the notices if they are out of date. A return of another type
// skips that but still refreshes the trade tab; losing the focus does nothing.
void PotMainOperationScene::ApplicationFocus(AppFocusType type)
{
    if (type == AppFocusType::Unfocus)
        return;
    if (type == AppFocusType::Focus)
        UserModel().Operator().LoadNoticeAsyncIfDirty().Forget();
    // A trade list left open shows what the partner did meanwhile, as soon as the player is back, after a moment too.
    if (giftboxHandler)
        giftboxHandler->RefreshTradeTab();
}

// The other overloads end here, so the fallback for a missing updateList is kept in one place. The
// fallback looks at inventoryHandler when it runs, not now, so an inventory opened or closed in
// the meantime is handled correctly.
void PotMainOperationScene::OpenTradeRequest(TradeDefine::TradeRequestSetting setting, Callback<void(bool)> onClose,
                                             Callback<> updateList)
{
    if (!updateList)
        updateList = {this, [this] {
                          if (inventoryHandler)
                              inventoryHandler->UpdateInventoryList();
                      }};
    tradeHandler->OpenTradeRequest(std::move(setting), std::move(onClose), std::move(updateList), true);
}

// This overload and those below differ in what the setting already knows: nothing, the items, the
// partner, or partner and items together.
void PotMainOperationScene::OpenTradeRequest(Callback<void(bool)> onClose)
{
    OpenTradeRequest(TradeDefine::TradeRequestSetting(), std::move(onClose));
}

void PotMainOperationScene::OpenTradeRequest(TradeDefine::TradeRequestSetting::ItemCounts items,
                                             Callback<void(bool)> onClose, Callback<> updateList)
{
    OpenTradeRequest(TradeDefine::TradeRequestSetting(std::move(items)), std::move(onClose), std::move(updateList));
}

// Passes an empty close callback: a caller that starts from a partner alone is not told how the
// request ended.
void PotMainOperationScene::OpenTradeRequest(std::string mycode, std::string name, std::string thumbUrl)
{
    OpenTradeRequest(TradeDefine::TradeRequestSetting(std::move(mycode), std::move(name), std::move(thumbUrl)), {});
}

void PotMainOperationScene::OpenTradeRequest(std::string mycode, std::string name, std::string thumbUrl,
                                             TradeDefine::TradeRequestSetting::ItemCounts items,
                                             Callback<void(bool)> onClose, Callback<> updateList)
{
    OpenTradeRequest(
        TradeDefine::TradeRequestSetting(std::move(mycode), std::move(name), std::move(thumbUrl), std::move(items)),
        std::move(onClose), std::move(updateList));
}

// Works like OpenTradeRequest: a caller that gives no updateList gets one that refreshes the
// inventory, provided there is one when the callback runs.
void PotMainOperationScene::OpenPresent(PresentDefine::PresentSetting setting, Callback<void(bool)> onClose,
                                        Callback<> updateList)
{
    if (!updateList)
        updateList = {this, [this] {
                          if (inventoryHandler)
                              inventoryHandler->UpdateInventoryList();
                      }};
    presentHandler->OpenPresent(std::move(setting), std::move(onClose), std::move(updateList));
}

void PotMainOperationScene::OpenTradeConfirm(ClientTradeData data, Callback<> onOpenTradeAfter,
                                             Callback<void(bool)> onClose)
{
    tradeHandler->OpenTradeConfirm(std::move(data),
                                   {this,
                                    [this](const ClientTradeData& seen) {
                                        // The badge is given the address of the callback's own
                                        // argument, so the pointer is meant for the length of this
                                        // call.
                                        if (giftboxHandler)
                                            giftboxHandler->TradeBadgeUpdate(&seen);
                                    }},
                                   std::move(onOpenTradeAfter), std::move(onClose),
                                   {this, [this] {
                                        if (inventoryHandler)
                                            inventoryHandler->UpdateInventoryList();
                                    }});
}

// Makes the callback that turns chosen item ids into a trade request. It captures this scene,
// which must still exist when it is called.
Callback<void(const std::vector<std::string>&)> PotMainOperationScene::TradeItemOpener()
{
    return {this, [this](const std::vector<std::string>& ids) {
                TradeDefine::TradeRequestSetting::ItemCounts items;
                // Each id becomes an entry with the count 1, and equal ids are not added up: the
                // ids a, a, b give three entries, (a, 1), (a, 1) and (b, 1), not a with 2.
                for (const std::string& id : ids)
                    items.emplace_back(id, 1);
                // The empty last argument makes OpenTradeRequest put in its own inventory refresh,
                // so the list can be updated during the trade as well as when it closes with
                // something sent.
                OpenTradeRequest(std::move(items), RefreshInventoryWhenSent(), {});
            }};
}

// The counterpart for presents, with the same one entry per id. It leaves updateList out, where
// the trade's version passes an empty one.
Callback<void(const std::vector<std::string>&)> PotMainOperationScene::PresentItemOpener()
{
    return {this, [this](const std::vector<std::string>& ids) {
                PresentDefine::PresentSetting::ItemCounts items;
                for (const std::string& id : ids)
                    items.emplace_back(id, 1);
                OpenPresent(PresentDefine::PresentSetting(std::move(items)), RefreshInventoryWhenSent());
            }};
}

// Gives a close callback that acts on true alone: a screen closed without sending leaves the
// inventory as it is. The inventory is looked up when the screen closes, so it may be gone by
// then.
Callback<void(bool)> PotMainOperationScene::RefreshInventoryWhenSent()
{
    // The belongings stay open below the present and the trade screens: what went is counted off there.
    return {this, [this](bool sent) {
                if (sent && inventoryHandler)
                    inventoryHandler->UpdateInventoryList();
            }};
}

} // namespace Verant::Pomlet
