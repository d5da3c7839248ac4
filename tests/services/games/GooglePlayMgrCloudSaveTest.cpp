// The cloud save: only when signed in, never left looking busy, with a flag that says whether the
// service took it; and what is saved comes back by the next load.

#include "core/profile/CloudSave.h"
#include "tests/services/games/GamesFixture.h"

namespace {

using games::RequestStatus;
using GooglePlayMgrCloudSaveTest = ScriptedGamesTest;

// With the service signed out a save must be a complete no-op. loadedData is checked because a
// signed-in save puts its text there at once, so "kept" would be overwritten if the sign-in check
// came too late.
TEST_F(GooglePlayMgrCloudSaveTest, NotSignedInNothingHappens) {
    service.signedIn = false;
    Manager().loadedData = "kept";
    Manager().SaveToCloud("{\"level\":3}");
    Settle();
    EXPECT_TRUE(service.Calls().empty());
    EXPECT_FALSE(Manager().isProcessing);
    EXPECT_EQ(Manager().loadedData, "kept");
}

TEST_F(GooglePlayMgrCloudSaveTest, EverySaveEndsNotBusyAndSaysWhetherItWasWritten) {
    // A save is an open followed by a commit, and each row says how both answer. A failed open
    // ends the save, so that row expects no Commit entry. The byte count is the length of the
    // text: {"level":3} has 11 characters of one byte each.
    struct Case {
        const char* name;
        RequestStatus open;
        RequestStatus commit;
        std::vector<std::string> expectedCalls;
        bool expectedSaved;
    };
    const std::string text = "{\"level\":3}";
    const Case cases[] = {
        {"open fails", RequestStatus::Failed, RequestStatus::Success, {"Open game_save_data_qelvo"}, false},
        {"commit fails", RequestStatus::Success, RequestStatus::Failed,
         {"Open game_save_data_qelvo", "Commit game_save_data_qelvo 11 bytes"}, false},
        {"commit succeeds", RequestStatus::Success, RequestStatus::Success,
         {"Open game_save_data_qelvo", "Commit game_save_data_qelvo 11 bytes"}, true},
    };
    service.signedIn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one service, so calls recorded by the row before would otherwise be
        // compared too.
        service.ClearCalls();
        service.openAnswer = c.open;
        service.commitAnswer = c.commit;
        // Set to the opposite of the expected value, so the check at the end passes only if the
        // save itself wrote the flag, on failure as well as on success.
        Manager().isSave_success = !c.expectedSaved;

        Manager().SaveToCloud(text);
        // Before Settle the save is still under way: the manager is busy and already holds the new
        // text, whatever the service will answer.
        EXPECT_TRUE(Manager().isProcessing);
        EXPECT_EQ(Manager().loadedData, text);
        Settle();

        EXPECT_EQ(service.Calls(), c.expectedCalls);
        EXPECT_FALSE(Manager().isProcessing);
        EXPECT_EQ(Manager().isSave_success, c.expectedSaved);
    }
}

TEST_F(GooglePlayMgrCloudSaveTest, WhatIsSavedIsWhatTheNextLoadReads) {
    service.signedIn = true;
    // Characters of several bytes are used on purpose: a length counted in characters, or a
    // conversion on the way, would cut or change the text.
    const std::string text = "{\"nickname\":\"별빛 ☆ Ünïcode\",\"level\":120}";
    Manager().SaveToCloud(text);
    Settle();
    // The save leaves its text in loadedData. Without clearing it, the last check would pass even
    // if the load read nothing.
    Manager().loadedData.clear();
    Manager().LoadFromCloud();
    Settle();
    EXPECT_EQ(Manager().LastReadOutcome(), CloudReadOutcome::Read);
    EXPECT_EQ(Manager().loadedData, text);
}

TEST_F(GooglePlayMgrCloudSaveTest, TheProfileSaveReachesTheSavedGameOnceInstalled) {
    service.signedIn = true;
    CloudSave::Install(&Manager());
    account.SaveGoogleData();
    Settle();
    // Stops the test unless there are exactly two calls, because the next check indexes the
    // second.
    ASSERT_EQ(service.Calls().size(), 2u);
    // rfind with position 0 tests for a prefix. The byte count after it is left open, since it
    // depends on the profile's text.
    EXPECT_EQ(service.Calls()[1].rfind("Commit game_save_data_qelvo ", 0), 0u);
    EXPECT_EQ(std::string(service.savedBytes.begin(), service.savedBytes.end()), Manager().loadedData);
    EXPECT_EQ(Manager().loadedData.front(), '{');
    CloudSave::Install(nullptr);
}

}  // namespace
