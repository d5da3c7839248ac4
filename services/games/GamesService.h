#pragma once
// The games service as the game calls it: sign-in, achievements, leaderboards, their screens, and
// saved games. Every call that takes an answer gets it exactly once, on the main loop, never inside
// the call itself: an implementation whose answer comes later (another thread, a delay) posts it
// through engine::MainLoopDispatcher. An empty answer function is never called.
//
// The app installs one implementation (DesktopGamesService on desktop); tests install
// ScriptedGamesService. With none installed, Current() answers as a service nobody is signed in to.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace games {

enum class SignInStatus : int {
    Success = 0,
    Canceled = 1,  // the player said no
    Failed = 2,    // the service could not sign the player in
    TimedOut = 3,  // no answer from the service in time
};

// The answer of a saved-game step, an achievement report or a score report.
enum class RequestStatus : int {
    Success = 0,
    NotSignedIn = 1,
    BadInput = 2,  // e.g. a saved-game name the service does not take
    Failed = 3,    // the service could not do it (storage, network, damaged data)
};

// How an open settles two copies of one saved game made on different devices.
enum class ConflictRule : int { LongestPlayTime = 0 };

// An opened saved game: what Read and Commit work on.
struct SavedGame {
    std::string name;
};

using Bytes = std::vector<std::uint8_t>;

class GamesService {
public:
    using SignInAnswer = std::function<void(SignInStatus)>;
    using RequestAnswer = std::function<void(RequestStatus)>;
    using OpenAnswer = std::function<void(RequestStatus, SavedGame)>;
    using ReadAnswer = std::function<void(RequestStatus, Bytes)>;

    virtual ~GamesService() = default;

    virtual void Activate() = 0;
    // The service's own debug log (what it was asked and what it answered); off unless switched on.
    virtual void SetDebugLog(bool on) = 0;

    virtual void SignInSilently(SignInAnswer answer) = 0;
    // The sign-in the player takes part in (a prompt on a phone).
    virtual void SignInInteractively(SignInAnswer answer) = 0;
    virtual bool IsSignedIn() const = 0;

    // `percent` 0..100; an achievement at 100 is unlocked.
    virtual void ReportProgress(std::string_view achievementId, double percent, RequestAnswer answer) = 0;
    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId, RequestAnswer answer) = 0;

    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;

    // Opens the saved game `name` (made when it does not exist yet: it then reads as 0 bytes).
    virtual void Open(std::string_view name, ConflictRule rule, OpenAnswer answer) = 0;
    virtual void Read(const SavedGame& game, ReadAnswer answer) = 0;
    // Replaces the saved game's bytes.
    virtual void Commit(const SavedGame& game, Bytes bytes, RequestAnswer answer) = 0;

    // The installed service, or nullptr. Not owned.
    static GamesService* Installed();
    static void Install(GamesService* service);
    // The installed service, or one that answers every call as "not signed in".
    static GamesService& Current();
};

std::string_view ToText(SignInStatus status);
std::string_view ToText(RequestStatus status);

}  // namespace games
