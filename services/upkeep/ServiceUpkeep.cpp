/*
 * Carries out small chores on the current account, which is looked up anew rather than held
 * between calls. The frame path runs from play time through reminder expiry to the day check, the
 * one step that depends on the scene and on the day state set from outside. The start-up checks
 * are separate and leave their results in the account or with the purchase-report server.
 */
#include "services/upkeep/ServiceUpkeep.h"

#include <memory>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/stages/SaveData_Stage.h"
#include "core/time/DailyAttendance.h"
#include "core/time/GlobalVariables.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/upkeep/PendingPurchaseReport.h"
#include "services/upkeep/PurchaseReportResend.h"
#include "services/upkeep/ReminderExpiry.h"

namespace {

// The scenes where a new day resets the daily missions: the lobby and the game.
bool IsDailyScene(std::string_view scene) {
    return scene == "Title" || scene == "Game";
}

}  // namespace

void ServiceUpkeep::OnFrame() {
    Account* account = Account::Current();
    if (account == nullptr) return;
    // Comes before the daily check, so a save made there already includes this frame's time.
    playTime.Add(*account, engine::Time::DeltaTime());
    ReminderExpiry::Expire(*account, DateTime::Now());
    RealTimeUpdate();
}

void ServiceUpkeep::RealTimeUpdate() {
    Account* account = Account::Current();
    if (account == nullptr || !IsDailyScene(engine::Scenes::ActiveSceneName())) return;
    if (globalVariables == nullptr) {
        logging::WriteOnce(logging::Level::Info,
                           "ServiceUpkeep: no day state is set; the daily missions do not reset");
        return;
    }
    const DateTime now = globalVariables->GetEstimatedServerTime();
    if (!globalVariables->CheckAttendance(now)) return;
    // Leaves before SetAttendance, so the day is not yet counted and the next frame can still find
    // it new.
    if (account->m_firstAttendance) {
        account->m_firstAttendance = false;
        return;
    }
    if (!globalVariables->SetAttendance(now)) return;
    ResetDaily();
    SaveDataUtility::Save();
}

void ServiceUpkeep::ResetDaily() {
    if (Account* account = Account::Current()) ResetDailyMissions(*account);
    // Tested first because calling an empty std::function throws.
    if (refreshNoticeDot) refreshNoticeDot(engine::Scenes::ActiveSceneName());
}

void ServiceUpkeep::LoadData_purchase() {
    if (Account* account = Account::Current()) PendingPurchaseReport::Resend(*account);
}

void ServiceUpkeep::LoadData_stage() {
    Account* account = Account::Current();
    if (account == nullptr) return;
    std::optional<Save_Stage> stage = SaveData_Stage::Load_Stage(SaveData_Stage::Key);
    // With no kept stage the account's fields stay as they were.
    if (!stage) return;
    // Exists() guards Instance(); the event is logged here or left to the flag below, not both.
    if (FirebaseMgr::Exists() && FirebaseMgr::Instance()->IsLoadEnd()) {
        FirebaseMgr::Instance()->FirebaseLog("lobbycontinue_ad_loadend");
    } else {
        // Analytics logs it once its start-up has finished.
        account->m_firebase_loadstageend_write = true;
    }
    account->m_loadstage_success = true;
    account->m_loadstage_data = std::make_shared<Save_Stage>(std::move(*stage));
}

void ServiceUpkeep::start_CsNameCreate() {
    if (PurchaseReportResend* server = PurchaseReportResend::Installed()) {
        server->CsNameCreate();
    } else {
        logging::WriteOnce(
            logging::Level::Info,
            "ServiceUpkeep: no purchase-report server is installed; no customer-service id is asked for");
    }
}
