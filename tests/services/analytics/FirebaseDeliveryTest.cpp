// Which events and user ids reach the analytics and crash-report services, in which order, and
// under which names.

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsFixture.h"
#include "platform/engine/MainLoopDispatcher.h"

namespace {

// How far the service has come when a row logs its events. BeforeStart holds back the answer to
// the start-up check, and StartFailed answers it with Unavailable.
enum class ServiceState { SwitchedOff, BeforeStart, StartFailed, Started };

// A state together with everything the two recorders must have received in it, in order.
struct DeliveryRow {
    const char* name;
    ServiceState state;
    std::vector<std::string> calls;
    std::vector<std::string> crashIds;
};

}  // namespace

// The same two events are logged in every state, but they arrive only in the started one, after
// the start's own event and user id. Events logged too early are dropped without an error.
TEST_F(AnalyticsTest, EventsAndUserIdsReachTheServicesOnlyOnceStartedAndSwitchedOn) {
    const DeliveryRow rows[] = {
        {"isused off", ServiceState::SwitchedOff, {}, {}},
        {"before start", ServiceState::BeforeStart, {}, {}},
        {"start failed", ServiceState::StartFailed, {}, {}},
        {"started", ServiceState::Started,
         {"event ci_logo", "user_id player-7", "event lobby_open", "event stage_clear StageID_=0003"}, {"player-7"}},
    };
    for (const DeliveryRow& row : rows) {
        SCOPED_TRACE(row.name);
        // An engine and a profile for each row, so that FirebaseMgr is made and started anew
        // instead of keeping the state of the row before.
        engine::testing::TestEngine rowWorld;
        Account rowAccount;
        // Set before the start, because the start is when the id is sent.
        rowAccount.UserID("player-7");
        RecordingAnalytics rowAnalytics;
        RecordingCrashReports rowCrashes;
        AnalyticsService::Install(&rowAnalytics);
        CrashReports::Install(&rowCrashes);
        // The setting, the status and the way of answering must all be in place before Instance()
        // makes FirebaseMgr, which reads them as it starts.
        configuration.Set("analytics.enabled", row.state != ServiceState::SwitchedOff);
        rowAnalytics.status = row.state == ServiceState::StartFailed ? DependencyStatus::Unavailable : DependencyStatus::Available;
        rowAnalytics.answering = row.state == ServiceState::BeforeStart ? RecordingAnalytics::Answering::Held
                                                                        : RecordingAnalytics::Answering::AtOnce;

        FirebaseMgr* firebase = FirebaseMgr::Instance();
        rowWorld.RunFrames(1);
        firebase->FirebaseLog("lobby_open");
        firebase->FireBaseLog_StageClear("0003");

        EXPECT_EQ(firebase->IsLoadEnd(), row.state == ServiceState::Started);
        EXPECT_EQ(rowAnalytics.calls, row.calls);
        EXPECT_EQ(rowCrashes.userIds, row.crashIds);
        // Switched off means that the service is not even asked whether it is available.
        EXPECT_EQ(rowAnalytics.checks, row.state == ServiceState::SwitchedOff ? 0 : 1);
    }
    // The recorders of the rows are gone by now, so the fixture's own are installed again.
    AnalyticsService::Install(&analytics);
    CrashReports::Install(&crashes);
}

TEST_F(AnalyticsTest, TheStartIsTriedOncePerRun) {
    analytics.status = DependencyStatus::Unavailable;
    FirebaseMgr& firebase = Start();
    // A second try could now succeed, so the count of 1 and the unfinished state show that none
    // was made.
    analytics.status = DependencyStatus::Available;
    firebase.Initialize();
    world.RunFrames(1);
    EXPECT_EQ(analytics.checks, 1);
    EXPECT_FALSE(firebase.IsLoadEnd());
}

TEST_F(AnalyticsTest, TheStartAnsweredOnAnotherThreadRunsOnTheMainLoopInItsOrder) {
    account.UserID("player-7");
    // These two flags stand for work put off until analytics has started: the first becomes the
    // lobbycontinue_ad_loadend event, the second the consent call. Both are lowered once done.
    account.m_firebase_loadstageend_write = true;
    account.m_firebase_loadgdpr_write = true;
    analytics.answering = RecordingAnalytics::Answering::FromThread;

    FirebaseMgr* firebase = FirebaseMgr::Instance();
    // Waits until the other thread has given its answer, so the checks below do not race with it.
    analytics.JoinAnswerThread();
    // The answer has come, but nothing of it has run: it waits for the next frame.
    EXPECT_EQ(engine::MainLoopDispatcher::PendingCount(), 1);
    EXPECT_FALSE(firebase->IsLoadEnd());
    EXPECT_TRUE(analytics.calls.empty());
    EXPECT_TRUE(account.m_firebase_loadgdpr_write);

    world.RunFrames(1);
    EXPECT_TRUE(firebase->IsLoadEnd());
    // The first event, then the user id, then the put-off work in this order.
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"event ci_logo", "user_id player-7",
                                                         "event lobbycontinue_ad_loadend", "consent"}));
    EXPECT_EQ(crashes.userIds, std::vector<std::string>{"player-7"});
    EXPECT_FALSE(account.m_firebase_loadstageend_write);
    EXPECT_FALSE(account.m_firebase_loadgdpr_write);
    // The answer came from another thread, but each call to the service must be made on the thread
    // that runs the frames.
    for (const std::thread::id& thread : analytics.callThreads) EXPECT_EQ(thread, std::this_thread::get_id());
}

// The counterpart of the start above: with both flags down, neither the load-end event nor the
// consent call is made.
TEST_F(AnalyticsTest, WithoutDeferredWorkTheStartLogsOnlyItsFirstEventAndTheIds) {
    account.UserID("player-7");
    Start();
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"event ci_logo", "user_id player-7"}));
}

// Set once at the start, as the profile then holds it: an id made later in the run (a first run
// names the player in the start scene) reaches the services at the next start, not before.
TEST_F(AnalyticsTest, AUserIdMadeLaterInTheRunIsNotSentUntilTheNextStart) {
    // The profile has no id yet, and the start then sends none instead of an empty one.
    Start();
    account.UserID("player-8");
    world.RunFrames(2);
    EXPECT_EQ(analytics.calls, std::vector<std::string>{"event ci_logo"});
    EXPECT_TRUE(crashes.userIds.empty());
}

TEST_F(AnalyticsTest, EachStageAndShopOperationLogsItsOwnEventName) {
    FirebaseMgr& firebase = Start();
    analytics.calls.clear();
    // Each operation with the one call it must cause. FireBaseLog_StageContinue joins its two
    // arguments into a single value, so "0012" and "2" become 0012_2.
    const std::vector<std::pair<std::function<void()>, std::string>> rows = {
        {[&] { firebase.FireBaseLog_StageStart("0012"); }, "event stage_start StageID_=0012"},
        {[&] { firebase.FireBaseLog_StageStart_Lobby("0012"); }, "event stage_start_lobby StageID_=0012"},
        {[&] { firebase.FireBaseLog_StageStart_Stop("0012"); }, "event stage_start_stop StageID_=0012"},
        {[&] { firebase.FireBaseLog_StageStart_Next("0012"); }, "event stage_start_next StageID_=0012"},
        {[&] { firebase.FireBaseLog_StageStart_Fail("0012"); }, "event stage_start_fail StageID_=0012"},
        {[&] { firebase.FireBaseLog_StageCancel_Stop("0012"); }, "event stage_cancel_stop StageID_=0012"},
        {[&] { firebase.FireBaseLog_StageCancel_Clear("0012"); }, "event stage_cancel_clear StageID_=0012"},
        {[&] { firebase.FireBaseLog_StageCancel_Fail("0012"); }, "event stage_cancel_fail StageID_=0012"},
        {[&] { firebase.FireBaseLog_StageContinue("0012", "2"); }, "event stage_continue StageID_=0012_2"},
        {[&] { firebase.FireBaseLog_StageClear("0012"); }, "event stage_clear StageID_=0012"},
        {[&] { firebase.FireBaseLog_StageFail("0012"); }, "event stage_fail StageID_=0012"},
        {[&] { firebase.FireBaseLog_ShopContent("ball_skin_3"); }, "event shop_content Shop_Content_=ball_skin_3"},
    };
    for (const auto& [operation, expected] : rows) {
        // Emptied before each operation, so an extra call would fail the row just as a wrong name
        // would.
        analytics.calls.clear();
        operation();
        EXPECT_EQ(analytics.calls, std::vector<std::string>{expected});
    }
}

TEST_F(AnalyticsTest, ACrashReportFoundBeforeTheStartIsLoggedOnceAfterIt) {
    analytics.answering = RecordingAnalytics::Answering::Held;
    FirebaseMgr* firebase = FirebaseMgr::Instance();
    // Unlike an ordinary event logged before the start, this one is kept until the start is done.
    firebase->LogCrashReport("SIGSEGV");
    EXPECT_TRUE(analytics.calls.empty());

    analytics.AnswerHeld();
    // The first frame takes the answer; the further ones would show a report that is sent again.
    world.RunFrames(3);
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"event ci_logo", "event crash_report kind=SIGSEGV"}));
}
