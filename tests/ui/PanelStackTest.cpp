// The stack of open panels: the top has the focus, a panel closed below the top leaves the stack
// right (so the back key still closes what is on top), and a scene change leaves none of its panels.

#include <gtest/gtest.h>

#include "platform/ui/TestApi.h"
#include "tests/ui/PanelFixture.h"

namespace {

using namespace panel_testing;

class PanelStackTest : public ::testing::Test, public PanelFixture {};

TEST_F(PanelStackTest, ClosingInOrderHandsTheFocusBackDown) {
    TestPopup* below = Popup("A");
    TestPopup* above = Popup("B");
    EXPECT_EQ(Stack().Peek(), above);

    EXPECT_TRUE(above->Close());
    EXPECT_EQ(Stack().Peek(), below);
    EXPECT_TRUE(below->Close());
    EXPECT_EQ(Stack().Peek(), nullptr);
    EXPECT_EQ(Stack().Pop(below), nullptr);  // an empty stack

    // The focus moves before the answer is reported.
    EXPECT_EQ(heard, (Heard{"A focus-", "A focus+", "B 3", "A 3"}));
}

TEST_F(PanelStackTest, APanelClosedBelowTheTopLeavesTheTopToTheBackKey) {
    TestPopup* below = Popup("A", MessageResult::Cancel);
    TestPopup* above = Popup("B", MessageResult::No);

    EXPECT_TRUE(below->Close());
    EXPECT_EQ(Stack().Peek(), above);  // the top stays, and keeps its focus
    EXPECT_EQ(Stack().Count(), 1);

    ui::PressBack();
    EXPECT_FALSE(above->IsOpened());
    EXPECT_FALSE(above->GetObject()->ActiveSelf());
    EXPECT_EQ(Stack().Peek(), nullptr);
    ui::PressBack();  // nothing left to close

    EXPECT_EQ(heard, (Heard{"A focus-", "A 2", "B 4"}));
}

TEST_F(PanelStackTest, ASceneChangeLeavesNoneOfItsPanels) {
    Popup("A");
    Popup("B");
    ASSERT_EQ(Stack().Count(), 2);

    world.LoadScene("Game", [this] { MakeRoot(); });
    world.RunFrames(1);

    EXPECT_EQ(Stack().Count(), 0);
    TestPopup* next = Popup("C");
    EXPECT_EQ(Stack().Peek(), next);
}

}  // namespace
