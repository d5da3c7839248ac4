// The message popup's codes (body, OK caption, layout) as a table, a reused popup going from an
// OK-only message to a two-button one, the cloud-save confirmation's text, and what each button
// and the back key report.

#include <optional>
#include <vector>

#include "core/profile/Account.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/popups/GamePopupCloudPanel.h"
#include "ui/popups/GamePopupPanel.h"
#include "ui/popups/PopupCodes.h"
#include "tests/ui/PopupFixture.h"

namespace {

constexpr const char* kBody = "Group_Content/Sprite_Background/Sprite_Background/Label";
constexpr const char* kOkLabel = "Group_Content/Sprite_Background/Button_review/Label";
constexpr const char* kCancelLabel = "Group_Content/Sprite_Background/Button_cancel/Label";

// What one message looks like on the popup. The body and the OK caption are held as text keys, so
// a row of the table does not depend on the language loaded.
struct Shown {
    std::string body;
    std::string okKey;
    bool cancelShown;
    float okX;
};

class MessagePopupTest : public PopupTest {
protected:
    Shown Read(MessagePopup* popup) {
        return {KeyAt(popup, kBody), KeyAt(popup, kOkLabel), popup->cancelbtn->ActiveSelf(),
                popup->okbtn->LocalPosition().x};
    }
};

TEST_F(MessagePopupTest, EachCodeShowsItsTextsAndButtons) {
    const struct {
        int code;
        const char* body;
        const char* okKey;
        bool cancelShown;
    } rows[] = {
        {0, "buysuccess", "ok", false},      {1, "buyfail", "ok", false},
        {2, "restoresuccess", "ok", false},  {3, "restoresuccess", "yes", true},
        {5, "gload_complete", "ok", false},  {6, "gsave_complete", "ok", false},
        {7, "goverload", "yes", true},       {8, "gnosave", "ok", false},
        {9, "networkfail", "ok", false},     {10, "noreward", "ok", false},
        {11, "numberfactory25", "ok", false},
    };
    GamePopupPanel* popup = Make<GamePopupPanel>();
    // Read before the first Open, since an OK-only code moves the button to x = 0 and a later
    // reading could return the moved place. It must not be zero itself, or the two layouts could
    // not be told apart.
    const float templateOkX = popup->okbtn->LocalPosition().x;
    ASSERT_NE(templateOkX, 0.0f);
    // All rows share one popup, so the order matters: going from code 2 to 3 must bring the cancel
    // button back and return OK to its template place, and going from 3 to 5 must undo both.
    for (const auto& row : rows) {
        EXPECT_TRUE(popup->Open(row.code));
        const Shown shown = Read(popup);
        EXPECT_EQ(shown.body, row.body) << row.code;
        EXPECT_EQ(TextAt(popup, kBody), texts.Get(row.body)) << row.code;
        // The check above takes its expected text from this same table, so it alone would not
        // prove that the key exists there.
        EXPECT_TRUE(texts.HasKey(row.body)) << row.body;
        EXPECT_EQ(shown.okKey, row.okKey) << row.code;
        EXPECT_EQ(TextAt(popup, kOkLabel), texts.Get(row.okKey)) << row.code;
        // Checked for OK-only codes too, where the button is hidden but still carries its caption.
        EXPECT_EQ(KeyAt(popup, kCancelLabel), "no") << row.code;
        EXPECT_EQ(shown.cancelShown, row.cancelShown) << row.code;
        EXPECT_FLOAT_EQ(shown.okX, row.cancelShown ? templateOkX : 0.0f) << row.code;
        popup->Close();
    }
}

TEST_F(MessagePopupTest, AnUnknownCodeKeepsWhatThePopupShows) {
    GamePopupPanel* popup = Make<GamePopupPanel>();
    // Code 9 gives a known starting state, the networkfail body without a cancel button, which the
    // unknown codes must leave as it is.
    popup->Open(9);
    popup->Close();
    // 4 is the gap inside the table of codes, 12 lies just past its last one and -1 below its
    // first.
    for (int code : {4, 12, -1}) {
        popup->Open(code);
        EXPECT_EQ(KeyAt(popup, kBody), "networkfail") << code;
        EXPECT_FALSE(popup->cancelbtn->ActiveSelf()) << code;
        popup->Close();
    }
}

TEST_F(MessagePopupTest, TheCloudQuestionShowsTheSavesStageAndCarats) {
    Account* account = Account::Instance();
    account->score_label_stage_key = "Stage";
    account->score_label_carat_key = "Carat";
    GamePopupCloudPanel* popup = Make<GamePopupCloudPanel>();
    // The stage passed in is shown less one, 12001 as 12000, while the carats appear unchanged as
    // 500.
    EXPECT_TRUE(popup->Open(GamePopupCloudPanel::kSaveValue, 12001, 500));
    EXPECT_EQ(TextAt(popup, GamePopupCloudPanel::kDetailPath), "Stage: 12000\nCarat: 500");
    EXPECT_EQ(KeyAt(popup, kBody), "goversave");
    EXPECT_EQ(KeyAt(popup, kOkLabel), "ok");
    EXPECT_EQ(KeyAt(popup, kCancelLabel), "no");
    EXPECT_TRUE(popup->cancelbtn->ActiveSelf());
}

TEST_F(MessagePopupTest, TheButtonsAndTheBackKeyReportOnce) {
    enum class Press { Ok, Cancel, Back };
    const struct {
        Press press;
        // The back key does not count as a cancel: it reports Yes, which differs from both
        // buttons.
        MessageResult reported;
    } rows[] = {{Press::Ok, MessageResult::Ok}, {Press::Cancel, MessageResult::Cancel}, {Press::Back, MessageResult::Yes}};
    GamePopupPanel* popup = Make<GamePopupPanel>();
    for (const auto& row : rows) {
        popup->Open(3);
        std::vector<MessageResult> answers;
        // The callback holds a reference to this round's answers, so it is set anew in each round
        // and must be spent before the vector goes away.
        popup->SetCallback([&answers](MessageResult answer) { answers.push_back(answer); });
        if (row.press == Press::Ok) popup->OnClickOk();
        if (row.press == Press::Cancel) popup->OnClickExit();
        if (row.press == Press::Back) {
            EXPECT_TRUE(BackButtonHandler::HandleBackKey());
        }
        EXPECT_FALSE(popup->IsOpened());
        EXPECT_FALSE(popup->GetObject()->ActiveSelf());
        // The popup is already closed, so neither this press nor the Close after it may report.
        // The answers are compared only afterwards, where a repeat would show as a second entry.
        popup->OnClickOk();
        EXPECT_FALSE(popup->Close());
        EXPECT_EQ(answers, std::vector<MessageResult>{row.reported});
    }
}

}  // namespace
