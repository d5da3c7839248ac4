// The game as players of each language meet it: the device's locale picks the texts at the start,
// and the lobby and a stage are drawn in them. The pictures are written to
// QELVO_SCREENS_DIR/languages/ when it is set, to be looked at: every script drawn, no boxes,
// Arabic and Devanagari joined, nothing clipped.

#include "tests/app/LobbyRun.h"

namespace {

struct Language {
    const char* key;
    const char* locale;
};

class LanguagesRunTest : public LobbyRun, public ::testing::WithParamInterface<Language> {
protected:
    // A Korean player first accepts the two terms (their boxes in screen pixels, y up); the game
    // then goes on about 100 frames later than elsewhere.
    bool Korean() const { return std::string(GetParam().key) == "KR"; }
    int TermsFrames() const { return Korean() ? 100 : 0; }

    RunResult Shoot(int frames, const std::string& picture) {
        const std::filesystem::path shot = folder / (picture + ".png");
        const std::filesystem::path script = folder / "terms.txt";
        std::ofstream(script) << (Korean() ? Frames(60) + " press 345 700\n" + Frames(61) + " release\n" + Frames(70) +
                                                 " press 345 210\n" + Frames(71) + " release\n"
                                           : std::string());
        RunResult run = RunQelvo(Common() + " --frames " + Frames(frames + TermsFrames()) + " --script '" +
                                     script.string() + "' --screenshot '" + shot.string() + "'",
                                 std::string("LC_ALL=") + GetParam().locale);
        EXPECT_TRUE(std::filesystem::exists(shot)) << run.output;
        if (const char* screens = std::getenv("QELVO_SCREENS_DIR")) {
            const std::filesystem::path languages = std::filesystem::path(screens) / "languages";
            std::filesystem::create_directories(languages);
            std::filesystem::copy_file(shot, languages / (picture + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return run;
    }
};

TEST_P(LanguagesRunTest, TheLobbyAndAStageShowTheDevicesLanguage) {
    const std::string key = GetParam().key;
    // A new player goes straight into stage 1.
    const RunResult stage = Shoot(150, "game-" + key);
    ASSERT_EQ(stage.status, 0) << stage.output;
    EXPECT_EQ(stage.output.find("Render.Text > no font"), std::string::npos) << stage.output;

    std::filesystem::remove_all(DataFolder());
    StoreProfile(ReturningPlayer());
    const RunResult lobby = Shoot(90, "lobby-" + key);
    ASSERT_EQ(lobby.status, 0) << lobby.output;
    EXPECT_NE(lobby.output.find("scene Title"), std::string::npos) << lobby.output;
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguagesRunTest,
                         ::testing::Values(Language{"US", "en_US.UTF-8"}, Language{"KR", "ko_KR.UTF-8"},
                                           Language{"JP", "ja_JP.UTF-8"}, Language{"CN", "zh_CN.UTF-8"},
                                           Language{"AR", "ar_EG.UTF-8"}, Language{"TH", "th_TH.UTF-8"},
                                           Language{"HI", "hi_IN.UTF-8"}, Language{"RU", "ru_RU.UTF-8"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.key); });

}  // namespace
