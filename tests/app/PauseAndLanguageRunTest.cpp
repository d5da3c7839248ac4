// The pause menu and the language as a player meets them in the real game: the pause button and
// the back key each open the menu over a stage and the back key closes it again; in the lobby the
// settings switch the texts to Korean and then to Arabic, and the lobby behind relabels at once.
// The moments are written to QELVO_SCREENS_DIR when it is set.

#include "tests/app/LobbyRun.h"

namespace {

// Screen pixels, y up from the bottom of the 720 x 1280 screen; the settings stand below the
// square banner the lobby puts up as they open.
constexpr const char* kPauseButton = "45 1225";
constexpr const char* kSettingsButton = "500 1135";
constexpr const char* kKorean = "360 556";
constexpr const char* kArabic = "226 375";
constexpr const char* kSettingsClose = "549 780";

std::string TapAt(int at, const char* where) {
    return Frames(at) + " press " + where + "\n" + Frames(at + 2) + " release\n";
}

bool Has(const RunResult& run, const std::string& line) { return run.output.find(line) != std::string::npos; }

class PauseAndLanguageRunTest : public LobbyRun {
protected:
    // A new player's first run, which goes straight into stage 1.
    RunResult FirstRun(const std::string& script, int frames, const std::string& picture) {
        std::filesystem::remove_all(DataFolder());
        return Play(script, frames, picture);
    }
};

TEST_F(PauseAndLanguageRunTest, ThePauseButtonAndTheBackKeyOpenTheMenuAndTheBackKeyClosesIt) {
    const RunResult byButton = FirstRun(TapAt(120, kPauseButton), 160, "pause-button");
    ASSERT_EQ(byButton.status, 0) << byButton.output;
    EXPECT_TRUE(Has(byButton, "state Control, score 0, paused")) << byButton.output;

    const RunResult byBack = FirstRun(Frames(120) + " back\n", 160, "pause-back");
    ASSERT_EQ(byBack.status, 0) << byBack.output;
    EXPECT_TRUE(Has(byBack, ", paused")) << byBack.output;

    const RunResult resumed = FirstRun(Frames(120) + " back\n" + Frames(180) + " back\n", 240, "pause-resumed");
    ASSERT_EQ(resumed.status, 0) << resumed.output;
    EXPECT_FALSE(Has(resumed, ", paused")) << resumed.output;
}

TEST_F(PauseAndLanguageRunTest, TheSettingsSwitchTheLobbyToKoreanThenArabic) {
    StoreProfile(ReturningPlayer());
    const std::string korean = TapAt(90, kSettingsButton) + TapAt(130, kKorean);
    const RunResult inKorean = Play(korean, 170, "language-kr");
    ASSERT_EQ(inKorean.status, 0) << inKorean.output;
    EXPECT_TRUE(Has(inKorean, "LanguageChoice > the texts are now in KR")) << inKorean.output;

    const RunResult inArabic = Play(TapAt(90, kSettingsButton) + TapAt(130, kArabic) + TapAt(170, kSettingsClose), 210,
                                    "language-ar");
    ASSERT_EQ(inArabic.status, 0) << inArabic.output;
    EXPECT_TRUE(Has(inArabic, "LanguageChoice > the texts are now in AR")) << inArabic.output;
}

}  // namespace
