// The result screen of a cleared stage sends the player's progress to the ranking server a moment
// after it opened, and only when there is a ranking identity to send it for.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "platform/device/DesktopDevice.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/log/Log.h"
#include "platform/ui/TestApi.h"
#include "ui/GameClearPanel.h"

namespace {

// Keeps the desktop device's behaviour except for the network answer, which reads a plain field so
// that a row can go offline without touching a real connection.
class ReachableDevice : public device::DesktopDevice {
public:
    bool IsInternetReachable() const override { return online; }
    bool online = true;
};

// The report is seen only through its log line, so nothing has to be listened to on the network.
// The phrase must match the text the sender logs: if that text changes, the rows expecting a
// report fail with 0, while the rows expecting none would still pass.
int ReportsIn(const logging::Capture& log) {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
        return line.find("goes to the ranking server") != std::string::npos;
    }));
}

TEST(ClearProgressReportTest, AClearedStageIsReportedAfterTheScreenHasBeenUpAMoment) {
    struct Row {
        const char* name;
        bool cleared;
        PlayMode mode;
        const char* nickname;
        bool online;
        // 0 and 1 let the report go, 2 holds it back.
        int ownRefresh;  // m_manual_sendreflashserver
        bool reported;
    };
    // The first row meets every condition. Each row that expects no report differs from it in one
    // condition, so a failing row name points at the check that broke.
    const std::vector<Row> rows{
        {"a cleared stage", true, PlayMode::Stage, "Mira", true, 0, true},
        {"after this game's own refresh", true, PlayMode::Stage, "Mira", true, 1, true},
        {"a refresh that failed", true, PlayMode::Stage, "Mira", true, 2, false},
        {"a lost stage", false, PlayMode::Stage, "Mira", true, 0, false},
        {"a hundred-ball game", true, PlayMode::HundredBall, "Mira", true, 0, false},
        {"no nickname", true, PlayMode::Stage, "", true, 0, false},
        {"offline", true, PlayMode::Stage, "Mira", false, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::testing::TestEngine world;
        ReachableDevice device;
        device.online = row.online;
        device::SetCurrent(&device);
        Account* account = Account::Instance();
        account->RankingNickname = row.nickname;
        account->m_manual_sendreflashserver = row.ownRefresh;
        logging::Capture log;
        GameClearPanel* panel = GameClearPanel::Create(*engine::CreateObject("UI Root"));
        panel->Open(3, 1, row.cleared, row.mode, 0, 12, 0, 0, 0);
        // The three steps reach 2.7, 3.0 and 6.0 seconds after opening. The report must fall
        // between the first two, and the last shows that it is not repeated.
        ui::StepSeconds(2.7f);
        EXPECT_EQ(ReportsIn(log), 0);
        ui::StepSeconds(0.3f);
        EXPECT_EQ(ReportsIn(log), row.reported ? 1 : 0);
        ui::StepSeconds(3.0f);
        EXPECT_EQ(ReportsIn(log), row.reported ? 1 : 0);
        // The device is a local of this loop body, so the global pointer to it is cleared before
        // it is destroyed. The checks above are EXPECTs, which do not return early, so this line
        // is reached.
        device::SetCurrent(nullptr);
    }
}

}  // namespace
