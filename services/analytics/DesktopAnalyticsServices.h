#pragma once
// DesktopAnalyticsServices: the desktop build's analytics and crash reports, made by the app at
// start (after the settings, with the data directory) and kept for the run. It arms the crash
// recorder, installs both services, creates FirebaseMgr (which starts analytics) and hands it the
// crash report the last run left, if any.

#include <filesystem>

#include "services/analytics/CrashRecorder.h"
#include "services/analytics/DesktopAnalytics.h"

class DesktopAnalyticsServices {
public:
    explicit DesktopAnalyticsServices(const std::filesystem::path& dataDirectory);
    ~DesktopAnalyticsServices();
    DesktopAnalyticsServices(const DesktopAnalyticsServices&) = delete;
    DesktopAnalyticsServices& operator=(const DesktopAnalyticsServices&) = delete;

private:
    CrashRecorder crashes;
    DesktopAnalytics analytics;
};
