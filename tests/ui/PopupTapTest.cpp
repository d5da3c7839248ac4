// The popups' buttons as the player reaches them: a tap on the template's button runs its handler
// once, and the backdrop keeps a tap from reaching what lies under the popup.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TestApi.h"
#include "ui/popups/GameExitPanel.h"
#include "ui/popups/GamePopupPanel.h"
#include "ui/popups/GamePopupPurchasePanel.h"
#include "ui/popups/GameReviewPanel.h"
#include "ui/popups/RewardObj.h"
#include "tests/ui/PopupFixture.h"

namespace {

class PopupTapTest : public PopupTest {
protected:
    // Opens a popup, taps `button` under it and returns what its callback got.
    std::vector<MessageResult> Tap(ResultPanel* popup, const std::string& button) {
        // The list outlives both taps, so an answer wrongly given by the second one would also be
        // returned.
        std::vector<MessageResult> answers;
        popup->SetCallback([&answers](MessageResult answer) { answers.push_back(answer); });
        world.RunFrames(1);
        // The path starts from this popup's own object, so the tap is aimed at its button and not
        // at a namesake in another popup.
        EXPECT_TRUE(ui::Click(popup->GetObject()->Path() + "/" + button)) << button;
        // The first answer must have closed the popup, which leaves nothing at that path to take a
        // second tap.
        EXPECT_FALSE(ui::Click(popup->GetObject()->Path() + "/" + button)) << button << ": hidden after the tap";
        return answers;
    }
};

// Each row holds a function instead of a popup, so a popup is made only when its turn comes and
// the earlier ones, already answered, are hidden by then. Otherwise their backdrops could take the
// tap.
TEST_F(PopupTapTest, ATapOnAPopupsButtonAnswersOnce) {
    const std::string card = "Group_Content/Sprite_Background/";
    const struct {
        std::function<ResultPanel*()> open;
        std::string button;
        MessageResult answer;
    } rows[] = {
        {[this] {
             GamePopupPanel* popup = Make<GamePopupPanel>();
             popup->Open(3);
             return popup;
         },
         card + "Button_cancel", MessageResult::Cancel},
        {[this] {
             GamePopupPurchasePanel* popup = Make<GamePopupPurchasePanel>();
             popup->Open(1, "300 Carat");
             return popup;
         },
         card + "Button_ok", MessageResult::Ok},
        {[this] { return Make<GameReviewPanel>(); }, card + "Button_exit", MessageResult::Yes},
        {[this] { return Make<GameExitPanel>(); }, card + "Button_resume", MessageResult::No},
        {[this] {
             RewardObj* popup = Make<RewardObj>();
             popup->Open("30", false, 0, "");
             return popup;
         },
         "Reward/Button_close", MessageResult::Yes},
    };
    for (const auto& row : rows) {
        // Comparing with a list of one entry fails on no answer, on a wrong answer and on a
        // repeated one alike.
        EXPECT_EQ(Tap(row.open(), row.button), std::vector<MessageResult>{row.answer}) << row.button;
    }
}

TEST_F(PopupTapTest, TheBackdropTakesTapsThatMissThePopup) {
    world.Build([] {
        engine::Object* under = engine::CreateObject("Under", engine::FindObject("UI Root"));
        // Placed high on the screen, so that a tap on it misses the popup's card and can be
        // stopped only by the backdrop.
        under->SetLocalPosition({0.0f, 560.0f, 0.0f});
        under->AddComponent<ui::Sprite>()->SetSize(200.0f, 100.0f);
        under->AddComponent<ui::Collider>();
        under->AddComponent<ui::Button>();
    });
    world.RunFrames(1);
    // This first tap proves that the button can be reached, so the refusal further down must come
    // from the popup and not from a badly built target.
    EXPECT_TRUE(ui::Click("UI Root/Under"));
    GamePopupPanel* popup = Make<GamePopupPanel>();
    popup->Open(1);
    world.RunFrames(1);
    EXPECT_FALSE(ui::Click("UI Root/Under"));
}

}  // namespace
