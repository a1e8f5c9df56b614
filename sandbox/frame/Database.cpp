#include "sandbox/frame/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Sandbox {

namespace {

constexpr int BusyTimeoutMilliseconds = 2000;

/// One prepared statement. Values are bound in order and must outlive it.
class Statement {
public:
    Statement(sqlite3* database, const char* sql) : connection(database)
    {
        Check(sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr));
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement); }

    Statement& BindText(const std::string& text)
    {
        Check(sqlite3_bind_text64(statement, ++bound, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
        return *this;
    }

    Statement& BindBytes(const std::string& bytes)
    {
        Check(sqlite3_bind_blob64(statement, ++bound, bytes.data(), bytes.size(), SQLITE_STATIC));
        return *this;
    }

    Statement& BindId(const RecordId& id)
    {
        Check(sqlite3_bind_int64(statement, ++bound, static_cast<sqlite3_int64>(id.owner)));
        return BindText(id.type).BindText(id.key);
    }

    /// Runs the statement and returns the first column of its first row, if it has one.
    std::optional<std::string> Run()
    {
        if (Check(sqlite3_step(statement)) != SQLITE_ROW)
            return std::nullopt;
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        return std::string(bytes, bytes + sqlite3_column_bytes(statement, 0));
    }

private:
    int Check(int result) const
    {
        if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
            throw std::runtime_error(std::string("The sandbox's database failed: ") + sqlite3_errmsg(connection));
        return result;
    }

    sqlite3* connection;
    sqlite3_stmt* statement = nullptr;
    int bound = 0;
};

void Apply(sqlite3* connection, const Database::Change& change)
{
    if (change.bytes)
        Statement(connection, "REPLACE INTO records VALUES (?, ?, ?, ?)")
            .BindId(change.id)
            .BindBytes(*change.bytes)
            .Run();
    else
        Statement(connection, "DELETE FROM records WHERE owner = ? AND type = ? AND key = ?").BindId(change.id).Run();
}

} // namespace

Database::Database(const std::filesystem::path& file) : connection(nullptr, sqlite3_close)
{
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());

    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &opened);
    connection.reset(opened);
    if (result != SQLITE_OK)
        throw std::runtime_error("Cannot open " + file.string() + ": " + sqlite3_errstr(result));
    if (!file.empty())
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    sqlite3_busy_timeout(opened, BusyTimeoutMilliseconds);
    Statement(opened, "PRAGMA journal_mode = WAL").Run();
    Statement(opened, "PRAGMA synchronous = NORMAL").Run();
    Statement(opened, "CREATE TABLE IF NOT EXISTS records "
                      "(owner INTEGER, type TEXT, key TEXT, bytes BLOB, PRIMARY KEY (owner, type, key))")
        .Run();
}

std::optional<std::string> Database::Read(const RecordId& id) const
{
    return Statement(connection.get(), "SELECT bytes FROM records WHERE owner = ? AND type = ? AND key = ?")
        .BindId(id)
        .Run();
}

void Database::Write(const std::vector<Change>& changes)
{
    if (changes.empty())
        return;
    if (failingWrites > 0) {
        --failingWrites;
        throw std::runtime_error("The sandbox's database failed: database or disk is full");
    }
    Statement(connection.get(), "BEGIN IMMEDIATE").Run();
    try {
        for (const Change& change : changes)
            Apply(connection.get(), change);
        Statement(connection.get(), "COMMIT").Run();
    } catch (...) {
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::EraseShared(const std::string& type)
{
    Statement(connection.get(), "DELETE FROM records WHERE owner = 0 AND type = ?").BindText(type).Run();
}

} // namespace Sandbox
