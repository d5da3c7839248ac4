// Due reminders on the desktop: shown once through the notification sender and forgotten; one
// missed by more than a day while the game was closed is dropped; a sender that cannot show them
// (no notification service) leaves them in the log, says why once, and never stops the game.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/log/Log.h"
#include "tests/services/notifications/DesktopFixture.h"

namespace {

using namespace std::chrono_literals;
using DueRemindersTest = DesktopReminderTest;

TEST_F(DueRemindersTest, DueAndRecentlyMissedAreShownOnceOldOnesDropped) {
    {
        auto earlier = MakeService();
        earlier->Schedule(Reminder(1, now.AddTicks(-25 * 3600 * DateTime::TicksPerSecond)));  // missed by 25 h
        earlier->Schedule(Reminder(2, now.AddTicks(-23 * 3600 * DateTime::TicksPerSecond), "missed"));
        earlier->Schedule(Reminder(3, now, "due now"));
        earlier->Schedule(Reminder(4, now.AddTicks(DateTime::TicksPerSecond), "later"));
    }
    auto service = MakeService();
    logging::Capture log;
    service->ShowDue(now);
    ASSERT_TRUE(service->Pending().size() == 1 && service->Pending()[0].id == 4);
    EXPECT_TRUE(log.Contains("missed by more than 24 hours"));

    service->ShowDue(now);  // nothing is shown twice
    service->Flush();
    EXPECT_TRUE(MakeService()->Pending().size() == 1);  // the file forgot them too
    service.reset();  // waits for the hand-over
    const std::vector<DesktopNotice> sent = sender->Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].title, "missed");
    EXPECT_EQ(sent[1].title, "due now");
}

TEST_F(DueRemindersTest, WithoutNotificationServiceTheyGoToTheLogAndTheReasonOnce) {
    sender->outcome = {false, "no D-Bus session bus"};
    auto service = MakeService();
    service->Schedule(Reminder(1, now, "first"));
    service->Schedule(Reminder(2, now, "second"));
    logging::Capture log;
    service->ShowDue(now);
    service.reset();  // waits for the hand-over
    engine::MainLoopDispatcher::RunPending();

    int reasons = 0;
    for (const std::string& line : log.Lines()) reasons += line.find("no D-Bus session bus") != std::string::npos;
    EXPECT_EQ(reasons, 1);
    EXPECT_TRUE(log.Contains("due: first: Your bonus is ready"));
    EXPECT_TRUE(log.Contains("due: second: Your bonus is ready"));
    EXPECT_TRUE(MakeService()->Pending().empty());
}

// Holds every call until released, as a notification service that does not answer would.
class StuckSender : public NotificationSender {
public:
    SendOutcome Send(const DesktopNotice&) override {
        calls++;
        std::unique_lock lock(mutex);
        released.wait(lock, [this] { return open; });
        return {true, ""};
    }
    void Release() {
        std::lock_guard lock(mutex);
        open = true;
        released.notify_all();
    }

    std::atomic<int> calls{0};

private:
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
};

TEST_F(DueRemindersTest, ASilentServiceNeverHoldsUpTheGame) {
    auto stuck = std::make_shared<StuckSender>();
    const auto started = std::chrono::steady_clock::now();
    {
        DesktopNotifications service(directory, {}, std::make_unique<DesktopNotifier>(stuck));
        service.Schedule(Reminder(1, now));
        service.Schedule(Reminder(2, now));
        service.ShowDue(now);
        EXPECT_TRUE(service.Pending().empty());
    }
    // Showing returned at once and closing waited only its short grace.
    EXPECT_LT(std::chrono::steady_clock::now() - started, DesktopNotifier::kShutdownWait + 1s);
    EXPECT_EQ(stuck->calls.load(), 1);
    stuck->Release();
}

}  // namespace
