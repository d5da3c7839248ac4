/*
 * Turns each analytics call into one JSON line and appends it to a single size-limited file. A
 * record starts with the current UTC time, gains its own fields and is serialized at once; events
 * and user ids then pass through a gate that reads the latest consent. Before the first consent
 * that gate holds finished lines in memory, and the consent call settles them before writing its
 * own line. Nothing here locks, so calls must not overlap between threads.
 */
#include "services/analytics/DesktopAnalytics.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/time/DateTime.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace {

std::string UtcTimeText() {
    const DateTime now = DateTime::UtcNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return text;
}

// The ordered JSON type keeps insertion order, so the time set here stays first and the caller's
// fields follow it.
nlohmann::ordered_json Line() {
    nlohmann::ordered_json line;
    line["time"] = UtcTimeText();
    return line;
}

// Texts that are not valid UTF-8 are written with replacement characters, never refused.
std::string Dump(const nlohmann::ordered_json& line) {
    // An indent of -1 gives one line, and JSON escapes a newline inside a value as \n, so a record
    // cannot spill over two lines.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

const char* Grant(bool granted) { return granted ? "granted" : "denied"; }

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path dataDirectory, std::string fileName, std::uintmax_t maxFileBytes)
    : dataDirectory(dataDirectory), file(dataDirectory / fileName, maxFileBytes) {}

// A configured name must equal its own filename(): "logs/a.jsonl" yields "a.jsonl" and is turned
// down. "." and ".." pass that test, so they are named separately.
DesktopAnalytics DesktopAnalytics::FromSettings(const std::filesystem::path& dataDirectory) {
    const settings::Settings& config = settings::Current();
    std::string fileName = config.GetString("analytics.fileName", "analytics.jsonl");
    // A name, not a path: the file stays in the data directory.
    if (fileName.empty() || std::filesystem::path(fileName).filename() != fileName || fileName == "." || fileName == "..") {
        logging::Warning("DesktopAnalytics > analytics.fileName must be a plain file name; analytics.jsonl is used");
        fileName = "analytics.jsonl";
    }
    const std::int64_t maxBytes = config.GetInt64("analytics.maxFileBytes", static_cast<std::int64_t>(kDefaultMaxFileBytes));
    // The sign is tested before the cast, because -1 as an unsigned size would be a huge limit;
    // zero and negatives take the default.
    return DesktopAnalytics(dataDirectory, fileName,
                            maxBytes > 0 ? static_cast<std::uintmax_t>(maxBytes) : kDefaultMaxFileBytes);
}

void DesktopAnalytics::CheckAndFixDependencies(StatusAnswer answer) {
    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    if (error) {
        logging::Warning("DesktopAnalytics > no data directory {0}: {1}", dataDirectory.string(), error.message());
        answer(DependencyStatus::Unavailable);
        return;
    }
    answer(DependencyStatus::Available);
}

void DesktopAnalytics::LogEvent(std::string_view name) {
    nlohmann::ordered_json line = Line();
    line["event"] = name;
    WritePersonal(Dump(line));
}

void DesktopAnalytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    nlohmann::ordered_json line = Line();
    line["event"] = name;
    // Indexing the missing "params" key creates the object, giving for instance
    // "params":{"StageID_":"0012"}.
    line["params"][std::string(parameter)] = value;
    WritePersonal(Dump(line));
}

void DesktopAnalytics::SetUserId(std::string_view userId) {
    nlohmann::ordered_json line = Line();
    line["user_id"] = userId;
    WritePersonal(Dump(line));
}

// Each call replaces the earlier choice for later events; lines already in the file stay there.
void DesktopAnalytics::SetConsent(const AnalyticsConsent& given) {
    consent = given;
    // What waited for the first consent came before it: it is written first, or dropped.
    std::vector<std::string> lines = std::move(waiting);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    waiting.clear();
    if (given.analyticsStorage) {
        for (const std::string& held : lines) file.Append(held);
    }
    nlohmann::ordered_json line = Line();
    line["consent"] = {{"analytics_storage", Grant(given.analyticsStorage)},
                       {"ad_storage", Grant(given.adStorage)},
                       {"ad_user_data", Grant(given.adUserData)},
                       {"ad_personalization", Grant(given.adPersonalization)}};
    // This goes straight to the file, so a denial is recorded too.
    file.Append(Dump(line));
}

// Held lines keep the time of their event, not of the consent. With 256 waiting, the 257th is
// dropped and the earliest survive.
void DesktopAnalytics::WritePersonal(std::string line) {
    if (!consent) {
        if (waiting.size() < kMaxWaitingLines) {
            waiting.push_back(std::move(line));
        } else {
            logging::WriteOnce(logging::Level::Info, "DesktopAnalytics > too many events before the consent; later ones are dropped");
        }
        return;
    }
    if (consent->analyticsStorage) file.Append(line);
}
