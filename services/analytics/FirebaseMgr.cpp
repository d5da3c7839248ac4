/*
 * Gates the game's events on a started analytics service and passes them on. Creation reads the
 * setting and asks the service for its dependency check; the answer is posted to the main loop,
 * where a good one opens the gate and sends what had to wait. Ordinary events that come too early
 * are lost, while consent waits as a flag on the account and a crash kind waits in a member. The
 * service is looked up through its global slot at each use, never stored.
 */
#include "services/analytics/FirebaseMgr.h"

#include <string>

#include "core/profile/Account.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "services/analytics/AnalyticsService.h"
#include "services/consent/ConsentModule.h"

namespace {
constexpr std::string_view kStageParameter = "StageID_";
constexpr std::string_view kShopParameter = "Shop_Content_";
constexpr std::string_view kCrashParameter = "kind";
}  // namespace

void FirebaseMgr::OnCreate() {
    engine::KeepAcrossScenes(GetObject());
    isused = settings::Current().GetBool("analytics.enabled", true);
    Initialize();
}

void FirebaseMgr::Initialize() {
    // The started flag is set only once a service is found, so a call made before one is installed
    // can be repeated later. After that the check is not asked again, even if the answer was
    // Unavailable.
    if (!isused || initializeStarted) return;
    AnalyticsService* service = AnalyticsService::Installed();
    if (service == nullptr) {
        logging::WriteOnce(logging::Level::Info, "FirebaseMgr.Initialize > no analytics service is installed; events are dropped");
        return;
    }
    initializeStarted = true;
    // The answer may come on a worker thread: it only posts, and the rest runs on the main loop,
    // where every caller's event reads the same flags.
    service->CheckAndFixDependencies([](DependencyStatus status) {
        engine::MainLoopDispatcher::Post([status] {
            // The posted work runs later, when the manager may be gone; checking first keeps
            // Instance() from being called without one.
            if (FirebaseMgr::Exists()) FirebaseMgr::Instance()->OnDependenciesChecked(status);
        });
    });
}

void FirebaseMgr::OnDependenciesChecked(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        logging::Warning("FirebaseMgr.Initialize > the analytics service cannot start; events are dropped for this run");
        return;
    }
    // This must come before the calls below: they all test it through Delivers(), and would
    // otherwise drop their event or put their work back on hold.
    m_loadend = true;
    FirebaseLog("ci_logo");

    Account* account = Account::Current();
    // Set once, here: an id made later in the run reaches the services at the next start.
    if (account != nullptr && !account->UserID().empty()) {
        if (CrashReports* reports = CrashReports::Installed()) reports->SetUserId(account->UserID());
        if (AnalyticsService* service = AnalyticsService::Installed()) service->SetUserId(account->UserID());
    }
    if (account != nullptr && account->m_firebase_loadstageend_write) {
        // Cleared before logging, so the event goes out once for each time the flag was set.
        account->m_firebase_loadstageend_write = false;
        FirebaseLog("lobbycontinue_ad_loadend");
    }
    if (account != nullptr && account->m_firebase_loadgdpr_write) {
        // Cleared before the call, because SetConsent() raises the flag again if it cannot
        // deliver.
        account->m_firebase_loadgdpr_write = false;
        SetConsent();
    }
    if (pendingCrashKind) {
        // The kind is copied out before the reset, since LogCrashReport() takes only a view and
        // may store into the same member.
        const std::string kind = *pendingCrashKind;
        pendingCrashKind.reset();
        LogCrashReport(kind);
    }
}

// The slot is tested on each call because the service can be uninstalled during the run.
bool FirebaseMgr::Delivers() const { return isused && m_loadend && AnalyticsService::Installed() != nullptr; }

void FirebaseMgr::FirebaseLog(std::string_view value) {
    if (Delivers()) AnalyticsService::Installed()->LogEvent(value);
}

void FirebaseMgr::LogStageEvent(std::string_view event, std::string_view stagenum) {
    if (Delivers()) AnalyticsService::Installed()->LogEvent(event, kStageParameter, stagenum);
}

void FirebaseMgr::FireBaseLog_StageStart(std::string_view stagenum) { LogStageEvent("stage_start", stagenum); }
void FirebaseMgr::FireBaseLog_StageStart_Lobby(std::string_view stagenum) { LogStageEvent("stage_start_lobby", stagenum); }
void FirebaseMgr::FireBaseLog_StageStart_Stop(std::string_view stagenum) { LogStageEvent("stage_start_stop", stagenum); }
void FirebaseMgr::FireBaseLog_StageStart_Next(std::string_view stagenum) { LogStageEvent("stage_start_next", stagenum); }
void FirebaseMgr::FireBaseLog_StageStart_Fail(std::string_view stagenum) { LogStageEvent("stage_start_fail", stagenum); }
void FirebaseMgr::FireBaseLog_StageCancel_Stop(std::string_view stagenum) { LogStageEvent("stage_cancel_stop", stagenum); }
void FirebaseMgr::FireBaseLog_StageCancel_Clear(std::string_view stagenum) { LogStageEvent("stage_cancel_clear", stagenum); }
void FirebaseMgr::FireBaseLog_StageCancel_Fail(std::string_view stagenum) { LogStageEvent("stage_cancel_fail", stagenum); }
void FirebaseMgr::FireBaseLog_StageContinue(std::string_view stagenum, std::string_view count) {
    // Stage "0012" with count "2" is sent as "0012_2". The joined string is a temporary that lives
    // until the call returns, long enough for the view.
    LogStageEvent("stage_continue", std::string(stagenum) + "_" + std::string(count));
}
void FirebaseMgr::FireBaseLog_StageClear(std::string_view stagenum) { LogStageEvent("stage_clear", stagenum); }
void FirebaseMgr::FireBaseLog_StageFail(std::string_view stagenum) { LogStageEvent("stage_fail", stagenum); }
void FirebaseMgr::FireBaseLog_ShopContent(std::string_view item) {
    if (Delivers()) AnalyticsService::Installed()->LogEvent("shop_content", kShopParameter, item);
}

AnalyticsConsent FirebaseMgr::ConsentFor(const ConsentOutcome& outcome) {
    return outcome.AllowsPersonalData() ? AnalyticsConsent::AllGranted() : AnalyticsConsent::AllDenied();
}

// Only the need to send is remembered, not the choice: the outcome is read at the moment of
// sending, so a choice changed while waiting goes out in its latest form.
void FirebaseMgr::SetConsent() {
    if (!Delivers()) {
        if (Account* account = Account::Current()) account->m_firebase_loadgdpr_write = true;
        return;
    }
    AnalyticsService::Installed()->SetConsent(ConsentFor(CurrentConsentOutcome()));
}

void FirebaseMgr::LogCrashReport(std::string_view kind) {
    if (!Delivers()) {
        // One kind is held; a second call before the start replaces it.
        pendingCrashKind = std::string(kind);
        return;
    }
    AnalyticsService::Installed()->LogEvent("crash_report", kCrashParameter, kind);
}
