// Every cloud load ends: Account::isGoogleLoad set, isProcessing cleared, and an outcome that tells
// a saved game that holds nothing apart from one that could not be reached (the profile load may
// write over the cloud only after the first kind).

#include "tests/services/games/GamesFixture.h"

namespace {

using games::RequestStatus;
using GooglePlayMgrCloudLoadTest = ScriptedGamesTest;

TEST_F(GooglePlayMgrCloudLoadTest, EveryLoadEndsWithItsOutcome) {
    // What the service answers to the open and the read, and how the load must end. Rows that fail
    // still script "{}" as the saved text, and a failed open is paired with a read that would
    // succeed, so going on after the failure would show as changed data.
    struct Case {
        const char* name;
        RequestStatus open;
        RequestStatus read;
        std::string savedText;
        bool expectedSuccess;
        std::string expectedData;
        CloudReadOutcome expectedOutcome;
    };
    // Failed loads must leave this text in loadedData, while a successful read of 0 bytes must
    // replace it with an empty one.
    const std::string older = "the text of an earlier save";
    const Case cases[] = {
        {"open fails", RequestStatus::Failed, RequestStatus::Success, "{}", false, older, CloudReadOutcome::OpenFailed},
        {"not signed in", RequestStatus::NotSignedIn, RequestStatus::Success, "{}", false, older,
         CloudReadOutcome::OpenFailed},
        {"read fails", RequestStatus::Success, RequestStatus::Failed, "{}", false, older, CloudReadOutcome::ReadFailed},
        {"read 0 bytes", RequestStatus::Success, RequestStatus::Success, "", true, "", CloudReadOutcome::Empty},
        {"read bytes", RequestStatus::Success, RequestStatus::Success, "{\"level\":7}", true, "{\"level\":7}",
         CloudReadOutcome::Read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.openAnswer = c.open;
        service.readAnswer = c.read;
        service.savedBytes.assign(c.savedText.begin(), c.savedText.end());
        account.isGoogleLoad = false;
        Manager().loadedData = older;
        // Set to true so that the load itself has to clear it; a success left from an earlier load
        // must not be taken for this one.
        Manager().isProcessing_success = true;

        Manager().LoadFromCloud();
        // Up to Settle the load has only started: the previous outcome is reset to None and
        // isGoogleLoad stays false until the answer arrives.
        EXPECT_TRUE(Manager().isProcessing);
        EXPECT_FALSE(Manager().isProcessing_success);
        EXPECT_EQ(Manager().LastReadOutcome(), CloudReadOutcome::None);
        EXPECT_FALSE(account.isGoogleLoad);
        Settle();

        EXPECT_TRUE(account.isGoogleLoad);
        EXPECT_FALSE(Manager().isProcessing);
        EXPECT_EQ(Manager().isProcessing_success, c.expectedSuccess);
        EXPECT_EQ(Manager().loadedData, c.expectedData);
        EXPECT_EQ(Manager().LastReadOutcome(), c.expectedOutcome);
    }
}

TEST_F(GooglePlayMgrCloudLoadTest, WithNoServiceInstalledTheLoadStillEnds) {
    // Takes out the scripted service the fixture installed. The load must then end as OpenFailed
    // and not as Empty, since nothing was learned about what the cloud holds.
    games::GamesService::Install(nullptr);
    Manager().LoadFromCloud();
    Settle();
    EXPECT_TRUE(account.isGoogleLoad);
    EXPECT_FALSE(Manager().isProcessing);
    EXPECT_EQ(Manager().LastReadOutcome(), CloudReadOutcome::OpenFailed);
}

}  // namespace
