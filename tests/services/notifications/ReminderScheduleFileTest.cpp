// The schedule file: a reminder set in one run is known to the next, and a damaged file costs
// neither a crash nor the reminders that still read.

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/services/notifications/DesktopFixture.h"

namespace {

using ScheduleFileTest = DesktopReminderTest;

TEST_F(ScheduleFileTest, ScheduleSurvivesIntoTheNextRun) {
    {
        auto service = MakeService();
        const int first = service->NewId();
        service->Schedule(Reminder(first, now.AddDays(1), "켈보"));
        LocalNotification quiet = Reminder(service->NewId(), now.AddDays(3));
        quiet.look.sound = false;
        service->Schedule(quiet);
        service->Schedule(Reminder(service->NewId(), now.AddDays(5)));
        service->Cancel(first + 2);
    }
    auto next = MakeService();
    ASSERT_EQ(next->Pending().size(), 2u);
    EXPECT_EQ(next->Pending()[0].title, "켈보");
    EXPECT_EQ(next->Pending()[0].text, "Your bonus is ready");
    EXPECT_EQ(next->Pending()[0].firesAt, now.AddDays(1));
    EXPECT_EQ(next->Pending()[0].firesAt.Kind(), DateTimeKind::Local);
    EXPECT_FALSE(next->Pending()[1].look.sound);
    // Ids keep counting, so an id the upkeep still holds from the last run is never reused.
    EXPECT_EQ(next->NewId(), 4);

    next->CancelAll();
    next->Flush();
    EXPECT_TRUE(MakeService()->Pending().empty());
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        EXPECT_EQ(entry.path().filename(), "reminders.json") << "a temporary file was left";
    }
}

TEST_F(ScheduleFileTest, DamagedFileIsLoggedAndKeptAside) {
    const std::string damaged = "{\"nextId\":7,\"reminders\":[{\"id\":3,\"title\":\"Qel";
    WriteSchedule(damaged);
    logging::Capture log;
    auto service = MakeService();
    EXPECT_TRUE(service->Pending().empty());
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_EQ(Read(directory / "reminders.json.damaged"), damaged);

    // The next write makes a new schedule and leaves the damaged bytes where they were.
    service->Schedule(Reminder(service->NewId(), now.AddDays(1)));
    service->Flush();
    EXPECT_EQ(MakeService()->Pending().size(), 1u);
    EXPECT_EQ(Read(directory / "reminders.json.damaged"), damaged);
}

TEST_F(ScheduleFileTest, RemindersThatDoNotReadAreSkippedAndTheOthersKept) {
    WriteSchedule(R"({"nextId":2,"reminders":[
        {"id":5,"title":"Qelvo","text":"a","firesAt":")" + now.AddDays(1).ToTickText() + R"("},
        {"id":"six","title":"Qelvo","text":"b","firesAt":"1"},
        {"id":7,"title":"Qelvo","text":"c","firesAt":"yesterday"},
        {"id":8,"title":"Qelvo","text":"d","firesAt":")" + now.AddDays(2).ToTickText() + R"("}]})");
    logging::Capture log;
    auto service = MakeService();
    ASSERT_EQ(service->Pending().size(), 2u);
    EXPECT_EQ(service->Pending()[0].id, 5);
    EXPECT_EQ(service->Pending()[1].id, 8);
    EXPECT_TRUE(log.Contains("2 reminder(s)"));
    // A stored next id below a kept reminder's id is raised past it.
    EXPECT_EQ(service->NewId(), 9);
}

}  // namespace
