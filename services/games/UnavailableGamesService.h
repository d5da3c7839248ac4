#pragma once
// The games service of a build that has none installed: nobody is ever signed in, every request is
// answered "not signed in" on the main loop (so that no caller waits for ever), and the first call
// says so in the log.

#include "services/games/GamesService.h"

namespace games {

class UnavailableGamesService : public GamesService {
public:
    void Activate() override;
    void SetDebugLog(bool on) override;
    void SignInSilently(SignInAnswer answer) override;
    void SignInInteractively(SignInAnswer answer) override;
    bool IsSignedIn() const override { return false; }
    void ReportProgress(std::string_view achievementId, double percent, RequestAnswer answer) override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, RequestAnswer answer) override;
    void ShowAchievements() override;
    void ShowLeaderboards() override;
    void Open(std::string_view name, ConflictRule rule, OpenAnswer answer) override;
    void Read(const SavedGame& game, ReadAnswer answer) override;
    void Commit(const SavedGame& game, Bytes bytes, RequestAnswer answer) override;
};

}  // namespace games
