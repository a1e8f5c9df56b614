#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Sandbox {

/// Where one stored message lives.
struct RecordId {
    /// The player's mid, or 0 for what all players share.
    std::uint64_t owner = 0;
    std::string type;
    std::string key;

    auto operator<=>(const RecordId&) const = default;
};

class PreparedStatements;
class StoreHold;

/// The SQLite store: a table of serialised messages, and one of the answers kept for keyed calls. Failures throw.
class Database {
public:
    /// A new value for a record; none erases it.
    struct Change {
        RecordId id;
        std::optional<std::string> bytes;
    };

    /// The answer to a call that carried a request key (`RequestKeys`), by its caller's mid (0 for none) and its key.
    struct Answer {
        std::uint64_t owner = 0;
        std::string key;
        std::int64_t givenAt = 0;
        std::string bytes;
    };

    /// Opens the file, or makes it readable by its owner only where there is none, and holds it for this object's
    /// life (`StoreHold`): one that another sandbox holds, or that is no store, is refused and left as it was. An empty
    /// path gives a database in memory.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::optional<std::string> Read(const RecordId& id) const;

    /// Applies all of the changes, and keeps the answer where there is one, or does none of it.
    void Write(const std::vector<Change>& changes, const Answer* answer = nullptr);

    /// The bytes of the answer kept for the caller's key, if it was given at `since` or later.
    std::optional<std::string> ReadAnswer(std::uint64_t owner, const std::string& key, std::int64_t since) const;
    /// Erases the answers given before `time`.
    void EraseAnswersBefore(std::int64_t time);

    /// Erases every shared record of a type.
    void EraseShared(const std::string& type);

    /// For tests: the next writes that hold changes or an answer fail, as on a full disk, and apply none of them.
    void FailWrites(int writes) { failingWrites = writes; }

private:
    /// Outlives the connection, which must close before the hold ends.
    std::unique_ptr<StoreHold> hold;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
    /// Each statement is prepared once: parsing its text took as long as the rest of a park line's transaction, which
    /// holds the server's lock meanwhile. They go before the connection closes.
    std::unique_ptr<PreparedStatements> statements;
    int failingWrites = 0;
};

} // namespace Sandbox
