// The two ways a panel closes, both counted in real time so that they work while the game time is
// stopped: the tweened close hides after its longest tween, the immediate close hides at once and
// reports the answer once.

#include <gtest/gtest.h>

#include "core/time/TimeManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/TestApi.h"
#include "tests/ui/PanelFixture.h"

namespace {

using namespace panel_testing;

class PanelCloseTest : public ::testing::Test, public PanelFixture {
protected:
    PanelCloseTest() { TimeManager::Instance()->Pause(); }
};

TEST_F(PanelCloseTest, TheTweenedCloseHidesAfterItsLongestTweenInRealTime) {
    TestScreen* screen = Make<TestScreen>("Screen", {{0.0f, 0.25f}, {0.2f, 0.3f}});
    ASSERT_FLOAT_EQ(screen->GetTweenDuration(), 0.5f);
    ASSERT_TRUE(screen->Open());
    ui::StepSeconds(0.5f);
    const double gameTime = engine::Time::GameTime();

    EXPECT_TRUE(screen->Close());
    EXPECT_FALSE(screen->IsOpened());
    EXPECT_EQ(Stack().Peek(), nullptr);  // off the stack at once
    ui::StepSeconds(0.45f);
    EXPECT_TRUE(screen->GetObject()->ActiveSelf());
    ui::StepSeconds(0.1f);
    EXPECT_FALSE(screen->GetObject()->ActiveSelf());
    EXPECT_EQ(engine::Time::GameTime(), gameTime);  // the game time stood still all along
    EXPECT_FALSE(screen->Close());
}

TEST_F(PanelCloseTest, APanelWithoutTweensHidesWithinItsClose) {
    TestScreen* screen = Make<TestScreen>("Screen");
    ASSERT_TRUE(screen->Open());
    EXPECT_TRUE(screen->Close());
    EXPECT_FALSE(screen->GetObject()->ActiveSelf());
}

TEST_F(PanelCloseTest, OpeningAgainWhileItClosesCancelsTheHideAndPlaysForward) {
    TestScreen* screen = Make<TestScreen>("Screen", {{0.2f, 0.3f}});
    ASSERT_TRUE(screen->Open());
    ui::StepSeconds(1.0f);
    ASSERT_TRUE(screen->Close());
    ui::StepSeconds(0.2f);

    EXPECT_TRUE(screen->Open());
    auto* tween = screen->GetObject()->Find("Tween")->GetComponent<ui::TweenAlpha>();
    EXPECT_TRUE(tween->PlaysForward());
    EXPECT_FLOAT_EQ(tween->Factor(), 0.0f);
    ui::StepSeconds(1.0f);
    EXPECT_TRUE(screen->GetObject()->ActiveSelf());
    EXPECT_EQ(Stack().Peek(), screen);
}

TEST_F(PanelCloseTest, TheImmediateCloseReportsOnceAfterThePanelIsGone) {
    TestPopup* popup = Popup("A", MessageResult::Yes);
    TestPopup* next = nullptr;
    popup->SetCallback([&](MessageResult answer) {
        // Off the stack and hidden already: the callback may open the next panel.
        EXPECT_EQ(Stack().Peek(), nullptr);
        EXPECT_FALSE(popup->GetObject()->ActiveSelf());
        heard.push_back("A " + std::to_string(static_cast<int>(answer)));
        next = Popup("B");
    });

    EXPECT_TRUE(popup->CloseWith(MessageResult::No));
    EXPECT_EQ(Stack().Peek(), next);
    ASSERT_TRUE(popup->Open());
    EXPECT_TRUE(popup->Close());  // the callback went with the first answer
    EXPECT_FALSE(popup->Close());

    EXPECT_EQ(heard, (Heard{"A 4", "B focus-", "B focus+"}));
}

TEST_F(PanelCloseTest, APanelOpenedAndClosedInItsFirstFrameStaysClosed) {
    TestScreen* screen = Make<TestScreen>("Screen", {{0.0f, 0.3f}});
    ASSERT_TRUE(screen->Open());
    ASSERT_TRUE(screen->Close());  // still shown while its tween runs back, when its first frame comes
    ui::StepSeconds(0.5f);
    EXPECT_FALSE(screen->IsOpened());
    EXPECT_FALSE(screen->GetObject()->ActiveSelf());
    EXPECT_EQ(Stack().Peek(), nullptr);
}

}  // namespace
