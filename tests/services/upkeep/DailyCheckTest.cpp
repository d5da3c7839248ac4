/*
 * Checks the daily mission reset that upkeep performs from its frame call. Upkeep compares the day
 * state's last attendance with the current date and acts in the lobby or game scene; a reset
 * clears the daily fields, saves the profile, refreshes the notice dot and moves the attendance
 * date to now. Tests control it through the scene, the movable clock and the stored attendance
 * date.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/ProfileFieldAccess.h"
#include "core/profile/SaveDataUtility.h"
#include "core/time/GlobalVariables.h"
#include "tests/core/AccountFixture.h"
#include "tests/services/upkeep/UpkeepFixture.h"

namespace {

bool IsDailyMissionField(std::string_view name) {
    return name.starts_with("Achievement_Daily_");
}

class DailyCheckTest : public UpkeepTest {
protected:
    DailyCheckTest() {
        upkeep.refreshNoticeDot = [this](std::string_view scene) { refreshedScenes.emplace_back(scene); };
        upkeep.globalVariables = &dayState;
        // Nonzero starting values, since a reset to zero would not show on a fresh profile.
        account.Achievement_Daily_WatchAD_Count = 3;
        account.Achievement_Daily_StageStart_Success = true;
    }
    // The last attendance was `daysAgo` days before now (a run's day state read from the store).
    void AttendedDaysAgo(int daysAgo) {
        // The date must be in the store before Initialize, which is where the day state picks it
        // up.
        store.SetInt64(GlobalVariables::lastAttendanceDateKey, now.AddDays(-daysAgo).ToBinary());
        dayState.Initialize();
    }
    void InScene(const std::string& scene) {
        world.LoadScene(scene, [] {});
    }

    // The clock is asked at the time of use, so a test that moves now also moves the day this
    // object sees.
    GlobalVariables dayState{[this] { return now; }};
    std::vector<std::string> refreshedScenes;
};

TEST_F(DailyCheckTest, ANewDayResetsTheDailyMissionsOnceInTheLobbyOrTheGame) {
    struct Row {
        const char* scene;
        int daysSinceAttendance;
        bool firstAttendance;
        int frames;
        int resets;  // each is one notice-dot refresh and one save
        bool firstAttendanceAfter;
    };
    // A first attendance uses up one frame: the first clears the flag without a reset, the second
    // resets. In Start neither happens, so the flag stays on. Three frames in Game still give one
    // reset, because the first moved the attendance date to today.
    const Row rows[] = {
        {"Start", 1, false, 3, 0, false}, {"Title", 1, false, 1, 1, false}, {"Game", 1, false, 3, 1, false},
        {"Title", 0, false, 3, 0, false}, {"Title", 1, true, 1, 0, false},  {"Title", 1, true, 2, 1, false},
        {"Start", 1, true, 3, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.scene) + " after " + std::to_string(row.daysSinceAttendance) +
                     " days, " + std::to_string(row.frames) + " frames" +
                     (row.firstAttendance ? ", first attendance" : ""));
        AttendedDaysAgo(row.daysSinceAttendance);
        InScene(row.scene);
        account.m_firstAttendance = row.firstAttendance;
        account.Achievement_Daily_WatchAD_Count = 3;
        refreshedScenes.clear();
        // The store is shared by the rows, so saves are counted as a difference.
        const int savesBefore = store.WritesOf(SaveDataUtility::SaveDataKey);

        for (int frame = 0; frame < row.frames; ++frame) upkeep.OnFrame();

        EXPECT_EQ(refreshedScenes, std::vector<std::string>(static_cast<std::size_t>(row.resets), row.scene));
        EXPECT_EQ(store.WritesOf(SaveDataUtility::SaveDataKey) - savesBefore, row.resets);
        EXPECT_EQ(account.Achievement_Daily_WatchAD_Count, row.resets > 0 ? 0 : 3);
        EXPECT_EQ(account.m_firstAttendance, row.firstAttendanceAfter);
        EXPECT_EQ(dayState.GetLastAttendanceDate(),
                  row.resets > 0 ? now : now.AddDays(-row.daysSinceAttendance));
    }
}

TEST_F(DailyCheckTest, TheDateMovingOnWhileTheLobbyIsOpenResetsAgain) {
    AttendedDaysAgo(1);
    InScene("Title");
    upkeep.OnFrame();
    account.Achievement_Daily_WatchAD_Count = 2;
    now = now.AddDays(1);
    upkeep.OnFrame();
    // The second frame on the new date must add nothing: two days, two refreshes, attendance count
    // 2.
    upkeep.OnFrame();
    EXPECT_EQ(account.Achievement_Daily_WatchAD_Count, 0);
    EXPECT_EQ(refreshedScenes, (std::vector<std::string>{"Title", "Title"}));
    EXPECT_EQ(dayState.GetAttendanceCount(), 2);
}

TEST_F(DailyCheckTest, ResetDailyZeroesTheFifteenDailyFieldsAndNothingElse) {
    // Distinct values in the fields let an unintended change or a swap show up in the comparison.
    FillDistinct(account);
    const SaveData before = SaveDataUtility::MakeRecord(account);
    upkeep.ResetDaily();
    const SaveData after = SaveDataUtility::MakeRecord(account);
    int dailyFields = 0;
    profile_rows::ForEachRecordRow([&](auto row) {
        using Row = decltype(row);
        SCOPED_TRACE(std::string(Row::name));
        if (IsDailyMissionField(Row::name)) {
            ++dailyFields;
            // The value-initialized record type is the cleared state, 0 for a count and false for
            // a flag.
            EXPECT_EQ(Row::In(after), typename Row::Kind::RecordType{});
        } else {
            EXPECT_EQ(Row::In(after), Row::In(before));
        }
        return true;
    });
    // Fails when a daily field is added or renamed away from the prefix, which the loop alone
    // would not notice.
    EXPECT_EQ(dailyFields, 15);
}

TEST_F(DailyCheckTest, WithoutADayStateNothingResets) {
    // The day state is optional for upkeep; without it the frame call must pass over the daily
    // check.
    upkeep.globalVariables = nullptr;
    InScene("Title");
    upkeep.OnFrame();
    EXPECT_TRUE(refreshedScenes.empty());
    EXPECT_EQ(account.Achievement_Daily_WatchAD_Count, 3);
}

}  // namespace
