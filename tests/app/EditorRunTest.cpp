// The level editor run as a designer runs it (headless, scripted): it starts without a level server
// and says so, takes the stage typed into its input, draws its screen, and refuses bad options with
// a message before anything runs.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/QelvoRunner.h"
#include "tests/support/TempPath.h"

namespace {

using EditorRun = RunResult;

EditorRun RunEditor(const std::string& arguments) { return RunProgram(QELVO_EDITOR_EXECUTABLE, arguments); }

// Gives each test a folder of its own for the editor's data, its script and its picture, removed
// again afterwards.
class EditorRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::UniqueTempPath("qelvo_editor_run_test");
        // Clears what a run that was killed before TearDown may have left under the same name.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The quotes keep a path with spaces together as one argument.
    std::string Common() const { return "--headless --data-dir '" + (folder / "data").string() + "'"; }

    std::filesystem::path folder;
};

// The stage input's centre on the editor's 1600 x 1000 screen (pixels from the bottom left).
constexpr const char* kStageInput = "964 970";

TEST_F(EditorRunTest, TheDesignerTypesAStageAndSeesTheEditorWithoutAServer) {
    const std::filesystem::path script = folder / "type.txt";
    // Each script line starts with its frame: the click is pressed at 5 and released at 6, and the
    // text follows at 8, well within the 20 frames. The temporary stream closes at the end of this
    // statement, so the script is complete on disk before the editor starts.
    std::ofstream(script) << "5 press " << kStageInput << "\n6 release\n8 text \"150\"\n";
    const std::filesystem::path shot = folder / "editor.png";
    const EditorRun run = RunEditor(Common() + " --frames 20 --seed 7 --script '" + script.string() + "' --screenshot '" +
                                    shot.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    // The missing server shows up as a status text while the exit status stays 0; the typed 150
    // must appear in the stage input.
    EXPECT_NE(run.output.find("qelvo-editor: 20 frames; stage input \"150\", factor \"1.0\", 9 columns, 0 cells painted; "
                              "status: No level server"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(shot)) << run.output;
}

TEST_F(EditorRunTest, TheStageOptionFillsTheInputAndBadOptionsAreRefused) {
    // A stage id need not be a number here: ball100_3 is accepted as it stands. No script is
    // needed, since the option itself fills the input.
    const EditorRun hundredBall = RunEditor(Common() + " --frames 2 --stage ball100_3");
    EXPECT_EQ(hundredBall.status, 0) << hundredBall.output;
    EXPECT_NE(hundredBall.output.find("stage input \"ball100_3\""), std::string::npos) << hundredBall.output;

    struct Case {
        const char* arguments;
        const char* message;
    };
    // The first three rows expect the full reason; the last two ask only that the option be named,
    // so their wording may change freely.
    for (const Case& c : {Case{"--stage 0", "--stage: '0' is not a stage id"},
                          Case{"--stage ../1", "--stage: '../1' is not a stage id"},
                          Case{"--stage 12001", "--stage: '12001' is not a stage id"},
                          Case{"--screenshot x.jpg", "does not end in .png"},
                          Case{"--stages-dir /no/such/folder", "--stages-dir"},
                          Case{"--frames 0", "--frames"}}) {
        SCOPED_TRACE(c.arguments);
        const EditorRun run = RunEditor(Common() + " " + c.arguments);
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // Part of the closing line that a successful run prints, as the first test expects it; its
        // absence shows the editor stopped at the options.
        EXPECT_EQ(run.output.find("frames; stage input"), std::string::npos) << "nothing runs\n" << run.output;
    }
}

}  // namespace
