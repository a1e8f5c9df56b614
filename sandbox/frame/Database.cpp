/*
 * Stores records and kept answers in one SQLite database, in a file or, with an empty path, in
 * memory. Each operation is a short-lived Statement that borrows a prepared sqlite3_stmt from the
 * cache in PreparedStatements, binds its values in order, runs one step and resets it. Write wraps
 * its changes and the answer in one transaction, so the store takes all of them or none. Nothing
 * here locks between threads; Backend's mutex does that.
 */
#include "sandbox/frame/Database.h"

#include "sandbox/frame/StoreHold.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace Sandbox {

namespace {

constexpr int BusyTimeoutMilliseconds = 2000;

[[noreturn]] void Fail(sqlite3* connection)
{
    throw std::runtime_error(std::string("The sandbox's database failed: ") + sqlite3_errmsg(connection));
}

} // namespace

/// The connection's statements, each prepared on its first use and kept by its text, which must outlive them.
class PreparedStatements {
public:
    explicit PreparedStatements(sqlite3* database) : connection(database) {}
    PreparedStatements(const PreparedStatements&) = delete;
    PreparedStatements& operator=(const PreparedStatements&) = delete;
    // Has to run before the connection closes: sqlite3_close refuses while a statement is not
    // finalized.
    ~PreparedStatements()
    {
        for (const auto& [sql, statement] : statements)
            sqlite3_finalize(statement);
    }

    sqlite3* Connection() const { return connection; }

    sqlite3_stmt* Get(std::string_view sql)
    {
        // The text is compared, not its address, so equal SQL shares one statement and two runs of
        // it must not overlap.
        sqlite3_stmt*& statement = statements[sql];
        if (!statement && sqlite3_prepare_v3(connection, sql.data(), static_cast<int>(sql.size()),
                                             SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            statements.erase(sql);
            Fail(connection);
        }
        return statement;
    }

private:
    sqlite3* connection;
    std::unordered_map<std::string_view, sqlite3_stmt*> statements;
};

namespace {

/// One run of a prepared statement, which it leaves reset. Values are bound in order and must outlive it.
class Statement {
public:
    Statement(PreparedStatements& prepared, std::string_view sql)
        : connection(prepared.Connection()), statement(prepared.Get(sql))
    {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement()
    {
        // A SELECT stopped at its first row would otherwise stay open and hold its read lock.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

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

    Statement& BindNumber(std::int64_t number)
    {
        Check(sqlite3_bind_int64(statement, ++bound, number));
        return *this;
    }

    Statement& BindId(const RecordId& id)
    {
        // Fills three parameters, so SQL used with it must take owner, type and key first and in
        // that order. Owners above the signed range wrap, in the same way for reading and writing.
        return BindNumber(static_cast<std::int64_t>(id.owner)).BindText(id.type).BindText(id.key);
    }

    /// Runs the statement and returns the first column of its first row, if it has one.
    std::optional<std::string> Run()
    {
        if (Check(sqlite3_step(statement)) != SQLITE_ROW)
            return std::nullopt;
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        // An empty blob comes back as a null pointer of length 0 and gives an empty string, which
        // differs from no row. The copy is made before the destructor's reset ends the life of the
        // bytes.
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
    sqlite3_stmt* statement;
    int bound = 0;
};

void Apply(PreparedStatements& connection, const Database::Change& change)
{
    if (change.bytes)
        Statement(connection, "REPLACE INTO records VALUES (?, ?, ?, ?)")
            .BindId(change.id)
            .BindBytes(*change.bytes)
            .Run();
    else
        Statement(connection, "DELETE FROM records WHERE owner = ? AND type = ? AND key = ?").BindId(change.id).Run();
}

void Keep(PreparedStatements& connection, const Database::Answer& answer)
{
    Statement(connection, "REPLACE INTO answers VALUES (?, ?, ?, ?)")
        .BindNumber(static_cast<std::int64_t>(answer.owner))
        .BindText(answer.key)
        .BindNumber(answer.givenAt)
        .BindBytes(answer.bytes)
        .Run();
}

} // namespace

Database::Database(const std::filesystem::path& file) : connection(nullptr, sqlite3_close)
{
    if (!file.empty()) {
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path());
        hold = std::make_unique<StoreHold>(file);
    }

    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &opened);
    // Taken over before the check, because SQLite usually hands out a handle even when opening
    // fails, and it has to be closed.
    connection.reset(opened);
    if (result != SQLITE_OK)
        throw std::runtime_error("The store " + file.string() + " cannot be opened: " + sqlite3_errstr(result));

    sqlite3_busy_timeout(opened, BusyTimeoutMilliseconds);
    statements = std::make_unique<PreparedStatements>(opened);
    // sqlite3_open does not read the file's content, so one that is no database shows itself first
    // here.
    try {
        Statement(*statements, "PRAGMA journal_mode = WAL").Run();
        // With WAL, NORMAL leaves out the sync at each commit: a power cut may lose the latest
        // commits but not damage the file.
        Statement(*statements, "PRAGMA synchronous = NORMAL").Run();
        Statement(*statements, "CREATE TABLE IF NOT EXISTS records "
                               "(owner INTEGER, type TEXT, key TEXT, bytes BLOB, PRIMARY KEY (owner, type, key))")
            .Run();
        // Added beside the records, so that a store made before it opens as it was, with no answers kept.
        Statement(*statements, "CREATE TABLE IF NOT EXISTS answers "
                               "(owner INTEGER, key TEXT, given_at INTEGER, bytes BLOB, PRIMARY KEY (owner, key))")
            .Run();
        // For EraseAnswersBefore, which searches by time alone; the primary key begins with owner
        // and cannot help.
        Statement(*statements, "CREATE INDEX IF NOT EXISTS answers_by_time ON answers (given_at)").Run();
    } catch (const std::runtime_error&) {
        if (file.empty())
            throw;
        throw std::runtime_error("The store " + file.string() + " cannot be opened: " + sqlite3_errmsg(opened));
    }
}

Database::~Database() = default;
Database::Database(Database&&) noexcept = default;

std::optional<std::string> Database::Read(const RecordId& id) const
{
    return Statement(*statements, "SELECT bytes FROM records WHERE owner = ? AND type = ? AND key = ?")
        .BindId(id)
        .Run();
}

void Database::Write(const std::vector<Change>& changes, const Answer* answer)
{
    if (changes.empty() && !answer)
        return;
    // A simulated full disk: with a count of 2, the next two writes that have something to save
    // throw before touching the store.
    if (failingWrites > 0) {
        --failingWrites;
        throw std::runtime_error("The sandbox's database failed: database or disk is full");
    }
    // Takes the write lock at once, so a wait for another connection happens before any change. It
    // stands outside the try, as a failure here leaves nothing to roll back.
    Statement(*statements, "BEGIN IMMEDIATE").Run();
    try {
        for (const Change& change : changes)
            Apply(*statements, change);
        if (answer)
            Keep(*statements, *answer);
        Statement(*statements, "COMMIT").Run();
    } catch (...) {
        // Run without a check, as SQLite may have rolled back by itself, and an error here would
        // hide the first one.
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<std::string> Database::ReadAnswer(std::uint64_t owner, const std::string& key, std::int64_t since) const
{
    // The limit is inclusive: an answer given at 1000 is found with since 1000, and
    // EraseAnswersBefore(1000) keeps it too.
    return Statement(*statements, "SELECT bytes FROM answers WHERE owner = ? AND key = ? AND given_at >= ?")
        .BindNumber(static_cast<std::int64_t>(owner))
        .BindText(key)
        .BindNumber(since)
        .Run();
}

void Database::EraseAnswersBefore(std::int64_t time)
{
    Statement(*statements, "DELETE FROM answers WHERE given_at < ?").BindNumber(time).Run();
}

void Database::EraseShared(const std::string& type)
{
    // Owner 0 marks the records that belong to no player; every key of the type goes.
    Statement(*statements, "DELETE FROM records WHERE owner = 0 AND type = ?").BindText(type).Run();
}

} // namespace Sandbox
