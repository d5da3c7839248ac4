// The help pages turned as the player turns them: page 1 of 8 on every opening, the arrows dimmed
// at the ends, one page shown at a time, and the close answering Yes once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "ui/framework/PanelUtility.h"
#include "ui/pause/GameHelpPanel.h"

namespace {

// Builds a bare UI root with the help panel on it, turns the pages by clicks or direct calls, and
// compares what is visible after each step. Look() reads the pages, label and arrow alphas into
// one Seen, so a single comparison catches a label or arrow that falls out of step with the page.
// The panel is open once the constructor has run, so the tests read page 1 without calling Open().
class GameHelpPanelTest : public ::testing::Test {
protected:
    // The root and the template must exist before CreatePanel. A constructor cannot use ASSERT_NE,
    // so each test checks help itself.
    GameHelpPanelTest() {
        world.Build([] { engine::CreateObject("UI Root")->AddComponent<ui::UIRoot>(); });
        GameHelpPanel::RegisterTemplate();
        help = PanelUtility::CreatePanel<GameHelpPanel>(std::string(GameHelpPanel::kTemplate));
    }

    // The page shown, its number as the label says it, and the arrows' alpha.
    struct Seen {
        // A list rather than one number, so that two pages shown at once, or none, fail the
        // comparison.
        std::vector<int> shownPages;
        std::string label;
        float left = 0.0f;
        float right = 0.0f;
        bool operator==(const Seen&) const = default;
    };
    Seen Look() const {
        Seen seen;
        for (int page = 1; page <= GameHelpPanel::kPageCount; ++page) {
            if (help->pages[page - 1]->ActiveInHierarchy()) seen.shownPages.push_back(page);
        }
        seen.label = help->_pagelabel->Text();
        seen.left = help->_leftbtn->Alpha();
        seen.right = help->_rightbtn->Alpha();
        return seen;
    }
    bool Tap(const char* arrow) {
        return ui::Click(std::string("UI Root/Panel_Help(Clone)/Group_Content/btn_page/") + arrow);
    }

    engine::testing::TestEngine world;
    GameHelpPanel* help = nullptr;
};

constexpr float kDim = GameHelpPanel::kDimmedArrowAlpha;

TEST_F(GameHelpPanelTest, TheArrowsTurnThePagesWithinOneToEight) {
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(Look(), (Seen{{1}, "1 / 8", kDim, 1.0f}));
    // A dimmed arrow still takes the click, so Tap is true, but the page stays at 1.
    EXPECT_TRUE(Tap("arrow_left"));
    EXPECT_EQ(Look(), (Seen{{1}, "1 / 8", kDim, 1.0f}));
    ASSERT_TRUE(Tap("arrow_right"));
    EXPECT_EQ(Look(), (Seen{{2}, "2 / 8", 1.0f, 1.0f}));
    // Six presses from page 2 reach page 8, the last.
    for (int press = 0; press < 6; ++press) ASSERT_TRUE(Tap("arrow_right"));
    EXPECT_EQ(Look(), (Seen{{8}, "8 / 8", 1.0f, kDim}));
    EXPECT_TRUE(Tap("arrow_right"));
    EXPECT_EQ(Look(), (Seen{{8}, "8 / 8", 1.0f, kDim}));
    ASSERT_TRUE(Tap("arrow_left"));
    EXPECT_EQ(Look(), (Seen{{7}, "7 / 8", 1.0f, 1.0f}));
    // ChangePage does not clamp: 9 is past the last page, so every page is hidden.
    help->ChangePage(9);
    EXPECT_TRUE(Look().shownPages.empty());
}

TEST_F(GameHelpPanelTest, EveryOpeningStartsAtPageOneAndTheCloseAnswersYesOnce) {
    ASSERT_NE(help, nullptr);
    std::vector<MessageResult> answers;
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // The first round uses the opening made by the constructor; the second must reopen after
        // the forced close that ended the first.
        if (opening > 0) {
            EXPECT_TRUE(help->Open());
        }
        help->SetCallback([&answers](MessageResult answer) { answers.push_back(answer); });
        for (int press = 0; press < 4; ++press) help->OnClickNextPage();
        EXPECT_EQ(help->PageNumber(), 5);
        ASSERT_TRUE(ui::Click("UI Root/Panel_Help(Clone)/Group_Content/Sprite_Background/Button_close"));
        EXPECT_FALSE(help->IsOpened());
        EXPECT_FALSE(help->GetObject()->ActiveSelf());
        help->OnClickClose();  // closed already: nothing
        // The page and its number start again together, however the last reading ended.
        EXPECT_TRUE(help->Open());
        EXPECT_EQ(Look(), (Seen{{1}, "1 / 8", kDim, 1.0f}));
        help->OnClickNextPage();
        EXPECT_EQ(Look().label, "2 / 8");
        // Leaves the panel closed for the next round's Open() without adding an answer.
        help->OnForceClose();
    }
    // One Yes per round, from the button: neither the repeated close nor the forced one adds
    // another.
    EXPECT_EQ(answers, (std::vector<MessageResult>{MessageResult::Yes, MessageResult::Yes}));
}

}  // namespace
