// The room's chat: its client, what each kind of message does, joining, keeping the place, and finding the room
// again when its streams break.

#include "app/park/ParkHandlerBase.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/network/GrpcClientException.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/async/Wait.h"
#include "engine/core/FrameLoop.h"
#include "engine/device/Reachability.h"
#include "engine/net/RpcError.h"

namespace Verant::Pomlet::Park {

namespace {

constexpr double NetworkWaitSeconds = 5;

bool IsLost(RpcStatusCode code)
{
    return code == RpcStatusCode::Unavailable || code == RpcStatusCode::Unknown ||
           code == RpcStatusCode::DeadlineExceeded;
}

/// A lost connection, or a stream whose answer went astray after the server had taken it, which the room tries to
/// find again; everything else, a refusal of the server's, ends the visit.
bool IsLostConnection(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const RpcError& failure) {
        return IsLost(failure.Code());
    } catch (const GrpcClientException& failure) {
        return IsLost(static_cast<RpcStatusCode>(failure.StatusCode()));
    } catch (...) {
        return false;
    }
    return false;
}

/// A call that the room itself cut short, such as those that a reconnection's new channel ends.
bool IsCancelled(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const RpcError& failure) {
        return failure.Code() == RpcStatusCode::Cancelled;
    } catch (const GrpcClientException& failure) {
        return failure.IsCancel();
    } catch (...) {
        return false;
    }
    return false;
}

} // namespace

std::string ParkHandlerBase::RoomId() const
{
    return chatRoomHandler ? chatRoomHandler->RoomId() : std::string();
}

std::string ParkHandlerBase::RoomType() const
{
    return chatRoomHandler ? chatRoomHandler->RoomType() : std::string();
}

void ParkHandlerBase::SetupChatRoomHandler(bool isOffline)
{
    chatRoomHandler =
        isOffline ? Make<ParkOfflineChatRoomHandler>(AppHandlers()) : Make<ChatRoomHandler>(AppHandlers());
    disposables.Add(chatRoomHandler->OnError().Subscribe(
        this, [this](const std::exception_ptr& error) { OnChatRoomError(error); }));
    disposables.Add(chatRoomHandler->OnMessageReceived().Subscribe(
        this, [this](const ChatRoomHandler::Message& message) { OnMessageReceived(*message); }));
    messageActionDictionary.clear();
    using enum ParkChatRoomMessageType;
    const auto on = [this]<typename Message>(ParkChatRoomMessageType type,
                                             void (ParkHandlerBase::*action)(const Message&)) {
        RegisterMessageAction<Message>(type, [this, action](const Message& message) { (this->*action)(message); });
    };
    on(Join, &ParkHandlerBase::OnJoinMessageReceived);
    on(Leave, &ParkHandlerBase::OnLeaveMessageReceived);
    on(Lift, &ParkHandlerBase::OnCreatureLiftMessageReceived);
    on(Move, &ParkHandlerBase::OnCreatureMoveMessageReceived);
    on(Phrase, &ParkHandlerBase::OnPhraseMessageReceived);
    on(Init, &ParkHandlerBase::OnCreatureInitMessageReceived);
    on(Reconnect, &ParkHandlerBase::OnReconnectMessageReceived);
    on(Text, &ParkHandlerBase::OnTextMessageReceived);
    on(DeleteText, &ParkHandlerBase::OnDeleteTextMessageReceived);
    on(Writing, &ParkHandlerBase::OnWritingMessageReceived);
    on(Feed, &ParkHandlerBase::OnFeedMessageReceived);
    on(Shower, &ParkHandlerBase::OnShowerMessageReceived);
    on(Poop, &ParkHandlerBase::OnPoopMessageReceived);
    on(ZodOvodi, &ParkHandlerBase::OnZodOvodiMessageReceived);
    on(ZodOvodiReaction, &ParkHandlerBase::OnZodOvodiReactionMessageReceived);
    on(QuestProgress, &ParkHandlerBase::QuestProgressMessageReceive);
    on(ObjectPickup, &ParkHandlerBase::OnObjectPickupMessageReceived);
}

void ParkHandlerBase::OnMessageReceived(const ParkChatRoomMessageData& message)
{
    const auto action = messageActionDictionary.find(message.MessageType());
    if (action != messageActionDictionary.end())
        action->second(message);
}

Task<> ParkHandlerBase::JoinRoom(std::string roomId, std::string roomType)
{
    const bool joined =
        co_await chatRoomHandler->JoinRoom(UserModel().Account().Mycode(), std::move(roomId), std::move(roomType),
                                           {this, [this](std::exception_ptr error) { OnChatRoomError(error); }});
    if (joined && selfPlayer && selfPlayer->InitialCreatureProperties())
        chatRoomHandler->SendInit(selfPlayer->InitialCreatureProperties()->ToJson(), false);
}

Task<Ref<const ::roadmap::ReserveChatRoomRes>> ParkHandlerBase::ReserveChatRoom()
{
    const SceneType next = SceneHandler().NextScene();
    ::roadmap::ReserveChatRoomReq request;
    request.set_gt_id(roomData.GateId);
    request.set_ar_id(roomData.AreaId);
    request.set_cr_id(RoomId());
    request.set_cor_type(next == SceneType::Dressup         ? ::chat_gen1_enum::COORDINATE_HOM
                         : next == SceneType::DressupPomlet ? ::chat_gen1_enum::COORDINATE_POMLET
                                                            : ::chat_gen1_enum::COORDINATE_NONE);
    request.set_myc(UserModel().Account().Mycode());
    const CellPosition hom = GetHomCellPosition();
    request.mutable_hom_pos()->set_pos_x(hom.x);
    request.mutable_hom_pos()->set_pos_y(hom.y);
    request.mutable_hom_pos()->set_pos_z(hom.z);
    if (selfPlayer && selfPlayer->Pomlet()) {
        const CellPosition pomlet = selfPlayer->Pomlet()->GetCellPosition();
        request.mutable_pom_pos()->set_pos_x(pomlet.x);
        request.mutable_pom_pos()->set_pos_y(pomlet.y);
        request.mutable_pom_pos()->set_pos_z(pomlet.z);
    }
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).ReserveChatRoom(request); },
        UseConnecting::No, NetworkErrorNotifyRule::Ignore);
    co_return result.Error ? nullptr : Ref<const ::roadmap::ReserveChatRoomRes>(result.Result);
}

Task<> ParkHandlerBase::ExitRoom(bool keyDelete, int homDollId, int pomletDollId)
{
    if (!chatRoomHandler)
        return {};
    return chatRoomHandler->SendExit(keyDelete, homDollId, pomletDollId);
}

void ParkHandlerBase::DisposeChatStream(bool sendExit)
{
    if (chatRoomHandler)
        chatRoomHandler->DisposeStream(sendExit).Forget();
}

void ParkHandlerBase::OnChatRoomError(std::exception_ptr error)
{
    OnChatRoomErrorAsync(std::move(error)).Forget();
}

Task<> ParkHandlerBase::OnChatRoomErrorAsync(std::exception_ptr error)
{
    // Only the room cuts its own calls short, as a reconnection's shutdown does: the room speaks for those itself.
    if (IsCancelled(error))
        co_return;
    // A room that is still loading has calls of its own on the chat channel, which a reconnection would cut off: the
    // room is found again once it has loaded.
    // A join that seats the player in another room ends this room's streams: once it has been answered the room is
    // either being left, and finding it again would take the player back, or still the player's.
    const std::uint64_t join = chatRoomHandler->Joins();
    const bool lost = IsLostConnection(error);
    if (lost)
        lostJoin = join;
    co_await WaitUntil(Callback<bool()>(this, [this] { return loadFinished && directJoins == 0; }));
    if (isMoving)
        co_return;
    // Streams that a reconnection or another join has replaced meanwhile no longer speak for the room.
    if (join != chatRoomHandler->Joins())
        co_return;
    // Once a join's stream has broken the server no longer seats the player, so that the join's other stream may
    // then be refused: the room is found again as for the break itself. The two streams are answered apart, and the
    // refusal may come first: the join's stream is given a moment to tell. Its break comes on a stream that
    // otherwise only listens, and is awaited against a clock here.
    if (!lost && lostJoin != join) {
        const BackgroundWork expecting;
        co_await WhenAny(WaitUntil(Callback<bool()>(
                             this, [this, join] { return lostJoin == join || join != chatRoomHandler->Joins(); })),
                         Delay(NetworkWaitSeconds));
        if (isMoving || join != chatRoomHandler->Joins())
            co_return;
    }
    if (!lost && lostJoin != join) {
        OpenErrorPopup();
        co_return;
    }
    if (!co_await Reconnect())
        OpenErrorPopup();
}

Task<bool> ParkHandlerBase::Reconnect()
{
    if (reconnecting)
        co_return true;
    const auto busy = RaiseFlag(reconnecting);
    try {
        co_return co_await ReconnectProcess();
    } catch (const OperationCancelled&) {
        co_return false;
    }
}

Task<bool> ParkHandlerBase::ReconnectProcess()
{
    const Hold overlay = co_await LayerHandler().HoldLoading(LoadingType::Normal);
    co_await WhenAny(WaitUntil(Callback<bool()>([] { return Reachability::Get().IsOnline(); })),
                     Delay(NetworkWaitSeconds));
    if (!Reachability::Get().IsOnline())
        co_return false;
    chatRoomHandler->DisposeStream(false).Forget();
    ChatNetwork().Shutdown();
    ::roadmap::RefreshChatRoomReq request;
    request.set_cr_id(chatRoomHandler->RoomId());
    request.set_cr_ty(chatRoomHandler->RoomType());
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).RefreshCurrentRoomInfo(request); },
        UseConnecting::No, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return false;
    if (result.Result->usr_list().empty()) {
        // The room is gone: it is entered afresh, and a move that is refused ends the visit instead.
        co_return MoveStreet(roomData.GateId, roomData.AreaId, false);
    }
    RefreshSelfPlayer(*result.Result);
    const auto island = ChatMaster().ParkIsland().Get(roomData.IslandId);
    const auto listed = [&](const std::string& mycode) {
        const auto& users = result.Result->usr_list();
        const bool npc = island && std::ranges::any_of(island->npc_list(), [&](const auto& entry) {
                             return entry.user().my_cd() == mycode;
                         });
        return npc || std::ranges::any_of(users, [&](const auto& user) { return user.my_cd() == mycode; });
    };
    for (const Ref<ParkPlayer>& player : std::vector(players))
        if (!player->Self() && !listed(player->MyCode()))
            RemovePlayer(player->MyCode(), false);
    // Everybody listed is set up, those whose look was still on its way when the streams broke too.
    std::vector<Task<>> arriving;
    const std::string& self = UserModel().Account().Mycode();
    for (const auto& user : result.Result->usr_list()) {
        const auto shared = Ref<const ::chatuser::ChatUser>(&user, result.Result.Holder());
        if (user.my_cd() != self)
            arriving.push_back(SetupOtherPlayer(shared, true));
        else if (ExistsPlayer(self))
            arriving.push_back(CreateSelfPlayer(shared));
    }
    co_await WhenAll(std::move(arriving));
    const bool joined = co_await chatRoomHandler->JoinRoom(
        UserModel().Account().Mycode(), chatRoomHandler->RoomId(), chatRoomHandler->RoomType(),
        {this, [this](std::exception_ptr error) { OnChatRoomError(error); }});
    if (!joined)
        co_return false;
    if (selfPlayer)
        chatRoomHandler->SendInit(selfPlayer->GetCurrentCreatureProperties().ToJson(), false);
    co_return true;
}

void ParkHandlerBase::OnReconnectMessageReceived(const ParkChatRoomReconnectMessage&)
{
    OnReconnectRequested().Forget();
}

Task<> ParkHandlerBase::OnReconnectRequested()
{
    if (!co_await Reconnect())
        OpenErrorPopup();
}

} // namespace Verant::Pomlet::Park
