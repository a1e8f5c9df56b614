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

/// One SQLite table of serialised messages. Failures throw.
class Database {
public:
    /// A new value for a record; none erases it.
    struct Change {
        RecordId id;
        std::optional<std::string> bytes;
    };

    /// Opens or creates the file, readable by its owner only. An empty path gives a database in memory.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::optional<std::string> Read(const RecordId& id) const;

    /// Applies all of the changes or none.
    void Write(const std::vector<Change>& changes);

    /// Erases every shared record of a type.
    void EraseShared(const std::string& type);

    /// For tests: the next writes that hold changes fail, as on a full disk, and apply none of them.
    void FailWrites(int writes) { failingWrites = writes; }

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
    /// Each statement is prepared once: parsing its text took as long as the rest of a park line's transaction, which
    /// holds the server's lock meanwhile. They go before the connection closes.
    std::unique_ptr<PreparedStatements> statements;
    int failingWrites = 0;
};

} // namespace Sandbox
