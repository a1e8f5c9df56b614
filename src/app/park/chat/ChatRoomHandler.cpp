/*
 * Carries the player's conversation with one chat room over two streams, one to hear the room and
 * one to speak in it. JoinRoom opens both and has to come first, since sending without a stream
 * does nothing; DisposeStream closes them. What the server sends and what the player says both
 * become records that go through Publish, which hands them to one of two subjects and then to the
 * list of awaited answers. A request that needs an answer registers its wait before it is sent,
 * and the wait ends by a confirmation, a refusal, a timeout or EndWaits. The offline handler
 * speaks to no server and publishes the player's own records instead.
 */
#include "app/park/chat/ChatRoomHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/ChatNetworkHandler.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/net/RpcError.h"
#include "engine/reactive/Streams.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

namespace {

using enum ParkDefines::ParkOperationCreatureType;

std::vector<int> IntegersOf(const google::protobuf::RepeatedField<std::int32_t>& values)
{
    return {values.begin(), values.end()};
}

/// The record of a message on its way out, for the player's own receivers.
Ref<ParkChatRoomMessageData> RecordOf(const ::chatstream::SendMessageStream& request)
{
    // Built by the same factory as a received message, so receivers get one form of record whether
    // it comes from the player or the server.
    return CreateParkChatRoomMessage(request.my_cd(), request.act(), request.act_m(), IntegersOf(request.act_p()));
}

} // namespace

ChatRoomHandler::ChatRoomHandler(IAppHandlers& appHandlers) : AbstractHandler(appHandlers) {}

ChatRoomHandler::~ChatRoomHandler() = default;

std::string ChatRoomHandler::Mycode() const
{
    return UserModel().Account().Mycode();
}

bool ChatRoomHandler::IsJoined() const
{
    // The speaking stream is set before the server has confirmed the join, so this is already true
    // while JoinRoom still waits for the room's first message.
    return static_cast<bool>(clientStreamingOperator);
}

// A stream that fails to open is reported through onError. Once both are open, errors go to
// onErrorSubject instead, so a join that fails while waiting for the first message returns false
// without calling onError.
Task<bool> ChatRoomHandler::JoinRoom(std::string mycode, std::string newRoomId, std::string newRoomType,
                                     Callback<void(std::exception_ptr)> onError)
{
    // Kept as members because CreateSendMessageRequest stamps both on every message that goes out.
    roomId = std::move(newRoomId);
    roomType = std::move(newRoomType);
    ++joins;
    ::chatstream::JoinChatRoomReq join;
    join.set_my_cd(std::move(mycode));
    join.set_cr_id(roomId);
    join.set_cr_ty(roomType);
    const auto reader = co_await ChatNetwork().AsyncServerStreamingCallTask(
        [join](CallInvoker& invoker) { return ::chatstream::ChatStreamClient(invoker).JoinChatRoom(join); },
        UseConnecting::No, NetworkErrorNotifyRule::Ignore);
    if (reader.Error) {
        onError(std::make_exception_ptr(*reader.Error));
        co_return false;
    }
    const auto writer = co_await ChatNetwork().AsyncClientStreamingCallTask(
        [](CallInvoker& invoker) { return ::chatstream::ChatStreamClient(invoker).SendMessage(); }, UseConnecting::Yes,
        NetworkErrorNotifyRule::OpenTiming);
    if (writer.Error) {
        // Nothing can be said in a room whose send stream failed, so nothing is heard from it either.
        reader.Result->Dispose();
        onError(std::make_exception_ptr(*writer.Error));
        co_return false;
    }
    clientStreamingOperator = writer.Result;
    sendErrors = writer.Result->OnError().Subscribe(
        this, [this](const std::exception_ptr& error) { onErrorSubject.OnNext(error); });
    serverStreamingObservable = reader.Result;
    // The server takes the join in a moment of its own, which a crowd may make seconds, and refuses what is said in the
    // room before it: a line refused so is lost, and the others would never learn where the player stands. The room's
    // first message, the server's word of the player's own coming, tells that the join is taken.
    const TaskCompletionSource<bool> heard;
    receiving = reader.Result->Listen(
        {this,
         [this, heard](const Ref<::chatstream::ReceiveMessageStream>& received) {
             // Set before the message is read: even one of a kind that yields no record shows that
             // the server has taken the join.
             heard.SetResult(true);
             OnReceived(*received);
         }},
        {this,
         [this, heard](std::exception_ptr error) {
             // Lets a JoinRoom that is still waiting return false; without it the join would hang
             // on a room that failed before its first word.
             heard.SetResult(false);
             onErrorSubject.OnNext(error);
         }},
        // A room's stream has no end of its own: one that ends has lost the room, like a dropped connection.
        {this, [this, heard] {
             heard.SetResult(false);
             onErrorSubject.OnNext(std::make_exception_ptr(
                 RpcError(RpcStatus{.code = RpcStatusCode::Unavailable, .detail = "The room's stream ended."})));
         }});
    // During the wait DisposeStream may have dropped the stream or another join may have replaced
    // it. Only the join whose own writer is still in place may go on; otherwise its ping would go
    // to another room, or to none.
    if (!co_await heard.GetTask() || clientStreamingOperator != writer.Result)
        co_return false;
    SendPing();
    co_return true;
}

void ChatRoomHandler::OnReceived(const ::chatstream::ReceiveMessageStream& received)
{
    const Message record =
        CreateParkChatRoomMessage(received.my_cd(), received.act(), received.act_m(), IntegersOf(received.act_p()));
    // A message for which the factory makes no record is dropped, and answers no wait.
    if (!record)
        return;
    // Only the server's copy of the player's own message, and only of a kind that ignores itself,
    // is kept from the receivers. The same kind from another player goes to them as usual.
    Publish(record, !(received.my_cd() == Mycode() && record->IgnoreSelf()));
}

void ChatRoomHandler::Publish(const Message& message, bool toReceivers)
{
    if (toReceivers)
        Guarded([&] { onMessageSubject.OnNext(message); });
    else
        Guarded([&] { onIgnoreMessageSubject.OnNext(message); });
    // Done for both subjects, since a copy kept from the receivers may be the very confirmation
    // that a wait needs.
    CheckWaits(message);
}

// Awaited answers are not touched here: they run on to their timeout unless EndWaits is called.
// The goodbye goes to the stream directly, because SendMessage would find the member already empty
// and do nothing.
Task<> ChatRoomHandler::DisposeStream(bool sendExit)
{
    // The subscriptions go first, so that closing the streams is not reported to onErrorSubject as
    // a lost room.
    receiving.Dispose();
    sendErrors.Dispose();
    // Both members are emptied before anything is closed: IsJoined is false from here on, and a
    // second call finds nothing left to close.
    auto listening = std::exchange(serverStreamingObservable, nullptr);
    auto speaking = std::exchange(clientStreamingOperator, nullptr);
    // Without a speaking stream, or when no goodbye is wanted, there is nothing to wait for and
    // both are closed at once.
    if (!speaking || !sendExit) {
        if (listening)
            listening->Dispose();
        if (speaking)
            speaking->Dispose();
        return {};
    }
    // The server takes the end of the room's stream for the player's leaving, after which what is still on its way
    // is refused and the goodbye behind it lost: the room's stream ends once the goodbye is through.
    return CloseAfter(
        speaking->DisposeWithRequest(CreateSendMessageRequest(ParkChatRoomLeaveMessage(Mycode(), true, -1, -1))),
        std::move(listening));
}

// Takes the listening stream by value, so the coroutine keeps it alive until the goodbye is
// through, although the handler has let go of it.
Task<> ChatRoomHandler::CloseAfter(Task<> goodbye,
                                   Ref<ServerStreamingObservable<::chatstream::ReceiveMessageStream>> listening)
{
    if (!goodbye.IsDone())
        co_await goodbye;
    if (listening)
        listening->Dispose();
}

::chatstream::SendMessageStream ChatRoomHandler::CreateSendMessageRequest(const ParkChatRoomMessageData& data) const
{
    ::chatstream::SendMessageStream request;
    request.set_my_cd(data.Mycode);
    // The room is the one of the latest JoinRoom, not one that the message itself names.
    request.set_cr_id(roomId);
    request.set_cr_ty(roomType);
    request.set_act(std::string(data.Act()));
    request.set_act_m(data.ActM);
    for (const int value : data.ActP)
        request.add_act_p(value);
    return request;
}

Task<> ChatRoomHandler::SendMessage(const ::chatstream::SendMessageStream& request, bool notSendSelf)
{
    // Outside a room the message is dropped without a word: the player's own receivers do not get
    // it either, and the task returned is already complete.
    if (!clientStreamingOperator)
        return {};
    // The player's receivers act at once, without waiting for the server. Publish also checks the
    // waits, so a message whose answer is awaited has to be sent with notSendSelf true; otherwise
    // the player's own record would pass for the server's confirmation.
    if (const Message record = RecordOf(request); record && !notSendSelf)
        Publish(record, true);
    return clientStreamingOperator->EnqueueRequest(request);
}

Task<> ChatRoomHandler::SendMessage(const ParkChatRoomMessageData& data, bool notSendSelf)
{
    return SendMessage(CreateSendMessageRequest(data), notSendSelf);
}

// Has to be called before the message is sent, so that the answer finds its wait.
void ChatRoomHandler::WaitResponse(const ParkChatRoomMessageData& message, ResultCallback onResult)
{
    // The number identifies the wait for as long as it lives. Positions and references do not, as
    // the list shifts when others end and may move when it grows.
    const std::uint64_t number = nextWait++;
    ResponseWait& wait = waits.emplace_back();
    wait.number = number;
    wait.onResult = std::move(onResult);
    // Kept for comparing kinds in CheckWaits. If the factory makes no record of it, no
    // confirmation can match, and only a refusal, the timeout or EndWaits ends the wait.
    wait.sent = CreateParkChatRoomMessage(message.Mycode, message.Act(), message.ActM, message.ActP);
    // Each wait holds the overlay once, so that one answer lets go of its own hold only.
    LayerHandler().OpenLoadingAsync(LoadingType::Normal).Forget();
    wait.overlay = Hold({this, [this] { LayerHandler().CloseLoading(); }});
    // The timeout looks like a refusal to the callback: success is false and the record is a
    // system message with the timeout's code. The code of the player is copied, since the message
    // belongs to the caller and may be gone by then.
    wait.timeout = Streams::Timer(ResponseTimeoutSeconds).Subscribe(this, [this, number, mycode = message.Mycode] {
        Complete(number, false, Make<ParkChatRoomSystemMessage>(mycode, ParkDefines::TimeOutErrorCode));
    });
}

// Drops the waits without calling their callbacks, so whoever sent the messages hears nothing more
// of them.
void ChatRoomHandler::EndWaits()
{
    for (ResponseWait& wait : std::exchange(waits, {})) {
        wait.timeout.Dispose();
        wait.overlay.Release();
    }
}

void ChatRoomHandler::CheckWaits(const Message& message)
{
    // Answers carry the player's own code; what others say in the room never ends a wait.
    if (waits.empty() || message->Mycode != Mycode())
        return;
    if (message->MessageType() == ParkChatRoomMessageType::System) {
        // A refusal names no message: every answer still awaited fails with it.
        std::vector<std::uint64_t> pending;
        pending.reserve(waits.size());
        for (const ResponseWait& wait : waits)
            pending.push_back(wait.number);
        // The numbers were collected first because Complete erases from the list and its callback
        // may add to it. With 4 and 5 pending, a callback of 4 that starts wait 6 leaves 6
        // untouched by this refusal.
        for (const std::uint64_t number : pending)
            Complete(number, false, message);
        return;
    }
    // One confirmation answers the oldest message of its kind, and that one only.
    const auto found = std::ranges::find_if(
        waits, [&](const ResponseWait& wait) { return wait.sent && wait.sent->IsEqualType(*message); });
    // Waits are appended, so the first match is the oldest. With two texts waiting as 7 and 8, the
    // first confirmation completes 7 and the next one 8.
    if (found != waits.end())
        Complete(found->number, true, message);
}

// The single way by which a wait gets its result, be it a confirmation, a refusal or the timeout.
void ChatRoomHandler::Complete(std::uint64_t number, bool success, Message record)
{
    const auto found = std::ranges::find(waits, number, &ResponseWait::number);
    // The wait may have ended already, for instance by a callback that called EndWaits during a
    // refusal; its result must not be given then.
    if (found == waits.end())
        return;
    // Taken out of the list before the callback runs, since that may start a new wait and so move
    // the list's elements. It also keeps the callback from being called twice.
    ResponseWait wait = std::move(*found);
    waits.erase(found);
    wait.timeout.Dispose();
    wait.overlay.Release();
    wait.onResult(success, record);
    // The receivers were kept from the server's copy of this kind; now that it is confirmed, they act on it.
    if (success && record->IgnoreSelf())
        Guarded([&] { onMessageSubject.OnNext(record); });
}

// The text is not shown to the player's receivers on sending; it has to come back from the server
// first. Without a stream nothing is sent, and the wait ends by its timeout.
void ChatRoomHandler::SendTextMessage(std::string messageWithParam, ResultCallback onResult, bool isReply)
{
    const ParkChatRoomTextMessage message(Mycode(), std::move(messageWithParam), isReply);
    WaitResponse(message, std::move(onResult));
    SendMessage(message, true).Forget();
}

void ChatRoomHandler::SendDeleteTextMessage(std::string commentId)
{
    // Nothing waits for an answer here, and the player's own receivers are not told on sending,
    // only by what the server sends back.
    SendMessage(ParkChatRoomDeleteTextMessage(Mycode(), std::move(commentId)), true).Forget();
}

void ChatRoomHandler::SendCreatureMoveMessage(ParkDefines::ParkOperationCreatureType creatureType,
                                              CellPosition position, AvatarDef::Direction direction, bool notSendSelf)
{
    SendMessage(ParkChatRoomCreatureMoveMessage(Mycode(), creatureType, position, direction), notSendSelf).Forget();
}

void ChatRoomHandler::SendCreatureLift(ParkDefines::ParkOperationCreatureType creatureType, bool notSendSelf)
{
    SendMessage(ParkChatRoomCreatureLiftMessage(Mycode(), creatureType), notSendSelf).Forget();
}

void ChatRoomHandler::SendPhrase(int messageId)
{
    SendMessage(ParkChatRoomPhraseMessage(Mycode(), messageId), false).Forget();
}

void ChatRoomHandler::SendInit(std::string creaturePropertiesJson, bool notSendSelf)
{
    SendMessage(ParkChatRoomCreatureInitializeMessage(Mycode(), std::move(creaturePropertiesJson)), notSendSelf)
        .Forget();
}

void ChatRoomHandler::SendPing()
{
    SendMessage(ParkChatRoomPingMessage(Mycode()), false).Forget();
}

// Unlike DisposeStream, this says goodbye over the open stream and leaves both streams open. The
// player's own receivers hear it too, and the task lets the caller wait for the sending.
Task<> ChatRoomHandler::SendExit(bool keyDelete, int homDollId, int pomletDollId)
{
    return SendMessage(ParkChatRoomLeaveMessage(Mycode(), keyDelete, homDollId, pomletDollId), false);
}

void ChatRoomHandler::SendWriting(bool writing)
{
    SendMessage(ParkChatRoomWritingMessage(Mycode(), writing), false).Forget();
}

void ChatRoomHandler::SendShower(bool isLevelUp, int level, int lifetimeTotal)
{
    SendMessage(ParkChatRoomShowerMessage(Mycode(), isLevelUp, level, lifetimeTotal), false).Forget();
}

// The start of a feeding is kept from the player's own receivers on sending, while SendFeedEnd
// publishes its record to them at once, with the new values.
void ChatRoomHandler::SendFeedBegin()
{
    SendMessage(ParkChatRoomFeedMessage(Mycode()), true).Forget();
}

void ChatRoomHandler::SendFeedEnd(int satiation, const std::array<Color, 3>& colors, bool isLevelUp, int level,
                                  int lifetimeTotal, int size)
{
    SendMessage(ParkChatRoomFeedMessage(Mycode(), satiation, colors, isLevelUp, level, lifetimeTotal, size), false)
        .Forget();
}

void ChatRoomHandler::SendPoop(int dd, bool hasTrouble, bool isLevelUp, int level, int lifetimeTotal)
{
    SendMessage(ParkChatRoomPoopMessage(Mycode(), dd, hasTrouble, isLevelUp, level, lifetimeTotal), false).Forget();
}

// Split in the same way as the other feeding: the start goes to the server only, the end to the
// player's receivers as well.
void ChatRoomHandler::SendPlumpPygmyFeedBegin()
{
    SendMessage(ParkChatRoomPlumpPygmyFeedMessage(Mycode()), true).Forget();
}

void ChatRoomHandler::SendPlumpPygmyFeedEnd(int red, int green, int blue)
{
    SendMessage(ParkChatRoomPlumpPygmyFeedMessage(Mycode(), red, green, blue), false).Forget();
}

void ChatRoomHandler::SendPlumpPygmyPoop(int dd)
{
    SendMessage(ParkChatRoomPlumpPygmyPoopMessage(Mycode(), dd), false).Forget();
}

void ChatRoomHandler::SendZodOvodi(std::string mycode, std::string parametersJson, bool notSendSelf)
{
    SendMessage(ParkChatRoomZodOvodiMessage(std::move(mycode), std::move(parametersJson)), notSendSelf).Forget();
}

// Waits for an answer, unlike the overload with a flag. CheckWaits looks for the player's own code
// in the answer, whichever code is passed in here.
void ChatRoomHandler::SendZodOvodi(std::string mycode, std::string parametersJson, ResultCallback onResult)
{
    const ParkChatRoomZodOvodiMessage message(std::move(mycode), std::move(parametersJson));
    WaitResponse(message, std::move(onResult));
    SendMessage(message, true).Forget();
}

void ChatRoomHandler::SendZodOvodiReaction(std::string mycode, std::string parametersJson)
{
    SendMessage(ParkChatRoomZodOvodiReactionMessage(std::move(mycode), std::move(parametersJson)), false).Forget();
}

// The callback tells whether the pickup was confirmed; until then the player's receivers get no
// record of it from the sending.
void ChatRoomHandler::SendObjectPickup(std::string entryId, int quantity, ResultCallback onResult)
{
    const ParkChatRoomObjectPickupMessage message(Mycode(), std::move(entryId), quantity);
    WaitResponse(message, std::move(onResult));
    SendMessage(message, true).Forget();
}

// Here notSendSelf does not silence the record but sends it to onIgnoreMessageSubject. Either way
// Publish checks the waits, so the player's own record serves as the confirmation that no server
// will send.
Task<> ParkOfflineChatRoomHandler::SendMessage(const ::chatstream::SendMessageStream& request, bool notSendSelf)
{
    if (const Message record = RecordOf(request))
        Publish(record, !notSendSelf);
    return {};
}

void ParkOfflineChatRoomHandler::SendTextMessage(std::string messageWithParam, ResultCallback onResult, bool isReply)
{
    const ParkChatRoomTextMessage message(Mycode(), std::move(messageWithParam), isReply);
    SendMessage(message, false).Forget();
    // No wait and no loading overlay are needed, as success is certain. The callback gets a null
    // record here, so it must not read the record without checking, and it runs after the
    // receivers have had the text.
    onResult(true, nullptr);
}

} // namespace Verant::Pomlet::Park
