#pragma once
// DesktopAnalytics: the analytics service of the desktop build. Every event and user id becomes
// one JSON line in a file of the data directory ("analytics.jsonl", rotated by size), e.g.
//   {"time":"2026-01-02T03:04:05Z","event":"stage_start","params":{"StageID_":"0012"}}
//   {"time":"2026-01-02T03:04:05Z","user_id":"..."}
//   {"time":"2026-01-02T03:04:05Z","consent":{"analytics_storage":"granted",...}}
// Events and user ids are written only while analytics storage is granted. Until the first
// consent arrives they wait in memory (a bounded number), then are written or dropped by it.
//
// Settings (group "analytics"): enabled (true; read by FirebaseMgr), fileName ("analytics.jsonl"),
// maxFileBytes (1 MiB; one previous file is kept as fileName + ".1").

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsService.h"
#include "services/analytics/RotatingLineFile.h"

class DesktopAnalytics : public AnalyticsService {
public:
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 1024 * 1024;
    static constexpr std::size_t kMaxWaitingLines = 256;

    DesktopAnalytics(std::filesystem::path dataDirectory, std::string fileName = "analytics.jsonl",
                     std::uintmax_t maxFileBytes = kDefaultMaxFileBytes);
    // The file name and size from the settings.
    static DesktopAnalytics FromSettings(const std::filesystem::path& dataDirectory);

    // Answers at once: available when the data directory exists or can be made.
    void CheckAndFixDependencies(StatusAnswer answer) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override;
    void SetUserId(std::string_view userId) override;
    void SetConsent(const AnalyticsConsent& consent) override;

    const RotatingLineFile& File() const { return file; }

private:
    void WritePersonal(std::string line);

    std::filesystem::path dataDirectory;
    RotatingLineFile file;
    std::optional<AnalyticsConsent> consent;
    std::vector<std::string> waiting;
};
