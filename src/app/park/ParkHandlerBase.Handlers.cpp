// The room's feature handlers, made as it loads: the ones shared with the rest of the game, the camera, the choice of
// objects, and the tricks with what they leave lying in the room.

#include "app/park/ParkHandlerBase.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"

#include "app/airlottery/AirLotteryHandler.h"
#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/board/BbsHandler.h"
#include "app/board/BoardLinks.h"
#include "app/board/attach/ItemAttachHandler.h"
#include "app/care/CareHandler.h"
#include "app/care/feedshop/FeedShopHandler.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/mysteryfeed/MysteryFeedHandler.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/field/CellMap.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotObject.h"
#include "app/field/PotObjectSelectionHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/island/IslandMusic.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/network/ChatProtoConvertExtension.h"
#include "app/network/GrpcClientException.h"
#include "app/network/INetworkHandler.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/park/ParkLayouter.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/drops/ParkDropItemData.h"
#include "app/park/drops/ParkStreetDrops.h"
#include "app/park/events/ParkStreetEvents.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkCreatureCarry.h"
#include "app/park/room/ParkRoomDolls.h"
#include "app/park/room/ParkRoomEquipment.h"
#include "app/park/room/ParkRoomGestures.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomPopups.h"
#include "app/park/room/ParkRoomReconnection.h"
#include "app/park/room/ParkRoomRecords.h"
#include "app/park/social/ParkJoinUpHandler.h"
#include "app/park/treasure/ParkTreasureHunt.h"
#include "app/park/treasure/TreasureHuntData.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/photo/park/ParkPhotoHandler.h"
#include "app/present/PresentHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/recipe/aroma/GenerateAromaHandler.h"
#include "app/settings/SettingHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundGroup.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/visitor/VisitHandler.h"
#include "app/wishlist/WishlistHandler.h"
#include "app/yamishop/YamiShopHandler.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"

#include <set>

namespace Verant::Pomlet::Park {

// Builds the handlers a room needs and joins them to it by callbacks, which look up players,
// popups, header or footer at the time of the call. The order follows the arguments: a handler is
// made before the ones that take it, as visit before friend, friend before profile, and profile
// before trade and present. Object selection and the chat log come later but ahead of the trick
// handler, which takes both as they are at that moment. Load awaits this after clearing its old
// subscriptions and setting the content rect, and uses the camera handler straight afterwards.
Task<> ParkHandlerBase::SetupHandlers()
{
    board.visit = Make<VisitHandler>(AppHandlers());
    // The condition is a callback and not a value, so it follows the reconnection as it goes:
    // false while IsSeating holds, true otherwise.
    board.visit->AskWhen({this, [this] { return !reconnection->IsSeating(); }});
    airLotteryHandler = Make<AirLotteryHandler>(AppHandlers(), GetSoundHandler());
    // Two callbacks lend this handler the room's own services: one returns the result of the
    // thumbnail upload, the other drops a raw image from the asset handler's cache by its key.
    pomletEquipmentHandler = Make<PomletEquipmentHandler>(
        AppHandlers(),
        PomletEquipmentHandler::PomletUpload{this,
                                             [this](std::string png, std::string uid) {
                                                 return setup.awsFileUploader->UploadPomletThumbnail(std::move(png),
                                                                                                     std::move(uid));
                                             }},
        PomletEquipmentHandler::RemoveCache{
            this, [this](const std::string& key) { GetAssetHandler().RawImage().RemoveCache(key); }},
        false);
    // The visit handler is passed as a weak reference, so the friend handler does not keep it
    // alive; board.visit must be set before this line, or the reference would be to nothing.
    friendHandler = Make<FriendHandler>(AppHandlers(), Weak<VisitHandler>(board.visit), GetSoundHandler());
    feedShopHandler = Make<FeedShopHandler>(AppHandlers());
    // A present or a trade asks for the transfer ID first, and leads to the account settings to set one.
    if (setup.application)
        settingHandler = Make<SettingHandler>(
            *setup.application, SettingHandler::HomeActions{.yamiShopHandler = Make<YamiShopHandler>(AppHandlers())});
    // Without an application there may be no setting handler, and the callback is then an empty
    // one. Otherwise it reads the member when called and lets the account task run on its own,
    // since a plain callback has nobody to await it. Trade and present both receive this same
    // callback.
    const Callback<> openAccount =
        settingHandler ? Callback<>{this, [this] { settingHandler->OpenAccount().Forget(); }} : Callback<>{};
    // May be null, which stands for no skin. The profile handler gets a copy in an optional, the
    // records get the pointer itself.
    const PomletSkinSetting* skin = ShownSkin(setup.skinDefine.Get(), LocalData());
    const BoardLinkSlots links = board.Slots();
    ProfileHandlerActions profileActions = BoardLinks::ProfileActions(this, links);
    // The board links supply the general actions; from here the room puts in its own. All of them
    // must be in place before the struct is moved into the profile handler below.
    profileActions.getEquipmentItemDataList = {
        this, [this](const ProfileData& profile) { return popups->GetEquipmentItemDataList(profile); }};
    profileActions.getDressupData = {this, [this] { return std::optional<ParkDressupData>(GetDressupData()); }};
    profileActions.removeThumbnailCacheFunc = {
        this, [this](const std::string& key) { GetAssetHandler().RawImage().RemoveCache(key); }};
    // The chat log is created further down, after the profile handler, so it is fetched when
    // somebody is blocked and not captured here. While there is none, a block leaves no comments
    // to take out and the callback does nothing.
    profileActions.onBlocked = {this, [this](const std::string& mycode) {
                                    if (const Ref<ParkChatLogHandler>& log = GetParkChatLogHandler())
                                        log->LeaveOutCommentsOf(mycode);
                                }};
    profileHandler = Make<ProfileHandler>(AppHandlers(), friendHandler, std::move(profileActions),
                                          skin ? std::optional<PomletSkinSetting>(*skin) : std::nullopt);
    // The board's icons and the rows of the join-up list open profiles through popups, so it is
    // given the new handler before those are made.
    popups->SetProfileHandler(profileHandler);
    board.trade = Make<TradeHandler>(AppHandlers(), profileHandler, friendHandler, GetSoundHandler(),
                                     pomletEquipmentHandler, openAccount);
    board.itemAttach = BoardLinks::CommentItemAttachHandler(AppHandlers(), this, links);
    // The first action opens the writer's profile; the second starts a visit to that player, as a
    // task that is not awaited. The attach handler passed here has to be made first, as the line
    // above does.
    board.bbs = Make<BbsHandler>(
        AppHandlers(), nullptr,
        // A writer's icon leads to the whole profile, as on the island's boards.
        BbsHandler::PlayerAction{this, [this](const std::string& mycode) { popups->OpenProfile(mycode); }},
        BbsHandler::PlayerAction{
            this,
            [this](const std::string& mycode) { board.visit->MycodeVisit(mycode, 0, Pot::VisitType::None).Forget(); }},
        board.itemAttach, profileHandler);
    board.present = Make<PresentHandler>(AppHandlers(), profileHandler, friendHandler, GetSoundHandler(),
                                         pomletEquipmentHandler, openAccount);
    // The wishlist works through what ForWishlist makes of the present and trade handlers, so it
    // can only be made once both exist.
    board.wishlist = Make<WishlistHandler>(AppHandlers(), PresentHandler::ForWishlist(board.present),
                                           TradeHandler::ForWishlist(board.trade));
    generateAromaHandler = Make<GenerateAromaHandler>(AppHandlers(), &GetSoundHandler());
    mysteryFeedHandler = Make<MysteryFeedHandler>(AppHandlers(), GetSoundHandler());
    careHandler = Make<CareHandler>(AppHandlers(), GetSoundHandler(), setup.showerEffPrefab, setup.vereraEffectPrefab);
    // What the records return is held with the room's subscriptions, so the next Load lets go of
    // it when it clears them, before a new care handler is made.
    disposables.Add(records->Create(careHandler, skin));
    // The links are looked up when used. The one for roomData spells out its reference return
    // type, because a lambda with a deduced type would hand back a copy of the whole room data at
    // every call. The others ask players, popups or the room itself at that moment, so the handler
    // sees who is present then and not who was present during loading.
    parkJoinUpHandler = Make<ParkJoinUpHandler>(
        AppHandlers(),
        ParkJoinUpHandler::RoomLinks{
            .getRoomName = setup.getRoomName,
            .roomData = [this]() -> const RoomData& { return roomData; },
            .onJoinUp = {this, [this](RoomData room,
                                      ParkJoinUpFriendListData row) { OnJoinUp(std::move(room), std::move(row)); }},
            .openProfile = {this, [this](const ParkJoinUpFriendListData& row) { popups->OpenProfile(row.Mycode); }},
            .existsPlayer = [this](const std::string& mycode) { return players->IsAppeared(mycode); },
            .uploadThumbnail = [this] { return UploadThumbnailIfNeeded(); },
            .openExpiredVoxPopup = {this,
                                    [this](std::string areaId) { popups->OpenExpiredVoxPopup(std::move(areaId)); }},
            .hotelCheckOutIfNeeded = {this, [this](bool later) { HotelCheckOutIfNeeded(later); }},
            .holdRoomWhileJoining = [this] { return HoldDirectJoin(); },
        });
    SetupCameraHandler();
    // Awaited, so that the selection handler is fully set up before the trick handler below
    // receives it.
    co_await SetupPotObjectSelectionHandler();
    // Has to come before InitZodOvodiActionHandler, which reads screens->ChatLog() once and stores
    // the result. Made later, the log would not reach the trick handler.
    screens->CreateChatLogHandler();
    SetupChatRoomHandler(false);
    InitZodOvodiActionHandler();
    // This handler is a member of the room and gets only a weak reference back to it; with a
    // strong one the two would keep each other alive.
    parkVoxHotelServiceHandler =
        Make<ParkVoxHotelServiceHandler>(AppHandlers(), setup.soundHandler, Weak<ParkHandlerBase>(this));
}

Task<> ParkHandlerBase::ReloadAirLotteries()
{
    try {
        // Only a GrpcClientException is caught, and Load then goes on as if the lotteries had been
        // reloaded. An exception of another type passes through to Load and ends it there.
        co_await airLotteryHandler->ReloadAirLotteryModel(roomData.AreaId, roomData.GateId);
    } catch (const GrpcClientException&) {
        // The player has been told; the room opens with the lotteries it knew.
        co_return;
    }
}

void ParkHandlerBase::SetupCameraHandler()
{
    cameraHandler = Make<PotCameraHandler>(Ref<Camera>(MainCamera()), PotCameraHandler::Mode::Home);
    // Load asks the camera handler for its view mode's orthographic size when it makes the
    // layouter, so the mode is set here, before that.
    cameraHandler->SetViewMode(CameraPosY);
    // The gestures hear of each change of scale. The subscription is held in disposables, so it
    // ends when the next Load clears them and does not outlast this room's camera handler.
    disposables.Add(
        cameraHandler->ScaleObservable().Subscribe(this, [this](float scale) { gestures->OnZoomed(scale); }));
}

Task<> ParkHandlerBase::SetupPotObjectSelectionHandler()
{
    // Hands on the task of the overload below without awaiting it, so no coroutine of its own is
    // needed.
    return SetupPotObjectSelectionHandler(Make<PotObjectSelectionHandler>(AppHandlers()));
}

// The handler is taken by value on purpose: a coroutine keeps its parameters in its own frame,
// while a reference to the temporary made in the overload above would dangle once that call has
// returned.
Task<> ParkHandlerBase::SetupPotObjectSelectionHandler(Ref<PotObjectSelectionHandler> handler)
{
    potObjectSelectionHandler = std::move(handler);
    // A local copy of the gestures' hooks, from which each callback is moved out once. Do not read
    // them from here again after the call below.
    BioRecordHandlerBase::CameraHooks hooks = gestures->Hooks();
    co_await potObjectSelectionHandler->Setup(Ref<Camera>(MainCamera()), std::move(hooks.onScrollStarted),
                                              std::move(hooks.onScroll), std::move(hooks.onScrollCompleted),
                                              std::move(hooks.onZoom));
}

void ParkHandlerBase::InitZodOvodiActionHandler()
{
    // The chat room handler and the header are passed as getters, so a handler that is replaced
    // later is still found; a reference stored here would stay with the old one.
    const auto getChat = Callback<Ref<ChatRoomHandler>()>{this, [this] { return chatRoomHandler; }};
    const auto getHeader = Callback<Ref<GlobalHeader>()>{this, [this] { return screens->Header(); }};
    // Made before the trick room, which stores it. It needs the mystery feed handler from
    // SetupHandlers and the content rect that Load has set through ApplyScreenType.
    areaStateObjectHandler =
        Make<ParkAreaStateObjectHandler>(AppHandlers(), &GetSoundHandler(), getChat, mysteryFeedHandler, getHeader,
                                         roomData, contentRect, Weak<Camera>(MainCamera()));
    areaStateObjectHandler->SetDirectJoinCallback({this, &ParkHandlerBase::OnDirectJoin});
    // Only a change in the number of Dd objects matters here; other types pass without effect. The
    // subscription starts before the trick handler is made at the end of this method, hence the
    // null check: a change that comes in between is simply passed over.
    disposables.Add(areaStateObjectHandler->ObjectCountChanged().Subscribe(this, [this](AreaStateObjectType type) {
        if (type == AreaStateObjectType::Dd && zodOvodiActionHandler)
            zodOvodiActionHandler->RefreshSpellTriggerInteractable();
    }));
    // The plain members are read now, so the chat log, the selection handler and the area state
    // handler must already exist; the callables are asked anew each time. Designated initializers
    // have to follow the order in which Room declares its members, so a new entry goes where its
    // declaration stands.
    ZodOvodiActionHandler::Room trickRoom{
        .viewChatLogHandler = screens->ChatLog(),
        .getChatRoomHandler = getChat,
        .areaStateObjectHandler = areaStateObjectHandler,
        .potObjectSelectionHandler = potObjectSelectionHandler,
        .sceneTransform = setup.sceneTransform,
        .mainCamera = setup.mainCamera,
        .assetHandler = setup.assetHandler,
        .soundHandler = &GetSoundHandler(),
        .roomData = roomData,
        .creatureScale = CreatureScale(),
        .getSelfPlayer = {this, [this] { return players->Self(); }},
        .getPlayer = {this, [this](const std::string& mycode) { return players->Get(mycode); }},
        .getAllPlayers = {this, [this] { return players->All(); }},
        .isDraggingCreature = {this, [this] { return carry->IsCarrying(); }},
        .getDraggingCreature = {this, [this] { return carry->Carried(); }},
        .getFooter = {this, &ParkHandlerBase::GetParkFooter},
        .getGlobalHeader = getHeader,
        .resetDraggingCreatureMotion = {this, [this] { carry->Drop(); }},
        .releaseDraggingPomlet = {this, [this] { carry->PutDownPomlet(); }},
        .openTextInput = {this,
                          [this](int maxCharCount, int minNumber, int maxNumber, const std::string& description,
                                 ContentType contentType, LineType lineType,
                                 const ZodOvodiActionHandler::TextInputCompleted& onCompleted,
                                 const std::string& numberInputErrorMessage) {
                              // The footer is looked up at each request. Without one the request
                              // is dropped and onCompleted is not called, so a trick cannot count
                              // on an answer.
                              const Ref<ParkFooterLayerBase>& footer = screens->Footer();
                              if (!footer)
                                  return;
                              // Cleared before opening, so that the trick's input does not begin
                              // with what was typed for the chat.
                              footer->ClearChatTextInput();
                              footer->OpenChatTextInput(maxCharCount, minNumber, maxNumber, description, contentType,
                                                        lineType, false, onCompleted, numberInputErrorMessage, {});
                          }},
        .openJoinUpLayer = {this,
                            [this] {
                                if (parkJoinUpHandler)
                                    parkJoinUpHandler->OpenJoinUpLayer();
                            }},
        .sceneLoadObservable = setup.sceneLoadObservable,
        .sceneUnloadObservable = setup.sceneUnloadObservable,
        .playerLeaveObservable = players->Leaves(),
        .openParkPhoto = {this,
                          [this, assets = setup.assetHandler] {
                              // The handler lives as long as its screens: nobody else keeps it.
                              if (assets)
                                  Make<ParkPhotoHandler>(AppHandlers(), GetSoundHandler(), *assets, *this, *this)
                                      ->OpenParkPhotoLayer();
                          }},
    };
    // The room description is moved, not copied, and trickRoom must not be used after this. From
    // here on the object count subscription above finds a handler to refresh.
    zodOvodiActionHandler = CreateZodOvodiActionHandler(std::move(trickRoom));
}

Ref<ZodOvodiActionHandler> ParkHandlerBase::CreateZodOvodiActionHandler(ZodOvodiActionHandler::Room trickRoom)
{
    // A holder in the setup is passed on to the handler; without one, the shorter constructor is
    // used. Everything else is the same in both cases.
    return setup.zodOvodiActionHolder
               ? Make<ZodOvodiActionHandler>(AppHandlers(), std::move(trickRoom), setup.zodOvodiActionHolder)
               : Make<ZodOvodiActionHandler>(AppHandlers(), std::move(trickRoom));
}

} // namespace Verant::Pomlet::Park
