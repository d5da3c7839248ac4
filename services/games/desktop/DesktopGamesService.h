#pragma once
// The games service a desktop player meets. Saved games are files in a folder (the setting
// "gamesService.savedGamesFolder"; by default <data directory>/saved-games): point it at a synced
// folder and the saved game follows the player to another machine. Achievements and leaderboard
// scores are kept in <data directory>/games-service.sqlite. The achievement and leaderboard screens
// are log lines listing what is kept.
//
// Sign-in, by the setting "gamesService.desktop.signIn": "accept" signs the player in, "refuse"
// answers as a player who said no, "timeout" as a service that did not answer in time; the answer
// comes "gamesService.desktop.signInDelaySeconds" of real time later (0: the next frame).
//
// Everything runs on the main loop; answers are posted to the next frame (or later, for sign-in).

#include <filesystem>
#include <memory>
#include <string>

#include "services/games/GamesService.h"
#include "services/games/desktop/AchievementScoreStore.h"
#include "services/games/desktop/SavedGameFolder.h"

namespace settings {
class Settings;
}

namespace games {

class DesktopGamesService : public GamesService {
public:
    // `configuration` must outlive the service; its values are read when they are used.
    DesktopGamesService(const std::filesystem::path& dataDirectory, const settings::Settings& configuration);
    ~DesktopGamesService() override;

    void Activate() override;
    void SetDebugLog(bool on) override { debugLog = on; }
    void SignInSilently(SignInAnswer answer) override;
    void SignInInteractively(SignInAnswer answer) override;
    bool IsSignedIn() const override { return *signedIn; }
    void ReportProgress(std::string_view achievementId, double percent, RequestAnswer answer) override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, RequestAnswer answer) override;
    void ShowAchievements() override;
    void ShowLeaderboards() override;
    void Open(std::string_view name, ConflictRule rule, OpenAnswer answer) override;
    void Read(const SavedGame& game, ReadAnswer answer) override;
    void Commit(const SavedGame& game, Bytes bytes, RequestAnswer answer) override;

    const std::filesystem::path& SavedGamesFolder() const { return savedGames.Path(); }

private:
    void SignIn(std::string_view how, SignInAnswer answer);
    // The status a saved-game step starts from: Success when signed in with a valid name.
    RequestStatus CheckSavedGame(std::string_view step, std::string_view name) const;
    void Debug(std::string_view line) const;

    const settings::Settings& configuration;
    SavedGameFolder savedGames;
    std::string recordsPath;
    std::unique_ptr<AchievementScoreStore> records;  // none when its file could not be opened
    // Shared with sign-in answers still waiting, so that one arriving after the service is gone
    // changes nothing that was freed.
    std::shared_ptr<bool> signedIn = std::make_shared<bool>(false);
    bool debugLog = false;
};

}  // namespace games
