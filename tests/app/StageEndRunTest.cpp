// The end of a stage as a player meets it in the real game: the same aims clear one stage and lose
// another, the end card is on screen, and a clear is recorded in the profile the next start reads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/profile/SaveDataUtility.h"
#include "tests/app/QelvoRunner.h"

namespace {

class StageEndRunTest : public QelvoRunTest {
protected:
    // Ten volleys, one every ten seconds, each aimed a little further right than the last.
    std::string TenVolleys() const {
        const std::filesystem::path script = folder / "volleys.txt";
        std::ofstream out(script);
        for (int turn = 0; turn < 10; ++turn) {
            const int start = 150 + turn * 600;
            out << Frames(start) << " press 360 300\n"
                << Frames(start + 5) << " move " << 180 + (turn % 6) * 70 << " 420\n"
                << Frames(start + 10) << " release\n";
        }
        return " --frames " + Frames(6300) + " --script '" + script.string() + "'";
    }
};

TEST_F(StageEndRunTest, OneStageIsClearedAndRecordedAnotherIsLost) {
    const RunResult cleared = RunQelvo(Common() + " --stage 4" + TenVolleys());
    ASSERT_EQ(cleared.status, 0) << cleared.output;
    EXPECT_NE(cleared.output.find("stage 4, state GameClear"), std::string::npos) << cleared.output;
    EXPECT_NE(cleared.output.find("the result screen opens: mode 0, stage 4, cleared"), std::string::npos) << cleared.output;
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    const SaveDataUtility::LoadResult record = SaveDataUtility::Decode(store->GetBytes(SaveDataUtility::SaveDataKey));
    ASSERT_EQ(record.status, SaveDataUtility::LoadStatus::Ok);
    EXPECT_EQ(record.record.level, 4) << "the cleared stage is the player's progress";
    EXPECT_GT(record.record.starcounts, 0);
    store.reset();

    const RunResult lost = RunQelvo(Common() + " --stage 1" + TenVolleys());
    ASSERT_EQ(lost.status, 0) << lost.output;
    EXPECT_NE(lost.output.find("stage 1, state GameOver"), std::string::npos) << lost.output;
}

}  // namespace
