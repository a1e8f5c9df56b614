#pragma once

#include "sandbox/frame/Database.h"
#include "sandbox/frame/Player.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Sandbox {

struct Backend;
class Outbox;

/// One transaction on the sandbox: its time, sample world and stored state. Only one exists at a time. References
/// that it hands out stay valid while it lives, and what was changed through them is saved by `Commit`.
class Context {
public:
    explicit Context(Backend& backend);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    /// Lets the other calls in, then rings the outboxes given messages meanwhile, whose rings write them.
    ~Context();

    /// The server's time in Unix milliseconds; it stands still during the transaction.
    std::int64_t Now() const { return now; }

    /// The merged files of type T in a folder of the sample world.
    template<typename T>
    const T& World(const std::string& folder)
    {
        return EditWorld<T>(folder);
    }

    /// For tests: the same, to be changed for as long as this server runs.
    template<typename T>
    T& EditWorld(const std::string& folder)
    {
        return static_cast<T&>(WorldMessage(folder, T::default_instance()));
    }

    /// A stored message that belongs to no player. It starts empty.
    template<typename T>
    T& Shared(const std::string& key = {})
    {
        return static_cast<T&>(Record(SharedOwner, T::default_instance(), key));
    }

    /// State that lives in memory only and belongs to nobody, for as long as this server runs: the rooms of the chat
    /// and who sits in them. It starts as a default T. Like stored state it is reached only inside a transaction, but
    /// what a failed call changed in it stays changed.
    template<typename T>
    T& Memory(const std::string& key = {})
    {
        std::shared_ptr<void>& slot = MemorySlot(typeid(T), key);
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    /// The next number of a named sequence, from 1, for ids that must never repeat.
    std::uint64_t NextNumber(const std::string& sequence);

    /// Every open account, neighbours included, oldest first.
    std::vector<Player> Players();
    std::optional<Player> FindPlayer(const std::function<bool(const stored::Account&)>& matches);

    /// The player with that code. Refuses the call when there is none.
    Player PlayerByMycode(const std::string& mycode);

    /// Whether accounts opened now start with the first-run tutorial.
    bool OpensNewcomers() const;
    /// Whether a furnished account opened now comes seasoned (`Options::seasoned`).
    bool OpensSeasoned() const;
    /// Whether a new account starts as a member of the club (`Options::clubMembers`).
    bool OpensClubMembers() const;
    /// Who the next seasoned account is: the folders of world/seasoned/players in turn, so that the accounts of two
    /// windows are two people. Empty when the world has none.
    std::string NextSeasonedPlayer();

    /// Opens an account with the given fields, a fresh uid and, unless it has one, a fresh code, and sets it up.
    Player CreatePlayer(const stored::Account& fields = {});

    /// The answer kept for a keyed call of the caller's (0 for none) under `key`, if it was given at `since` or later:
    /// `RequestKeys` reads it.
    std::optional<std::string> StoredAnswer(std::uint64_t callerMid, const std::string& key, std::int64_t since) const;
    /// Has `Commit` keep the answer to a keyed call with what the transaction changed, in the same write, so that the
    /// store holds both or neither.
    void StoreAnswer(Database::Answer answer) { keptAnswer = std::move(answer); }

    void Commit();

protected:
    /// Has the outbox's bell rung once the transaction is over, so that its writes hold up no other call.
    void RingAfterward(std::shared_ptr<Outbox> outbox);

    Backend& backend;

private:
    friend class Player;

    static constexpr std::uint64_t SharedOwner = 0;

    struct LoadedRecord {
        std::unique_ptr<Message> message;
        std::string savedBytes;
        bool startsEmpty = false;
    };

    /// The stored message, or a copy of `initial` when nothing is stored yet.
    Message& Record(std::uint64_t owner, const Message& initial, const std::string& key);
    Message& WorldMessage(const std::string& folder, const Message& prototype);
    std::shared_ptr<void>& MemorySlot(std::type_index type, const std::string& key);
    std::string NewMycode();

    std::unique_lock<std::mutex> lock;
    std::int64_t now;
    std::vector<std::shared_ptr<Outbox>> toRing;
    std::map<RecordId, LoadedRecord> records;
    std::optional<Database::Answer> keptAnswer;
};

} // namespace Sandbox
