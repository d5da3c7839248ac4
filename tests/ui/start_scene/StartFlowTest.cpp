// Where the start scene leaves for: a fresh profile goes straight to stage 1, any other to the title;
// a Korean player answers the terms popup once, and everyone else is not asked. The scene leaves
// exactly once, and a launch request from the command line goes where it asks.

#include <gtest/gtest.h>

#include <string>

#include "core/profile/Account.h"
#include "core/stages/PlayMode.h"
#include "tests/ui/start_scene/StartSceneFixture.h"
#include "ui/start/StartManager.h"

namespace {

using testsupport::StartRun;

// Fresh leaves the preference store empty. Loaded puts a returning player's record in it before
// the scene starts.
enum class Profile { Fresh, Loaded };
// Both Korean players use the ko/KR locale and differ only in whether `IsOnPrivacy` is already 1.
// Other uses en/US with that flag unset.
enum class Player { KoreanUnaccepted, KoreanAccepted, Other };

// Runs each pairing of profile and player on its own `StartRun`, so no tick, event or load count
// carries over from the row before.
TEST(StartFlowTest, TheStartFlowFollowsTheProfileAndTheTermsGate) {
    struct Case {
        Profile profile;
        Player player;
        const char* next;
    };
    const Case cases[] = {
        {Profile::Fresh, Player::KoreanUnaccepted, "Game"}, {Profile::Fresh, Player::KoreanAccepted, "Game"},
        {Profile::Fresh, Player::Other, "Game"},            {Profile::Loaded, Player::KoreanUnaccepted, "Title"},
        {Profile::Loaded, Player::KoreanAccepted, "Title"}, {Profile::Loaded, Player::Other, "Title"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.profile == Profile::Fresh ? "fresh, " : "loaded, ") +
                     (row.player == Player::Other ? "other" : row.player == Player::KoreanAccepted ? "KR accepted"
                                                                                                  : "KR unaccepted"));
        StartRun run;
        if (row.profile == Profile::Loaded) run.StoreReturningPlayer();
        run.phone.locale = row.player == Player::Other ? device::DeviceLocale{"en", "US"} : device::DeviceLocale{"ko", "KR"};
        if (row.player == Player::KoreanAccepted) run.store.SetInt("IsOnPrivacy", 1);

        run.LoadStart();
        run.RunUntilLeft();
        // The popup holds the scene, so for this player `RunUntilLeft` uses up its frame limit and
        // the start scene is still the active one.
        if (row.player == Player::KoreanUnaccepted) {
            // The popup waits for both boxes; unticking hides the tick again.
            ASSERT_EQ(engine::Scenes::ActiveSceneName(), "Start");
            EXPECT_TRUE(run.TermsShown());
            EXPECT_EQ(run.store.GetInt("IsOnPrivacy", 0), 0);
            StartManager* manager = run.Manager();
            ASSERT_NE(manager, nullptr);
            // Each call flips its box. Terms goes on, then off, and privacy goes on, which leaves
            // one box ticked for the 30 frames below. The next terms tick completes the pair.
            manager->OnTermsDefault();
            EXPECT_TRUE(run.TickShown("terms/terms_default"));
            manager->OnTermsDefault();
            EXPECT_FALSE(run.TickShown("terms/terms_default"));
            manager->OnPrivacyDefault();
            EXPECT_TRUE(run.TickShown("privacy/privacy_default"));
            run.RunFrames(30);
            EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Start") << "one box is not enough";
            EXPECT_EQ(run.Events("terms"), 0);
            manager->OnTermsDefault();
            // No frame has run since the second box was ticked, so the event must be sent within
            // that call.
            EXPECT_EQ(run.Events("terms"), 1);
            // Ticking again before the scene has gone does not leave twice.
            manager->OnPrivacyDefault();
            // These two calls untick and retick privacy, so both boxes become ticked a second time
            // while the scene is still there.
            manager->OnPrivacyDefault();
            run.RunFrames(2);
        } else {
            EXPECT_FALSE(run.TermsShown());
            EXPECT_EQ(run.Events("terms"), 0);
        }
        EXPECT_EQ(engine::Scenes::ActiveSceneName(), row.next);
        // Adding both destinations catches a second load of the same scene as well as one load of
        // each.
        EXPECT_EQ(run.Loads("Game") + run.Loads("Title"), 1);
        // Only the KoreanAccepted rows begin with this flag set. In the others the run itself has
        // to write it, even for a player who is not shown the popup.
        EXPECT_EQ(run.store.GetInt("IsOnPrivacy", 0), 1);

        Account* account = Account::Instance();
        EXPECT_FALSE(account->m_firstAttendance);
        if (row.profile == Profile::Fresh) {
            EXPECT_EQ(account->Select_StageNum(), 1);
            EXPECT_EQ(PlayModeOf(account->GameMode()), PlayMode::Stage);
            EXPECT_EQ(run.Events("stage0001_start"), 1);
        } else {
            EXPECT_EQ(run.Events("stage0001_start"), 0);
        }
    }
}

// Uses a returning player, who would otherwise go to the title, so arriving in "Game" shows that
// the request decided.
TEST(StartFlowTest, ALaunchRequestGoesWhereItAsksAfterTheSameLoad) {
    struct Case {
        StartLaunchRequest request;
        PlayMode mode;
        int stage;
    };
    // The first number of a request picks the mode and the second the stage. Only stage mode keeps
    // the stage: {0, 7} selects 7, while {2, 1} ends with 0.
    const Case cases[] = {
        {{0, 7}, PlayMode::Stage, 7},
        {{2, 1}, PlayMode::Classic, 0},
        {{1, 1}, PlayMode::HundredBall, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        StartRun run;
        run.StoreReturningPlayer();
        // Set after `run` is made, because the `StartRun` constructor resets the request, and
        // before the scene loads.
        StartManager::launchRequest = row.request;
        run.LoadStart();
        run.RunUntilLeft();
        EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Game");
        Account* account = Account::Instance();
        EXPECT_EQ(PlayModeOf(account->GameMode()), row.mode);
        EXPECT_EQ(account->Select_StageNum(), row.stage);
        // 6 is the level that `StoreReturningPlayer` wrote into the record.
        EXPECT_EQ(account->Last_ClearStageNum(), 6) << "the profile was loaded first";
        EXPECT_NE(account->profileSource, ProfileSource::NotLoaded);
    }
}

}  // namespace
