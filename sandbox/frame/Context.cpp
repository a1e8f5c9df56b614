/*
 * Gives a handler a working copy of the stored state. Record loads a message from the database on
 * first use and hands out the same live object after that; Commit compares each one's bytes with
 * those last saved and writes the differences. A transaction that ends without Commit therefore
 * leaves the store as it was, but not the world or the memory slots, which are changed in place.
 * Accounts are found by walking the numbers that the mid counter has given out.
 */
#include "sandbox/frame/Context.h"

#include "sandbox/frame/Backend.h"
#include "sandbox/frame/Outbox.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/frame/Secrets.h"

#include <algorithm>
#include <random>

namespace Sandbox {

namespace {

constexpr const char* MidSequence = "mid";
constexpr std::size_t MycodeLength = 8;
/// Without the characters that are easily mistaken for each other.
constexpr std::string_view MycodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

} // namespace

// The lock is a member declared before the time, so the clock is read once the wait for other
// calls is over.
Context::Context(Backend& sharedBackend) : backend(sharedBackend), lock(backend.mutex), now(backend.clock.Now()) {}

Context::~Context()
{
    // Let go by hand, since as a member the lock would otherwise last until after the ringing.
    lock.unlock();
    backend.ringers.RingAll(toRing);
}

void Context::RingAfterward(std::shared_ptr<Outbox> outbox)
{
    toRing.push_back(std::move(outbox));
}

std::uint64_t Context::NextNumber(const std::string& sequence)
{
    auto& counter = Shared<stored::Counter>(sequence);
    // The counter is a stored record: a number taken by a transaction that never commits is given
    // out again.
    counter.set_last(counter.last() + 1);
    return counter.last();
}

std::shared_ptr<void>& Context::MemorySlot(std::type_index type, const std::string& key)
{
    return backend.memory[{type, key}];
}

std::vector<Player> Context::Players()
{
    std::vector<Player> players;
    const std::uint64_t lastMid = Shared<stored::Counter>(MidSequence).last();
    for (std::uint64_t mid = 1; mid <= lastMid; ++mid) {
        if (const Player player(*this, mid); !player.Account().closed())
            players.push_back(player);
    }
    return players;
}

std::optional<Player> Context::FindPlayer(const std::function<bool(const stored::Account&)>& matches)
{
    for (const Player& player : Players()) {
        if (matches(player.Account()))
            return player;
    }
    return std::nullopt;
}

Player Context::PlayerByMycode(const std::string& mycode)
{
    const auto player = FindPlayer([&](const stored::Account& account) { return account.mycode() == mycode; });
    if (!player)
        throw Refusal("UserNotFound", "{{ユーザーが見つかりません|That player could not be found.|找不到該用戶}}");
    return *player;
}

bool Context::OpensNewcomers() const
{
    return backend.options.newcomers;
}

bool Context::OpensSeasoned() const
{
    return backend.options.seasoned;
}

bool Context::OpensClubMembers() const
{
    return backend.options.clubMembers;
}

std::string Context::NextSeasonedPlayer()
{
    const std::vector<std::string> names = backend.world.Subfolders(SeasonedPlayers);
    if (names.empty())
        return {};
    const auto opened =
        std::ranges::count_if(Players(), [](const Player& player) { return player.Account().seasoned(); });
    // With two folders and three open seasoned accounts, 3 % 2 = 1 picks the second folder.
    return names[static_cast<std::size_t>(opened) % names.size()];
}

Player Context::CreatePlayer(const stored::Account& fields)
{
    const Player player(*this, NextNumber(MidSequence));
    stored::Account& account = player.Account();
    // Overwrites the whole account, so the uid and the opening time have to be set after it.
    account = fields;
    account.set_uid(NewSecret());
    account.set_created_at(now);
    if (account.mycode().empty())
        account.set_mycode(NewMycode());
    player.SetUp();
    return player;
}

std::string Context::NewMycode()
{
    // Seeded by the number of accounts, so that tests and their pictures show the same codes on every run.
    std::mt19937_64 random(Shared<stored::Counter>(MidSequence).last());
    std::string code(MycodeLength, ' ');
    // A code held by an open account is drawn again from the same generator, which has moved on.
    do {
        std::ranges::generate(code, [&] { return MycodeAlphabet[random() % MycodeAlphabet.size()]; });
    } while (FindPlayer([&](const stored::Account& account) { return account.mycode() == code; }));
    return code;
}

Message& Context::Record(std::uint64_t owner, const Message& initial, const std::string& key)
{
    const RecordId id{owner, initial.GetTypeName(), key};
    if (const auto found = records.find(id); found != records.end())
        return *found->second.message;

    // Without a row the message starts as initial, and those bytes count as saved, so merely
    // reading a record writes nothing.
    LoadedRecord record{NewLike(initial), backend.database.Read(id).value_or(initial.SerializeAsString()),
                        owner == SharedOwner || !key.empty()};
    if (!record.message->ParseFromString(record.savedBytes))
        throw std::runtime_error("A stored " + id.type + " is damaged.");
    return *records.emplace(id, std::move(record)).first->second.message;
}

Message& Context::WorldMessage(const std::string& folder, const Message& prototype)
{
    return backend.world.Get(folder, prototype);
}

void Context::Commit()
{
    std::vector<Database::Change> changes;
    for (auto& [id, record] : records) {
        std::string bytes = record.message->SerializeAsString();
        if (bytes == record.savedBytes)
            continue;
        // An emptied message loses its row only if it is shared or keyed. A player's keyless
        // record keeps an empty row, as without one the next read would start from initial again.
        const bool needsNoRow = record.startsEmpty && bytes.empty();
        changes.push_back({id, needsNoRow ? std::nullopt : std::optional(bytes)});
        record.savedBytes = std::move(bytes);
    }
    backend.database.Write(changes, keptAnswer ? &*keptAnswer : nullptr);
    keptAnswer.reset();
}

std::optional<std::string> Context::StoredAnswer(std::uint64_t callerMid, const std::string& key,
                                                 std::int64_t since) const
{
    return backend.database.ReadAnswer(callerMid, key, since);
}

} // namespace Sandbox
