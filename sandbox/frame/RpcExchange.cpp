#include "sandbox/frame/RpcExchange.h"

#include "sandbox/frame/Backend.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/frame/RpcConnection.h"
#include "sandbox/frame/Secrets.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/frame/Tokens.h"
#include "sandbox/state/player.pb.h"

#include "engine/core/ScopeGuard.h"

#include <algorithm>

namespace Sandbox {

using Engine::RpcKind;
using Engine::RpcStatus;
using Engine::RpcStatusCode;

namespace {

constexpr std::string_view BearerPrefix = "Bearer ";
/// How long a request may wait for a call that it overtook, and how often it looks again.
constexpr std::chrono::seconds RetryPatience(2);
constexpr std::chrono::milliseconds RetryInterval(5);
/// A field tag that never ends, which no message can parse.
constexpr const char* GarbledMessage = "\xff\xff\xff";
/// The answer's header that tells the game to read its notices again.
constexpr const char* NoticeHeader = "q7-notice";
constexpr const char* BeginnerHeader = "qz-beginner-quest";

/// A notice raised for the caller since their last answer, by their own act or another player's, is told on this
/// answer, whatever it answers, so that the game reads its notices again and marks what waits; it is told once.
void TellNewNotices(Call& call, const Engine::RpcHeaders& headers)
{
    auto& news = call.State<stored::NoticeNews>();
    if (!news.untold())
        return;
    news.set_untold(false);
    // An answer that moved the beginner course has the game read its notices already.
    const auto says = [&](const char* name) {
        return std::ranges::find(headers, std::pair<std::string, std::string>(name, "true")) != headers.end();
    };
    if (!says(NoticeHeader) && !says(BeginnerHeader))
        call.SetHeader(NoticeHeader, "true");
}

} // namespace

RpcExchange::RpcExchange(Backend& sharedBackend, std::shared_ptr<RpcConnection> acceptedConnection)
    : backend(sharedBackend),
      connection(std::move(acceptedConnection)),
      path(connection->Path()),
      handler(Registry::Instance().Find(path))
{
    state.outbox = std::make_shared<Outbox>(connection->Bell());
}

Flow<> RpcExchange::Run()
{
    RpcStatus status;
    try {
        status = co_await Serve();
    } catch (const Refusal& refusal) {
        status = refusal.ToStatus(state.language);
    } catch (const std::exception& error) {
        status = Refusal::SystemError(error.what()).ToStatus(state.language);
    }
    backend.Trace(path, status.IsOk() ? "ok" : status.detail);
    connection->AddHeaders(state.responseHeaders);
    connection->Finish(status, lastMessage);
    RunEndHook();
    // What the call was sent and did not handle, as it ended first, is as handled as it will ever be.
    Settle();
}

void RpcExchange::Settle()
{
    if (requestsRead > requestsSettled)
        backend.handled.Count(path, state.mid, requestsRead - requestsSettled);
    requestsSettled = requestsRead;
}

void RpcExchange::RunEndHook()
{
    if (!state.onEnd)
        return;
    const auto hook = std::exchange(state.onEnd, {});
    try {
        Call call(backend, state);
        call.StopListening(); // Whatever it says is for the others.
        hook(call);
        call.Commit();
    } catch (const std::exception& error) {
        backend.Trace(path, std::string("end hook failed: ") + error.what());
    }
}

Flow<RpcStatus> RpcExchange::Serve()
{
    std::optional<std::string> request = co_await ReadRequest();
    const Fault fault = backend.faults.Strike(path);
    state.responseHeaders = fault.headers;
    if (!fault.afterHandling) {
        if (const auto struck = Apply(fault))
            co_return *struck;
    }

    const Engine::ScopeGuard closed([&] {
        if (openStream != 0)
            backend.streams.Close(openStream);
    });
    Admit();
    const bool streams = StreamsRequests() || StreamsReplies();
    const auto reply = NewLike(handler->replyPrototype());
    // A request of a stream that is refused is undone alone, and those behind it are served: the call ends with the
    // first refusal once the client has sent them all, or at once with one that ends the stream.
    std::optional<Refusal> refused;
    while (request) {
        try {
            co_await Handle(*request, *reply);
        } catch (const Refusal& refusal) {
            if (!StreamsRequests() || refusal.EndsStream())
                throw;
            backend.Trace(path, std::string("refused one request: ") + refusal.what());
            if (!refused)
                refused = refusal;
        }
        co_await WriteOutbox();
        Settle();
        // On a stream, the answer that goes astray is the rest of it, once the server has acted on the first request.
        if (fault.afterHandling && streams) {
            if (const auto struck = Apply(fault))
                co_return *struck;
        }
        request = StreamsRequests() ? co_await ReadRequest() : std::nullopt;
    }
    // A listening stream is written by the threads that tell it something, and nothing waits for it meanwhile but an
    // entry of gRPC's, until the outbox is closed or the call ends, whichever side ends it.
    if (state.isListening && !state.outbox->IsClosed()) {
        connection->AddHeaders(state.responseHeaders);
        co_await connection->WriteAsTold(*state.outbox);
    }
    if (state.outbox->IsClosed())
        co_await WriteOutbox(); // What the stream was told before the server ended it.
    RequireLiveToken();
    if (refused)
        throw *refused;

    if (!StreamsReplies()) {
        PrepareOutgoing(*reply, state.language, backend.WebUrl());
        lastMessage = reply->SerializeAsString();
    }
    if (fault.afterHandling && !streams) {
        // The call has been carried out and saved; only its answer goes astray.
        if (const auto struck = Apply(fault))
            co_return *struck;
    }
    co_return RpcStatus{};
}

std::optional<RpcStatus> RpcExchange::Apply(const Fault& fault)
{
    switch (fault.effect) {
    case Fault::Effect::Status:
        lastMessage.reset();
        return fault.status;
    case Fault::Effect::Drop:
        lastMessage.reset();
        DropConnection(connection->ClientPort());
        return RpcStatus{RpcStatusCode::Unavailable, "dropped"};
    case Fault::Effect::Reply:
    case Fault::Effect::Garble:
        lastMessage = fault.effect == Fault::Effect::Reply ? fault.replyBytes : GarbledMessage;
        return RpcStatus{};
    default:
        return std::nullopt;
    }
}

Flow<std::optional<std::string>> RpcExchange::ReadRequest()
{
    co_await connection->Read();
    auto request = connection->TakeRead();
    if (request)
        backend.log.Add({path, connection->Authorization(), *request, requestsRead++ > 0});
    co_return request;
}

void RpcExchange::Admit()
{
    if (!handler)
        throw Refusal::SystemError("The sandbox does not serve " + path, RpcStatusCode::Unimplemented);

    const bool streams = StreamsRequests() || StreamsReplies();
    if (path.find("/NoAuth") == std::string::npos) {
        const std::string header = connection->Authorization();
        const std::string token = header.starts_with(BearerPrefix) ? header.substr(BearerPrefix.size()) : "";
        Context context(backend);
        const Player caller = OwnerOfToken(context, token, stored::Token::ACCESS);
        state.mid = caller.Mid();
        state.language = caller.Account().lang();
        state.accessToken = token;
        if (streams)
            openStream = backend.streams.Open(path, state.mid, connection->ClientPort(), Digest(token),
                                              [this] { EndForEndedToken(); });
    } else if (streams) {
        openStream = backend.streams.Open(path, 0, connection->ClientPort());
    }
    if (backend.underMaintenance) {
        throw Refusal("Maintenance", "{{ただいまメンテナンス中です|The game is under maintenance.|目前正在維護中}}",
                      RpcStatusCode::Unavailable);
    }
}

void RpcExchange::EndForEndedToken()
{
    tokenEnded = true;
    // A stream that waits for the client's next request is woken by its cancelling; one that listens, by its outbox.
    if (StreamsRequests())
        connection->Cancel();
    state.outbox->Close();
}

void RpcExchange::RequireLiveToken() const
{
    if (tokenEnded)
        throw SessionExpired().EndingTheStream();
}

Flow<> RpcExchange::Handle(const std::string& requestBytes, Message& reply)
{
    const auto request = NewLike(handler->requestPrototype());
    state.malformedText = false;
    if (!request->ParseFromString(requestBytes)) {
        // A text that is no UTF-8 does not parse; a call that refuses such a text in a way of its own is given it
        // emptied, and every other refuses the request.
        const auto emptied = Registry::Instance().TakesMalformedText(path)
                                 ? WithMalformedTextsEmptied(*request->GetDescriptor(), requestBytes)
                                 : std::nullopt;
        request->Clear();
        Require(emptied && request->ParseFromString(*emptied));
        state.malformedText = true;
    }
    PrepareIncoming(*request, backend.WebUrl());

    const RequestKeys::KeyedCall keyed =
        handler->kind == RpcKind::Unary
            ? RequestKeys::KeyedCall(state.mid, connection->Header(RequestKeys::Header), path, *request)
            : RequestKeys::KeyedCall();
    state.patientUntil = std::chrono::steady_clock::now() + RetryPatience;
    for (;;) {
        try {
            Call call(backend, state);
            // A request read just before the token ended is not taken for the player who gave it up: the token ends
            // in a transaction of its own, so this one sees it either standing or ended.
            RequireLiveToken();
            if (backend.requestKeys.Recall(call, keyed, reply, state.responseHeaders))
                co_return;
            if (state.mid != 0)
                for (const auto& [name, guard] : Registry::Instance().Guards())
                    guard(call, path, *request);
            handler->run(call, *request, reply);
            if (state.mid != 0)
                TellNewNotices(call, state.responseHeaders);
            backend.requestKeys.Keep(call, keyed, reply, state.responseHeaders);
            call.Commit();
            co_return;
        } catch (const RequestTooEarly&) { // NOLINT(bugprone-empty-catch)
            // The transaction is undone and its lock let go, so that the call it waits for can be handled meanwhile.
        }
        // The request waits on no thread, so that the call it waits for finds one.
        co_await connection->Pause(RetryInterval);
    }
}

Flow<> RpcExchange::WriteOutbox()
{
    for (const std::string& message : state.outbox->Take()) {
        connection->AddHeaders(state.responseHeaders);
        co_await connection->Write(message);
    }
}

bool RpcExchange::StreamsRequests() const
{
    return handler->kind == RpcKind::ClientStreaming || handler->kind == RpcKind::Duplex;
}

bool RpcExchange::StreamsReplies() const
{
    return handler->kind == RpcKind::ServerStreaming || handler->kind == RpcKind::Duplex;
}

} // namespace Sandbox
