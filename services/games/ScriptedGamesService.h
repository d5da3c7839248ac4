#pragma once
// The games service of tests: answers as its script says (on the main loop, like a real one) and
// writes down every call it got.

#include <string>
#include <vector>

#include "services/games/GamesService.h"

namespace games {

class ScriptedGamesService : public GamesService {
public:
    // ---- The script ----
    // A sign-in answered with success also signs the player in (when the answer arrives).
    bool signedIn = false;
    SignInStatus silentSignInAnswer = SignInStatus::Success;
    SignInStatus interactiveSignInAnswer = SignInStatus::Success;
    RequestStatus reportAnswer = RequestStatus::Success;
    RequestStatus openAnswer = RequestStatus::Success;
    RequestStatus readAnswer = RequestStatus::Success;
    RequestStatus commitAnswer = RequestStatus::Success;
    // The saved game's bytes: what a successful read gives; a successful commit replaces them.
    Bytes savedBytes;

    // One line per call, in order: "Activate", "SetDebugLog off", "SignInSilently",
    // "SignInInteractively", "ReportProgress <id> <percent>", "ReportScore <score> <id>",
    // "ShowAchievements", "ShowLeaderboards", "Open <name>", "Read <name>", "Commit <name> <n> bytes".
    const std::vector<std::string>& Calls() const { return calls; }
    void ClearCalls() { calls.clear(); }

    void Activate() override;
    void SetDebugLog(bool on) override;
    void SignInSilently(SignInAnswer answer) override;
    void SignInInteractively(SignInAnswer answer) override;
    bool IsSignedIn() const override { return signedIn; }
    void ReportProgress(std::string_view achievementId, double percent, RequestAnswer answer) override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, RequestAnswer answer) override;
    void ShowAchievements() override;
    void ShowLeaderboards() override;
    void Open(std::string_view name, ConflictRule rule, OpenAnswer answer) override;
    void Read(const SavedGame& game, ReadAnswer answer) override;
    void Commit(const SavedGame& game, Bytes bytes, RequestAnswer answer) override;

private:
    void AnswerSignIn(SignInStatus status, SignInAnswer answer);

    std::vector<std::string> calls;
};

}  // namespace games
