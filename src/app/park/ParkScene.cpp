/*
 * Turns the arguments of a scene change into a loaded park room. Load asks the chat server for the
 * next room, unless the player follows a friend and the room data came along, then chooses a
 * handler for that kind of room and lets it build the room. From then on the handler receives
 * back, quit and unload, while the scene lends it a camera, templates and callbacks through the
 * room setup. Server replies also refresh the experience and satiation of the player's creatures
 * before the handler exists. A failed request or a failed build opens a popup that leads back to
 * the island.
 */
#include "app/park/ParkScene.h"

#include "app/assets/AssetHandler.h"
#include "app/core/IAppHandlers.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/creatures/IslandHom.h"
#include "app/field/PotCameraHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkUtils.h"
#include "app/park/hotel/room/ParkVoxHotelRoomHandler.h"
#include "app/park/massfield/ParkMassFieldHandler.h"
#include "app/park/plump/ParkPlumpPygmyRoomHandler.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/social/ParkJoinUpFriendListData.h"
#include "app/park/street/ParkSecretRoomHandler.h"
#include "app/park/street/ParkStreetHandler.h"
#include "app/park/vox/ParkVoxRoomHandler.h"
#include "app/park/vox/VoxDescriptionHolder.h"
#include "app/park/vox/itemshop/ParkVoxItemShopRoomHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Shared.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet::Park {

namespace {

using ParkDefines::ChangeChatRoomType;
namespace Key = ParkDefines::SceneArgumentKey;

constexpr const char* ShowerEffectPath = "Effect/PotShowerEffect";
constexpr const char* VereraEffectPath = "Effect/Verera";

} // namespace

REGISTER_COMPONENT(ParkScene);

ParkScene::ParkScene() = default;

ParkScene::~ParkScene() = default;

void ParkScene::Describe(Fields&) {}

ParkScene::Arguments ParkScene::ReadArguments(const SceneArguments& args)
{
    Arguments read;
    read.changeType = args.Get<ChangeChatRoomType>(Key::ChangeRoomType, ChangeChatRoomType::None);
    read.nextGateId = args.Get<std::string>(Key::NextGateId);
    read.nextAreaId = args.Get<std::string>(Key::NextAreaId);
    read.nextRoomId = args.Get<std::string>(Key::NextRoomId);
    read.prevRoomData = args.Get<RoomData>(Key::PrevRoomData);
    read.nextRoomData = args.Get<RoomData>(Key::NextRoomData);
    // The friend's data is optional; without it the code and the name keep their defaults.
    if (const auto followed = args.TryGet<ParkJoinUpFriendListData>(Key::JoinUpFriendData)) {
        read.joinUpFriendMycode = followed->Mycode;
        read.joinUpFriendName = followed->Name;
    }
    read.fromVoxMap = args.Get<bool>(Key::FromVoxMap, false);
    read.homInitialPosition = args.Get<std::optional<CellPosition>>(Key::HomInitialPosition);
    read.pomletInitialPosition = args.Get<std::optional<CellPosition>>(Key::PomletInitialPosition);
    // A name that is no text counts as none.
    for (const auto& argument : args.All())
        if (argument.name == Key::RoomName)
            if (const auto* name = std::any_cast<std::string>(&argument.value))
                read.roomName = *name;
    read.showHotel = args.Get<bool>(Key::ShowHotel, false);
    read.showHotelAnimation = args.Get<bool>(Key::ShowHotelAnimation, false);
    read.dressupPomletUid = args.Get<std::string>(Key::DressupPomletUid);
    return read;
}

Task<> ParkScene::Load(SceneArguments args)
{
    // Comes first because the club check, the room names and the choice of handler all read the
    // chat master.
    co_await ChatMaster().ReloadAllAsync();
    const Arguments arguments = ReadArguments(args);
    if (arguments.showHotel) {
        // The guest room takes a path of its own, with no request for a room and no membership
        // check.
        co_await LoadHotelRoom(arguments);
        co_return;
    }
    // The club's rooms seat members only: one who is not is sent home before the server is asked.
    if (ChatMaster().ParkVoxMap().GetVoxAreaInfo(arguments.nextAreaId) &&
        !UserModel().Account().IsVoxMember().Value()) {
        SceneHandler().LoadScene(SceneType::Pot);
        co_return;
    }
    // Only a JoinUp keeps the room data from the arguments; for the other change types the
    // server's answer replaces it.
    std::optional<RoomData> room = arguments.nextRoomData;
    if (arguments.changeType != ChangeChatRoomType::JoinUp)
        room = co_await GetNextRoomData(arguments.changeType, arguments.nextGateId, arguments.nextAreaId,
                                        arguments.nextRoomId, arguments.prevRoomData);
    // A failed request ends here with no further message, since the method that sent it has
    // already opened the popup.
    if (!room)
        co_return;
    // A name given by the caller wins over the one that came with the room.
    if (!arguments.roomName.empty())
        room->Name = arguments.roomName;
    // With no name so far, the master data is cleared and loaded again for one more lookup. The
    // area id is used if there is one, otherwise the gate id: a room with an empty area and the
    // gate "G1" is looked up as "G1". The result is taken as it is, without another try.
    if (room->Name.empty()) {
        ChatMaster().Clear();
        co_await ChatMaster().ReloadAllAsync();
        room->Name = GetRoomName(room->AreaId.empty() ? room->GateId : room->AreaId);
    }
    UpdateOwnSatiation(*room);
    parkHandler = CreateHandler(*room, arguments);
    // No handler means that CreateHandler has already sent a player without membership home.
    if (!parkHandler)
        co_return;
    co_await ReloadAsync(ReloadAssets::No, ReloadMaster::No);
    // Start cells and the friend's name are set before the handler loads, so that they are there
    // while it builds the room.
    parkHandler->Players().SetStartCells(arguments.homInitialPosition, arguments.pomletInitialPosition);
    parkHandler->SetJoinUpFriendName(arguments.joinUpFriendName);
    try {
        co_await parkHandler->Load(*room, arguments.prevRoomData, arguments.joinUpFriendMycode);
    } catch (const OperationCancelled&) {
        // A cancelled load is no failure of the room: it is passed on, so that no error popup
        // appears for it.
        throw;
    } catch (const std::exception& error) {
        // A room that cannot be built is left at once: the player is told, and goes home.
        Log::Warning("The park's room {0} could not be loaded: {1}", room->ChatRoomId, error.what());
        // Leaves before the load signal, so its subscribers hear nothing of a failed room. The
        // handler stays in place, and Unload still reaches it.
        OpenErrorPopup();
        co_return;
    }
    sceneLoadSubject.OnNext();
}

// The arguments are taken by value, so the coroutine holds its own copy across its waits.
Task<> ParkScene::LoadHotelRoom(Arguments arguments)
{
    // An empty room is enough: with showHotel set, CreateHandler returns before it looks at the
    // room or the membership, so the handler is not null here.
    parkHandler = CreateHandler(RoomData{}, arguments);
    co_await ReloadAsync(ReloadAssets::No, ReloadMaster::No);
    try {
        co_await parkHandler->Load(RoomData{}, arguments.prevRoomData, std::nullopt);
    } catch (const OperationCancelled&) {
        throw;
    } catch (const std::exception& error) {
        Log::Warning("The club hotel's guest room could not be loaded: {0}", error.what());
        OpenErrorPopup();
        co_return;
    }
    sceneLoadSubject.OnNext();
}

// Picks the handler in a fixed order: guest room, then the area's event type, then club place, and
// the street for what is left. Null comes back for a club place entered without membership, after
// the way home has been started.
Ref<ParkHandlerBase> ParkScene::CreateHandler(const RoomData& room, const Arguments& arguments)
{
    // The camera hangs under the scene's own node and has to exist before the setup, which passes
    // it on.
    mainCamera = PotCameraHandler::CreateIslandCamera(Ref<Node>(&GetNode()));
    cameraNode = Ref<Node>(&mainCamera->GetNode());
    // Designated initializers must follow the order of the struct's declaration, so a new service
    // takes the same place in both. The callbacks capture this scene and may be called only while
    // it lives.
    ParkRoomSetup setup{
        .soundHandler = Ref<ISoundHandler>(&SoundHandler()),
        .mainCamera = mainCamera,
        .sceneTransform = Ref<Node>(&GetNode()),
        .awsFileUploader = Ref<AwsFileUploader>(&AwsUploader()),
        .assetHandler = Ref<AssetHandler>(&AssetLoader()),
        .skinDefine = PomletSkinDefine::Load(),
        .showerEffPrefab = Resources::TryLoad<Template>(ShowerEffectPath),
        .vereraEffectPrefab = Resources::TryLoad<Template>(VereraEffectPath),
        .skillEffPrefab = Resources::TryLoad<Template>(IslandHom::SkillEffectPath),
        .treasureHuntAnimationObject = Resources::TryLoad<Template>("Effect/ParkTreasureFind"),
        .dropItemGetAnimationObject = Resources::TryLoad<Template>("Effect/ParkDropItemGet"),
        .dropItemEffectObject = Resources::TryLoad<Template>("Effect/ParkDropItemSparkle"),
        .wisdomPotItemAnimationObject = Resources::TryLoad<Template>("Effect/ParkWisdomPot"),
        .wisdomPotItemEffectObject = Resources::TryLoad<Template>("Effect/ParkWisdomPotItem"),
        .wisdomPotHomEffectObject = Resources::TryLoad<Template>("Effect/ParkWisdomPotHom"),
        .itemAssetsDownloadRequest =
            [this](std::vector<std::string> ids) { return ItemAssetsDownloadRequest(std::move(ids)); },
        .trailTargetHolder = Weak<ITrailTargetHolder>(this, this),
        .getRoomName = [this](const std::string& areaId) { return GetRoomName(areaId); },
        .sceneLoadObservable = sceneLoadSubject,
        .sceneUnloadObservable = sceneUnloadSubject,
        .application = &Provider(),
    };
    // The guest room is the member's own, on no map: it asks for no membership to be shown, and sends no one home.
    if (arguments.showHotel)
        return Make<ParkVoxHotelRoomHandler>(Provider(), std::move(setup), arguments.dressupPomletUid,
                                             arguments.showHotelAnimation);
    using enum ::chat_gen1_enum::RoomEventType;
    // An area that the master does not know counts as having no event, and so goes on to the club
    // check.
    const auto area = ParkUtils::GetAreaData(ChatMaster(), room.AreaId);
    const auto eventType = area ? area->RoomEventType() : ROOM_EVENT_TYPE_NONE;
    if (eventType == SECRET_ROOM)
        return Make<ParkSecretRoomHandler>(Provider(), std::move(setup));
    // The position index comes with the room data, so this handler needs it in addition to the
    // setup.
    if (eventType == MASS_FIELD)
        return Make<ParkMassFieldHandler>(Provider(), std::move(setup), room.MassFieldHomPosIndex);
    if (eventType == PLUMP)
        return Make<ParkPlumpPygmyRoomHandler>(Provider(), std::move(setup));
    const auto clubPlace = ParkUtils::GetClubPlace(ChatMaster().ParkVoxMap(), room.AreaId, room.GateId);
    if (clubPlace != ParkUtils::ClubPlace::None) {
        const bool isItemShop = clubPlace == ParkUtils::ClubPlace::ItemShop;
        // Load could check only the area that was asked for. This checks the room actually
        // received, which may differ, for instance after following a friend or passing through a
        // gate.
        if (!UserModel().Account().IsVoxMember().Value()) {
            // For the item shop the island is also told to reload its master data.
            SceneHandler().LoadScene(SceneType::Pot,
                                     isItemShop ? SceneArguments{{"reload_master", true}} : SceneArguments{});
            return nullptr;
        }
        if (isItemShop)
            return Make<ParkVoxItemShopRoomHandler>(Provider(), std::move(setup), arguments.fromVoxMap,
                                                    VoxDescriptionHolder::LoadBuiltIn());
        return Make<ParkVoxRoomHandler>(Provider(), std::move(setup), arguments.fromVoxMap,
                                        VoxDescriptionHolder::LoadBuiltIn());
    }
    return Make<ParkStreetHandler>(Provider(), std::move(setup));
}

Task<> ParkScene::Unload()
{
    // The signal goes out before the handler is unloaded, so subscribers react while the room
    // still stands. It fires even if no handler was ever made.
    sceneUnloadSubject.OnNext();
    if (parkHandler)
        co_await parkHandler->Unload();
}

void ParkScene::OnBack()
{
    // There is no handler until Load has come that far, nor after it has turned a player away;
    // back then does nothing.
    if (parkHandler)
        parkHandler->OnBack();
}

void ParkScene::ApplicationEnding()
{
    if (parkHandler)
        parkHandler->OnApplicationQuit();
}

Vec2 ParkScene::GetTargetPosition(Canvas&, TrailTag tag, Vec3 world)
{
    // Other tags, or a call before the camera exists, yield the origin, which a caller cannot tell
    // from a real target there.
    if (tag != TrailTag::Verera || !mainCamera)
        return {0, 0};
    // The depth is dropped; the trail needs just the two screen coordinates.
    const Vec3 screen = mainCamera->WorldToScreen(world);
    return {screen.x, screen.y};
}

std::string ParkScene::GetRoomName(const std::string& areaId) const
{
    // Takes a gate id as well as an area id: FromGate and the fallback in Load pass the gate.
    return ParkUtils::GetRoomName(ChatMaster().ParkMap(), ChatMaster().ParkVoxMap(), areaId);
}

Task<std::optional<RoomData>> ParkScene::GetNextRoomData(ChangeChatRoomType type, std::string nextGateId,
                                                         std::string nextAreaId, std::string nextRoomId,
                                                         RoomData prevRoomData)
{
    // This is no coroutine; it returns the task of the method it picks. Its parameters are gone by
    // the time that task is resumed, so those methods must keep taking theirs by value.
    switch (type) {
    case ChangeChatRoomType::Direct:
        return EnterRoomDirectly(std::move(nextGateId), std::move(nextAreaId), std::move(nextRoomId));
    case ChangeChatRoomType::Random:
        return ChangeAreaInStreet(type, std::move(prevRoomData));
    case ChangeChatRoomType::None:
        return EnterGate({});
    default:
        // A previous room without an area lay at a gate, so the walk begins there. From gate "G1"
        // with no area the street is entered through "G1"; with an area set, the player moves on
        // from that area.
        if (prevRoomData.AreaId.empty())
            return EnterStreet(prevRoomData.GateId, type);
        return ChangeAreaInStreet(type, std::move(prevRoomData));
    }
}

Task<std::optional<RoomData>> ParkScene::EnterGate(std::string roomId)
{
    ::roadmap::GateInfoReq request;
    // Without a main creature the field stays unset and the request is sent all the same.
    if (const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty())
        request.set_pomlet_id(main->PomletId());
    request.set_cr_id(std::move(roomId));
    // The lambda holds a copy of the request, so the call does not depend on this local.
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).GetJoinGateInfo(request); },
        UseConnecting::No, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error) {
        OpenErrorPopup();
        co_return std::nullopt;
    }
    RoomData room = FromGate(*result.Result);
    UpdatePomletExpInfo(room.PomletExpChanges);
    co_return room;
}

Task<std::optional<RoomData>> ParkScene::EnterStreet(std::string gateId, ChangeChatRoomType type)
{
    ::roadmap::WalkReq request;
    // Copied rather than moved, because the gate id is needed again to fill the room data after
    // the reply.
    request.set_gt_id(gateId);
    request.set_mv_ty(std::string(ParkUtils::ToName(type)));
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).GoForWalk(request); },
        UseConnecting::No, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error) {
        OpenErrorPopup();
        co_return std::nullopt;
    }
    RoomData room = FromArea(*result.Result, std::move(gateId));
    UpdatePomletExpInfo(room.PomletExpChanges);
    co_return room;
}

Task<std::optional<RoomData>> ParkScene::ChangeAreaInStreet(ChangeChatRoomType type, RoomData prevRoomData)
{
    // Stepping back from the street's first area leads to its gate.
    if (type == ChangeChatRoomType::Back && prevRoomData.AreaId == "AREA_001_01")
        co_return co_await EnterGate({});
    ::roadmap::ChangeChatRoomReq request;
    // This is the area being left, sent with the direction of the move; the server's reply names
    // the new one.
    request.set_ar_id(prevRoomData.AreaId);
    request.set_mv_ty(std::string(ParkUtils::ToName(type)));
    // The gate id is carried over from the previous room, so that the way back to the gate stays
    // known along the street.
    co_return co_await MoveInStreet(std::move(request), false, std::move(prevRoomData.GateId));
}

Task<std::optional<RoomData>> ParkScene::EnterRoomDirectly(std::string gateId, std::string areaId, std::string roomId)
{
    // Without an area the room can only be one at the gate, and its id alone goes to the gate
    // request.
    if (areaId.empty())
        co_return co_await EnterGate(std::move(roomId));
    ::roadmap::ChangeChatRoomReq request;
    // Here the area is the destination, unlike in ChangeAreaInStreet, where the same field holds
    // the area being left.
    request.set_ar_id(areaId);
    request.set_cr_id(std::move(roomId));
    co_return co_await MoveInStreet(std::move(request), true, std::move(gateId));
}

Task<std::optional<RoomData>> ParkScene::MoveInStreet(::roadmap::ChangeChatRoomReq request, bool direct,
                                                      std::string gateId)
{
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request, direct](CallInvoker& invoker) {
            ::roadmap::RoadMapClient client(invoker);
            // Both calls take the same request type and give the same reply, so the flag alone
            // decides which one is made.
            return direct ? client.DirectJoinChatRoom(request) : client.ChangeChatRoom(request);
        },
        UseConnecting::No, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error) {
        OpenErrorPopup();
        co_return std::nullopt;
    }
    // A gate id in the reply means that the move ended at a gate. The gate's own data then comes
    // from a second request, and the rest of this reply is not used.
    if (!result.Result->gate_id().empty())
        co_return co_await EnterGate({});
    RoomData room = FromArea(*result.Result, std::move(gateId));
    UpdatePomletExpInfo(room.PomletExpChanges);
    co_return room;
}

RoomData ParkScene::FromGate(const ::roadmap::GateInfoRes& reply) const
{
    return RoomDataOf(reply, GetRoomName(reply.gt_id()));
}

RoomData ParkScene::FromArea(const ::roadmap::WalkRes& reply, std::string gateId) const
{
    // The gate is the one the caller knows; only the area is read from the reply for the name.
    return RoomDataOf(reply, std::move(gateId), GetRoomName(reply.ar_id()));
}

void ParkScene::UpdatePomletExpInfo(const PomletExpChangeList& changes)
{
    if (changes.empty())
        return;
    // The reply carries the new experience itself, not a difference, so it replaces the old value.
    // A creature that the account does not find is passed over.
    for (const auto& change : changes)
        if (const Ref<PomletProperty> pomlet = UserModel().Account().GetPomletProperty(change->pomlet_uid()))
            pomlet->SetExpInfo(change->new_exp());
    // The account gets the whole list, including changes for creatures that were passed over
    // above.
    UserModel().Account().UpdatePomletExpChangeList(changes);
}

void ParkScene::UpdateOwnSatiation(const RoomData& room)
{
    const std::string& mycode = UserModel().Account().Mycode();
    // The player's own entry in the room is recognised by the account's code. If it is missing, or
    // there is no main creature, the satiation stays as it was.
    const auto own = std::ranges::find_if(room.UserList, [&](const auto& user) { return user->my_cd() == mycode; });
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    if (own == room.UserList.end() || !main)
        return;
    ::pomlet::FeedInfo feed = main->FeedInfo();
    // Only the satiation is changed in the copy, so the other feeding values survive when it is
    // written back.
    feed.set_satiation((*own)->pom_sts().satiation());
    main->SetFeedInfo(feed);
}

void ParkScene::OpenErrorPopup()
{
    // Runs detached: Load and the requests return at once and do not wait for the popup to open.
    OpenErrorPopupAsync().Forget();
}

Task<> ParkScene::OpenErrorPopupAsync()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    // The popup may outlive the scene: its button reaches the scene handler through the services.
    popup->SetupNotifyOnly(Localize("通信エラー"), Localize("マイアイランドへ戻ります"),
                           {popup, [popup = Weak<PopupLayer>(popup), services = Weak<IAppHandlers>(&AppHandlers())] {
                                // The button holds its popup weakly, so the callback does not keep
                                // the popup alive, and tests it before closing.
                                if (popup)
                                    popup->Close();
                                // Going home works only while the services still exist; otherwise
                                // the button just closes the popup.
                                if (services)
                                    services->SceneHandler().LoadScene(SceneType::Pot);
                            }});
}

} // namespace Verant::Pomlet::Park
