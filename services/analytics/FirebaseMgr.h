#pragma once
// FirebaseMgr: the game's analytics and crash reports, kept across scene loads. Events are dropped
// until the service has started and whenever analytics is switched off (`isused`, the setting
// "analytics.enabled"). The service's start-up answer may come on any thread; the work it starts
// runs on the main loop.

#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"

struct AnalyticsConsent;
struct ConsentOutcome;
enum class DependencyStatus;

class FirebaseMgr : public Singleton<FirebaseMgr> {
public:
    // Reads `isused` and starts the service.
    void OnCreate() override;

    // An event with no parameter.
    void FirebaseLog(std::string_view value);
    // Stage and shop events with their one text parameter; stage numbers come as four digits ("0012").
    void FireBaseLog_StageStart(std::string_view stagenum);
    void FireBaseLog_StageStart_Lobby(std::string_view stagenum);
    void FireBaseLog_StageStart_Stop(std::string_view stagenum);
    void FireBaseLog_StageStart_Next(std::string_view stagenum);
    void FireBaseLog_StageStart_Fail(std::string_view stagenum);
    void FireBaseLog_StageCancel_Stop(std::string_view stagenum);
    void FireBaseLog_StageCancel_Clear(std::string_view stagenum);
    void FireBaseLog_StageCancel_Fail(std::string_view stagenum);
    void FireBaseLog_StageContinue(std::string_view stagenum, std::string_view count);
    void FireBaseLog_StageClear(std::string_view stagenum);
    void FireBaseLog_StageFail(std::string_view stagenum);
    void FireBaseLog_ShopContent(std::string_view item);

    // Hands the player's consent choice to analytics: each type is granted only when the player
    // agreed or no answer is needed. Before the service has started, it waits for the start
    // (Account::m_firebase_loadgdpr_write).
    void SetConsent();
    bool IsLoadEnd() const { return m_loadend; }
    // Starts the service once per run (a no-op when analytics is off or no service is installed).
    void Initialize();

    // A crash report found at start: logged as "crash_report" (kind = signal name or "exception")
    // as soon as the service has started.
    void LogCrashReport(std::string_view kind);

    // The consent types a consent outcome allows.
    static AnalyticsConsent ConsentFor(const ConsentOutcome& outcome);

    bool isused = true;

private:
    void OnDependenciesChecked(DependencyStatus status);
    void LogStageEvent(std::string_view event, std::string_view stagenum);
    bool Delivers() const;

    bool m_loadend = false;
    bool initializeStarted = false;
    std::optional<std::string> pendingCrashKind;
};
