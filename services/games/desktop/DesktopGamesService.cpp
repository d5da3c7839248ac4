/*
 * Does the work of each request during the call itself and posts only the outcome, so a caller
 * never gets its answer before the call returns. Sign-in is the exception: it waits for a due
 * time, and the shared signedIn flag changes only when that answer runs. Reports, screens and
 * saved-game steps look at this flag first. Reports then go to the SQLite store, which may be
 * absent, and saved games to the folder. Nothing here lowers the flag again, so a later refused
 * sign-in leaves an earlier success in place.
 */
#include "services/games/desktop/DesktopGamesService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "services/games/PostAnswer.h"
#include "services/games/desktop/SavedGameFile.h"

namespace games {
namespace {

constexpr std::string_view kFolderSetting = "gamesService.savedGamesFolder";
constexpr std::string_view kSignInSetting = "gamesService.desktop.signIn";
constexpr std::string_view kSignInDelaySetting = "gamesService.desktop.signInDelaySeconds";
constexpr float kDefaultSignInDelaySeconds = 0.5f;

// The setting is used as it stands, without the data directory in front, so a relative path is
// taken from the process's working directory.
std::filesystem::path FolderOf(const std::filesystem::path& dataDirectory, const settings::Settings& configuration) {
    const std::string chosen = configuration.GetString(kFolderSetting);
    return chosen.empty() ? dataDirectory / "saved-games" : std::filesystem::path(chosen);
}

// Runs `work` on the main loop in the first frame that starts at or after real time `due`.
void PostWhenDue(double due, std::function<void()> work) {
    // Looks at the clock once per posted run and posts itself again until the time has come. With
    // a delay of 0.5 asked for at real time 10.0, `due` is 10.5: a frame at 10.49 posts again and
    // one at 10.51 runs the work. The lambda is mutable so that `work` can be moved on to the next
    // round instead of copied.
    engine::MainLoopDispatcher::Post([due, work = std::move(work)]() mutable {
        if (engine::Time::RealTime() >= due) {
            work();
        } else {
            PostWhenDue(due, std::move(work));
        }
    });
}

// The comparison is exact, so "Accept" counts as unknown and signs the player in after a warning.
SignInStatus SignInAnswerOf(const std::string& mode) {
    if (mode == "accept") return SignInStatus::Success;
    if (mode == "refuse") return SignInStatus::Canceled;
    if (mode == "timeout") return SignInStatus::TimedOut;
    logging::Warning("Games service > {0} is \"{1}\", which is not accept, refuse or timeout: accepted", kSignInSetting,
                     mode);
    return SignInStatus::Success;
}

}  // namespace

DesktopGamesService::DesktopGamesService(const std::filesystem::path& dataDirectory,
                                         const settings::Settings& configuration)
    : configuration(configuration),
      savedGames(FolderOf(dataDirectory, configuration)),
      recordsPath((dataDirectory / "games-service.sqlite").string()) {
    std::string error;
    records = AchievementScoreStore::Open(recordsPath, &error);
    // A missing store does not stop the service: sign-in and saved games go on, while reports that
    // reach the store answer Failed.
    if (!records) logging::Warning("Games service > {0}; achievements and scores are not kept in this run", error);
}

DesktopGamesService::~DesktopGamesService() = default;

void DesktopGamesService::Debug(std::string_view line) const {
    // The switch is tested only here, so callers have already built their line even when debug
    // logging is off.
    if (debugLog) logging::Info("Games service > {0}", line);
}

void DesktopGamesService::Activate() {
    logging::Info("Games service > desktop: saved games in {0}, achievements and scores in {1}",
                  savedGames.Path().string(), recordsPath);
}

void DesktopGamesService::SignInSilently(SignInAnswer answer) { SignIn("silent sign-in", std::move(answer)); }

void DesktopGamesService::SignInInteractively(SignInAnswer answer) { SignIn("sign-in", std::move(answer)); }

void DesktopGamesService::SignIn(std::string_view how, SignInAnswer answer) {
    // Mode and delay are read at the call, so a change to the settings while an answer is waiting
    // does not alter that answer.
    const SignInStatus status = SignInAnswerOf(configuration.GetString(kSignInSetting, "accept"));
    // A negative delay counts as 0, which makes the answer due at the first check.
    const double delay = std::max(0.0f, configuration.GetFloat(kSignInDelaySetting, kDefaultSignInDelaySeconds));
    // The waiting answer holds only a weak reference to the flag and copies of what else it needs,
    // never `this`, because the service may be destroyed before the answer is due.
    std::weak_ptr<bool> state = signedIn;
    const bool debug = debugLog;
    PostWhenDue(engine::Time::RealTime() + delay, [state, status, how = std::string(how), debug, answer = std::move(answer)] {
        // Locking fails once the service has freed its flag. The caller still gets an answer then,
        // but it is Failed even if the mode was accept.
        std::shared_ptr<bool> signedInNow = state.lock();
        // A service that is gone signs nobody in.
        const SignInStatus answered = signedInNow ? status : SignInStatus::Failed;
        // Raised before the callback runs, so a callback that goes straight on to report or open a
        // saved game finds the player signed in.
        if (signedInNow && answered == SignInStatus::Success) *signedInNow = true;
        if (debug) logging::Info("Games service > {0}: {1}", how, ToText(answered));
        if (answer) answer(answered);
    });
}

// The checks run in order and the first that fails sets the status, so a signed-out player gets
// NotSignedIn even with an empty id. The `!records ||` test must stay ahead of the call, as there
// may be no store.
void DesktopGamesService::ReportProgress(std::string_view achievementId, double percent, RequestAnswer answer) {
    RequestStatus status = RequestStatus::Success;
    std::string error;
    if (!*signedIn) {
        status = RequestStatus::NotSignedIn;
    } else if (achievementId.empty() || std::isnan(percent)) {
        // NaN is caught here because clamping lets it through: its comparisons are all false.
        // SQLite would then bind it as NULL, which the column does not allow.
        status = RequestStatus::BadInput;
    } else if (!records || !records->ReportProgress(achievementId, percent, &error)) {
        logging::Warning("Games service > achievement {0} not kept: {1}", achievementId,
                         records ? error : "no achievement file");
        status = RequestStatus::Failed;
    }
    Debug(logging::Format("achievement {0} at {1}%: {2}", achievementId, percent, ToText(status)));
    PostAnswer(std::move(answer), status);
}

// Takes the same steps as ReportProgress. Success means the report was handled, not that it is a
// new best: a lower score also answers Success and leaves the stored one alone.
void DesktopGamesService::ReportScore(std::int64_t score, std::string_view leaderboardId, RequestAnswer answer) {
    RequestStatus status = RequestStatus::Success;
    std::string error;
    if (!*signedIn) {
        status = RequestStatus::NotSignedIn;
    } else if (leaderboardId.empty()) {
        status = RequestStatus::BadInput;
    } else if (!records || !records->ReportScore(leaderboardId, score, &error)) {
        logging::Warning("Games service > score for {0} not kept: {1}", leaderboardId,
                         records ? error : "no score file");
        status = RequestStatus::Failed;
    }
    Debug(logging::Format("score {0} for {1}: {2}", score, leaderboardId, ToText(status)));
    PostAnswer(std::move(answer), status);
}

void DesktopGamesService::ShowAchievements() {
    if (!*signedIn) {
        logging::Info("Games service > the achievements screen needs a signed-in player");
        return;
    }
    logging::Info("Games service > achievements:");
    // Without a store the screen shows "none yet", the same as for a player who has earned
    // nothing.
    const std::vector<AchievementProgress> kept = records ? records->Achievements() : std::vector<AchievementProgress>{};
    if (kept.empty()) logging::Info("Games service >   none yet");
    for (const AchievementProgress& achievement : kept) {
        if (achievement.Unlocked()) {
            logging::Info("Games service >   {0}: unlocked", achievement.id);
        } else {
            logging::Info("Games service >   {0}: {1}%", achievement.id, achievement.percent);
        }
    }
}

void DesktopGamesService::ShowLeaderboards() {
    if (!*signedIn) {
        logging::Info("Games service > the leaderboards screen needs a signed-in player");
        return;
    }
    logging::Info("Games service > leaderboards (your best):");
    const std::vector<LeaderboardBest> kept = records ? records->Leaderboards() : std::vector<LeaderboardBest>{};
    if (kept.empty()) logging::Info("Games service >   none yet");
    for (const LeaderboardBest& leaderboard : kept) logging::Info("Games service >   {0}: {1}", leaderboard.id, leaderboard.score);
}

// Open, Read and Commit each go through this check, since a SavedGame carries a name and no proof
// that it was opened or that the player is signed in. The name must pass before it reaches the
// folder, where it selects a file.
RequestStatus DesktopGamesService::CheckSavedGame(std::string_view step, std::string_view name) const {
    if (!*signedIn) {
        Debug(logging::Format("saved game {0}: not signed in", step));
        return RequestStatus::NotSignedIn;
    }
    if (!SavedGameFolder::IsValidName(name)) {
        logging::Warning("Games service > saved game {0} refused: a name is 1 to 100 of A-Z a-z 0-9 - . _ ~, "
                         "not starting with a dot and without \"..\"",
                         step);
        return RequestStatus::BadInput;
    }
    return RequestStatus::Success;
}

void DesktopGamesService::Open(std::string_view name, ConflictRule, OpenAnswer answer) {
    // One file per name: a copy of the saved game from elsewhere arrives by replacing that file, so
    // there are never two copies here to settle.
    RequestStatus status = CheckSavedGame("open", name);
    std::string failure;
    // The folder is prepared only after the check has passed, so a refused request does not touch
    // the disk. A saved game that does not exist yet is not treated as an error by this step.
    if (status == RequestStatus::Success && !savedGames.Prepare(&failure)) {
        logging::Warning("Games service > saved game {0} not opened: {1}", name, failure);
        status = RequestStatus::Failed;
    }
    if (status == RequestStatus::Success) Debug(logging::Format("saved game {0} opened", name));
    // The game is passed on even with a failing status, so the status decides whether it may be
    // used.
    PostAnswer(std::move(answer), status, SavedGame{std::string(name)});
}

void DesktopGamesService::Read(const SavedGame& game, ReadAnswer answer) {
    RequestStatus status = CheckSavedGame("read", game.name);
    // Stays empty unless the read succeeds, so a failure never hands over partial contents.
    Bytes contents;
    if (status == RequestStatus::Success) {
        SavedGameFolder::ReadResult read = savedGames.Read(game.name);
        if (read.ok) {
            contents = std::move(read.contents);
            Debug(logging::Format("saved game {0} read: {1} bytes", game.name, contents.size()));
        } else {
            logging::Warning("Games service > saved game {0} not read: {1}", game.name, read.failure);
            status = RequestStatus::Failed;
        }
    }
    PostAnswer(std::move(answer), status, std::move(contents));
}

void DesktopGamesService::Commit(const SavedGame& game, Bytes bytes, RequestAnswer answer) {
    RequestStatus status = CheckSavedGame("commit", game.name);
    std::string failure;
    // The size is tested before the write, so content that is too large leaves the file untouched.
    // Exactly kMaxContentBytes is still accepted.
    if (status == RequestStatus::Success && bytes.size() > SavedGameFile::kMaxContentBytes) {
        logging::Warning("Games service > saved game {0} not written: {1} bytes is more than a saved game holds",
                         game.name, bytes.size());
        // Too much content is the caller's mistake and answers BadInput; a write that went wrong
        // answers Failed.
        status = RequestStatus::BadInput;
    } else if (status == RequestStatus::Success && !savedGames.Write(game.name, bytes, &failure)) {
        logging::Warning("Games service > saved game {0} not written: {1}", game.name, failure);
        status = RequestStatus::Failed;
    }
    if (status == RequestStatus::Success) Debug(logging::Format("saved game {0} written: {1} bytes", game.name, bytes.size()));
    PostAnswer(std::move(answer), status);
}

}  // namespace games
