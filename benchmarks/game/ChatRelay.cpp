#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/net/RpcChannel.h"
#include "support/Await.h"
#include "support/Figure.h"
#include "support/Programs.h"

#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>

using namespace Verant::Pomlet;

namespace {

constexpr const char* RoomType = "gt";
constexpr const char* ChatAct = "/cht";

/// A player signed up and seated at the park's gate, and how it joins the room's streams.
struct Seat {
    explicit Seat(const std::string& address)
    {
        Q7Interceptor invoker(RpcLogging::Off);
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{address}));
        ::account::AccountClient accounts(invoker);
        ::account::SignInRequest signIn;
        signIn.set_uid(Bench::Await(accounts.NoAuthSignUp({}).Response())->uid());
        const auto session = Bench::Await(accounts.NoAuthSignIn(signIn).Response());
        token = session->access_token();
        invoker.SetAccessToken(token);
        join.set_cr_id(Bench::Await(::roadmap::RoadMapClient(invoker).GetJoinGateInfo({}).Response())->cr_id());
        join.set_cr_ty(RoomType);
        join.set_my_cd(session->mycode());
    }

    ::chatstream::SendMessageStream Line(const std::string& text) const
    {
        ::chatstream::SendMessageStream message;
        message.set_cr_id(join.cr_id());
        message.set_cr_ty(RoomType);
        message.set_act(ChatAct);
        message.set_act_m(text);
        message.add_act_p(0);
        return message;
    }

    std::string token;
    ::chatstream::JoinChatRoomReq join;
};

/// A player of the park over our channel, holding the room's two streams.
struct ParkClient {
    ParkClient(const std::string& address, Seat seated) : seat(std::move(seated))
    {
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{address}));
        invoker.SetAccessToken(seat.token);
        heard.emplace(::chatstream::ChatStreamClient(invoker).JoinChatRoom(seat.join));
        speaking.emplace(::chatstream::ChatStreamClient(invoker).SendMessage());
    }

    /// Reads until a line of the speaker arrives, and reads each message as the room does.
    void Hear(const std::string& speakerMycode)
    {
        for (;;) {
            const auto message = Bench::Await(heard->Next());
            if (!message)
                throw Error("The room's stream ended.");
            std::vector<int> integers(message->act_p().begin(), message->act_p().end());
            const auto record =
                Park::CreateParkChatRoomMessage(message->my_cd(), message->act(), message->act_m(), integers);
            if (record && record->MessageType() == Park::ParkChatRoomMessageType::Text &&
                message->my_cd() == speakerMycode)
                return;
        }
    }

    void Say(const std::string& text) { Bench::Await(speaking->Write(seat.Line(text))); }

    Seat seat;
    Q7Interceptor invoker{RpcLogging::Off};
    std::optional<ServerStreamingCall<::chatstream::ReceiveMessageStream>> heard;
    std::optional<ClientStreamingCall<::chatstream::SendMessageStream, ::chatstream::MessageRes>> speaking;
};

/// A player of the same room through gRPC's generic stub alone, on this thread: it writes a line as the game does and
/// reads the room's messages off the same stream, parsing each.
class BareParkClient {
public:
    BareParkClient(const std::string& address, Seat seated)
        : seat(std::move(seated)), stub(grpc::CreateChannel(address, grpc::InsecureChannelCredentials()))
    {
        for (grpc::ClientContext* context : {&listenContext, &speakContext})
            context->AddMetadata("authorization", "Bearer " + seat.token);
        listening = stub.PrepareCall(&listenContext, ::chatstream::ChatStream::JoinChatRoom.path, &queue);
        listening->StartCall(Tag(1));
        Expect(1);
        grpc::ByteBuffer join = Buffer(seat.join.SerializeAsString());
        listening->Write(join, Tag(2));
        Expect(2);
        listening->WritesDone(Tag(3));
        Expect(3);
        speaking = stub.PrepareCall(&speakContext, ::chatstream::ChatStream::SendMessage.path, &queue);
        speaking->StartCall(Tag(4));
        Expect(4);
    }

    ~BareParkClient()
    {
        listenContext.TryCancel();
        speakContext.TryCancel();
    }

    void Say(const std::string& text)
    {
        grpc::ByteBuffer line = Buffer(seat.Line(text).SerializeAsString());
        speaking->Write(line, Tag(5));
        Expect(5);
    }

    void Hear(const std::string& speakerMycode)
    {
        for (;;) {
            grpc::ByteBuffer received;
            listening->Read(&received, Tag(6));
            Expect(6);
            grpc::Slice slice;
            ::chatstream::ReceiveMessageStream message;
            if (!received.DumpToSingleSlice(&slice).ok() ||
                !message.ParseFromArray(slice.begin(), static_cast<int>(slice.size())))
                throw Error("The bare room's message could not be read.");
            if (message.act() == ChatAct && message.my_cd() == speakerMycode)
                return;
        }
    }

    const Seat& Seated() const { return seat; }

private:
    static grpc::ByteBuffer Buffer(const std::string& bytes)
    {
        const grpc::Slice slice(bytes);
        return {&slice, 1};
    }

    static void* Tag(std::intptr_t number) { return reinterpret_cast<void*>(number); }

    void Expect(std::intptr_t number)
    {
        void* tag = nullptr;
        bool succeeded = false;
        if (!queue.Next(&tag, &succeeded) || !succeeded || tag != Tag(number))
            throw Error("The bare room's stream failed.");
    }

    Seat seat;
    grpc::CompletionQueue queue;
    grpc::GenericStub stub;
    grpc::ClientContext listenContext;
    grpc::ClientContext speakContext;
    std::unique_ptr<grpc::GenericClientAsyncReaderWriter> listening;
    std::unique_ptr<grpc::GenericClientAsyncReaderWriter> speaking;
};

} // namespace

// Each pair sits in the gate's room of a sandbox of its own, which serves from a process of its own, so that both
// lines take the same way through a server and neither pair hears the other's; the figure times this process's
// processor time, the work of the two clients alone, on every thread that each hands its streams to, and none of the
// servers', nor any wait for a processor.
FIGURE("chat-relay", 1.5)
{
    const Bench::SandboxProgram ourSandbox;
    const Bench::SandboxProgram bareSandbox;
    const std::string& ours = ourSandbox.RpcAddress();
    const std::string& bare = bareSandbox.RpcAddress();
    ParkClient listener(ours, Seat(ours));
    // A speaker joins the room, as a room takes lines only from those who hear it, but reads nothing it hears.
    ParkClient speaker(ours, Seat(ours));
    BareParkClient bareListener(bare, Seat(bare));
    BareParkClient bareSpeaker(bare, Seat(bare));
    const std::string& ourSpeaker = speaker.seat.join.my_cd();
    const std::string& bareSpeakerMycode = bareSpeaker.Seated().join.my_cd();
    const std::string line = "こんにちは、いいてんきだね";
    return Bench::Ratio(
        [&] {
            speaker.Say(line);
            listener.Hear(ourSpeaker);
        },
        [&] {
            bareSpeaker.Say(line);
            bareListener.Hear(bareSpeakerMycode);
        },
        {.seconds = 0.05, .processTime = true});
}
