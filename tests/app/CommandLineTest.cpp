// Every option the game takes either does what it says or is refused with a message that says what
// was wrong, and a non-zero exit, before anything is played.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/app/QelvoRunner.h"

namespace {

class CommandLineTest : public QelvoRunTest {};

// Starts the game once per row and checks three things: a failing exit, the reason in the output,
// and no sign of play. Messages are compared as plain text with find, so a row may give just the
// beginning or a middle part of the full message.
TEST_F(CommandLineTest, BadOptionsAreRefusedWithAMessageThatSaysWhy) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // The numeric rows sit at the edges of each range: 0 and 12001 lie just outside 1 to 12000,
    // and 18446744073709551616 is one more than the largest unsigned 64-bit number. The row with
    // 1e3 makes sure that a number followed by other characters is refused as a whole and not read
    // as 1.
    const Case cases[] = {
        {"--stage abc", "--stage: 'abc' is not a whole number: give a stage number from 1 to 12000"},
        {"--stage 0", "--stage: '0' is out of range: give a stage number from 1 to 12000"},
        {"--stage 12001", "--stage: '12001' is out of range"},
        // Stages in range whose files the game's assets lack: an asset folder of this test's own.
        {"--assets-dir ASSETS --stage 41", "stage 41 cannot be played yet: there is no stage file map_9/41"},
        {"--assets-dir ASSETS --stage 12000", "stage 12000 cannot be played yet: there is no stage file map_11/12000"},
        {"--frames -1", "--frames: '-1' is out of range: give a count of frames from 1 up"},
        {"--frames 0", "--frames: '0' is out of range"},
        {"--frames 1e3", "--frames: '1e3' is not a whole number"},
        {"--frames 99999999999", "--frames: '99999999999' is out of range"},
        {"--seed -1", "--seed: '-1' is negative: give a seed from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "--seed: '18446744073709551616' is out of range"},
        {"--screenshot x.jpg", "--screenshot: 'x.jpg' does not end in .png: the screenshot is a PNG picture"},
        {"--screenshot /no/such/folder/x.png", "the folder /no/such/folder does not exist"},
        {"--mode arcade", "--mode: arcade not in {stage,classic,hundred}"},
        {"--stage 3 --mode classic", "--stage: classic mode has no stages"},
    };
    // The family folders exist but are empty, so stages 41 and 12000 pass the range check and fail
    // for want of their files.
    const std::filesystem::path stagelessAssets = folder / "assets";
    for (const char* family : {"map_9", "map_11"}) std::filesystem::create_directories(stagelessAssets / family);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Puts this run's folder in place of the word ASSETS; rows without the word pass through
        // unchanged.
        const std::string arguments = std::regex_replace(c.arguments, std::regex("ASSETS"), stagelessAssets.string());
        const RunResult run = RunQelvo(Common() + " " + arguments);
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // These words belong to the closing line of a stage run, as in "300 frames; stage 1", so
        // finding them would mean that the game had started.
        EXPECT_EQ(run.output.find("frames; stage"), std::string::npos) << "nothing is played\n" << run.output;
    }
}

// The counterpart of the refusals: each accepted option must end in exit status 0 and a closing
// line that fits the row's pattern. Here the expected texts are regular expressions, unlike the
// messages above.
TEST_F(CommandLineTest, GoodOptionsAreTakenAndTheClosingLineNamesTheState) {
    struct Case {
        std::string arguments;
        std::string closing;
    };
    // The same text goes into the option and into the expected line, so the two agree whatever
    // count Frames gives.
    const std::string played = Frames(300);
    // A played stage may have reached Ready or Control by the last frame, so either is accepted,
    // while the score must still be 0. The seed row takes the largest value allowed, one below the
    // number refused above, and shot.PNG shows that the ending may be in capitals.
    const Case cases[] = {
        // Before the game scene the closing line names the stage chosen, in state None.
        {"--stage 1 --frames 1", R"(qelvo: 1 frames; stage 1, state None, score 0)"},
        {"--stage 40 --frames " + played, "qelvo: " + played + R"( frames; stage 40, state (Ready|Control), score 0)"},
        {"--stage 12000 --frames " + played, "qelvo: " + played + R"( frames; stage 12000, state (Ready|Control), score 0)"},
        {"--seed 18446744073709551615 --frames " + played,
         "qelvo: " + played + R"( frames; stage 1, state (Ready|Control), score 0)"},
        {"--frames " + played + " --screenshot FOLDER/shot.PNG",
         "qelvo: " + played + R"( frames; stage 1, state (Ready|Control), score 0)"},
        {"--mode hundred --frames " + played, "qelvo: " + played + R"( frames; hundred-ball, state (Ready|Control), score 0)"},
        {"--mode classic --frames " + played, "qelvo: " + played + R"( frames; classic, state \w+, score 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::filesystem::remove_all(DataFolder());  // each a first start, which lands in stage 1
        const std::string arguments = std::regex_replace(c.arguments, std::regex("FOLDER"), folder.string());
        const RunResult run = RunQelvo(Common() + " " + arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(std::regex_search(run.output, std::regex(c.closing))) << run.output;
    }
    // Checked after the loop because just one row asks for a picture; it lies outside the data
    // folder that is emptied before each run.
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.PNG"));
}

}  // namespace
