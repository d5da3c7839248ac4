/*
 * Keeps a stored mark that holds back snapshot writes while the saved game's content is unknown.
 * MarkUnverified sets it, MarkVerified removes it, and HoldsBackWrite is the question to ask
 * before a cloud write. The mark itself lives in the preference store; only the flag for the log
 * message is held in memory.
 */
#include "core/profile/CloudSnapshotGuard.h"

#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// A held-back write is told once after each change of the mark, not at every save.
bool& HoldToldThisRun() {
    static bool told = false;
    return told;
}

}  // namespace

// The key's presence is the mark, so an empty reason still counts as unverified.
bool CloudSnapshotGuard::IsUnverified() { return prefs::Current().HasKey(kUnverifiedKey); }

std::string CloudSnapshotGuard::Reason() { return prefs::Current().GetString(kUnverifiedKey); }

bool CloudSnapshotGuard::MarkUnverified(std::string_view reason) {
    // Cleared before the store is tried, so the next held-back write is logged again, even under
    // an old mark.
    HoldToldThisRun() = false;
    if (prefs::Current().SetString(kUnverifiedKey, reason)) {
        logging::Warning("CloudSnapshotGuard > the saved game is unverified ({0}): the cloud is not written until a "
                         "later start has read it",
                         reason);
        return true;
    }
    logging::Error("CloudSnapshotGuard > the preference \"{0}\" could not be stored ({1})", kUnverifiedKey, reason);
    return false;
}

void CloudSnapshotGuard::MarkVerified() {
    HoldToldThisRun() = false;
    prefs::PreferenceStore& store = prefs::Current();
    if (!store.HasKey(kUnverifiedKey)) return;
    if (store.DeleteKey(kUnverifiedKey)) {
        logging::Info("CloudSnapshotGuard > the saved game was read: the cloud is written again");
    } else {
        logging::Error("CloudSnapshotGuard > the preference \"{0}\" could not be removed", kUnverifiedKey);
    }
}

bool CloudSnapshotGuard::HoldsBackWrite() {
    if (!IsUnverified()) return false;
    if (!HoldToldThisRun()) {
        HoldToldThisRun() = true;
        logging::Warning("CloudSnapshotGuard > the profile is saved on this device only: the saved game is unverified "
                         "({0})",
                         Reason());
    }
    return true;
}
