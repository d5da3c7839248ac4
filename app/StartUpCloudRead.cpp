/*
 * Works as a small state machine driven once per frame: wait for the sign-in to end, start one
 * cloud read, then wait for its answer or the time limit. Each way out destroys the object, and
 * only Finish may install the cloud save.
 */
#include "app/StartUpCloudRead.h"

#include "core/profile/Account.h"
#include "core/profile/CloudSave.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "services/games/GooglePlayMgr.h"

void StartUpCloudRead::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

void StartUpCloudRead::OnFrame() {
    Account* account = Account::Instance();
    if (!reading) {
        if (!account->m_TrygoogleloginEnd) return;
        if (!account->m_lastgooglelogin) {
            logging::Info("StartUpCloudRead > not signed in to the games service: no cloud save this run");
            engine::Destroy(GetObject());
            return;
        }
        // Cleared before the read starts, so that a flag left from earlier is not taken for this
        // read's answer.
        account->isGoogleLoad = false;
        reading = true;
        GooglePlayMgr::Instance()->LoadFromCloud();
        return;
    }
    // Counts from the frame after the request, so time spent signing in does not use up the limit.
    waitedSeconds += engine::Time::RealDeltaTime();
    // Tested before the limit, so an answer that arrives in the same frame as the timeout still
    // counts.
    if (account->isGoogleLoad && !GooglePlayMgr::Instance()->isProcessing) {
        Finish();
    } else if (waitedSeconds > kReadLimitSeconds) {
        logging::Warning("StartUpCloudRead > the saved game did not answer in {0} s: no cloud save this run",
                         kReadLimitSeconds);
        engine::Destroy(GetObject());
    }
}

void StartUpCloudRead::Finish() {
    GooglePlayMgr* games = GooglePlayMgr::Instance();
    const CloudReadOutcome outcome = games->LastReadOutcome();
    const ProfileSource source = Account::Instance()->profileSource;
    logging::Info("StartUpCloudRead > the saved game reads: {0}, {1} bytes", ToText(outcome), games->loadedData.size());
    // An empty saved game counts as reached: there is nothing in it to lose.
    const bool reached = outcome == CloudReadOutcome::Empty || outcome == CloudReadOutcome::Read;
    const bool wouldLoseProgress = outcome == CloudReadOutcome::Read && !games->loadedData.empty() &&
                                   source == ProfileSource::FirstRun;
    if (!reached) {
        logging::Warning("StartUpCloudRead > the saved game could not be read: it is not written over this run");
    } else if (wouldLoseProgress) {
        logging::Warning("StartUpCloudRead > the saved game holds a profile and this device has none: "
                         "it is kept as it is and not written over this run");
    } else {
        CloudSave::Install(games);
    }
    engine::Destroy(GetObject());
}
