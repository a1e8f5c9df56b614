#pragma once

#include "sandbox/frame/Messages.h"
#include "sandbox/state/account.pb.h"

#include <cstdint>
#include <string>

namespace Sandbox {

class Context;

/// The folder of the world whose folders are the seasoned players, each with its own name, island and look.
inline constexpr const char* SeasonedPlayers = "seasoned/players/";

/// One account's stored state, as seen from one context. Cheap to copy.
class Player {
public:
    Player(Context& owningContext, std::uint64_t playerMid) : context(&owningContext), mid(playerMid) {}

    std::uint64_t Mid() const { return mid; }
    stored::Account& Account() const;
    const std::string& Mycode() const { return Account().mycode(); }

    /// Whether this is one of the sample players of world/neighbours.
    bool IsNeighbour() const { return !Account().neighbour().empty(); }

    /// Whether a sample player's own folder describes its message of type T, rather than world/new-player.
    template<typename T>
    bool HasOwn() const
    {
        return HasOwn(T::default_instance());
    }

    /// The player's message of type T, to read or change; changes are saved when the call succeeds. It starts as the
    /// T of the neighbour's own folder, else as that of world/new-player. With a key it starts empty, and a player
    /// can have many of one type.
    template<typename T>
    T& State(const std::string& key = {}) const
    {
        return static_cast<T&>(State(T::default_instance(), key));
    }

    /// Runs the new-player set-ups that this account has not had yet.
    void SetUp() const;

    bool operator==(const Player& other) const { return mid == other.mid; }

private:
    bool HasOwn(const Message& prototype) const;
    Message& State(const Message& prototype, const std::string& key) const;

    Context* context;
    std::uint64_t mid;
};

} // namespace Sandbox
