#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/FrameLoop.h"
#include "engine/net/RpcChannel.h"
#include "sandbox/Server.h"
#include "support/Figure.h"
#include "test/clientstream.client.h"
#include "test/serverstream.client.h"

#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>

using namespace Verant::Pomlet;

namespace {

/// Runs the main thread's network completions until the task is done, and gives its result.
template<typename T>
T Wait(const Task<T>& task)
{
    const MainThreadQueue completions = MainThreadQueue::Get();
    while (!task.IsDone()) {
        completions.WaitForWork(1);
        completions.Drain();
    }
    return task.GetResult();
}

/// A player of the park over our channel: signed up, seated at the gate, and holding the room's two streams.
struct ParkClient {
    ParkClient(const Sandbox::Server& sandbox, bool listens)
    {
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        ::account::AccountClient accounts(invoker);
        ::account::SignInRequest signIn;
        signIn.set_uid(Wait(accounts.NoAuthSignUp({}).Response())->uid());
        const auto session = Wait(accounts.NoAuthSignIn(signIn).Response());
        token = session->access_token();
        invoker.SetAccessToken(token);
        room = Wait(::roadmap::RoadMapClient(invoker).GetJoinGateInfo({}).Response())->cr_id();
        ::chatstream::JoinChatRoomReq join;
        join.set_cr_id(room);
        join.set_cr_ty("gt");
        join.set_my_cd(session->mycode());
        mycode = join.my_cd();
        if (listens)
            heard.emplace(::chatstream::ChatStreamClient(invoker).JoinChatRoom(join));
        speaking.emplace(::chatstream::ChatStreamClient(invoker).SendMessage());
    }

    /// Reads until a text of the room arrives, and reads it as the room does.
    void HearText()
    {
        for (;;) {
            const auto message = Wait(heard->Next());
            if (!message)
                throw Error("The room's stream ended.");
            std::vector<int> integers(message->act_p().begin(), message->act_p().end());
            const auto record =
                Park::CreateParkChatRoomMessage(message->my_cd(), message->act(), message->act_m(), integers);
            if (record && record->MessageType() == Park::ParkChatRoomMessageType::Text)
                return;
        }
    }

    void Say(const std::string& text)
    {
        ::chatstream::SendMessageStream message;
        message.set_cr_id(room);
        message.set_cr_ty("gt");
        message.set_act("/cht");
        message.set_act_m(text);
        message.add_act_p(0);
        Wait(speaking->Write(message));
    }

    Q7Interceptor invoker{RpcLogging::Off};
    std::string token;
    std::string room;
    std::string mycode;
    std::optional<ServerStreamingCall<::chatstream::ReceiveMessageStream>> heard;
    std::optional<ClientStreamingCall<::chatstream::SendMessageStream, ::chatstream::MessageRes>> speaking;
};

/// gRPC's generic stubs alone, relaying a message of the same size through the sandbox's bare test streams: one
/// client writes it, the other reads it.
class BareRelay {
public:
    BareRelay(const std::string& address, const std::string& token)
        : listener(OpenChannel(address)), speaker(OpenChannel(address))
    {
        for (grpc::ClientContext* context : {&listenContext, &speakContext})
            context->AddMetadata("authorization", "Bearer " + token);
        ::helloworld::HelloRequest hello;
        hello.set_name("bare");
        const grpc::Slice request(hello.SerializeAsString());
        grpc::ByteBuffer requestBuffer(&request, 1);
        listening = listener.PrepareCall(&listenContext, ::serverstream::ServerStreamTest::SayHello.path, &queue);
        listening->StartCall(Tag(1));
        Expect(1);
        listening->Write(requestBuffer, Tag(2));
        Expect(2);
        listening->WritesDone(Tag(3));
        Expect(3);
        Read(); // The greeting.
        speaking = speaker.PrepareCall(&speakContext, ::clientstream::ClientStreamTest::SayHello.path, &queue);
        speaking->StartCall(Tag(4));
        Expect(4);
    }

    ~BareRelay()
    {
        listenContext.TryCancel();
        speakContext.TryCancel();
    }

    void Relay(const std::string& text)
    {
        ::helloworld::HelloRequest hello;
        hello.set_name(text);
        const grpc::Slice bytes(hello.SerializeAsString());
        grpc::ByteBuffer buffer(&bytes, 1);
        speaking->Write(buffer, Tag(5));
        Expect(5);
        Read();
    }

private:
    static std::shared_ptr<grpc::Channel> OpenChannel(const std::string& address)
    {
        return grpc::CreateChannel(address, grpc::InsecureChannelCredentials());
    }

    static void* Tag(std::intptr_t number) { return reinterpret_cast<void*>(number); }

    void Expect(std::intptr_t number)
    {
        void* tag = nullptr;
        bool succeeded = false;
        if (!queue.Next(&tag, &succeeded) || !succeeded || tag != Tag(number))
            throw Error("The bare relay failed.");
    }

    void Read()
    {
        grpc::ByteBuffer received;
        listening->Read(&received, Tag(6));
        Expect(6);
        grpc::Slice slice;
        if (!received.DumpToSingleSlice(&slice).ok())
            throw Error("The bare relay read nothing.");
        ::helloworld::HelloReply().ParseFromArray(slice.begin(), static_cast<int>(slice.size()));
    }

    grpc::CompletionQueue queue;
    grpc::GenericStub listener;
    grpc::GenericStub speaker;
    grpc::ClientContext listenContext;
    grpc::ClientContext speakContext;
    std::unique_ptr<grpc::GenericClientAsyncReaderWriter> listening;
    std::unique_ptr<grpc::GenericClientAsyncReaderWriter> speaking;
};

} // namespace

FIGURE("chat-relay", 1.5)
{
    const Sandbox::Server sandbox;
    ParkClient listener(sandbox, true);
    // The speaker joins the room, as a room takes lines only from those who hear it, but reads nothing it hears.
    ParkClient speaker(sandbox, true);
    const std::string line = "こんにちは、いいてんきだね";
    BareRelay bare(sandbox.RpcAddress(), listener.token);
    return Bench::Ratio(
        [&] {
            speaker.Say(line);
            listener.HearText();
        },
        [&] { bare.Relay(line); });
}
