#pragma once

#include "app/network/Q7Interceptor.h"
#include "sandbox/frame/Player.h"
#include "support/EngineTest.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Sandbox {
class Server;
}

namespace Verant::Pomlet {

/// Another player of a test's sandbox, signed in over the game's protocol with a channel, a token and streams of its
/// own. A test acts as it with the generated clients while the game runs on:
///
///     SecondPlayer mimi(*this, sandbox, "mimi");
///     mimi.Send(::island::VisitorClient(mimi.Invoker()).GetVisitorHome(request));
class SecondPlayer {
public:
    struct NewAccountTag {};
    static constexpr NewAccountTag NewAccount{};

    /// Signs in as a sample neighbour, by its folder under world/neighbours ("mimi"), with the uid that its own device
    /// would keep.
    SecondPlayer(EngineTest& test, Sandbox::Server& sandbox, std::string_view neighbour);
    /// Signs up a new account, as a fresh install does. Signed up after the game's player, it is the one that
    /// `Server::EditPlayer` and `Server::State` see.
    SecondPlayer(EngineTest& test, Sandbox::Server& sandbox, NewAccountTag, std::string lang = "ja");
    SecondPlayer(const SecondPlayer&) = delete;
    SecondPlayer& operator=(const SecondPlayer&) = delete;

    const std::string& Mycode() const { return mycode; }
    std::uint64_t Mid() const { return mid; }
    /// What the generated clients take: `::present::CoinPresentClient(player.Invoker())`.
    CallInvoker& Invoker() { return invoker; }

    /// Waits for a call's answer, the game's frames running meanwhile, and gives it. A refusal throws `RpcError`.
    template<typename Reply>
    Ref<Reply> Send(const UnaryCall<Reply>& call)
    {
        return test.Await(call.Response());
    }

    /// The same, for the next message of a stream that this player holds open; null at the stream's end.
    template<typename Reply>
    Ref<Reply> Next(const ServerStreamingCall<Reply>& stream)
    {
        return test.Await(stream.Next());
    }

    /// The message code with which the server refuses a call, or "none" when it answers.
    template<typename Reply>
    std::string RefusalOf(const UnaryCall<Reply>& call)
    {
        return RefusalOf(Answer(call));
    }

    /// Signs in again with a token of its own, as after its device restarts.
    void SignIn();

    /// Makes this player and another friends, as a request that the other accepts does.
    void Befriend(SecondPlayer& other);

    /// Comes to the island of that code, as the game's visit does; the player stands there until its next visit.
    void Visit(const std::string& owner);
    /// Visits the island of that code and waters its tree there, or picks its fruit.
    void WaterTreeOf(const std::string& owner);
    void HarvestTreeOf(const std::string& owner);

    /// Takes its main creature to the potty, as its bio record does, once its potty time has come with a belly full
    /// enough to leave some dd, which the call gives: the park's room may then be shown its droppings once.
    int Potty();

    /// Washes this player's main creature, as the record's wash button does.
    void Shower();
    /// Empties the belly of this player's first creature, which a full belly refuses, so that it takes a meal.
    void EmptyBelly();

    /// Runs a function on this player's stored state between two calls, and saves what it changed.
    void Edit(const std::function<void(Sandbox::Player)>& edit);
    /// Adds pieces of an item to what this player holds, as the server stores them.
    void Hold(const std::string& itemId, int stock);

    /// A copy of a message of this player's stored state.
    template<typename T>
    T State(const std::string& key = {})
    {
        T copy;
        Edit([&](Sandbox::Player player) { copy = player.State<T>(key); });
        return copy;
    }

private:
    template<typename Reply>
    static Task<> Answer(UnaryCall<Reply> call)
    {
        co_await call.Response();
    }
    std::string RefusalOf(const Task<>& answer);

    EngineTest& test;
    Sandbox::Server& sandbox;
    Q7Interceptor invoker{RpcLogging::Off};
    std::string uid;
    std::string lang;
    std::string timeZone;
    std::string mycode;
    std::uint64_t mid = 0;
};

/// How many of the sample neighbours live in the park by their habits, each holding a stream of its room once the
/// residents have taken their seats.
std::size_t ParkResidents(Sandbox::Server& sandbox);

} // namespace Verant::Pomlet
