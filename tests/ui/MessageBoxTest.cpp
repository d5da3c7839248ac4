// The message box: each button set shows its buttons, a tap reports its button once, the box
// stops the game time while it is up (sharing the pause with the pause menu), a second box while
// one is up answers None, and the box still works after the scene that first showed it has gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/time/TimeManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/TestApi.h"
#include "tests/ui/PanelFixture.h"
#include "ui/MessageBox.h"

namespace {

using namespace panel_testing;
using Buttons = MessageBox::ButtonType;
using Result = MessageBox::ResultType;

constexpr const char* kButtons = "UI Root/Panel_MessageBox(Clone)/Group_Content/Grid_Button/";

class MessageBoxTest : public ::testing::Test, public PanelFixture {
protected:
    void ShowAndListen(Buttons buttons) {
        MessageBox::Show("Leave the game?", buttons, [this](Result answer) { answers.push_back(answer); });
    }
    MessageBoxPanel& Box() { return *MessageBox::Instance()->ShownPanel(); }
    int Pauses() { return TimeManager::Instance()->GetPauseCount(); }

    std::vector<Result> answers;
};

TEST_F(MessageBoxTest, EachButtonSetShowsItsButtonsAndTheBackKeyReportsNothing) {
    struct Case {
        Buttons buttons;
        std::vector<Result> shown;
    };
    const Case cases[] = {
        {Buttons::Ok, {Result::Ok}},
        {Buttons::OkCancel, {Result::Ok, Result::Cancel}},
        {Buttons::YesNo, {Result::Yes, Result::No}},
        {Buttons::YesNoCancel, {Result::Yes, Result::No, Result::Cancel}},
        {Buttons::None, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(static_cast<int>(row.buttons));
        ShowAndListen(row.buttons);
        ASSERT_TRUE(Box().IsOpened());
        EXPECT_EQ(Box().MessageLabel()->Text(), "Leave the game?");
        for (Result slot : {Result::Ok, Result::Cancel, Result::Yes, Result::No}) {
            const bool wanted = std::find(row.shown.begin(), row.shown.end(), slot) != row.shown.end();
            EXPECT_EQ(Box().ButtonAt(slot)->ActiveSelf(), wanted) << static_cast<int>(slot);
        }
        EXPECT_EQ(Pauses(), 1);
        ui::PressBack();
        EXPECT_FALSE(Box().IsOpened());
        EXPECT_EQ(Pauses(), 0);
        ui::StepSeconds(0.5f);
    }
    EXPECT_TRUE(answers.empty());
}

TEST_F(MessageBoxTest, ATapReportsItsButtonOnceAndTheGameTimeRunsAgain) {
    ShowAndListen(Buttons::YesNoCancel);
    ui::StepSeconds(0.5f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Box().SetResult(Result::Ok));  // hidden: nothing

    EXPECT_TRUE(ui::Click(std::string(kButtons) + "Button_No"));
    EXPECT_FALSE(Box().SetResult(Result::No));  // a second tap while it closes: nothing
    EXPECT_EQ(answers, std::vector<Result>{Result::No});
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ui::StepSeconds(0.5f);
    EXPECT_FALSE(Box().GetObject()->ActiveSelf());
}

TEST_F(MessageBoxTest, ASecondBoxWhileOneIsUpAnswersNone) {
    ShowAndListen(Buttons::YesNo);
    std::vector<Result> second;
    MessageBox::Show("Another", Buttons::Ok, [&second](Result answer) { second.push_back(answer); });
    EXPECT_EQ(second, std::vector<Result>{Result::None});
    EXPECT_EQ(Box().MessageLabel()->Text(), "Leave the game?");
    EXPECT_TRUE(Box().ButtonAt(Result::Yes)->ActiveSelf());
    EXPECT_EQ(Pauses(), 1);
}

TEST_F(MessageBoxTest, ABoxOverThePauseMenuLeavesTheGameTimeStopped) {
    TimeManager::Instance()->Pause();  // the pause menu
    ShowAndListen(Buttons::Ok);
    EXPECT_TRUE(Box().SetResult(Result::Ok));
    EXPECT_EQ(Pauses(), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(MessageBoxTest, TheBoxWorksInTheScenesAfterTheFirst) {
    ShowAndListen(Buttons::Ok);
    MessageBoxPanel* first = &Box();
    ui::StepSeconds(0.3f);  // faded in
    ASSERT_TRUE(ui::Click(std::string(kButtons) + "Button_OK"));
    ui::StepSeconds(0.5f);

    world.LoadScene("Game", [this] { MakeRoot(); });
    world.RunFrames(1);
    ShowAndListen(Buttons::YesNo);
    EXPECT_EQ(&Box(), first);  // kept while hidden
    ui::StepSeconds(0.3f);
    ASSERT_TRUE(ui::Click(std::string(kButtons) + "Button_Yes"));

    // Shown while its scene goes: freed with it, the game time runs again, and it is made anew.
    ShowAndListen(Buttons::YesNo);
    world.LoadScene("Lobby", [this] { MakeRoot(); });
    world.RunFrames(1);
    EXPECT_EQ(Pauses(), 0);
    ShowAndListen(Buttons::YesNo);
    ui::StepSeconds(0.3f);
    ASSERT_TRUE(ui::Click(std::string(kButtons) + "Button_No"));

    EXPECT_EQ(answers, (std::vector<Result>{Result::Ok, Result::Yes, Result::No}));
}

}  // namespace
