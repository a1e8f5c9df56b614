#pragma once

#include "engine/core/Random.h"
#include "engine/net/RpcMethod.h"
#include "engine/net/RpcStatus.h"
#include "sandbox/state/resident.pb.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace grpc {
class Channel;
}

namespace Sandbox {

struct Backend;

/// A call that the server refused, or could not answer, while a resident acted.
class ResidentCallFailed : public std::runtime_error {
public:
    ResidentCallFailed(const std::string& path, Engine::RpcStatus failure);

    Engine::RpcStatus status;
};

/// A sample neighbour whom the sandbox plays. It keeps its uid as a device keeps its own, signs in with it, and does
/// everything through the game API with a token of its own: never by reaching into the stored state.
class Resident {
public:
    /// What the resident's device knows of its account.
    struct Device {
        std::string name; ///< Its folder under world/neighbours.
        std::string uid;
        std::string mycode;
        std::string lang;
        std::string timeZone;
    };

    Resident(Backend& backend, Device device, stored::Resident script);
    ~Resident();
    Resident(Resident&&) noexcept;
    Resident& operator=(Resident&&) = delete;

    const std::string& Name() const { return device.name; }
    const std::string& Mycode() const { return device.mycode; }
    const stored::Resident& Script() const { return script; }

    /// The resident's own seeded source, which its acts draw from so that a run can be replayed.
    Engine::Random& Random() { return random; }

    /// The time on the sandbox's clock, in Unix milliseconds: what its device's clock would say.
    std::int64_t Now() const;

    /// What an act remembers of this resident from one time to the next, as its device would: made empty the first
    /// time, and kept while the runner lives.
    template<typename T>
    T& Memory()
    {
        std::shared_ptr<void>& slot = memory[typeid(T)];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    /// The code of the player whom the habit names; none when nobody is there to act on.
    std::optional<std::string> Target(const stored::Habit& habit);

    /// One of the habit's lines, drawn; empty when it has none.
    std::string Line(const stored::Habit& habit);

    /// The same, written in the language of the player of that code, as someone who writes to that player would: a
    /// line given in the three languages goes as the words of one. Those of its own when the code is empty.
    std::string LineFor(const stored::Habit& habit, const std::string& mycode);

    /// Sends a call as this resident and gives the reply; signs in first when its token is missing or has run out.
    /// Like the game, it sends a request key and tries once more, under the same key, when the answer is lost or the
    /// token was forgotten. Throws `ResidentCallFailed` when the server refuses it.
    template<typename Request, typename Reply>
    Reply Send(const Engine::UnaryMethod<Request, Reply>& method, const Request& request)
    {
        Reply reply;
        if (!reply.ParseFromString(SendBytes(method.path, request.SerializeAsString())))
            throw ResidentCallFailed(method.path, {Engine::RpcStatusCode::Internal, "the reply does not parse"});
        return reply;
    }

    /// Opens a stream of replies as this resident, such as the messages of a room that it sits in, and holds it open
    /// until it hangs up, opens another of the method or stops; what arrives is kept for `Heard`. A stream that the
    /// server refuses ends at once, which `IsListening` tells.
    template<typename Request, typename Reply>
    void Listen(const Engine::ServerStreamingMethod<Request, Reply>& method, const Request& request)
    {
        Listen(method.path, request.SerializeAsString());
    }

    /// What has arrived on its stream of the method since the last look, oldest first; the latest hundred at most.
    template<typename Request, typename Reply>
    std::vector<Reply> Heard(const Engine::ServerStreamingMethod<Request, Reply>& method)
    {
        std::vector<Reply> heard;
        for (const std::string& bytes : Heard(method.path))
            if (!heard.emplace_back().ParseFromString(bytes))
                heard.pop_back();
        return heard;
    }

    /// Whether its stream of the method is still open.
    bool IsListening(const Engine::RpcMethod& method) const;

    /// Sends one request on its stream of requests of the method, opening the stream first, with its token of the
    /// moment, when it holds none open, and returns once the server is through with it, as a client that waits for
    /// the server's word does: what the resident does next, and what anyone finds on the server then, comes after
    /// it. Like the game, it sends no request key on a stream: the server counts each request as it arrives, so a
    /// request whose write failed is not sent again, which could make it count twice. The failed stream is let go,
    /// and the next write opens another. Throws `ResidentCallFailed` when the write fails, or when the server has not
    /// taken the request in time.
    template<typename Request, typename Reply>
    void Write(const Engine::ClientStreamingMethod<Request, Reply>& method, const Request& request)
    {
        Write(method.path, request.SerializeAsString());
    }

    /// Says that it has nothing more to send on its stream of the method, and gives the server's one reply. Throws
    /// `ResidentCallFailed` when no stream is open, or when the server refused it.
    template<typename Request, typename Reply>
    Reply Finish(const Engine::ClientStreamingMethod<Request, Reply>& method)
    {
        Reply reply;
        if (!reply.ParseFromString(Finish(method.path)))
            throw ResidentCallFailed(method.path, {Engine::RpcStatusCode::Internal, "the reply does not parse"});
        return reply;
    }

    /// Whether it holds a stream of requests of the method open, as far as it knows: a stream that the server ended
    /// shows only at the next write.
    bool IsWriting(const Engine::RpcMethod& method) const;

    /// Ends its streams of the method, either way, as a client that closes its screen does, and waits until they
    /// have ended.
    void HangUp(const Engine::RpcMethod& method);
    void HangUpAll();

private:
    class Stream;
    class Outgoing;

    void Write(const std::string& path, const std::string& request);
    std::string Finish(const std::string& path);

    void Listen(const std::string& path, const std::string& request);
    std::vector<std::string> Heard(const std::string& path);
    /// A token that has some life left, from a new sign-in if need be.
    const std::string& Token();
    std::string SendBytes(const std::string& path, const std::string& request);
    /// One unary call over the wire with the given bearer token and request key, either of which may be empty.
    std::string Exchange(const std::string& path, const std::string& request, const std::string& bearer,
                         const std::string& key);
    void SignIn();
    /// Its player's number on the server, by which the server counts what it handled of the resident's.
    std::uint64_t Mid();

    Backend& backend;
    Device device;
    stored::Resident script;
    Engine::Random random;
    std::shared_ptr<grpc::Channel> channel;
    std::string token;
    std::int64_t tokenExpiresAt = 0;
    std::uint64_t mid = 0;
    /// By path.
    std::map<std::string, std::unique_ptr<Stream>> streams;
    std::map<std::string, std::unique_ptr<Outgoing>> outgoing;
    std::map<std::type_index, std::shared_ptr<void>> memory;
};

} // namespace Sandbox
