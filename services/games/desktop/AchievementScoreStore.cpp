/*
 * Keeps one row per achievement and one per leaderboard, and lets SQLite itself decide whether a
 * reported value beats the stored one. Open prepares the folder, the connection and the tables,
 * and only then hands out a store, so the other methods can count on a usable handle. Both reports
 * go through Upsert, which differs for them only in the SQL and in how the value is bound. The two
 * listings read the tables back in id order.
 */
#include "services/games/desktop/AchievementScoreStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace games {
namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;

// A failed open leaves a null handle when SQLite could not allocate the connection, so there is no
// handle to ask for a message.
std::string ErrorText(sqlite3* database) { return database ? sqlite3_errmsg(database) : "out of memory"; }

// Finalizes a statement when it goes out of scope.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    // Finalizing a null handle does nothing, so this also holds when the prepare failed.
    ~Statement() { sqlite3_finalize(handle); }
};

// Copies the text, because SQLite's pointer is only good until the next step or finalize. A NULL
// column becomes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::unique_ptr<AchievementScoreStore> AchievementScoreStore::Open(const std::string& path, std::string* error) {
    auto refuse = [&](const std::string& why) -> std::unique_ptr<AchievementScoreStore> {
        if (error) *error = "achievements and scores " + path + ": " + why;
        return nullptr;
    };
    std::error_code fileError;
    const std::filesystem::path filePath(path);
    // A bare file name has no parent path, and there is then no folder to make.
    if (filePath.has_parent_path()) {
        std::filesystem::create_directories(filePath.parent_path(), fileError);
        if (fileError) return refuse("cannot create its folder: " + fileError.message());
    }
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string why = ErrorText(database);
        // SQLite can hand back a connection even when opening failed, and it must be closed. The
        // message is copied first because it belongs to that connection.
        sqlite3_close_v2(database);
        return refuse("cannot open: " + why);
    }
    // From here the store owns the connection, so the refusal below closes it through the
    // destructor.
    std::unique_ptr<AchievementScoreStore> store(new AchievementScoreStore(database));
    sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);
    // The first statement reads the file's header: a foreign or damaged file fails here.
    const char* setUp =
        "PRAGMA synchronous=FULL;"
        "BEGIN;"
        "CREATE TABLE IF NOT EXISTS achievement (id TEXT PRIMARY KEY NOT NULL, percent REAL NOT NULL) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS leaderboard (id TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL) WITHOUT ROWID;"
        "COMMIT;";
    if (sqlite3_exec(database, setUp, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string why = ErrorText(database);
        // sqlite3_exec stops at the first failing statement, which may leave the transaction open.
        // If BEGIN was never reached, the rollback merely fails and its result is ignored.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        return refuse("not usable (" + why + ")");
    }
    return store;
}

AchievementScoreStore::~AchievementScoreStore() { sqlite3_close_v2(database); }

// Unlike in Open, `error` must not be null here: a failure writes to it unchecked.
template <typename BindValue>
bool AchievementScoreStore::Upsert(const char* sql, std::string_view id, BindValue bindValue, std::string* error) {
    Statement statement;
    if (sqlite3_prepare_v2(database, sql, -1, &statement.handle, nullptr) != SQLITE_OK) {
        *error = ErrorText(database);
        return false;
    }
    // An empty view must not become SQL NULL.
    static constexpr char kEmpty[] = "";
    // The length is passed because a view need not end in a zero byte, and SQLITE_TRANSIENT makes
    // SQLite take its own copy.
    sqlite3_bind_text(statement.handle, 1, id.empty() ? kEmpty : id.data(), static_cast<int>(id.size()),
                      SQLITE_TRANSIENT);
    bindValue(statement.handle, 2);
    // An insert returns no rows, so success is SQLITE_DONE; a file still locked after the busy
    // timeout ends here as a failure.
    if (sqlite3_step(statement.handle) != SQLITE_DONE) {
        *error = ErrorText(database);
        return false;
    }
    return true;
}

// With 40 stored, a report of 25 leaves 40; a report of 130 is held to 100 and so counts as
// unlocked.
bool AchievementScoreStore::ReportProgress(std::string_view id, double percent, std::string* error) {
    const double held = std::clamp(percent, 0.0, 100.0);
    return Upsert("INSERT INTO achievement (id, percent) VALUES (?1, ?2) "
                  "ON CONFLICT (id) DO UPDATE SET percent = max(percent, excluded.percent)",
                  id, [held](sqlite3_stmt* statement, int index) { sqlite3_bind_double(statement, index, held); },
                  error);
}

// With 1200 stored, 900 changes nothing and 1500 replaces it. The first score for an id is stored
// as it is, even when negative.
bool AchievementScoreStore::ReportScore(std::string_view id, std::int64_t score, std::string* error) {
    return Upsert("INSERT INTO leaderboard (id, best) VALUES (?1, ?2) "
                  "ON CONFLICT (id) DO UPDATE SET best = max(best, excluded.best)",
                  id,
                  [score](sqlite3_stmt* statement, int index) {
                      sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(score));
                  },
                  error);
}

// A failed prepare gives an empty list, which looks the same as a table without rows. An error
// while stepping ends the list with the rows read so far.
std::vector<AchievementProgress> AchievementScoreStore::Achievements() const {
    std::vector<AchievementProgress> rows;
    Statement statement;
    if (sqlite3_prepare_v2(database, "SELECT id, percent FROM achievement ORDER BY id", -1, &statement.handle,
                           nullptr) != SQLITE_OK)
        return rows;
    while (sqlite3_step(statement.handle) == SQLITE_ROW)
        rows.push_back({ColumnText(statement.handle, 0), sqlite3_column_double(statement.handle, 1)});
    return rows;
}

std::vector<LeaderboardBest> AchievementScoreStore::Leaderboards() const {
    std::vector<LeaderboardBest> rows;
    Statement statement;
    if (sqlite3_prepare_v2(database, "SELECT id, best FROM leaderboard ORDER BY id", -1, &statement.handle,
                           nullptr) != SQLITE_OK)
        return rows;
    while (sqlite3_step(statement.handle) == SQLITE_ROW)
        rows.push_back({ColumnText(statement.handle, 0), sqlite3_column_int64(statement.handle, 1)});
    return rows;
}

}  // namespace games
