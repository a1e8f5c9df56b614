#include "account/account.client.h"
#include "engine/core/Error.h"
#include "store/store.client.h"
#include "support/Figure.h"
#include "support/Programs.h"
#include "wishlist/wishlist.client.h"

#include <fmt/format.h>
#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Players = 48;
constexpr int Rounds = 3;
constexpr std::chrono::seconds RoundLength(60);
/// A call that takes longer than this has failed: no wait of the figure's is without an end.
constexpr std::chrono::seconds CallPatience(30);
constexpr const char* Apple = "8000-1-001-FO";
constexpr int ApplePrice = 30;
constexpr double KibibytesPerMebibyte = 1024;

/// One player's device: a connection of its own to the sandbox, over gRPC's generic stub on the calling thread, so
/// that 48 of them on threads of their own keep the server as busy as it answers.
class Device {
public:
    explicit Device(const std::string& address, int number) : number(number), stub(OpenChannel(address)) {}

    /// Signs a new account up and in.
    void SignUp()
    {
        ::account::SignUpReply account;
        if (!Call(::account::Account::NoAuthSignUp.path, ::account::SignUpRequest(), NewKey(), &account))
            throw Engine::Error("A player of the keyed calls could not sign up.");
        ::account::SignInRequest request;
        request.set_uid(account.uid());
        ::account::SignInReply session;
        if (!Call(::account::Account::NoAuthSignIn.path, request, NewKey(), &session))
            throw Engine::Error("A player of the keyed calls could not sign in.");
        token = session.access_token();
        refreshToken = session.refresh_token();
    }

    /// Makes the player's calls until `end`, each under a fresh key but for the retries, and counts them.
    void PlayUntil(Clock::time_point end)
    {
        std::string lastPath;
        std::string lastRequest;
        std::string lastKey;
        for (int step = 0; Clock::now() < end; ++step) {
            std::string path;
            std::unique_ptr<google::protobuf::Message> request;
            switch (step % 8) {
            case 0: {
                auto buy = std::make_unique<::store::StoreBuyRequest>();
                (*buy->mutable_product_id_to_qty_map())[Apple] = 1;
                buy->set_total_price(ApplePrice);
                path = ::store::Store::Buy.path;
                request = std::move(buy);
                break;
            }
            case 1:
            case 2: {
                auto wish = std::make_unique<::wishlist::ItemActionRequest>();
                wish->set_item_id(Apple);
                path = step % 8 == 1 ? ::wishlist::WishList::Regist.path : ::wishlist::WishList::Unregist.path;
                request = std::move(wish);
                break;
            }
            case 3: {
                auto push = std::make_unique<::account::PushTokenRequest>();
                push->set_push_token(fmt::format("push-{}-{}", number, step));
                path = ::account::Account::RegistPushToken.path;
                request = std::move(push);
                break;
            }
            case 4: {
                auto language = std::make_unique<::account::SwitchLangRequest>();
                language->set_lang(step % 16 == 4 ? "en" : "ja");
                path = ::account::Account::SwitchLang.path;
                request = std::move(language);
                break;
            }
            case 5: {
                // An answer with a token, which only the sandbox's memory holds.
                auto renewal = std::make_unique<::account::RefreshTokenRequest>();
                renewal->set_refresh_token(refreshToken);
                path = ::account::Account::NoAuthRefreshAccessToken.path;
                request = std::move(renewal);
                break;
            }
            case 6:
                // A retry of the call before, whose answer the player lost, under its key.
                Send(lastPath, lastRequest, lastKey);
                continue;
            default:
                path = ::account::Account::Wakeup.path;
                request = std::make_unique<::account::WakeupRequest>();
                break;
            }
            lastPath = path;
            lastRequest = request->SerializeAsString();
            lastKey = NewKey();
            Send(lastPath, lastRequest, lastKey);
        }
    }

    std::int64_t Calls() const { return calls; }

private:
    static std::shared_ptr<grpc::Channel> OpenChannel(const std::string& address)
    {
        // A connection of the player's own, as on a device of its own.
        grpc::ChannelArguments arguments;
        arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
        return grpc::CreateCustomChannel(address, grpc::InsecureChannelCredentials(), arguments);
    }

    std::string NewKey() { return fmt::format("{:08x}{:024x}", number, ++keys); }

    bool Call(const std::string& path, const google::protobuf::Message& request, const std::string& key,
              google::protobuf::Message* reply)
    {
        const auto bytes = Send(path, request.SerializeAsString(), key);
        return bytes && (!reply || reply->ParseFromString(*bytes));
    }

    /// The reply's bytes, or none when the call failed; a refusal is as much a call as an answer.
    std::optional<std::string> Send(const std::string& path, const std::string& requestBytes, const std::string& key)
    {
        grpc::ClientContext context;
        context.set_deadline(std::chrono::system_clock::now() + CallPatience);
        if (!token.empty())
            context.AddMetadata("authorization", "Bearer " + token);
        context.AddMetadata("q7-request-key", key);
        const grpc::Slice slice(requestBytes);
        const auto call = stub.PrepareUnaryCall(&context, path, {&slice, 1}, &queue);
        grpc::ByteBuffer received;
        grpc::Status status;
        call->StartCall();
        call->Finish(&received, &status, this);
        void* tag = nullptr;
        bool succeeded = false;
        if (!queue.Next(&tag, &succeeded))
            throw Engine::Error("A player's calls stopped.");
        ++calls;
        grpc::Slice replyBytes;
        if (!status.ok() || !received.DumpToSingleSlice(&replyBytes).ok())
            return std::nullopt;
        return std::string(reinterpret_cast<const char*>(replyBytes.begin()), replyBytes.size());
    }

    int number;
    std::int64_t keys = 0;
    std::int64_t calls = 0;
    std::string token;
    std::string refreshToken;
    grpc::CompletionQueue queue;
    grpc::GenericStub stub;
};

double Mebibytes(long kilobytes)
{
    return static_cast<double>(kilobytes) / KibibytesPerMebibyte;
}

} // namespace

// The sandbox in a process of its own, and 48 players on threads of this one making mixed keyed calls without a
// pause for three rounds of a minute: how many mebibytes its resident memory grew over the third round. What it keeps
// for keyed calls lives in its store but for a bounded few answers with tokens, so the third round adds no more to it
// than the second.
FIGURE("keyed-memory", 10)
{
    const Bench::SandboxProgram sandbox;
    std::vector<std::unique_ptr<Device>> devices;
    for (int number = 0; number < Players; ++number) {
        devices.push_back(std::make_unique<Device>(sandbox.RpcAddress(), number));
        devices.back()->SignUp();
    }
    std::vector<long> resident{sandbox.ResidentKilobytes()};
    std::int64_t callsBefore = 0;
    for (int round = 0; round < Rounds; ++round) {
        const auto end = Clock::now() + RoundLength;
        std::vector<std::thread> threads;
        for (const auto& device : devices)
            threads.emplace_back([&device, end] { device->PlayUntil(end); });
        for (std::thread& thread : threads)
            thread.join();
        resident.push_back(sandbox.ResidentKilobytes());
        std::int64_t calls = 0;
        for (const auto& device : devices)
            calls += device->Calls();
        std::fprintf(stderr,
                     "keyed-memory round %d: %lld calls, %.0f a second; the sandbox's resident memory %.1f MiB\n",
                     round + 1, static_cast<long long>(calls - callsBefore),
                     static_cast<double>(calls - callsBefore) / static_cast<double>(RoundLength.count()),
                     Mebibytes(resident.back()));
        callsBefore = calls;
    }
    std::fprintf(stderr, "keyed-memory: %.1f MiB before the first round\n", Mebibytes(resident.front()));
    return Mebibytes(resident[Rounds] - resident[Rounds - 1]);
}
