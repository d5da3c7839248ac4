#pragma once
// AnalyticsService and CrashReports: the analytics and crash-reporting services as FirebaseMgr
// calls them. The app installs the ones it uses; with none installed nothing is logged.

#include <functional>
#include <string_view>

enum class DependencyStatus { Available, Unavailable };

// The four consent types analytics knows, each granted (true) or denied.
struct AnalyticsConsent {
    bool analyticsStorage = false;
    bool adStorage = false;
    bool adUserData = false;
    bool adPersonalization = false;

    static AnalyticsConsent AllGranted() { return {true, true, true, true}; }
    static AnalyticsConsent AllDenied() { return {}; }
    friend bool operator==(const AnalyticsConsent&, const AnalyticsConsent&) = default;
};

class AnalyticsService {
public:
    using StatusAnswer = std::function<void(DependencyStatus status)>;

    virtual ~AnalyticsService() = default;

    // Checks (and where it can, fixes) what the service needs. The answer may come on any thread.
    virtual void CheckAndFixDependencies(StatusAnswer answer) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    // Until this is first called, the service treats every type as denied.
    virtual void SetConsent(const AnalyticsConsent& consent) = 0;

    // The installed one, or nullptr. Not owned.
    static AnalyticsService* Installed() { return Slot(); }
    static void Install(AnalyticsService* service) { Slot() = service; }

private:
    static AnalyticsService*& Slot() {
        static AnalyticsService* installed = nullptr;
        return installed;
    }
};

class CrashReports {
public:
    virtual ~CrashReports() = default;
    virtual void SetUserId(std::string_view userId) = 0;

    // The installed one, or nullptr. Not owned.
    static CrashReports* Installed() { return Slot(); }
    static void Install(CrashReports* reports) { Slot() = reports; }

private:
    static CrashReports*& Slot() {
        static CrashReports* installed = nullptr;
        return installed;
    }
};
