// The room's chat: its client, which receiver each kind of message goes to, joining, keeping the place, and seating
// again those who are in the room once `ParkRoomReconnection` has found it again.

#include "app/park/ParkHandlerBase.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomDolls.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomReconnection.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "chatgen1/chatuser/chatuser.pb.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/async/Wait.h"

namespace Verant::Pomlet::Park {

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
        this, [this](const std::exception_ptr& error) { reconnection->OnChatRoomError(error); }));
    disposables.Add(chatRoomHandler->OnMessageReceived().Subscribe(
        this, [this](const ChatRoomHandler::Message& message) { OnMessageReceived(*message); }));
    messageActionDictionary.clear();
    using enum ParkChatRoomMessageType;
    // A join, a move and a line of text go through the room's own operations, which a kind of room may do otherwise;
    // the others are the messages part's alone.
    const auto own = [this]<typename Message>(ParkChatRoomMessageType type,
                                              void (ParkHandlerBase::*action)(const Message&)) {
        RegisterMessageAction<Message>(type, [this, action](const Message& message) { (this->*action)(message); });
    };
    const auto part = [this]<typename Message>(ParkChatRoomMessageType type,
                                               void (ParkRoomMessages::*action)(const Message&)) {
        RegisterMessageAction<Message>(type,
                                       [this, action](const Message& message) { (messages.Get()->*action)(message); });
    };
    own(Join, &ParkHandlerBase::OnJoinMessageReceived);
    part(Leave, &ParkRoomMessages::OnLeaveMessageReceived);
    part(Lift, &ParkRoomMessages::OnCreatureLiftMessageReceived);
    own(Move, &ParkHandlerBase::OnCreatureMoveMessageReceived);
    part(Phrase, &ParkRoomMessages::OnPhraseMessageReceived);
    part(Init, &ParkRoomMessages::OnCreatureInitMessageReceived);
    RegisterMessageAction<ParkChatRoomReconnectMessage>(
        Reconnect, [this](const ParkChatRoomReconnectMessage&) { reconnection->OnReconnectRequested(); });
    own(Text, &ParkHandlerBase::OnTextMessageReceived);
    part(DeleteText, &ParkRoomMessages::OnDeleteTextMessageReceived);
    part(Writing, &ParkRoomMessages::OnWritingMessageReceived);
    part(Feed, &ParkRoomMessages::OnFeedMessageReceived);
    part(Shower, &ParkRoomMessages::OnShowerMessageReceived);
    part(Poop, &ParkRoomMessages::OnPoopMessageReceived);
    part(ZodOvodi, &ParkRoomMessages::OnZodOvodiMessageReceived);
    part(ZodOvodiReaction, &ParkRoomMessages::OnZodOvodiReactionMessageReceived);
    part(QuestProgress, &ParkRoomMessages::QuestProgressMessageReceive);
    part(ObjectPickup, &ParkRoomMessages::OnObjectPickupMessageReceived);
}

void ParkHandlerBase::OnJoinMessageReceived(const ParkChatRoomJoinMessage& message)
{
    messages->OnJoinMessageReceived(message);
}

void ParkHandlerBase::OnCreatureMoveMessageReceived(const ParkChatRoomCreatureMoveMessage& message)
{
    messages->OnCreatureMoveMessageReceived(message);
}

void ParkHandlerBase::OnTextMessageReceived(const ParkChatRoomTextMessage& message)
{
    messages->OnTextMessageReceived(message);
}

void ParkHandlerBase::WalkToToldPlace(const std::string& mycode, CellPosition hom, AvatarDef::Direction homDirection,
                                      CellPosition pomlet, AvatarDef::Direction pomletDirection)
{
    using ParkDefines::ParkOperationCreatureType;
    OnCreatureMoveMessageReceived(
        ParkChatRoomCreatureMoveMessage(mycode, ParkOperationCreatureType::Diz, hom, homDirection));
    OnCreatureMoveMessageReceived(
        ParkChatRoomCreatureMoveMessage(mycode, ParkOperationCreatureType::Pomlet, pomlet, pomletDirection));
}

void ParkHandlerBase::CompleteFeed(Ref<IslandPomlet> pomlet, bool isLevelUp, int level, int lifetimeTotal,
                                   const std::string& /*mysteryFeedId*/, bool /*isPomletColorChanged*/)
{
    messages->CompleteFeed(pomlet, isLevelUp, level, lifetimeTotal);
}

void ParkHandlerBase::OnMessageReceived(const ParkChatRoomMessageData& message)
{
    const auto action = messageActionDictionary.find(message.MessageType());
    if (action != messageActionDictionary.end())
        action->second(message);
}

void ParkHandlerBase::OnChatRoomError(std::exception_ptr error)
{
    reconnection->OnChatRoomError(std::move(error));
}

Task<> ParkHandlerBase::JoinRoom(std::string roomId, std::string roomType)
{
    const bool joined = co_await chatRoomHandler->JoinRoom(
        UserModel().Account().Mycode(), std::move(roomId), std::move(roomType),
        {this, [this](std::exception_ptr error) { reconnection->OnChatRoomError(std::move(error)); }});
    if (joined && players->Self() && players->Self()->InitialCreatureProperties())
        chatRoomHandler->SendInit(players->Self()->InitialCreatureProperties()->ToJson(), false);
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
    if (players->Self() && players->Self()->Pomlet()) {
        const CellPosition pomlet = players->Self()->Pomlet()->GetCellPosition();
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
    if (!chatRoomHandler)
        return;
    chatRoomHandler->EndWaits();
    chatRoomHandler->DisposeStream(sendExit).Forget();
}

Task<> ParkHandlerBase::SeatListedPlayers(Ref<const ::roadmap::RefreshChatRoomRes> listing)
{
    RefreshSelfPlayer(*listing);
    const auto island = ChatMaster().ParkIsland().Get(roomData.IslandId);
    const auto listed = [&](const std::string& mycode) {
        const auto& users = listing->usr_list();
        const bool npc = island && std::ranges::any_of(island->npc_list(), [&](const auto& entry) {
                             return entry.user().my_cd() == mycode;
                         });
        return npc || std::ranges::any_of(users, [&](const auto& user) { return user.my_cd() == mycode; });
    };
    for (const Ref<ParkPlayer>& player : std::vector(players->All()))
        if (!player->Self() && !listed(player->MyCode()))
            players->Remove(player->MyCode(), false);
    // Everybody listed is set up, those whose look was still on its way when the streams broke too. Those who were
    // here before may have moved, or stepped out to dress up and come back, unheard: one whose look has changed is
    // shown anew, and the next place each tells is where it stands.
    std::vector<Task<>> arriving;
    const std::string& self = UserModel().Account().Mycode();
    for (const auto& user : listing->usr_list()) {
        const auto shared = Ref<const ::chatuser::ChatUser>(&user, listing.Holder());
        if (user.my_cd() == self) {
            if (players->Exists(self))
                arriving.push_back(players->AddSelf(shared));
            continue;
        }
        // One who sits in the room keeps no place with dolls: those of one who came back unheard go, as on coming in.
        dolls->Remove(user.my_cd(), true);
        // One who changed comes in anew, and shows once it tells where it stands, as it does to whoever comes in.
        if (const Ref<ParkPlayer> present = players->Get(user.my_cd())) {
            if (present->UserData() && !ParkRoomPlayers::LooksAlike(*present->UserData(), user))
                players->Remove(user.my_cd(), true);
            else
                players->ExpectPlaceTold(user.my_cd());
        }
        arriving.push_back(players->SetUpOther(shared, true));
    }
    co_await WhenAll(std::move(arriving));
    // The join comes next: from then on the room is heard as it goes, and what was heard until now is what the state
    // read after the join weighs against.
    dolls->HearAgain();
    if (zodOvodiActionHandler)
        zodOvodiActionHandler->HearAgain();
}

Task<bool> ParkHandlerBase::ReadRoomStateAgain()
{
    // Whoever stepped out to dress up meanwhile is listed no more, and its dolls stand in its place; what lies in the
    // room and the weather over it are read anew too.
    ::roadmap::StateInfoReq request;
    request.set_cr_id(RoomId());
    request.set_cr_ty_id(roomData.AreaId.empty() ? roomData.GateId : roomData.AreaId);
    const auto state = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).GetStateInfo(request); },
        UseConnecting::No, NetworkErrorNotifyRule::Ignore);
    if (state.Error || IsDestroyed())
        co_return false;
    // Dolls whose user came back or gave the place up meanwhile go, and those of a step out since give way to the new
    // step out's; of those who stepped out meanwhile they come.
    dolls->TakeDownUnkept(state.Result->area_state());
    dolls->AddFromAreaState(state.Result->area_state());
    // What was laid, picked up or cast over the room meanwhile went unheard.
    if (zodOvodiActionHandler)
        zodOvodiActionHandler->ResumeRoomState(state.Result->has_spot_state() ? &state.Result->spot_state() : nullptr,
                                               &state.Result->area_state());
    co_return true;
}

} // namespace Verant::Pomlet::Park
