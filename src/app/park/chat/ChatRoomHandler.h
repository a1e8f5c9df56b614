#pragma once

#include "app/core/AbstractHandler.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Subject.h"

#include <array>
#include <deque>
#include <exception>
#include <string>

namespace chatstream {
class MessageRes;
class ReceiveMessageStream;
class SendMessageStream;
} // namespace chatstream

namespace Verant::Pomlet {

template<typename Reply>
class ServerStreamingObservable;
template<typename Request, typename Reply>
class ClientStreamingOperator;

namespace Park {

/// The client of one park room's two chat streams: the server's stream of everything said in the room, and the
/// player's own stream of what the player says. What the player says reaches the room's receivers at once, unless
/// the sender waits for the server to confirm it; the server's copy of the player's own message is kept from them
/// where its kind asks for that.
class ChatRoomHandler : public AbstractHandler {
public:
    using Message = Ref<ParkChatRoomMessageData>;
    using ResultCallback = Callback<void(bool, Message)>;
    /// How long a message that waits for the server's confirmation waits.
    static constexpr double ResponseTimeoutSeconds = 10;

    explicit ChatRoomHandler(IAppHandlers& appHandlers);
    ~ChatRoomHandler() override;

    const std::string& RoomId() const { return roomId; }
    const std::string& RoomType() const { return roomType; }
    /// The player's own code, as the account has it now.
    std::string Mycode() const;

    /// What the room's receivers act on, on the main thread.
    const Observable<Message>& OnMessageReceived() const { return onMessageSubject; }
    /// The server's copies of the player's own messages that the receivers do not see.
    const Observable<Message>& OnIgnoreMessageReceived() const { return onIgnoreMessageSubject; }
    /// Failures of the open streams.
    const Observable<std::exception_ptr>& OnError() const { return onErrorSubject; }

    /// Opens the room's two streams; false when either failed, which `onError` hears of.
    Task<bool> JoinRoom(std::string mycode, std::string roomId, std::string roomType,
                        Callback<void(std::exception_ptr)> onError);
    /// Closes both streams; with `sendExit`, a goodbye goes out last, and the task ends once the server has taken it
    /// or its moment is over. The handler may join again.
    Task<> DisposeStream(bool sendExit);
    bool IsJoined() const;
    /// How many joins the handler has opened streams for: the failures of one join's streams tell of that join only.
    std::uint64_t Joins() const { return joins; }

    /// The one way out for every message. Without a send stream nothing happens.
    virtual Task<> SendMessage(const ::chatstream::SendMessageStream& request, bool notSendSelf);
    Task<> SendMessage(const ParkChatRoomMessageData& data, bool notSendSelf);
    ::chatstream::SendMessageStream CreateSendMessageRequest(const ParkChatRoomMessageData& data) const;
    /// Arms the wait for the server's answer to one message, before it is sent: `onResult` hears once.
    void WaitResponse(const ParkChatRoomMessageData& message, ResultCallback onResult);
    /// Ends every wait for an answer without a word to those who asked, and lets go of their hold on the overlay: the
    /// room that awaited them is left, and what it would have said belongs to no scene that follows.
    void EndWaits();

    virtual void SendTextMessage(std::string messageWithParam, ResultCallback onResult, bool isReply);
    void SendDeleteTextMessage(std::string commentId);
    void SendCreatureMoveMessage(ParkDefines::ParkOperationCreatureType creatureType, CellPosition position,
                                 AvatarDef::Direction direction, bool notSendSelf);
    void SendCreatureLift(ParkDefines::ParkOperationCreatureType creatureType, bool notSendSelf);
    void SendPhrase(int messageId);
    void SendInit(std::string creaturePropertiesJson, bool notSendSelf);
    void SendPing();
    Task<> SendExit(bool keyDelete, int homDollId, int pomletDollId);
    void SendWriting(bool writing);
    void SendShower(bool isLevelUp, int level, int lifetimeTotal);
    void SendFeedBegin();
    void SendFeedEnd(int satiation, const std::array<Color, 3>& colors, bool isLevelUp, int level, int lifetimeTotal,
                     int size);
    void SendPoop(int dd, bool hasTrouble, bool isLevelUp, int level, int lifetimeTotal);
    void SendPlumpPygmyFeedBegin();
    void SendPlumpPygmyFeedEnd(int red, int green, int blue);
    void SendPlumpPygmyPoop(int dd);
    void SendZodOvodi(std::string mycode, std::string parametersJson, bool notSendSelf);
    void SendZodOvodi(std::string mycode, std::string parametersJson, ResultCallback onResult);
    void SendZodOvodiReaction(std::string mycode, std::string parametersJson);
    void SendObjectPickup(std::string entryId, int quantity, ResultCallback onResult);

protected:
    /// Hands a record to the receivers, or to the stream that keeps it from them, and to the waits for answers.
    void Publish(const Message& message, bool toReceivers);

private:
    struct ResponseWait {
        Message sent;
        ResultCallback onResult;
        Hold overlay;
        ScopedSubscription timeout;
        /// The answer comes on the room's stream, which otherwise only listens, and is awaited against a clock.
        BackgroundWork expecting;
        std::uint64_t number = 0;
    };

    void OnReceived(const ::chatstream::ReceiveMessageStream& received);
    static Task<> CloseAfter(Task<> goodbye,
                             Ref<ServerStreamingObservable<::chatstream::ReceiveMessageStream>> listening);
    void Complete(std::uint64_t number, bool success, Message record);
    void CheckWaits(const Message& message);

    std::string roomId;
    std::string roomType;
    Ref<ServerStreamingObservable<::chatstream::ReceiveMessageStream>> serverStreamingObservable;
    Ref<ClientStreamingOperator<::chatstream::SendMessageStream, ::chatstream::MessageRes>> clientStreamingOperator;
    ScopedSubscription receiving;
    ScopedSubscription sendErrors;
    Subject<Message> onMessageSubject;
    Subject<Message> onIgnoreMessageSubject;
    Subject<std::exception_ptr> onErrorSubject;
    /// The messages that wait for the server's answer, oldest first.
    std::deque<ResponseWait> waits;
    std::uint64_t nextWait = 1;
    std::uint64_t joins = 0;
};

/// The room that plays without the chat server: what the player says comes straight back to the room.
class ParkOfflineChatRoomHandler final : public ChatRoomHandler {
public:
    using ChatRoomHandler::ChatRoomHandler;
    using ChatRoomHandler::SendMessage;

    Task<> SendMessage(const ::chatstream::SendMessageStream& request, bool notSendSelf) override;
    /// The text reaches the room at once, and the caller hears that it went.
    void SendTextMessage(std::string messageWithParam, ResultCallback onResult, bool isReply) override;
};

} // namespace Park
} // namespace Verant::Pomlet
