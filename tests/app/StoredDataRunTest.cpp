// What a player has stored survives a run of the game: the profile record is loaded before anything
// saves it, and the kept stage is continued, set aside when damaged, or named before it is replaced.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/stages/SaveData_Stage.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/app/QelvoRunner.h"

namespace {

class StoredDataRunTest : public QelvoRunTest {
protected:
    // One volley up the board: its turn ends, and the next turn keeps the stage.
    std::string OneVolley() const {
        // Written to the test's own folder. The temporary stream closes at the end of its
        // statement, so the script is complete on disk before its path goes into the command line.
        const std::filesystem::path script = folder / "volley.txt";
        std::ofstream(script) << Frames(200) << " press 360 400\n" << Frames(203) << " move 300 300\n" << Frames(206) << " release\n";
        return " --script '" + script.string() + "'";
    }
};

// Reads the score from the line the game prints when it closes on a stage. A run that closes
// elsewhere, such as on the title, gives -1, which no printed score can equal because the pattern
// takes digits only.
int ClosingScore(const std::string& output) {
    std::smatch found;
    if (!std::regex_search(output, found, std::regex(R"(qelvo: \d+ frames; stage \d+, state \w+, score (\d+))"))) {
        return -1;
    }
    return std::stoi(found[1]);
}

TEST_F(StoredDataRunTest, AStoredRecordSurvivesARun) {
    {
        // The inner block releases the store before the game runs on the same data; the checks
        // open it afresh and so read what the run left behind.
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        SaveData record = SaveDataUtility::MakeRecord(Account{});
        // Both values differ from what a new player would have, so a profile made from scratch and
        // saved over this one would show up below.
        record.qelvoCounts = 12345;
        record.level = 7;
        ASSERT_TRUE(store->SetBytes(SaveDataUtility::SaveDataKey, SaveDataUtility::Encode(record)));
    }
    const RunResult run = RunQelvo(Common() + " --stage 1 --frames " + Frames(400));
    ASSERT_EQ(run.status, 0) << run.output;

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    const SaveDataUtility::LoadResult kept = SaveDataUtility::Decode(store->GetBytes(SaveDataUtility::SaveDataKey));
    ASSERT_EQ(kept.status, SaveDataUtility::LoadStatus::Ok);
    EXPECT_EQ(kept.record.qelvoCounts, 12345);
    EXPECT_EQ(kept.record.level, 7);
    // The run did save the loaded profile: the stage start counted its daily mission.
    EXPECT_EQ(kept.record.Achievement_Daily_StageStart_Count, 1);
}

TEST_F(StoredDataRunTest, AKeptStageIsContinuedOnItsOwnStageAndNamedBeforeAnotherReplacesIt) {
    const RunResult first = RunQelvo(Common() + " --frames " + Frames(600) + " --stage 1" + OneVolley());
    ASSERT_EQ(first.status, 0) << first.output;
    const int score = ClosingScore(first.output);
    // The score has to be above zero: with 0, a continued stage and a newly started one would
    // close alike.
    ASSERT_GT(score, 0) << first.output;

    // No volley is scripted here, so nothing can add to the score and the continued stage must
    // close with exactly what the first run left.
    const RunResult again = RunQelvo(Common() + " --frames " + Frames(60) + " --stage 1");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.output.find("stage 1 continues where it was left (score " + std::to_string(score) + ")"),
              std::string::npos)
        << again.output;
    EXPECT_EQ(ClosingScore(again.output), score) << again.output;

    // The folder still holds stage 1, so stage 3 has to name it and start from 0 instead of taking
    // over its score.
    const RunResult other = RunQelvo(Common() + " --frames " + Frames(60) + " --stage 3");
    ASSERT_EQ(other.status, 0) << other.output;
    EXPECT_NE(other.output.find("the kept stage 1 (score " + std::to_string(score) + ") is replaced once stage 3"),
              std::string::npos)
        << other.output;
    EXPECT_EQ(ClosingScore(other.output), 0) << other.output;
}

TEST_F(StoredDataRunTest, ADamagedKeptStageIsSetAsideBeforeTheFirstTurnReplacesIt) {
    const ByteCodec::Bytes damaged{1, 0, 0, 0, 9};  // shorter than any record
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetBytes(SaveData_Stage::Key, damaged));
    }
    // The volley is needed: without a finished turn nothing would write a new record under the
    // key, and the decode at the end would have nothing valid to read.
    const RunResult run = RunQelvo(Common() + " --frames " + Frames(600) + " --stage 1" + OneVolley());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("the damaged kept stage is kept under \"SaveData_Stage_Damaged\""), std::string::npos)
        << run.output;

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetBytes("SaveData_Stage_Damaged"), damaged);
    const SaveData_Stage::DecodeResult now = SaveData_Stage::Decode(store->GetBytes(SaveData_Stage::Key));
    ASSERT_TRUE(now.record) << now.failure;
    EXPECT_EQ(now.record->stagenum, 1);
}

}  // namespace
