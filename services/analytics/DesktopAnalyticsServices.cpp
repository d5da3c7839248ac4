/*
 * Wires crash recording and analytics together for the lifetime of one object, whose members the
 * global slots point to without owning.
 */
#include "services/analytics/DesktopAnalyticsServices.h"

#include <optional>
#include <string>

#include "platform/settings/Settings.h"
#include "services/analytics/FirebaseMgr.h"

DesktopAnalyticsServices::DesktopAnalyticsServices(const std::filesystem::path& dataDirectory)
    : crashes(dataDirectory, settings::Current().GetString("app.version", "unknown")),
      analytics(DesktopAnalytics::FromSettings(dataDirectory)) {
    // Arming comes second: a new crash would overwrite the old report at the same path.
    const std::optional<std::string> previousCrash = crashes.TakePreviousReport();
    crashes.Arm();
    CrashReports::Install(&crashes);
    AnalyticsService::Install(&analytics);
    // Both services are installed by now, since the manager looks them up when it starts.
    FirebaseMgr* firebase = FirebaseMgr::Instance();
    if (previousCrash) firebase->LogCrashReport(*previousCrash);
}

DesktopAnalyticsServices::~DesktopAnalyticsServices() {
    if (AnalyticsService::Installed() == &analytics) AnalyticsService::Install(nullptr);
    if (CrashReports::Installed() == &crashes) CrashReports::Install(nullptr);
}
