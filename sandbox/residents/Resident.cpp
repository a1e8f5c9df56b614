/*
 * Carries a resident's traffic to the game server on this machine: single calls, held streams of
 * replies and held streams of requests, over one gRPC channel per resident. Exchange opens the
 * channel on its first use, and Token reaches Exchange through SignIn while no token is held, so
 * Listen and Write must ask for the token before they use the channel. Replies of a Stream arrive
 * on its own thread and wait for Heard, while single calls and Outgoing block the calling thread.
 * Target and LineFor skip the network and read the backend directly.
 */
#include "sandbox/residents/Resident.h"

#include "account/account.client.h"
#include "sandbox/frame/Backend.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/RequestKeys.h"
#include "sandbox/frame/Secrets.h"
#include "sandbox/frame/Texts.h"

#include <grpcpp/client_context.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/byte_buffer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <iterator>
#include <mutex>
#include <thread>

namespace Sandbox {

namespace {

/// A resident never waits longer for an answer, so that a held call cannot stop its runner for good.
constexpr std::chrono::seconds AnswerWithin(10);
/// It signs in again this long before its token runs out.
constexpr std::int64_t TokenMarginMilliseconds = 60'000;
/// How far back a sign-in counts for a habit that acts on anyone.
constexpr std::int64_t RecentMilliseconds = 24LL * 60 * 60 * 1000;

// Without a certificate the channel is plaintext. With one, that certificate is the root the
// server's own is checked against, so the server's must be valid for 127.0.0.1.
std::shared_ptr<grpc::ChannelCredentials> Credentials(const Options& options)
{
    if (options.certificate.empty())
        return grpc::InsecureChannelCredentials();
    grpc::SslCredentialsOptions tls;
    tls.pem_root_certs = options.certificate;
    return grpc::SslCredentials(tls);
}

/// The players who play for themselves, as the server's list of who has been signed in tells.
std::vector<stored::Account> RealPlayers(Backend& backend)
{
    // The accounts are copied out, so the result does not depend on this Context, which ends with
    // the function.
    Context context(backend);
    std::vector<stored::Account> players;
    for (const Player& player : context.Players())
        if (!player.IsNeighbour() && player.Account().signed_in_at() > 0)
            players.push_back(player.Account());
    return players;
}

grpc::ByteBuffer ToBuffer(const std::string& bytes)
{
    // The slice copies the bytes and the buffer holds a reference to it, so neither the string nor
    // this local has to outlive the write.
    const grpc::Slice slice(bytes);
    return {&slice, 1};
}

std::string FromBuffer(grpc::ByteBuffer& buffer)
{
    grpc::Slice slice;
    // A buffer that no read ever filled cannot be dumped and gives an empty string, which callers
    // cannot tell from an empty message.
    if (!buffer.DumpToSingleSlice(&slice).ok())
        return {};
    return {reinterpret_cast<const char*>(slice.begin()), slice.size()};
}

/// The failures after which the game tries a call once more: a lost answer, or a token that the server forgot.
bool IsWorthRetrying(Engine::RpcStatusCode code)
{
    using enum Engine::RpcStatusCode;
    return code == Unauthenticated || code == DeadlineExceeded || code == Unknown || code == Unavailable;
}

/// Waits for the one operation under way on the queue and tells whether it succeeded.
bool Await(grpc::CompletionQueue& queue)
{
    // The tag is ignored, which works only while each queue has a single operation pending; every
    // caller waits for one operation before it starts the next.
    void* tag = nullptr;
    bool succeeded = false;
    return queue.Next(&tag, &succeeded) && succeeded;
}

/// Waits as `Await` does, but cancels the call when its answer takes too long, which then fails the operation.
bool AwaitWithin(grpc::CompletionQueue& queue, grpc::ClientContext& context)
{
    void* tag = nullptr;
    bool succeeded = false;
    switch (queue.AsyncNext(&tag, &succeeded, std::chrono::system_clock::now() + AnswerWithin)) {
    case grpc::CompletionQueue::GOT_EVENT:
        return succeeded;
    case grpc::CompletionQueue::TIMEOUT:
        // Cancelling makes the pending operation complete soon. Its event must still be taken
        // here, because gRPC may write to the caller's buffer or status until then, and the next
        // wait would otherwise receive this stale event.
        context.TryCancel();
        Await(queue);
        return false;
    default:
        return false;
    }
}

// gRPC requires a queue to be shut down and emptied until Next returns false before it is
// destroyed.
void Drain(grpc::CompletionQueue& queue)
{
    queue.Shutdown();
    void* tag = nullptr;
    bool succeeded = false;
    while (queue.Next(&tag, &succeeded))
        continue;
}

} // namespace

/// One stream of replies that a resident holds open, read on a thread of its own into a short list.
class Resident::Stream {
public:
    Stream(const std::shared_ptr<grpc::Channel>& channel, const std::string& path, const std::string& request,
           const std::string& bearer)
    {
        context.AddMetadata("authorization", "Bearer " + bearer);
        // Started in the constructor's body, when every member the thread uses is already
        // initialised. Path and request are captured by value, since the caller's strings may be
        // gone before the thread reads them.
        reader = std::thread([this, channel, path, request] { Read(channel, path, request); });
    }

    ~Stream()
    {
        // Cancelling fails whatever operation the thread is waiting for, so that Read runs to its
        // end; without it the join could wait as long as the server keeps the stream open.
        context.TryCancel();
        reader.join();
    }

    bool IsOpen() const { return open; }

    std::vector<std::string> Take()
    {
        // Only the swap happens under the lock, so the reading thread is not held up while the
        // messages are moved into the vector.
        std::deque<std::string> taken;
        {
            const std::scoped_lock lock(mutex);
            taken.swap(arrived);
        }
        return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
    }

private:
    // When nobody collects the messages, the oldest go first: the 101st arrival drops the first.
    static constexpr std::size_t MaxKept = 100;

    void Read(const std::shared_ptr<grpc::Channel>& channel, const std::string& path, const std::string& request)
    {
        grpc::GenericStub stub(channel);
        grpc::CompletionQueue queue;
        const auto call = stub.PrepareCall(&context, path, &queue);
        call->StartCall(this);
        if (Await(queue)) {
            call->Write(ToBuffer(request), this);
            if (Await(queue)) {
                // One request is all this stream sends, so its sending side is closed before the
                // replies are read.
                call->WritesDone(this);
                Await(queue);
            }
        }
        // The loop ends at the first failed read, whether the server finished, the connection
        // broke or the destructor cancelled. A failed start or write above ends up here too, as
        // the first read then fails.
        for (grpc::ByteBuffer buffer;; buffer.Clear()) {
            call->Read(&buffer, this);
            if (!Await(queue))
                break;
            const std::scoped_lock lock(mutex);
            arrived.push_back(FromBuffer(buffer));
            if (arrived.size() > MaxKept)
                arrived.pop_front();
        }
        // Set after the last message is stored. Messages left in the list can still be taken once
        // the stream counts as closed.
        open = false;
        grpc::Status status;
        call->Finish(&status, this);
        Await(queue);
        queue.Shutdown();
        void* tag = nullptr;
        bool succeeded = false;
        while (queue.Next(&tag, &succeeded))
            continue;
    }

    grpc::ClientContext context;
    std::atomic<bool> open = true;
    std::mutex mutex;
    std::deque<std::string> arrived;
    std::thread reader;
};

/// One stream of requests that a resident holds open, written on the resident's own thread, one request at a time.
class Resident::Outgoing {
public:
    Outgoing(const std::shared_ptr<grpc::Channel>& channel, std::string callPath, const std::string& bearer)
        : path(std::move(callPath))
    {
        context.AddMetadata("authorization", "Bearer " + bearer);
        grpc::GenericStub stub(channel);
        call = stub.PrepareCall(&context, path, &queue);
        call->StartCall(this);
        // A failed start does not throw here; the first Write or Finish reports it, with the
        // status the server gave.
        usable = AwaitWithin(queue, context);
    }

    ~Outgoing()
    {
        // A stream dropped without Finish is cancelled rather than closed, so the server may not
        // get to process its last requests. The status is collected only if Ended has not done so,
        // since a call may be finished only once.
        if (!finished) {
            context.TryCancel();
            grpc::Status status;
            call->Finish(&status, this);
            Await(queue);
        }
        Drain(queue);
    }

    bool IsUsable() const { return usable; }

    void Write(const std::string& request)
    {
        if (usable) {
            call->Write(ToBuffer(request), this);
            usable = AwaitWithin(queue, context);
        }
        if (usable)
            return;
        // A failed write says nothing of the cause, which only the final status tells. An OK
        // status still means this request was not taken, so it is reported as Unavailable.
        const Engine::RpcStatus status = Ended();
        throw ResidentCallFailed(
            path, status.IsOk() ? Engine::RpcStatus{Engine::RpcStatusCode::Unavailable, "the server ended the stream"}
                                : status);
    }

    std::string Finish()
    {
        grpc::ByteBuffer reply;
        if (usable) {
            // Closing the sending side tells the server that no more requests follow, which lets
            // it answer with its one reply. The results of the waits may be passed over, because
            // Ended reports any failure.
            call->WritesDone(this);
            if (AwaitWithin(queue, context)) {
                call->Read(&reply, this);
                AwaitWithin(queue, context);
            }
        }
        usable = false;
        const Engine::RpcStatus status = Ended();
        if (!status.IsOk())
            throw ResidentCallFailed(path, status);
        return FromBuffer(reply);
    }

private:
    /// How the server ended the stream; it is asked once.
    Engine::RpcStatus Ended()
    {
        if (!finished) {
            finished = true;
            grpc::Status status;
            call->Finish(&status, this);
            // A default status is OK, so without this check a Finish that got no answer in time
            // could pass for a success.
            if (!AwaitWithin(queue, context) && status.ok())
                status = grpc::Status(grpc::StatusCode::UNAVAILABLE, "the stream was lost");
            ending = {static_cast<Engine::RpcStatusCode>(status.error_code()), status.error_message()};
        }
        return ending;
    }

    std::string path;
    // The call is declared after the context and the queue it uses, and is therefore destroyed
    // before them.
    grpc::ClientContext context;
    grpc::CompletionQueue queue;
    std::unique_ptr<grpc::GenericClientAsyncReaderWriter> call;
    bool usable = false;
    bool finished = false;
    Engine::RpcStatus ending;
};

// The base class is initialised first, so the detail is read before the failure is moved into the
// member.
ResidentCallFailed::ResidentCallFailed(const std::string& path, Engine::RpcStatus failure)
    : std::runtime_error(path + " failed: " + failure.detail), status(std::move(failure))
{}

// The seed is read from the member, as the parameter has been moved from by then; this needs the
// script to be declared before the random source in the class.
Resident::Resident(Backend& sharedBackend, Device ownDevice, stored::Resident ownScript)
    : backend(sharedBackend),
      device(std::move(ownDevice)),
      script(std::move(ownScript)),
      random(Engine::Random::Salted(script.seed()))
{}

// Defaulted here, where Stream and Outgoing are complete types, as destroying their unique_ptrs
// requires.
Resident::~Resident() = default;
Resident::Resident(Resident&&) noexcept = default;

// Any other word counts as a mycode and is returned unchecked, except the resident's own, which
// gives none. An empty target means the same as "latest".
std::optional<std::string> Resident::Target(const stored::Habit& habit)
{
    const std::string& target = habit.target();
    if (!target.empty() && target != "latest" && target != "anyone")
        return target == device.mycode ? std::nullopt : std::optional(target);

    std::vector<stored::Account> players = RealPlayers(backend);
    if (target == "anyone") {
        const std::int64_t since = backend.clock.Now() - RecentMilliseconds;
        // A sign-in exactly 24 hours old still counts; one a millisecond older does not.
        std::erase_if(players, [&](const stored::Account& account) { return account.signed_in_at() < since; });
        if (players.empty())
            return std::nullopt;
        return players[random.Index(players.size())].mycode();
    }
    const auto latest = std::ranges::max_element(players, {}, &stored::Account::signed_in_at);
    return latest == players.end() ? std::nullopt : std::optional(latest->mycode());
}

std::string Resident::Line(const stored::Habit& habit)
{
    // Index is asked only when there are lines to choose from. Each choice advances the random
    // source that Target and the acts also draw from.
    return habit.lines().empty() ? std::string() : habit.lines(static_cast<int>(random.Index(habit.lines_size())));
}

// The line is put in the language of the player who will read it, or the resident's own when the
// mycode is empty. An unknown mycode leaves "ja".
std::string Resident::LineFor(const stored::Habit& habit, const std::string& mycode)
{
    std::string language = "ja";
    Context context(backend);
    for (const Player& player : context.Players())
        if (player.Mycode() == (mycode.empty() ? device.mycode : mycode))
            language = player.Account().lang();
    return InLanguage(Line(habit), language);
}

void Resident::Listen(const std::string& path, const std::string& request)
{
    // An earlier stream on the same path is closed first; emplace would otherwise keep the old one
    // and discard the new.
    streams.erase(path);
    // This may sign in, which also creates the channel used on the next line. The stream keeps
    // this token for its whole life, even after a later sign-in.
    const std::string& bearer = Token();
    streams.emplace(path, std::make_unique<Stream>(channel, path, request, bearer));
}

// Each message is handed out once. Without a stream the list is empty, just as when nothing has
// arrived.
std::vector<std::string> Resident::Heard(const std::string& path)
{
    const auto found = streams.find(path);
    return found == streams.end() ? std::vector<std::string>() : found->second->Take();
}

bool Resident::IsListening(const Engine::RpcMethod& method) const
{
    const auto found = streams.find(method.path);
    return found != streams.end() && found->second->IsOpen();
}

void Resident::Write(const std::string& path, const std::string& request)
{
    auto found = outgoing.find(path);
    if (found == outgoing.end()) {
        const std::string& bearer = Token();
        found = outgoing.emplace(path, std::make_unique<Outgoing>(channel, path, bearer)).first;
    }
    // Counted before the write, since the server may handle the request before Write returns. If
    // the count is 4 here, the wait below ends once it reaches 5.
    const int handled = backend.handled.Of(path, Mid());
    try {
        found->second->Write(request);
    } catch (const ResidentCallFailed&) {
        // The broken stream is removed, so that the next Write on this path opens a new one.
        outgoing.erase(found);
        throw;
    }
    // The write is over once the request is on its way, and the server's thread takes it in its own time: a call or
    // a line of another stream that the resident sends next could overtake it, and a look at the server miss it.
    if (!backend.handled.WaitFor(path, Mid(), handled + 1, AnswerWithin)) {
        outgoing.erase(path);
        throw ResidentCallFailed(path, {Engine::RpcStatusCode::DeadlineExceeded, "the server never took the request"});
    }
}

std::uint64_t Resident::Mid()
{
    // Zero means not looked up yet; afterwards the value is kept and no Context is needed.
    if (mid == 0) {
        Context context(backend);
        mid = context.PlayerByMycode(device.mycode).Mid();
    }
    return mid;
}

std::string Resident::Finish(const std::string& path)
{
    auto found = outgoing.find(path);
    if (found == outgoing.end())
        throw ResidentCallFailed(path, {Engine::RpcStatusCode::FailedPrecondition, "no stream is open"});
    // Taken out of the map before it is finished, so that even a failing Finish leaves no used-up
    // stream behind for a later Write.
    const std::unique_ptr<Outgoing> stream = std::move(found->second);
    outgoing.erase(found);
    return stream->Finish();
}

bool Resident::IsWriting(const Engine::RpcMethod& method) const
{
    const auto found = outgoing.find(method.path);
    // This reflects the last operation only: a stream that the server has ended since then still
    // counts as writing until the next Write fails.
    return found != outgoing.end() && found->second->IsUsable();
}

std::int64_t Resident::Now() const
{
    return backend.clock.Now();
}

void Resident::HangUp(const Engine::RpcMethod& method)
{
    // Destroying the entries cancels the streams, and for a stream of replies also waits for its
    // thread. To have the sent requests answered, call Finish first.
    streams.erase(method.path);
    outgoing.erase(method.path);
}

void Resident::HangUpAll()
{
    streams.clear();
    outgoing.clear();
}

const std::string& Resident::Token()
{
    // A token that expires at 1,000,000 is renewed from 940,000 on, so that it does not run out
    // during a call.
    if (token.empty() || tokenExpiresAt - TokenMarginMilliseconds <= backend.clock.Now())
        SignIn();
    return token;
}

std::string Resident::SendBytes(const std::string& path, const std::string& request)
{
    // As the game does: one key for the act, carried by its retry too, so that a call whose answer was lost is not
    // carried out twice; and a new sign-in when the server has forgotten the token.
    const std::string key = NewSecret();
    try {
        // Token is called inside the try, so a failed sign-in gets the second chance too. The
        // second attempt below has no handler, and its failure reaches the caller.
        return Exchange(path, request, Token(), key);
    } catch (const ResidentCallFailed& failure) {
        if (!IsWorthRetrying(failure.status.code))
            throw;
        if (failure.status.code == Engine::RpcStatusCode::Unauthenticated)
            SignIn();
    }
    return Exchange(path, request, Token(), key);
}

void Resident::SignIn()
{
    // Cleared first, so that after a failed sign-in the next Token call tries again instead of
    // returning the old one.
    token.clear();
    ::account::SignInRequest request;
    request.set_uid(device.uid);
    request.set_lang(device.lang);
    request.set_time_zone(device.timeZone);
    ::account::SignInReply reply;
    const auto& method = ::account::Account::NoAuthSignIn;
    // This goes straight to Exchange, without token or key: SendBytes would ask Token, which would
    // call SignIn again without end.
    if (!reply.ParseFromString(Exchange(method.path, request.SerializeAsString(), {}, {})))
        throw ResidentCallFailed(method.path, {Engine::RpcStatusCode::Internal, "the reply does not parse"});
    token = reply.access_token();
    tokenExpiresAt = reply.access_token_expire_at();
}

std::string Resident::Exchange(const std::string& path, const std::string& request, const std::string& bearer,
                               const std::string& key)
{
    if (!channel)
        channel =
            grpc::CreateChannel("127.0.0.1:" + std::to_string(backend.options.rpcPort), Credentials(backend.options));
    grpc::ClientContext context;
    // The deadline guarantees that the call completes, so the plain Next below cannot block
    // forever.
    context.set_deadline(std::chrono::system_clock::now() + AnswerWithin);
    if (!bearer.empty())
        context.AddMetadata("authorization", "Bearer " + bearer);
    if (!key.empty())
        context.AddMetadata(RequestKeys::Header, key);

    const grpc::ByteBuffer requestBuffer = ToBuffer(request);
    grpc::ByteBuffer replyBuffer;
    grpc::GenericStub stub(channel);
    grpc::CompletionQueue queue;
    grpc::Status status;
    const auto call = stub.PrepareUnaryCall(&context, path, requestBuffer, &queue);
    call->StartCall();
    call->Finish(&replyBuffer, &status, this);
    void* tag = nullptr;
    bool succeeded = false;
    // Whether the call succeeded is read from the status alone. The reply and status are filled in
    // by the time this event arrives, and not before.
    queue.Next(&tag, &succeeded);
    queue.Shutdown();
    while (queue.Next(&tag, &succeeded))
        continue;

    // The cast needs RpcStatusCode to number its values as gRPC does; SendBytes chooses by this
    // code whether to retry.
    if (!status.ok())
        throw ResidentCallFailed(path,
                                 {static_cast<Engine::RpcStatusCode>(status.error_code()), status.error_message()});
    return FromBuffer(replyBuffer);
}

} // namespace Sandbox
