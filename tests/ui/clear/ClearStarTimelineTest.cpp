// The result screen's opening on the headless clock: the stars land 0.3 s apart and fill the star
// bank, a full bank brings the reward popup 0.8 s after the last star and the buttons 0.3 s after
// it; a lost stage and a replay without a new star unlock the buttons when the opening ends.

#include <string>
#include <vector>

#include "tests/ui/clear/ClearScreenFixture.h"

namespace {

// Opens the result screen through the fixture and advances the headless clock, reading labels,
// widths and visibility by object path. A change is seen only once a whole frame has run, so times
// are compared within two or three frames. The first test samples everything in one loop; the
// other two wait with SecondsUntil, and there each wait counts from where the one before it
// stopped. The expected widths are fractions of a full bar of 506, cut to whole units: 13/15 gives
// 438 and 7/15 gives 236.
constexpr float kFrame = engine::Engine::kHeadlessFrameSeconds;

TEST_F(ClearScreenTest, AFirstClearWithThreeStarsFillsTheBankAndPaysItsReward) {
    Account::Instance()->m_myqelvo = 120;  // the stage end has paid the reward already
    // Thirteen banked stars and three new ones pass the fifteen a full bank needs, so one opening
    // covers both the filling and the star beyond it.
    OpenScreen(3, 3, true, PlayMode::Stage, 0, 20, 13, 0, 1);
    EXPECT_EQ(Text("mode_top/carat/Label"), "100") << "the reward's 20 carats show when its popup closes";
    EXPECT_TRUE(Shown("mode_top2/img_clear"));
    EXPECT_TRUE(Shown("left/mode_bottom/normal/Button_Next"));
    EXPECT_FALSE(Shown("left/mode_bottom/normal/Button_RePlay"));
    EXPECT_EQ(Text("mode_top2/mode_normal/Label_stage"), "Stage  20");

    ui::StepFrames(1);  // the bank as it stood
    std::vector<float> starTimes;
    // Both lists start with the bank before a star lands and grow together when the label changes,
    // so they pair up by index.
    std::vector<std::string> labels{Text("right/stage/Label_number")};
    std::vector<int> widths{BankWidth()};
    float now = kFrame;
    float rewardAt = -1.0f;
    float unlockedAt = -1.0f;
    // The unlock is expected near 0.62 + 2 x 0.3 + 0.8 + 0.3 = 2.32 s; the 4 s bound ends the loop
    // if the buttons stay locked.
    while (now < 4.0f && unlockedAt < 0.0f) {
        ui::StepFrames(1);
        now += kFrame;
        // Resumes at the first star not yet recorded and stops at the first hidden one, so the
        // times stay in star order even if two stars appear within one frame.
        for (int star = static_cast<int>(starTimes.size()) + 1; star <= 3; ++star) {
            if (!Shown("mode_top2/mode_normal/star_bg/Star" + std::to_string(star) + "/img")) break;
            starTimes.push_back(now);
        }
        if (Text("right/stage/Label_number") != labels.back()) {
            labels.push_back(Text("right/stage/Label_number"));
            widths.push_back(BankWidth());
        }
        if (rewardAt < 0.0f && OpenReward() != nullptr) rewardAt = now;
        if (unlockedAt < 0.0f && Unlocked("mode_top2/Button_Home")) unlockedAt = now;
    }
    // Fatal on a wrong count, because the lines below index starTimes up to 2.
    ASSERT_EQ(starTimes.size(), 3u);
    EXPECT_NEAR(starTimes[0], 0.62f, 2 * kFrame);
    EXPECT_NEAR(starTimes[1] - starTimes[0], 0.3f, 2 * kFrame);
    EXPECT_NEAR(starTimes[2] - starTimes[1], 0.3f, 2 * kFrame);
    EXPECT_EQ(labels, (std::vector<std::string>{"13/15", "14/15", "15/15", "16/15"}));
    // The sixteenth star still counts in the label, but the width stays at 506, hence the repeated
    // last value.
    EXPECT_EQ(widths, (std::vector<int>{438, 472, 506, 506}));
    EXPECT_NEAR(rewardAt - starTimes[2], 0.8f, 2 * kFrame);
    EXPECT_EQ(RewardTitle(), "Carat x20");
    EXPECT_NEAR(unlockedAt - rewardAt, 0.3f, 2 * kFrame);
    EXPECT_TRUE(Unlocked("left/mode_bottom/normal/Button_Next"));

    // The popup closed: the balance shows the reward.
    OpenReward()->CloseRewardObj();
    EXPECT_EQ(Text("mode_top/carat/Label"), "120");
    EXPECT_TRUE(answers.empty());
}

TEST_F(ClearScreenTest, ALostStageAndAReplayWithoutANewStarUnlockWhenTheOpeningEnds) {
    struct Row {
        const char* what;
        bool cleared;
        // earlier is also the number of stars expected to be lit at the start: with 1, star 1
        // shows while 2 and 3 do not.
        int stars, added, earlier;
        bool reviewDue;  // a review left due by an earlier clear
        const char* shownButton;
        const char* hiddenButton;
    };
    const std::vector<Row> rows{
        {"a lost stage", false, 0, 0, 1, false, "Button_RePlay", "Button_Next"},
        {"a lost stage with a review still due", false, 0, 0, 1, true, "Button_RePlay", "Button_Next"},
        {"a replay without a new star", true, 2, 0, 2, false, "Button_Next", "Button_RePlay"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Account::Instance()->_ReviewOn = row.reviewDue;
        OpenScreen(row.stars, row.added, row.cleared, PlayMode::Stage, 0, 20, 7, row.earlier, 0);
        // Earlier stars stand at once; no other.
        for (int star = 1; star <= 3; ++star) {
            EXPECT_EQ(Shown("mode_top2/mode_normal/star_bg/Star" + std::to_string(star) + "/img"), star <= row.earlier);
        }
        EXPECT_EQ(Shown("mode_top2/mode_normal/fail"), !row.cleared);
        EXPECT_EQ(Shown("bg/gra_fail"), !row.cleared);
        EXPECT_TRUE(Shown("left/mode_bottom/normal/" + std::string(row.shownButton)));
        EXPECT_FALSE(Shown("left/mode_bottom/normal/" + std::string(row.hiddenButton)));
        EXPECT_NEAR(SecondsUntil([this] { return Unlocked("mode_top2/Button_Home"); }), 1.0f, 2 * kFrame);
        // Runs on to about 3.5 s, well past the 2 s or so at which the first test meets its
        // reward, so a late star or popup would show in the checks below.
        ui::StepSeconds(2.5f);
        EXPECT_EQ(Text("right/stage/Label_number"), "7/15");
        EXPECT_EQ(BankWidth(), 236);
        EXPECT_EQ(OpenReward(), nullptr);
        EXPECT_FALSE(screen->clearstar_ani) << "the star machine has ended";
        // Each row opens a screen of its own, so this one is removed and a frame run before the
        // next.
        engine::Destroy(screen->GetObject());
        ui::StepFrames(1);
    }
}

TEST_F(ClearScreenTest, TheModeGaugeRunsUpToFullThenPaysItsReward) {
    OpenScreen(0, 10, true, PlayMode::HundredBall, 45000, 0, 25, 0, 2);
    EXPECT_EQ(screen->addclearstar, 5) << "capped at the gauge's 30";
    EXPECT_TRUE(Shown("mode_top2/mode_100ball"));
    EXPECT_EQ(Text("mode_top2/mode_100ball/Label_score/score"), "45000");
    // 25/30 of 506 is 421, so the first greater width marks the start of the run.
    const float started = SecondsUntil([this] { return BankWidth("right/mode/Gage") > 421; });
    EXPECT_NEAR(started, 0.6f + 0.15f, 3 * kFrame);
    const float run = SecondsUntil([this] { return BankWidth("right/mode/Gage") == 506; });
    EXPECT_NEAR(run, 0.78f, 2 * kFrame);
    const float reward = SecondsUntil([this] { return OpenReward() != nullptr; });
    EXPECT_NEAR(reward, 0.3f, 2 * kFrame);
    EXPECT_EQ(RewardTitle(), "Carat x20");
    EXPECT_EQ(OpenReward()->m_getspot, 3);
}

}  // namespace
