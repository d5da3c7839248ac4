/*
 * Stores preferences as typed rows in one SQLite table, through three statements prepared once and
 * reused. Open checks the file step by step and hands out a store only when its table and
 * statements are ready. A getter calls FindValue, copies the column it needs, then calls
 * FinishRead; a setter goes through WriteValue, which binds, steps and resets. Failed writes and
 * deletes set groupFailed, which EndGroup uses to choose between COMMIT and ROLLBACK. Because the
 * statements and group flags are shared by the methods, one operation must finish before the next
 * starts.
 */
#include "platform/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/log/Log.h"

namespace prefs {
namespace {

// Must agree with the user_version number written by the set-up SQL in Open.
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMilliseconds = 2000;

// Binds a text without letting an empty view become SQL NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL: a NULL key matches
    // no row and breaks the NOT NULL column.
    static constexpr char kEmpty[] = "";
    const char* data = text.empty() ? kEmpty : text.data();
    // The byte count is passed because a view need not end in a zero, and SQLITE_TRANSIENT makes
    // SQLite copy the text, so the caller's buffer may go away before the step.
    return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Copies the message, since SQLite may overwrite its own buffer on the next call. A null handle
// means that SQLite could not even allocate the connection.
std::string ErrorText(sqlite3* database) { return database ? sqlite3_errmsg(database) : "out of memory"; }

// Runs a statement that takes no parameters, keeping its first text result (for PRAGMAs).
bool RunSingle(sqlite3* database, const char* sql, std::string* firstResult, std::string* error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
        *error = ErrorText(database);
        return false;
    }
    int code = sqlite3_step(statement);
    // Steps through to the end even when one row is enough, because an error may only appear on a
    // later step. Further rows are dropped once a non-empty text is kept.
    while (code == SQLITE_ROW) {
        if (firstResult && firstResult->empty()) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *firstResult = text ? reinterpret_cast<const char*>(text) : "";
        }
        code = sqlite3_step(statement);
    }
    const bool done = code == SQLITE_DONE;
    // The message is taken before finalize, while it still belongs to the failed step.
    if (!done) *error = ErrorText(database);
    sqlite3_finalize(statement);
    return done;
}

}  // namespace

// The order matters: the path is checked first, then the file's health, then its version, and only
// then is the table created. A refusal after the connection has its owner closes it through the
// store's destructor.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, std::string* error) {
    std::string reason;
    auto refuse = [&](std::string why) -> std::unique_ptr<SqlitePreferenceStore> {
        if (error) *error = "preference store " + path + ": " + why;
        return nullptr;
    };

    std::error_code fileError;
    const std::filesystem::path filePath(path);
    // The error_code overloads report failure without throwing. A path that does not exist yet is
    // simply not a folder and goes on to be created.
    if (std::filesystem::is_directory(filePath, fileError)) return refuse("is a folder, not a file");
    if (filePath.has_parent_path()) {
        std::filesystem::create_directories(filePath.parent_path(), fileError);
        // A folder that already exists is not an error here.
        if (fileError) return refuse("cannot create its folder: " + fileError.message());
    }

    sqlite3* database = nullptr;
    const int openCode =
        sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (openCode != SQLITE_OK) {
        std::string why = ErrorText(database);
        // SQLite usually gives a handle even when opening fails, and it must still be closed; the
        // message is copied first because it lives in that handle.
        sqlite3_close_v2(database);
        return refuse("cannot open: " + why);
    }
    // From here the store owns the connection, so the returns below need no close of their own.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(database, path));
    // Set before the first statement, so that the checks below also wait up to 2 seconds for a
    // lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);
    sqlite3_extended_result_codes(database, 1);

    // The first statements read the file's header: a foreign or damaged file fails here.
    std::string journalMode;
    if (!RunSingle(database, "PRAGMA journal_mode=DELETE", &journalMode, &reason))
        return refuse("not a readable preference store (" + reason + ")");
    // SQLite can fall back to read-only access when the file is write-protected, even though
    // read-write was asked for; without this test the problem would show up only at the first
    // write.
    if (sqlite3_db_readonly(database, "main") == 1) return refuse("the file is read-only");
    if (!RunSingle(database, "PRAGMA synchronous=FULL", nullptr, &reason)) return refuse(reason);

    std::string check;
    if (!RunSingle(database, "PRAGMA quick_check", &check, &reason))
        return refuse("damaged (" + reason + ")");
    // A sound file yields the single row "ok"; otherwise the text kept is the first problem found.
    if (check != "ok") return refuse("damaged (" + check + ")");

    std::string version;
    if (!RunSingle(database, "PRAGMA user_version", &version, &reason)) return refuse(reason);
    // A new file reports 0 and an existing one of this format 1, so both pass; 2 is refused before
    // the set-up below could lower the number.
    if (std::atoi(version.c_str()) > kSchemaVersion)
        return refuse("written by a newer version of the game (format " + version + ")");

    const char* setUp =
        "BEGIN;"
        "CREATE TABLE IF NOT EXISTS preference ("
        " key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA user_version=1;"
        "COMMIT;";
    if (sqlite3_exec(database, setUp, nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = ErrorText(database);
        // Execution stops at the first failing statement, which can leave the transaction open.
        // The reason is read before this call because ROLLBACK replaces the connection's last
        // error.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        return refuse("cannot set up its table (" + reason + ")");
    }
    // A table named preference with other columns gets past IF NOT EXISTS, but the statements then
    // fail to compile against it.
    if (!store->Prepare(&reason)) return refuse("not a preference store of this game (" + reason + ")");
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* database, std::string path)
    : database(database), path(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Statements go before their connection. Finalizing a null pointer does nothing, so this also
    // works for a store whose Prepare stopped early or was not reached.
    sqlite3_finalize(readStatement);
    sqlite3_finalize(writeStatement);
    sqlite3_finalize(deleteStatement);
    sqlite3_close_v2(database);
}

// Compiles the three statements into their members. It needs the table to exist, so Open calls it
// after the set-up. On failure the statements already compiled are left to the destructor.
bool SqlitePreferenceStore::Prepare(std::string* error) {
    // Keys and values only ever travel as bound parameters.
    const struct {
        const char* sql;
        sqlite3_stmt** statement;
    } statements[] = {
        {"SELECT type, value FROM preference WHERE key = ?1", &readStatement},
        {"INSERT INTO preference (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
         &writeStatement},
        {"DELETE FROM preference WHERE key = ?1", &deleteStatement},
    };
    for (const auto& entry : statements) {
        if (sqlite3_prepare_v3(database, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr) !=
            SQLITE_OK) {
            *error = ErrorText(database);
            return false;
        }
    }
    return true;
}

// Call it before resetting the statement or using the connection again: it reports the
// connection's latest error.
void SqlitePreferenceStore::LogFailure(std::string_view action, std::string_view key) const {
    logging::Warning("SqlitePreferenceStore: cannot {0} \"{1}\" in {2}: {3}", action, key, path,
                     ErrorText(database));
}

// Leaves the statement on its row so that the caller can read column 1. The caller must call
// FinishRead whatever the result, after copying what it needs.
bool SqlitePreferenceStore::FindValue(std::string_view key, ValueType type) const {
    if (BindText(readStatement, 1, key) != SQLITE_OK) {
        LogFailure("read", key);
        FinishRead();
        return false;
    }
    const int code = sqlite3_step(readStatement);
    if (code == SQLITE_ROW) return sqlite3_column_int(readStatement, 0) == static_cast<int>(type);
    // SQLITE_DONE here just means that the key is missing, which is normal and not logged.
    if (code != SQLITE_DONE) LogFailure("read", key);
    return false;
}

// Ends the read: a stepped statement accepts no new bindings until it is reset, and an unfinished
// SELECT would keep its read lock. Text and blob pointers from the row are invalid afterwards.
void SqlitePreferenceStore::FinishRead() const {
    sqlite3_reset(readStatement);
    sqlite3_clear_bindings(readStatement);
}

int SqlitePreferenceStore::GetInt(std::string_view key, int fallback) const {
    int result = fallback;
    if (FindValue(key, ValueType::Int) && sqlite3_column_type(readStatement, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(readStatement, 1);
        // A number outside int gives the fallback rather than a cut-off value: 3000000000 is not
        // returned as a negative int.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            result = static_cast<int>(value);
    }
    FinishRead();
    return result;
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float fallback) const {
    float result = fallback;
    // Floats are kept as their 32-bit pattern: exact for every value, NaN and infinities too.
    if (FindValue(key, ValueType::Float) && sqlite3_column_type(readStatement, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 bits = sqlite3_column_int64(readStatement, 1);
        // The pattern is stored unsigned, so a negative float is a large positive number: -1.0f is
        // 0xBF800000, or 3212836864. Anything outside 32 bits cannot be a pattern and gives the
        // fallback.
        if (bits >= 0 && bits <= std::numeric_limits<std::uint32_t>::max())
            result = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    }
    FinishRead();
    return result;
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    std::string result(fallback);
    if (FindValue(key, ValueType::Text) && sqlite3_column_type(readStatement, 1) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(readStatement, 1));
        // Asked for after the text, so the count refers to the UTF-8 form just fetched. Using it
        // keeps zero bytes inside the string.
        const int size = sqlite3_column_bytes(readStatement, 1);
        result.assign(text ? text : "", text ? static_cast<std::size_t>(size) : 0);
    }
    FinishRead();
    return result;
}

Bytes SqlitePreferenceStore::GetBytes(std::string_view key, const Bytes& fallback) const {
    Bytes result = fallback;
    if (FindValue(key, ValueType::Bytes) && sqlite3_column_type(readStatement, 1) == SQLITE_BLOB) {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(readStatement, 1));
        const int size = sqlite3_column_bytes(readStatement, 1);
        // SQLite returns a null pointer for a zero-length blob; the range is then empty, so a
        // stored empty array comes back empty and not as the fallback.
        result.assign(data, data ? data + size : data);
    }
    FinishRead();
    return result;
}

std::int64_t SqlitePreferenceStore::GetInt64(std::string_view key, std::int64_t fallback) const {
    std::int64_t result = fallback;
    // Int and Int64 share a column type but not a tag, so a value written by SetInt gives the
    // fallback here.
    if (FindValue(key, ValueType::Int64) && sqlite3_column_type(readStatement, 1) == SQLITE_INTEGER)
        result = sqlite3_column_int64(readStatement, 1);
    FinishRead();
    return result;
}

// Looks only for a row, whatever its tag, so it can be true for a key on which a typed getter
// still returns the fallback.
bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    bool found = false;
    if (BindText(readStatement, 1, key) == SQLITE_OK) {
        const int code = sqlite3_step(readStatement);
        found = code == SQLITE_ROW;
        if (code != SQLITE_ROW && code != SQLITE_DONE) LogFailure("read", key);
    }
    FinishRead();
    return found;
}

// bindValue fills parameter 3 and returns SQLite's code; the chain stops at the first step that
// fails. Writing an existing key replaces value and tag together, so a key may change type. Inside
// a group, true means only that the write is pending until EndGroup commits.
template <typename Bind>
bool SqlitePreferenceStore::WriteValue(std::string_view key, ValueType type, Bind bindValue) {
    // One statement in autocommit mode: SQLite makes it one transaction of its own.
    bool stored = BindText(writeStatement, 1, key) == SQLITE_OK &&
                  sqlite3_bind_int(writeStatement, 2, static_cast<int>(type)) == SQLITE_OK &&
                  bindValue(writeStatement) == SQLITE_OK && sqlite3_step(writeStatement) == SQLITE_DONE;
    if (!stored) LogFailure("store", key);
    // Also set outside a group, where it does no harm because BeginGroup clears it.
    if (!stored) groupFailed = true;
    sqlite3_reset(writeStatement);
    sqlite3_clear_bindings(writeStatement);
    return stored;
}

bool SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    return WriteValue(key, ValueType::Int, [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

bool SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    // Unsigned bits widen to 64 bits without a sign, which keeps them in the range GetFloat
    // accepts.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    return WriteValue(key, ValueType::Float, [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, bits); });
}

bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    return WriteValue(key, ValueType::Text, [&](sqlite3_stmt* s) { return BindText(s, 3, value); });
}

bool SqlitePreferenceStore::SetBytes(std::string_view key, const Bytes& value) {
    return WriteValue(key, ValueType::Bytes, [&](sqlite3_stmt* s) {
        // An empty array stays a (zero-length) blob, never SQL NULL.
        if (value.empty()) return sqlite3_bind_zeroblob(s, 3, 0);
        return sqlite3_bind_blob64(s, 3, value.data(), value.size(), SQLITE_TRANSIENT);
    });
}

bool SqlitePreferenceStore::SetInt64(std::string_view key, std::int64_t value) {
    return WriteValue(key, ValueType::Int64, [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

// Returns true only when a row was removed. A missing key gives false without marking the group as
// failed, since the statement itself ran.
bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
    bool ran = BindText(deleteStatement, 1, key) == SQLITE_OK && sqlite3_step(deleteStatement) == SQLITE_DONE;
    if (!ran) LogFailure("delete", key);
    if (!ran) groupFailed = true;
    // The change count belongs to the last completed write, so it is meaningful only when this
    // delete ran.
    const bool deleted = ran && sqlite3_changes(database) > 0;
    sqlite3_reset(deleteStatement);
    sqlite3_clear_bindings(deleteStatement);
    return deleted;
}

void SqlitePreferenceStore::BeginGroup() {
    if (inGroup) {
        logging::Warning("Preferences > a group of writes began inside another; it joins that one");
        // Leaves before the flag is cleared, so a failure already seen in the outer group still
        // counts.
        return;
    }
    // Cleared before trying to begin, so the result also covers just this group's writes when they
    // go one by one.
    groupFailed = false;
    // IMMEDIATE takes the write lock now, so the group cannot fail half-way for want of it.
    if (sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        logging::Warning("Preferences > a group of writes could not begin ({0}); its writes go one by one",
                         sqlite3_errmsg(database));
        // inGroup stays false, so the writes commit on their own and EndGroup sends no COMMIT.
        return;
    }
    inGroup = true;
}

bool SqlitePreferenceStore::EndGroup() {
    // No transaction is open: the result only tells whether a write has failed since the flag was
    // last cleared. The exchange clears it for the next use.
    if (!inGroup) return !std::exchange(groupFailed, false);
    inGroup = false;
    const bool keep = !std::exchange(groupFailed, false);
    if (keep && sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    logging::Warning("Preferences > a group of writes was not kept ({0})",
                     keep ? sqlite3_errmsg(database) : "one of its writes failed");
    // Needed after a failed COMMIT too, as one refused for a lock leaves the transaction open and
    // later writes would join it. If SQLite has already rolled back, this call just fails and its
    // result is ignored.
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace prefs
