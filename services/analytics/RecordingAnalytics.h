#pragma once
// Recording stand-ins of the analytics and crash-reporting services, for tests. The analytics one
// keeps every call in order as a line ("event stage_start StageID_=0012", "user_id abc",
// "consent"), with the thread it came on, and answers its dependency check as the test says.

#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "services/analytics/AnalyticsService.h"

class RecordingAnalytics : public AnalyticsService {
public:
    enum class Answering {
        AtOnce,      // inside the check, on the caller's thread
        FromThread,  // from a thread of its own (JoinAnswerThread waits for it)
        Held,        // when the test calls AnswerHeld
    };

    ~RecordingAnalytics() override { JoinAnswerThread(); }

    void CheckAndFixDependencies(StatusAnswer answer) override;
    void LogEvent(std::string_view name) override { Record("event " + std::string(name)); }
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override {
        Record("event " + std::string(name) + " " + std::string(parameter) + "=" + std::string(value));
    }
    void SetUserId(std::string_view userId) override { Record("user_id " + std::string(userId)); }
    void SetConsent(const AnalyticsConsent& consent) override {
        consents.push_back(consent);
        Record("consent");
    }

    void AnswerHeld();
    void JoinAnswerThread();

    DependencyStatus status = DependencyStatus::Available;
    Answering answering = Answering::AtOnce;
    int checks = 0;
    std::vector<std::string> calls;
    std::vector<std::thread::id> callThreads;
    std::vector<AnalyticsConsent> consents;

private:
    void Record(std::string call) {
        calls.push_back(std::move(call));
        callThreads.push_back(std::this_thread::get_id());
    }

    StatusAnswer held;
    std::thread answerThread;
};

class RecordingCrashReports : public CrashReports {
public:
    void SetUserId(std::string_view userId) override { userIds.emplace_back(userId); }
    std::vector<std::string> userIds;
};
