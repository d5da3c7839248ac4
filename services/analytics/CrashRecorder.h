#pragma once
// CrashRecorder: the crash reports of the desktop build. Once armed, a fatal signal (SIGSEGV,
// SIGABRT, SIGFPE, SIGILL, SIGBUS) or an exception that escapes to std::terminate writes
// "crash-report.txt" into the data directory: what happened, the build version and a backtrace,
// and nothing about the player (no user id, no profile value). Then the process dies as it would
// have. The next start takes the report aside ("crash-report.reported.txt") so that it is reported
// once.
//
// One recorder per process: the handlers are the process's.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticsService.h"

class CrashRecorder : public CrashReports {
public:
    static constexpr std::string_view kReportFileName = "crash-report.txt";
    static constexpr std::string_view kReportedFileName = "crash-report.reported.txt";

    CrashRecorder(std::filesystem::path dataDirectory, std::string buildVersion);

    // The kind of the report the last run left ("SIGSEGV", "exception", ...), once: the report is
    // moved aside first. None when there is none, or when it cannot be moved aside.
    std::optional<std::string> TakePreviousReport();
    // Arms the handlers for the rest of the process.
    void Arm();

    // Reports carry no personal data: the id is not kept.
    void SetUserId(std::string_view) override {}

    std::filesystem::path ReportPath() const { return dataDirectory / kReportFileName; }
    std::filesystem::path ReportedPath() const { return dataDirectory / kReportedFileName; }

private:
    std::filesystem::path dataDirectory;
    std::string buildVersion;
};
