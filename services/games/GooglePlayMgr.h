#pragma once
// GooglePlayMgr: the game's side of the games service, kept across scene loads. Silent sign-in at
// start-up, the sign-in the player asks for, the achievements and leaderboards with their screens,
// and the one saved game that holds the profile's cloud snapshot. Results are flags in Account and
// fields here, which the callers poll; every answer arrives on the main loop.
//
// Account::SaveGoogleData reaches SaveToCloud once the app has done
//   games::GamesService::Install(&itsService);  CloudSave::Install(GooglePlayMgr::Instance());

#include <functional>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "core/profile/CloudSave.h"
#include "services/games/GamesService.h"

// How the last cloud load ended. A profile load may only let the game write over the cloud snapshot
// after a load that reached the saved game (Empty or Read): after OpenFailed or ReadFailed the
// player's snapshot may still be there.
enum class CloudReadOutcome : int {
    None = 0,        // no load has ended since the last LoadFromCloud began
    OpenFailed = 1,  // the saved game could not be opened (not signed in, no service, storage)
    ReadFailed = 2,  // opened, but its bytes could not be read (or were damaged)
    Empty = 3,       // read: the saved game holds nothing yet
    Read = 4,        // read: loadedData holds its text
};

std::string_view ToText(CloudReadOutcome outcome);

class GooglePlayMgr : public Singleton<GooglePlayMgr>, public CloudSave {
public:
    static constexpr std::string_view m_saveFileName = "game_save_data_qelvo";

    void OnCreate() override;
    void OnTeardown() override;

    // Activates the service and starts the silent sign-in, answered in OnSignInResult.
    void activePlayGame();
    void OnSignInResult(games::SignInStatus status);
    // The sign-in the player takes part in, only when not signed in; the callback gets its status.
    // When already signed in nothing happens and the callback is not called.
    void googleLogin(std::function<void(games::SignInStatus)> callback);
    bool isAuthenticated() const;

    // Only when the profile says signed in (m_lastgooglelogin) and the service agrees. Types and
    // their ids are the settings "gamesService.achievements.<type>" and
    // "gamesService.leaderboards.<type>"; a type without an id is skipped with a log line.
    void UnlockAchievement(int type);
    // A score of 0 or less is not posted.
    void ReportScore(int score, int type);

    // The service's screens; when not signed in, the player is asked to sign in first.
    void ShowAchievementUI();
    void ShowLeaderboardUI();

    // Writes `dataToSave` into the saved game; nothing unless signed in. Every call counts in
    // SavesStarted and ends with isSave_success saying whether the text was written (false at once
    // when not signed in), so a caller can tell its own save from an earlier one.
    void SaveToCloud(std::string_view dataToSave) override;
    int SavesStarted() const { return savesStarted; }
    // Reads the saved game into loadedData. Always ends with Account::isGoogleLoad set, isProcessing
    // cleared and LastReadOutcome() saying how it went.
    void LoadFromCloud();
    CloudReadOutcome LastReadOutcome() const { return lastReadOutcome; }

    // A saved-game load or save is running.
    bool isProcessing = false;
    // The last load read the saved game (its text, possibly empty, is in loadedData).
    bool isProcessing_success = false;
    // The last save's commit was accepted by the service.
    bool isSave_success = false;
    // The text last loaded, or the text being saved.
    std::string loadedData;

private:
    // Opens the saved game, then runs `next` with it, or `failed` (after a log line).
    void OpenSaveFile(std::function<void(const games::SavedGame&)> next, std::function<void()> failed);
    void FinishLoad(CloudReadOutcome outcome);
    // Signed in as far as the profile knows and as far as the service knows.
    bool MayReport() const;
    void ShowScreen(bool achievements);

    CloudReadOutcome lastReadOutcome = CloudReadOutcome::None;
    int savesStarted = 0;
};
