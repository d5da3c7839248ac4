// Each cloud save says how it ended, so that the screen that asked for it never reads an earlier
// save's success as its own.

#include "tests/services/games/GamesFixture.h"

namespace {

using games::RequestStatus;
using CloudSaveOutcomeTest = ScriptedGamesTest;

TEST_F(CloudSaveOutcomeTest, ASaveNotWrittenAfterAGoodOneIsNotReportedWritten) {
    struct Case {
        const char* name;
        bool signedIn;
        RequestStatus open;
    };
    const Case cases[] = {
        {"signed out since", false, RequestStatus::Success},
        {"the open fails", true, RequestStatus::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.signedIn = true;
        service.openAnswer = RequestStatus::Success;
        Manager().SaveToCloud("{\"level\":1}");
        Settle();
        ASSERT_TRUE(Manager().isSave_success);
        const int started = Manager().SavesStarted();

        service.signedIn = c.signedIn;
        service.openAnswer = c.open;
        Manager().SaveToCloud("{\"level\":2}");
        Settle();
        EXPECT_EQ(Manager().SavesStarted(), started + 1);
        EXPECT_FALSE(Manager().isProcessing);
        EXPECT_FALSE(Manager().isSave_success);
    }
}

}  // namespace
