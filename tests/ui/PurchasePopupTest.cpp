// The purchase popup: the headline by value and the free text under it, reused from a purchase to
// a reward, and what OK, the cross and the back key report (once).

#include <vector>

#include "ui/framework/BackButtonHandler.h"
#include "ui/popups/GamePopupPurchasePanel.h"
#include "tests/ui/PopupFixture.h"

namespace {

using Panel_ = GamePopupPurchasePanel;

// One popup serves all the rows, closed and opened again in between, so a headline or text left
// over from the row before would show up. The key tells which headline was chosen, and the text
// tells that its translation reached the label. Values 2 and 7 share a headline.
TEST_F(PopupTest, ThePurchasePopupShowsTheHeadlineOfItsValueAndTheText) {
    const struct {
        int value;
        const char* text;
        const char* headline;
    } rows[] = {{1, "300 Carat", "buysuccess"}, {2, "300 Carat\nRemove Ads", "gerreward"}, {7, "Normal Package", "gerreward"}};
    Panel_* popup = Make<Panel_>();
    for (const auto& row : rows) {
        EXPECT_TRUE(popup->Open(row.value, row.text));
        EXPECT_EQ(KeyAt(popup, Panel_::kHeadlinePath), row.headline) << row.value;
        EXPECT_EQ(TextAt(popup, Panel_::kHeadlinePath), texts.Get(row.headline)) << row.value;
        EXPECT_EQ(TextAt(popup, Panel_::kTextPath), row.text) << row.value;
        popup->Close();
    }
}

TEST_F(PopupTest, ThePurchasePopupReportsOkCancelOrYesOnce) {
    enum class Press { Ok, Cross, Back };
    const struct {
        Press press;
        MessageResult reported;
    } rows[] = {{Press::Ok, MessageResult::Ok}, {Press::Cross, MessageResult::Cancel}, {Press::Back, MessageResult::Yes}};
    Panel_* popup = Make<Panel_>();
    for (const auto& row : rows) {
        popup->Open(1, "300 Carat");
        // The list belongs to one row, so the callback is set anew after each Open and refers to
        // that row's list.
        std::vector<MessageResult> answers;
        popup->SetCallback([&answers](MessageResult answer) { answers.push_back(answer); });
        if (row.press == Press::Ok) popup->OnClickOk();
        if (row.press == Press::Cross) popup->OnClickExit();
        if (row.press == Press::Back) {
            // True means that the popup itself consumed the key.
            EXPECT_TRUE(BackButtonHandler::HandleBackKey());
        }
        // The press has already closed the popup: Close has nothing left to do, and the further
        // exit press must not add a second answer.
        EXPECT_FALSE(popup->Close());
        popup->OnClickExit();
        EXPECT_EQ(answers, std::vector<MessageResult>{row.reported});
    }
}

}  // namespace
