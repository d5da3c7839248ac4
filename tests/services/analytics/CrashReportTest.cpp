// A crash writes its report into the data directory and the next start reports it once.

#include <gtest/gtest.h>

#include <csignal>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "AnalyticsFixture.h"
#include "services/analytics/CrashRecorder.h"
#include "services/analytics/DesktopAnalyticsServices.h"
#include "services/consent/Admgr_UMP.h"
#include "TempDirectory.h"

namespace {

// Searched for in the written reports, so it must be a text that cannot turn up there by chance.
constexpr const char* kUserId = "player-secret-4711";

// Reads the whole file. A missing file gives an empty text, so the searches in it fail as ordinary
// expectations instead of throwing.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The child of a death test: what a player's run does before it crashes.
void CrashAfterArming(const std::filesystem::path& data, const std::function<void()>& crash) {
    // The id is put in the profile and handed to the recorder, so a report that took it from
    // either place would be caught.
    Account account;
    account.UserID(kUserId);
    CrashRecorder recorder(data, "9.9.9");
    // Must come before the crash, since arming is what makes the recorder catch it.
    recorder.Arm();
    recorder.SetUserId(kUserId);
    crash();
}

}  // namespace

// Follows one report through its life: written by the dying process, taken once by the next start,
// then kept unchanged under the reported name.
TEST(CrashReport, AFatalSignalLeavesAReportWithTheSignalAndNothingAboutThePlayer) {
    TempDirectory data;
    // The death test runs the crash in a child process, and this process reads the file it left.
    // KilledBySignal also demands that the child still dies of the signal after the report is
    // written.
    EXPECT_EXIT(CrashAfterArming(data.path, [] { std::raise(SIGSEGV); }), ::testing::KilledBySignal(SIGSEGV), "");

    const std::string report = ReadText(data.path / CrashRecorder::kReportFileName);
    EXPECT_NE(report.find("kind: SIGSEGV\n"), std::string::npos) << report;
    EXPECT_NE(report.find("version: 9.9.9\n"), std::string::npos) << report;
    EXPECT_NE(report.find("backtrace:\n"), std::string::npos) << report;
    EXPECT_EQ(report.find(kUserId), std::string::npos) << report;

    // Stands for the next run: a second recorder on the same directory, which finds the report by
    // its file name.
    CrashRecorder nextStart(data.path, "9.9.9");
    EXPECT_EQ(nextStart.TakePreviousReport(), std::optional<std::string>("SIGSEGV"));
    EXPECT_EQ(nextStart.TakePreviousReport(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(data.path / CrashRecorder::kReportFileName));
    EXPECT_EQ(ReadText(data.path / CrashRecorder::kReportedFileName), report);
}

TEST(CrashReport, AnEscapedExceptionLeavesItsTextAndTheProcessStillAborts) {
    TempDirectory data;
    EXPECT_EXIT(CrashAfterArming(data.path,
                                 [] {
                                     try {
                                         // The line break must come out as a space, so that the
                                         // text stays on the single what line and cannot look like
                                         // a further field.
                                         throw std::runtime_error("the table row 7 is damaged\nsecond line");
                                     } catch (...) {
                                         // Called inside the handler, where the exception is still
                                         // the current one and its text can be read. An exception
                                         // that left the statement would be caught by the death
                                         // test and never reach terminate.
                                         std::terminate();
                                     }
                                 }),
                ::testing::KilledBySignal(SIGABRT), "");

    const std::string report = ReadText(data.path / CrashRecorder::kReportFileName);
    EXPECT_NE(report.find("kind: exception\nversion: 9.9.9\nwhat: the table row 7 is damaged second line\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find(kUserId), std::string::npos) << report;
}

TEST(CrashReport, EachFatalSignalIsNamedInItsReport) {
    for (const auto& [signalNumber, name] : {std::pair{SIGABRT, "SIGABRT"}, std::pair{SIGFPE, "SIGFPE"},
                                             std::pair{SIGILL, "SIGILL"}, std::pair{SIGBUS, "SIGBUS"}}) {
        SCOPED_TRACE(name);
        // The path is the same in each round, so the removal at the end of a round keeps its
        // report from the next.
        TempDirectory data;
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const int raised = signalNumber;
        EXPECT_EXIT(CrashAfterArming(data.path, [raised] { std::raise(raised); }), ::testing::KilledBySignal(raised), "");
        CrashRecorder nextStart(data.path, "9.9.9");
        EXPECT_EQ(nextStart.TakePreviousReport(), std::optional<std::string>(name));
    }
}

// The desktop services as the app makes them: the report of the last run becomes one analytics
// event once analytics has started and the player's consent allows it.
TEST(CrashReport, TheNextStartReportsTheCrashOnceInTheAnalyticsFile) {
    TempDirectory data;
    // A report written by hand instead of a real crash. The temporary stream closes at the end of
    // the statement, so the text is on disk before the services look for it.
    std::ofstream(data.path / CrashRecorder::kReportFileName) << "qelvo crash report\nkind: SIGSEGV\nversion: 1\n";
    settings::Settings configuration;
    settings::SetCurrent(&configuration);
    // Two starts on the same directory: the first must use up the report, so the second finds
    // nothing to send.
    for (int start = 0; start < 2; ++start) {
        engine::testing::TestEngine world;
        Account account;
        {
            // Lives in an inner block so that it is gone before the account and the engine.
            DesktopAnalyticsServices services(data.path);
            world.RunFrames(1);
            Admgr_UMP::Instance()->StartProcess();  // no consent module: no answer is needed
            world.RunFrames(1);
        }
    }
    // The settings object is local to this test, so the global pointer must not outlive it.
    settings::SetCurrent(nullptr);

    const std::string lines = ReadText(data.path / "analytics.jsonl");
    std::size_t crashEvents = 0;
    // Each search begins one character after the last hit, so every occurrence is counted once.
    for (std::size_t at = lines.find("\"crash_report\""); at != std::string::npos; at = lines.find("\"crash_report\"", at + 1))
        ++crashEvents;
    EXPECT_EQ(crashEvents, 1u) << lines;
    EXPECT_NE(lines.find(R"("event":"crash_report","params":{"kind":"SIGSEGV"})"), std::string::npos) << lines;
    EXPECT_FALSE(std::filesystem::exists(data.path / CrashRecorder::kReportFileName));
}
