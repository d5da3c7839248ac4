/*
 * Fills the account through a chain of routines that finishes in one of the End functions,
 * PlayRecord or CreateDefaultData. LoadData picks the source, CloudLoadData settles the sign-in,
 * and Process_LoadCloud reads the saved game and judges the outcome. Answers of the games service
 * arrive as flags, which are cleared before the request and then polled against a deadline.
 * heldRecord carries a readable device record through the cloud path, so a failure there still
 * plays it. isLoadDelay is the signal the start scene's service loader waits on.
 */
#include "ui/start/ProfileLoader.h"

#include <functional>
#include <string>
#include <tuple>

#include "core/profile/Account.h"
#include "core/profile/CloudSnapshotGuard.h"
#include "core/profile/SaveDataUtility.h"
#include "core/profile/SaveData_Cloud.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "services/games/GooglePlayMgr.h"
#include "services/notifications/PushMgr.h"
#include "ui/framework/PanelUtility.h"
#include "ui/popups/LoadingPanel.h"

namespace {

constexpr std::string_view recordKey = SaveDataUtility::SaveDataKey;

// Waits until `done` holds or `limitSeconds` of real time have passed; `done` then says which.
engine::Wait::Awaiter WaitAtMost(float limitSeconds, std::function<bool()> done) {
    // The deadline is fixed when the wait is made: at real time 12 with a limit of 30 it is 42.
    // `done` is moved into the condition because the wait outlives this call.
    const double deadline = engine::Time::RealTime() + limitSeconds;
    return engine::Wait::UntilHolds(
        [deadline, done = std::move(done)] { return done() || engine::Time::RealTime() >= deadline; });
}

// Progress as the player sees it: the cleared stage, then the stars of every mode.
bool HasMoreProgress(const SaveData_Cloud& snapshot, const SaveData& record) {
    // Tuples compare from the left, so stars count only between equal levels: level 12 with 20
    // stars beats level 11 with 33. Two equal pairs give false, which keeps the record.
    return std::tie(snapshot.level, snapshot.allstarcounts) > std::tie(record.level, record.allstarcounts);
}

}  // namespace

Account& ProfileLoader::Profile() { return *Account::Instance(); }

bool ProfileLoader::SignedIn() { return GooglePlayMgr::Instance()->isAuthenticated(); }

engine::Routine ProfileLoader::LoadData() {
    // StartManager lowers isLoadDelay just before it starts this routine, so even a run with
    // nothing to load has to raise it again, or the service loader would wait out its limit.
    if (Profile().profileSource != ProfileSource::NotLoaded) {
        // The start scene came again in this run: the profile is the one already played.
        Profile().isLoadDelay = true;
        co_return;
    }
    // Waited for before the record is read, because SignedIn() below decides whether an unverified
    // cloud is looked at.
    if (!Profile().m_TrygoogleloginEnd) {
        co_await WaitAtMost(kAnswerLimitSeconds, [] { return Profile().m_TrygoogleloginEnd; });
        if (!Profile().m_TrygoogleloginEnd) {
            logging::Warning("ProfileLoader > the silent sign-in did not answer in {0} s: the load goes on without it",
                             kAnswerLimitSeconds);
        }
    }

    SaveDataUtility::LoadResult loaded = SaveDataUtility::Load(recordKey);
    switch (loaded.status) {
        case SaveDataUtility::LoadStatus::Ok:
            // Without a sign-in the record is played at once and the player is not asked to sign
            // in; the unverified mark stays for a later start.
            if (CloudSnapshotGuard::IsUnverified() && SignedIn()) {
                logging::Info("ProfileLoader > the saved game is unverified ({0}): it is read before the device "
                              "record is played",
                              CloudSnapshotGuard::Reason());
                // Held before the cloud path begins, since each of its ends looks here first.
                // loaded.record is moved from and must not be read afterwards.
                heldRecord = std::move(loaded.record);
                co_await CloudLoadData();
            } else {
                PlayRecord(loaded.record);
            }
            break;
        case SaveDataUtility::LoadStatus::Damaged:
            if (!SaveDataUtility::DamagedBytesKept(recordKey)) {
                // Nothing in this run may write over the only copy of the damaged bytes.
                logging::Error("ProfileLoader > \"{0}\" is damaged and could not be set aside: a new profile is "
                               "played and not saved in this run",
                               recordKey);
                CreateDefaultData();
                // Set after CreateDefaultData, so that nothing ApplyFirstRun does to the source
                // can replace it. It also means that a return to the start scene in this run tries
                // the load again.
                Profile().profileSource = ProfileSource::NotLoaded;
                break;
            }
            logging::Warning("ProfileLoader > \"{0}\" is damaged (kept under \"{1}\"): the cloud snapshot is looked for",
                             recordKey, SaveDataUtility::DamagedKey(recordKey));
            co_await CloudLoadData();
            break;
        case SaveDataUtility::LoadStatus::None:
            co_await CloudLoadData();
            break;
    }
    co_await engine::Wait::NextFrame();
}

engine::Routine ProfileLoader::CloudLoadData() {
    // Tested before the overlay opens and before the player is asked to sign in, as neither would
    // help offline.
    if (!device::Current().IsInternetReachable()) {
        EndUnverified("no internet at the start");
        co_return;
    }
    OpenOverlay();
    m_isloadcloud = true;
    // Cleared ahead of the request, so that an answer left from an earlier read is not taken for
    // this one.
    Profile().isGoogleLoad = false;
    Profile().isLoadDelay = false;
    if (SignedIn()) {
        googlesendload = true;
    } else {
        // Raised before the call, so that an answer given from inside googleLogin is accepted too.
        awaitingSignIn = true;
        std::weak_ptr<ProfileLoader*> loader = self;
        GooglePlayMgr::Instance()->googleLogin([loader](games::SignInStatus status) {
            if (const std::shared_ptr<ProfileLoader*> alive = loader.lock()) (*alive)->GoogleLoginCallBack(status);
        });
        co_await WaitAtMost(kAnswerLimitSeconds, [this] { return !awaitingSignIn; });
        if (awaitingSignIn) {
            // Lowered before the load is ended here: GoogleLoginCallBack then ignores a late
            // answer, which would otherwise end the load a second time over a profile in play.
            awaitingSignIn = false;
            m_isloadcloud = false;
            EndUnverified(logging::Format("the sign-in did not answer in {0} s", kAnswerLimitSeconds));
            co_return;
        }
        if (!googlesendload) co_return;  // refused: the answer has ended the load
    }
    co_await Process_LoadCloud();
}

void ProfileLoader::GoogleLoginCallBack(games::SignInStatus signInStatus) {
    if (!awaitingSignIn) {
        logging::Info("ProfileLoader > a late sign-in answer ({0}) is ignored: the profile is loaded",
                      games::ToText(signInStatus));
        return;
    }
    // Lowering the flag releases the wait in CloudLoadData. A refusal finishes the load right
    // here; the routine then finds googlesendload still false and returns without a read.
    awaitingSignIn = false;
    if (signInStatus != games::SignInStatus::Success) {
        Profile().m_lastgooglelogin = false;
        m_isloadcloud = false;
        EndUnverified(logging::Format("the sign-in was refused: {0}", games::ToText(signInStatus)));
        return;
    }
    Profile().m_lastgooglelogin = true;
    if (m_isloadcloud) googlesendload = true;
}

engine::Routine ProfileLoader::Process_LoadCloud() {
    GooglePlayMgr::Instance()->LoadFromCloud();
    // Two waits follow one another: first for the read to answer, then for the service to stop
    // being busy. Each has its own limit, so a slow answer takes nothing from the second.
    co_await WaitAtMost(kAnswerLimitSeconds, [] { return Profile().isGoogleLoad; });
    if (!Profile().isGoogleLoad) {
        m_isloadcloud = false;
        EndUnverified(logging::Format("the read of the saved game did not answer in {0} s", kAnswerLimitSeconds));
        co_return;
    }
    Profile().isGoogleLoad = false;
    m_loadcloudtime = 0.0f;

    while (GooglePlayMgr::Instance()->isProcessing) {
        m_loadcloudtime += engine::Time::RealDeltaTime();
        // Leaving the loop does not end the load. isProcessing is asked again after the pause, so
        // a service that becomes idle in that moment still has its outcome used.
        if (m_loadcloudtime > kBusyLimitSeconds) {
            m_isloadcloud = false;
            break;
        }
        co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::RealSeconds(kSettleSeconds);

    GooglePlayMgr& games = *GooglePlayMgr::Instance();
    const CloudReadOutcome outcome = games.LastReadOutcome();
    // The order of the tests matters. A busy service comes first, as its outcome may not be final;
    // then failed reads; then an empty game, told by the outcome or by a read without text. Only
    // text that is left is parsed.
    if (games.isProcessing) {
        EndUnverified(logging::Format("the games service stayed busy for {0} s", kBusyLimitSeconds));
    } else if (outcome != CloudReadOutcome::Empty && outcome != CloudReadOutcome::Read) {
        EndUnverified(logging::Format("the saved game could not be read: {0}", ToText(outcome)));
    } else if (outcome == CloudReadOutcome::Empty || games.loadedData.empty()) {
        logging::Info("ProfileLoader > the saved game is empty");
        // An empty saved game holds no progress that a later write could destroy, so the mark can
        // be cleared.
        CloudSnapshotGuard::MarkVerified();
        googlesendload = false;
        EndWithoutSnapshot();
    } else if (const std::optional<SaveData_Cloud> snapshot = SaveData_Cloud::FromJson(games.loadedData)) {
        EndWithSnapshot(*snapshot, games.loadedData);
    } else {
        // What this version cannot read stays on the device before the next snapshot replaces it.
        googlesendload = false;
        // The text is kept before the mark is cleared, because a verified cloud may be written to.
        // If keeping it fails, the cloud stays unverified and the snapshot there is left alone.
        if (SaveDataUtility::KeepTextAside(games.loadedData, SaveDataUtility::UnreadableSnapshotKey)) {
            CloudSnapshotGuard::MarkVerified();
            EndWithoutSnapshot();
        } else {
            EndUnverified("the saved game holds a snapshot that does not read and could not be kept");
        }
    }
    co_await engine::Wait::NextFrame();
}

void ProfileLoader::EndWithoutSnapshot() {
    if (heldRecord) {
        PlayRecord(*heldRecord);
    } else {
        CreateDefaultData();
    }
}

void ProfileLoader::EndUnverified(std::string_view reason) {
    // Marked before the profile is played: EndWithoutSnapshot raises isLoadDelay, and what runs
    // after that should already find the cloud unverified.
    CloudSnapshotGuard::MarkUnverified(reason);
    EndWithoutSnapshot();
}

void ProfileLoader::EndWithSnapshot(const SaveData_Cloud& snapshot, std::string_view text) {
    if (heldRecord) {
        Reconcile(*heldRecord, snapshot, text);
        return;
    }
    // No record is held here, because it was missing or damaged. The snapshot is saved at once, so
    // the next start finds a device record, and isLoadDelay is raised only when the profile is
    // complete.
    ResetData(&snapshot);
    logging::Info("ProfileLoader > the profile is restored from the saved game: level {0}, {1} carats",
                  Profile().lastclearstage, Profile().m_myqelvo);
    SaveDataUtility::Save(Profile());
    CloudSnapshotGuard::MarkVerified();
    Profile().isLoadDelay = true;
}

void ProfileLoader::Reconcile(const SaveData& record, const SaveData_Cloud& snapshot, std::string_view text) {
    // In both branches the losing side is put aside before the profile changes. If that fails,
    // EndUnverified plays the held record and keeps the cloud closed to writes, so neither side is
    // lost. For example, level 40 with 95 stars in the cloud beats a record of level 40 with 90.
    if (HasMoreProgress(snapshot, record)) {
        if (!SaveDataUtility::KeepAside(recordKey, SaveDataUtility::ReplacedRecordKey)) {
            EndUnverified("the device record could not be kept aside for the saved game's snapshot");
            return;
        }
        logging::Warning("ProfileLoader > the saved game (level {0}, {1} stars) is further on than the device record "
                         "(level {2}, {3} stars): it is played, the record is kept under \"{4}\"",
                         snapshot.level, snapshot.allstarcounts, record.level, record.allstarcounts,
                         SaveDataUtility::ReplacedRecordKey);
        // The device's own fields (consent, banner clicks) come from the record, the rest from the snapshot.
        Profile().ApplyRecord(record, DateTime::Now());
        // Applied after the record, so the snapshot's values win wherever both set a field.
        // Swapping the two calls would bring the old progress back.
        ResetData(&snapshot);
        SaveDataUtility::Save(Profile());
    } else {
        // The text is kept as it was read, not the parsed snapshot, so fields that parsing passes
        // over survive as well. No save follows in this branch, as the device already holds the
        // record being played.
        if (!SaveDataUtility::KeepTextAside(text, SaveDataUtility::ReplacedSnapshotKey)) {
            EndUnverified("the saved game's snapshot could not be kept aside for the device record");
            return;
        }
        logging::Warning("ProfileLoader > the device record (level {0}, {1} stars) is as far on as the saved game "
                         "(level {2}, {3} stars): it is played, the snapshot is kept under \"{4}\"",
                         record.level, record.allstarcounts, snapshot.level, snapshot.allstarcounts,
                         SaveDataUtility::ReplacedSnapshotKey);
        Profile().ApplyRecord(record, DateTime::Now());
    }
    CloudSnapshotGuard::MarkVerified();
    Profile().isLoadDelay = true;
}

void ProfileLoader::PlayRecord(const SaveData& record) {
    Profile().ApplyRecord(record, DateTime::Now());
    logging::Info("ProfileLoader > profile loaded from \"{0}\": level {1}, {2} carats", recordKey,
                  Profile().lastclearstage, Profile().m_myqelvo);
    Profile().isLoadDelay = true;
}

void ProfileLoader::CreateDefaultData() {
    Profile().ApplyFirstRun(DateTime::Now());
    logging::Info("ProfileLoader > a new profile is made");
    Profile().isLoadDelay = true;
    PushMgr::Instance()->SendPush_GetFreeBox(false);
}

// Does not raise isLoadDelay: both callers save the profile first and raise it themselves.
void ProfileLoader::ResetData(const SaveData_Cloud* snapshot) {
    if (snapshot == nullptr) return;
    Profile().ApplySnapshot(*snapshot, DateTime::Now());
    PushMgr::Instance()->SendPush_GetFreeBox(false);
}

void ProfileLoader::OpenOverlay() {
    // A panel that is still alive is opened again, so repeated cloud loads do not stack overlays.
    if (LoadingPanel* overlay = LoadingObj.Get()) {
        overlay->Open();
        return;
    }
    LoadingObj = PanelUtility::CreatePanel<LoadingPanel>(std::string(LoadingPanel::kTemplate));
}

void ProfileLoader::CloseOverlay() {
    // The service loader calls this on every start, also when the record was played without an
    // overlay; the empty reference then makes it do nothing.
    if (LoadingPanel* overlay = LoadingObj.Get()) overlay->Close();
}
