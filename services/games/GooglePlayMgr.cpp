/*
 * Ties the game to the current games service: sign-in, achievement and score reports, the
 * service's screens, and the cloud save. Saving and loading both open the saved game first, then
 * commit or read it in a second callback; isProcessing is true from the start until the last
 * answer or a failure. The manager may be gone when an answer arrives, so callbacks that touch it
 * hold an engine::Ref and the pointer is checked before use. The sign-in result is also noted on
 * the Account, and reports require both that note and a live sign-in.
 */
#include "services/games/GooglePlayMgr.h"

#include <string>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace {

using games::GamesService;
using games::RequestStatus;
using games::SignInStatus;

// The id a setting gives to an achievement or leaderboard type; empty when there is none.
std::string IdOfType(std::string_view group, int type) {
    // Group "achievements" with type 3 reads the setting gamesService.achievements.3.
    return settings::Current().GetString(std::string("gamesService.") + std::string(group) + "." + std::to_string(type));
}

// The answer of a report: the game goes on either way; a refusal is worth a line.
GamesService::RequestAnswer LogRefusal(std::string what) {
    // The text is moved into the function because the answer arrives after the caller has
    // returned.
    return [what = std::move(what)](RequestStatus status) {
        if (status != RequestStatus::Success)
            logging::Warning("GooglePlayMgr > {0} was not accepted: {1}", what, games::ToText(status));
    };
}

// The profile remembers whether the player is signed in, for the next start.
void RememberSignIn(bool signedIn) {
    // Unlike OnSignInResult, which only sets the field, this also saves the account. With no
    // account there is nothing to remember.
    Account* account = Account::Current();
    if (account == nullptr) return;
    account->m_lastgooglelogin = signedIn;
    SaveDataUtility::Save(*account);
}

}  // namespace

std::string_view ToText(CloudReadOutcome outcome) {
    switch (outcome) {
        case CloudReadOutcome::None: return "none";
        case CloudReadOutcome::OpenFailed: return "open failed";
        case CloudReadOutcome::ReadFailed: return "read failed";
        case CloudReadOutcome::Empty: return "empty";
        case CloudReadOutcome::Read: return "read";
    }
    return "unknown";
}

void GooglePlayMgr::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

void GooglePlayMgr::OnTeardown() {
    // Cleared only while this manager is the installed one, so tearing it down does not remove
    // another that has taken its place.
    if (CloudSave::Installed() == this) CloudSave::Install(nullptr);
}

void GooglePlayMgr::activePlayGame() {
    GamesService& service = GamesService::Current();
    service.Activate();
    // Applied before the sign-in, so that the sign-in already runs under the chosen log setting.
    service.SetDebugLog(settings::Current().GetBool("gamesService.debugLog", false));
    engine::Ref<GooglePlayMgr> self(this);
    service.SignInSilently([self](SignInStatus status) {
        if (GooglePlayMgr* manager = self.Get()) manager->OnSignInResult(status);
    });
}

void GooglePlayMgr::OnSignInResult(SignInStatus status) {
    logging::Info("GooglePlayMgr > silent sign-in: {0}", games::ToText(status));
    Account* account = Account::Current();
    if (account == nullptr) return;
    // Marks the end of the attempt, whatever came of it: a canceled sign-in sets this to true and
    // the next field to false.
    account->m_TrygoogleloginEnd = true;
    account->m_lastgooglelogin = status == SignInStatus::Success;
}

void GooglePlayMgr::googleLogin(std::function<void(SignInStatus)> callback) {
    if (isAuthenticated()) return;
    GamesService::Current().SignInInteractively(std::move(callback));
}

bool GooglePlayMgr::isAuthenticated() const { return GamesService::Current().IsSignedIn(); }

// googleLogin does not set the account's field itself, so after a sign-in through it reports stay
// off until something else does, such as ShowScreen.
bool GooglePlayMgr::MayReport() const {
    const Account* account = Account::Current();
    return account != nullptr && account->m_lastgooglelogin && isAuthenticated();
}

void GooglePlayMgr::UnlockAchievement(int type) {
    if (!MayReport()) return;
    const std::string id = IdOfType("achievements", type);
    if (id.empty()) {
        logging::Warning("GooglePlayMgr.UnlockAchievement > no id for achievement type {0} (setting "
                         "gamesService.achievements.{0}); not reported",
                         type);
        return;
    }
    // 100 percent unlocks the achievement in one report; no partial progress is sent from here.
    GamesService::Current().ReportProgress(id, 100.0, LogRefusal("achievement " + id));
}

void GooglePlayMgr::ReportScore(int score, int type) {
    // A score of 0 or below is dropped without a log line; 1 is the lowest that can be reported.
    if (!MayReport() || score <= 0) return;
    const std::string id = IdOfType("leaderboards", type);
    if (id.empty()) {
        logging::Warning("GooglePlayMgr.ReportScore > no id for leaderboard type {0} (setting "
                         "gamesService.leaderboards.{0}); not reported",
                         type);
        return;
    }
    GamesService::Current().ReportScore(score, id, LogRefusal("score for " + id));
}

void GooglePlayMgr::ShowAchievementUI() { ShowScreen(true); }

void GooglePlayMgr::ShowLeaderboardUI() { ShowScreen(false); }

void GooglePlayMgr::ShowScreen(bool achievements) {
    // Captures just the flag and not the manager, so it can be copied into the sign-in callback
    // and run there even if the manager has gone.
    auto show = [achievements] {
        if (achievements) {
            GamesService::Current().ShowAchievements();
        } else {
            GamesService::Current().ShowLeaderboards();
        }
        // Runs on both paths, so opening a screen while already signed in also brings the
        // account's note up to date.
        RememberSignIn(true);
    };
    if (isAuthenticated()) {
        show();
        return;
    }
    GamesService::Current().SignInInteractively([show, achievements](SignInStatus status) {
        if (status == SignInStatus::Success) {
            show();
        } else if (achievements) {
            RememberSignIn(false);
        }
    });
}

// Runs exactly one of next and failed once the open answers, or neither if the manager has gone.
// Since the manager is checked just before they are called, the failed functions passed in use
// self without checking again. Callbacks that next starts run later and need their own check.
void GooglePlayMgr::OpenSaveFile(std::function<void(const games::SavedGame&)> next, std::function<void()> failed) {
    engine::Ref<GooglePlayMgr> self(this);
    GamesService::Current().Open(
        m_saveFileName, games::ConflictRule::LongestPlayTime,
        [self, next = std::move(next), failed = std::move(failed)](RequestStatus status, games::SavedGame game) {
            if (self.Get() == nullptr) return;
            if (status == RequestStatus::Success) {
                next(game);
            } else {
                logging::Warning("GooglePlayMgr > the saved game \"{0}\" could not be opened: {1}", m_saveFileName,
                                 games::ToText(status));
                failed();
            }
        });
}

void GooglePlayMgr::SaveToCloud(std::string_view dataToSave) {
    ++savesStarted;
    // Reset before the sign-in test, so a skipped save does not show the success of an earlier
    // one.
    isSave_success = false;
    // Not signed in: skipped without a word (every profile save comes here).
    if (!isAuthenticated()) return;
    // Loads write to this same field, so it holds the text of whichever came last, a save or a
    // finished read.
    loadedData = std::string(dataToSave);
    isProcessing = true;
    engine::Ref<GooglePlayMgr> self(this);
    // The text is taken now: a load that ends before the open answers must not change what is saved.
    games::Bytes bytes(dataToSave.begin(), dataToSave.end());
    OpenSaveFile(
        [self, bytes = std::move(bytes)](const games::SavedGame& game) {
            GamesService::Current().Commit(game, bytes, [self](RequestStatus status) {
                // Checked anew, because the manager can go between the open and the commit's
                // answer.
                GooglePlayMgr* manager = self.Get();
                if (manager == nullptr) return;
                // Cleared whether or not the commit worked; isSave_success tells the two apart.
                manager->isProcessing = false;
                manager->isSave_success = status == RequestStatus::Success;
                if (!manager->isSave_success)
                    logging::Warning("GooglePlayMgr > the cloud save was not written: {0}", games::ToText(status));
            });
        },
        [self] { self->isProcessing = false; });
}

// Clears the earlier results first, so while isProcessing is true the outcome reads None.
// loadedData is not cleared: after a failed open or read it still holds older text, so check
// lastReadOutcome before using it.
void GooglePlayMgr::LoadFromCloud() {
    isProcessing = true;
    isProcessing_success = false;
    lastReadOutcome = CloudReadOutcome::None;
    engine::Ref<GooglePlayMgr> self(this);
    OpenSaveFile(
        [self](const games::SavedGame& game) {
            GamesService::Current().Read(game, [self](RequestStatus status, games::Bytes bytes) {
                GooglePlayMgr* manager = self.Get();
                if (manager == nullptr) return;
                if (status != RequestStatus::Success) {
                    logging::Warning("GooglePlayMgr > the saved game \"{0}\" could not be read: {1}", m_saveFileName,
                                     games::ToText(status));
                    manager->FinishLoad(CloudReadOutcome::ReadFailed);
                    return;
                }
                // Tells that the read worked, not that there was data. A newly made saved game
                // reads as 0 bytes, which gives true here, an empty loadedData and the outcome
                // Empty.
                manager->isProcessing_success = true;
                manager->loadedData.assign(bytes.begin(), bytes.end());
                manager->FinishLoad(bytes.empty() ? CloudReadOutcome::Empty : CloudReadOutcome::Read);
            });
        },
        [self] { self->FinishLoad(CloudReadOutcome::OpenFailed); });
}

// The common end of a load, reached from a failed open, a failed read and a finished read. The
// account's isGoogleLoad is set in all three cases, so it says that a load has ended, and
// lastReadOutcome says how.
void GooglePlayMgr::FinishLoad(CloudReadOutcome outcome) {
    lastReadOutcome = outcome;
    isProcessing = false;
    if (Account* account = Account::Current()) account->isGoogleLoad = true;
    logging::Info("GooglePlayMgr > cloud load: {0}", ToText(outcome));
}
