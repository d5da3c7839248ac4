#pragma once
// The desktop games service's achievements and leaderboard scores: one SQLite file. An achievement
// keeps the highest progress reported; a leaderboard keeps the player's best (highest) score.
// Ids only ever travel as bound parameters.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace games {

struct AchievementProgress {
    std::string id;
    double percent = 0.0;
    bool Unlocked() const { return percent >= 100.0; }
};

struct LeaderboardBest {
    std::string id;
    std::int64_t score = 0;
};

class AchievementScoreStore {
public:
    // Opens (or makes, with its folder) the file at `path`. A damaged or foreign file is refused:
    // nullptr with the reason in `error`; the file is left as it is.
    static std::unique_ptr<AchievementScoreStore> Open(const std::string& path, std::string* error);
    ~AchievementScoreStore();
    AchievementScoreStore(const AchievementScoreStore&) = delete;
    AchievementScoreStore& operator=(const AchievementScoreStore&) = delete;

    // `percent` is held to 0..100. False (with the reason) when the file refused the write.
    bool ReportProgress(std::string_view id, double percent, std::string* error);
    bool ReportScore(std::string_view id, std::int64_t score, std::string* error);

    // By id.
    std::vector<AchievementProgress> Achievements() const;
    std::vector<LeaderboardBest> Leaderboards() const;

private:
    explicit AchievementScoreStore(sqlite3* database) : database(database) {}
    // Runs an insert-or-update of one row: ?1 the id, ?2 the value `bindValue` binds.
    template <typename BindValue>
    bool Upsert(const char* sql, std::string_view id, BindValue bindValue, std::string* error);

    sqlite3* database = nullptr;
};

}  // namespace games
