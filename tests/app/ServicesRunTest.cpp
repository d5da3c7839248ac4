// A run of the game on the desktop services: a stage start reaches the analytics file.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/QelvoRunner.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ServicesRunTest : public QelvoRunTest {};

TEST_F(ServicesRunTest, AStageStartWritesItsAnalyticsEvent) {
    const RunResult run = RunQelvo(Common() + " --stage 3 --frames 120");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string events = ReadAll(DataFolder() / "analytics.jsonl");
    EXPECT_NE(events.find(R"("event":"ci_logo")"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("event":"stage_start","params":{"StageID_":"0003"})"), std::string::npos) << events;
}

}  // namespace
