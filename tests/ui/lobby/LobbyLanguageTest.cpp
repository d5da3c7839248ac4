// The Play button's caption is built around the word for stage; a language switched in the
// settings while the lobby is up must relabel it too, shaped when it is Arabic.

#include "platform/text/ArabicShaper.h"
#include "platform/ui/Label.h"
#include "tests/ui/lobby/LobbyFixture.h"

namespace {

std::string PlayCaption(TitlePanel& lobby) {
    engine::Object* label = lobby.GetObject()->Find("Bottom/Button_Play/Label");
    return label != nullptr ? label->GetComponent<ui::Label>()->Text() : "(no caption)";
}

TEST_F(LobbyTest, ThePlayCaptionFollowsTheLanguageSwitchedWhileTheLobbyIsUp) {
    TitlePanel* lobby = OpenedLobby();
    ASSERT_NE(lobby, nullptr);
    const std::string next = std::to_string(TitlePanel::NextStage());
    EXPECT_EQ(PlayCaption(*lobby), texts.Get("stage") + " " + next);

    ASSERT_TRUE(texts.SetLanguage("KR"));
    EXPECT_EQ(PlayCaption(*lobby), texts.Get("stage") + " " + next);

    ASSERT_TRUE(texts.SetLanguage("AR"));
    EXPECT_EQ(PlayCaption(*lobby), text::ArabicShaper::Shape(texts.Get("stage") + " " + next));
}

}  // namespace
