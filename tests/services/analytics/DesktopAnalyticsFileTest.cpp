// The desktop analytics file: one JSON line per event, user id and consent, written only with the
// player's consent, and rotated by size without losing what was written since.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/time/DateTime.h"
#include "services/analytics/DesktopAnalytics.h"
#include "TempDirectory.h"

namespace {

// Parses without exceptions: a damaged line fails the expectation and is still added, so positions
// and counts match the file. A missing file gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        EXPECT_FALSE(line.is_discarded()) << text;
        lines.push_back(line);
    }
    return lines;
}

class DesktopAnalyticsTest : public ::testing::Test {
protected:
    // Stops the clock at one moment, so that each line carries the time 2026-01-02T03:04:05Z and
    // can be compared whole.
    DesktopAnalyticsTest() { DateTime::SetUtcClock([] { return DateTime::FromParts(2026, 1, 2, 3, 4, 5).value(); }); }
    // The clock is shared by the process, so it is put back for the tests that follow.
    ~DesktopAnalyticsTest() override { DateTime::SetUtcClock(nullptr); }

    TempDirectory data;
};

}  // namespace

TEST_F(DesktopAnalyticsTest, LinesWaitForTheConsentAndAreThenWrittenInOrder) {
    DesktopAnalytics analytics(data.path);
    analytics.LogEvent("ci_logo");
    analytics.SetUserId("player-7");
    // Lines that wait for consent stay in memory, and not even an empty file may appear.
    EXPECT_FALSE(std::filesystem::exists(data.path / "analytics.jsonl"));

    analytics.SetConsent(AnalyticsConsent::AllGranted());
    analytics.LogEvent("stage_start", "StageID_", "0012");

    const std::vector<nlohmann::json> lines = ReadLines(data.path / "analytics.jsonl");
    // Two held lines, the consent line and one later event: 2 + 1 + 1 = 4. The held lines come
    // before the consent that released them.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":"2026-01-02T03:04:05Z","event":"ci_logo"})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"time":"2026-01-02T03:04:05Z","user_id":"player-7"})"));
    EXPECT_EQ(lines[2]["consent"], nlohmann::json::parse(R"({"analytics_storage":"granted","ad_storage":"granted",
                                                              "ad_user_data":"granted","ad_personalization":"granted"})"));
    EXPECT_EQ(lines[3], nlohmann::json::parse(
                            R"({"time":"2026-01-02T03:04:05Z","event":"stage_start","params":{"StageID_":"0012"}})"));
}

// A refusal drops the lines held so far and those that follow, but the refusal itself is written.
TEST_F(DesktopAnalyticsTest, WithoutAnalyticsConsentNoEventOrUserIdIsWritten) {
    DesktopAnalytics analytics(data.path);
    analytics.LogEvent("ci_logo");
    analytics.SetUserId("player-7");
    analytics.SetConsent(AnalyticsConsent::AllDenied());
    analytics.LogEvent("stage_clear", "StageID_", "0003");
    analytics.SetUserId("player-7");

    const std::vector<nlohmann::json> lines = ReadLines(data.path / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["consent"]["analytics_storage"], "denied");
}

TEST_F(DesktopAnalyticsTest, TextsThatAreNotUtf8AreWrittenAsValidLines) {
    DesktopAnalytics analytics(data.path);
    analytics.SetConsent(AnalyticsConsent::AllGranted());
    // The bytes FF and FE never occur in UTF-8, and each becomes one replacement character, EF BF
    // BD. The line break and the quotes are escaped in the file, so the event stays on one line
    // and they come back unchanged when it is parsed.
    analytics.LogEvent("shop_content", "Shop_Content_", "bad \xff\xfe name\n\"quoted\"");
    const std::vector<nlohmann::json> lines = ReadLines(data.path / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["params"]["Shop_Content_"], "bad \xEF\xBF\xBD\xEF\xBF\xBD name\n\"quoted\"");
}

TEST_F(DesktopAnalyticsTest, AFullFileBecomesThePreviousOneAndNoLineSinceIsLost) {
    // Small enough that a dozen or so events fill the file.
    const std::uintmax_t maxBytes = 1000;
    DesktopAnalytics analytics(data.path, "analytics.jsonl", maxBytes);
    analytics.SetConsent(AnalyticsConsent::AllGranted());
    std::vector<std::string> written;
    // Runs until the previous file appears, so the test does not depend on the exact length of a
    // line.
    for (int stage = 1; !std::filesystem::exists(data.path / "analytics.jsonl.1"); ++stage) {
        char number[16];
        std::snprintf(number, sizeof number, "%04d", stage);
        analytics.LogEvent("stage_start", "StageID_", number);
        // Also notes the event that caused the rotation, which must be found in one of the two
        // files.
        written.emplace_back(number);
    }
    // These go into the new file. At about 83 bytes a line they stay far below 1000, so no second
    // rotation replaces the previous file.
    for (int more = 0; more < 3; ++more) {
        analytics.LogEvent("stage_start", "StageID_", "more");
        written.emplace_back("more");
    }

    std::vector<nlohmann::json> lines = ReadLines(data.path / "analytics.jsonl.1");
    const std::vector<nlohmann::json> current = ReadLines(data.path / "analytics.jsonl");
    // The file is moved away before a line would take it past the limit, not after.
    EXPECT_LE(std::filesystem::file_size(data.path / "analytics.jsonl.1"), maxBytes);
    // Previous file first, then the current one, which restores the order of writing.
    lines.insert(lines.end(), current.begin(), current.end());
    ASSERT_EQ(lines.size(), written.size() + 1);  // and the consent line first
    EXPECT_TRUE(lines[0].contains("consent"));
    for (std::size_t index = 0; index < written.size(); ++index)
        EXPECT_EQ(lines[index + 1]["params"]["StageID_"], written[index]) << index;
}

TEST_F(DesktopAnalyticsTest, AnExistingFileIsAppendedToAndItsSizeCounts) {
    {
        std::ofstream earlier(data.path / "analytics.jsonl");
        // 990 characters and a line break make 991 bytes. The consent line is longer than the 9
        // bytes left, so it forces a rotation only if the existing size was counted.
        earlier << std::string(990, 'x') << '\n';
    }
    DesktopAnalytics analytics(data.path, "analytics.jsonl", 1000);
    analytics.SetConsent(AnalyticsConsent::AllGranted());
    EXPECT_TRUE(std::filesystem::exists(data.path / "analytics.jsonl.1"));
    // The consent line alone; the old text has moved to the previous file.
    EXPECT_EQ(ReadLines(data.path / "analytics.jsonl").size(), 1u);
}

TEST_F(DesktopAnalyticsTest, NoDataDirectoryMeansTheServiceCannotStart) {
    // The data directory would have to lie below a regular file, so it cannot be created.
    const std::filesystem::path blocked = data.path / "a-file";
    std::ofstream(blocked) << "not a directory";
    DesktopAnalytics analytics(blocked / "data");
    // Starts empty, so a check that never answers fails the test too.
    std::optional<DependencyStatus> answer;
    analytics.CheckAndFixDependencies([&answer](DependencyStatus status) { answer = status; });
    EXPECT_EQ(answer, DependencyStatus::Unavailable);
}
