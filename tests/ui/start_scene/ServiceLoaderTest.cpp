// The start scene's service loader: it waits for the silent rank-list refresh only when one is due,
// and that wait ends when the refresh ends, also when it fails; the pools are built once per run,
// so that loading "Start" again builds none twice.

#include <gtest/gtest.h>

#include <array>

#include "board/pools/ObjectPoolManager.h"
#include "board/pools/ObjectPoolManager_Ball.h"
#include "board/pools/ObjectPoolManager_Effect_Item.h"
#include "core/profile/Account.h"
#include "tests/ui/start_scene/StartSceneFixture.h"
#include "ui/start/StartManager.h"

namespace {

using testsupport::StartRun;

TEST(ServiceLoaderTest, TheLoaderWaitsForTheRankingRefreshOnlyWhenItIsDue) {
    for (const bool due : {false, true}) {
        SCOPED_TRACE(due ? "due" : "not due");
        StartRun run;
        run.StoreReturningPlayer();
        int sends = 0;
        StartManager::rankingRefresh = {[due](const Account&, DateTime, bool) { return due; }, [&sends] { ++sends; }};
        run.LoadStart();
        run.RunFrames(120);
        StartManager* manager = run.Manager();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(sends, due ? 1 : 0);
        EXPECT_TRUE(manager->load1_end);
        EXPECT_EQ(manager->load2_end, !due) << "the loader waits while the refresh runs";
        EXPECT_EQ(manager->m_ci_loadstate, due ? 1 : 2) << "the logo holds while it waits";
        if (!due) continue;

        // The refresh fails: the ranking manager clears the flag, and the start goes on.
        Account::Instance()->isSendRankingList = false;
        run.RunUntilLeft();
        EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Title");
    }
}

// The clones the kept pools that the start fills hold.
std::array<int, 3> PooledClones() {
    return {ObjectPoolManager::Instance()->GetObject()->ChildCount(),
            ObjectPoolManager_Ball::Instance()->GetObject()->ChildCount(),
            ObjectPoolManager_Effect_Item::Instance()->GetObject()->ChildCount()};
}

TEST(ServiceLoaderTest, ThePoolsAreBuiltOncePerRun) {
    StartRun run;
    run.StoreReturningPlayer();
    run.LoadStart();
    run.RunUntilLeft();
    ASSERT_EQ(engine::Scenes::ActiveSceneName(), "Title");
    const std::array<int, 3> first = PooledClones();
    for (const int clones : first) EXPECT_GT(clones, 0);
    Account* account = Account::Instance();
    EXPECT_TRUE(account->m_datais_created && account->m_datais_created2 && account->m_datais_created3 &&
                account->m_datais_created4);

    run.LoadStart();
    run.RunUntilLeft();
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Title");
    EXPECT_EQ(PooledClones(), first);
}

}  // namespace
