/*
 * Turns the profile into the cloud snapshot's JSON text and back, driven by one table of rows:
 * ForEachCloudRow hands each row's type to a lambda, and the row supplies the key and the snapshot
 * field. Saving runs from Account through MakeSnapshot and ToJson into m_savestring, which
 * GetSaveData returns, so a save must come first. Loading through FromJson gives a whole snapshot
 * or none. The field's type picks the ToJsonValue and FromJsonValue overloads, so a row of a new
 * type needs both.
 */
#include "core/SaveData_Cloud.h"

#include <array>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/Account.h"
#include "core/CloudSave.h"
#include "core/ProfileFieldAccess.h"
#include "core/SaveDataUtility.h"
#include "platform/log/Log.h"
#include "platform/text/Utf8.h"

namespace {

using Json = nlohmann::ordered_json;

// ---- JSON of each kind ----

Json ToJsonValue(bool value) { return value; }
Json ToJsonValue(int value) { return value; }
Json ToJsonValue(const std::string& value) { return value; }
Json ToJsonValue(const std::vector<int>& value) { return value; }
// None is written as null and an empty list as []. Both read back as an empty list, so the
// difference is lost in a round trip.
Json ToJsonValue(const std::optional<std::vector<StageStar>>& value) {
    if (!value) return nullptr;
    Json list = Json::array();
    // Each inner pair starts with a string, which makes the JSON library build an object here and
    // not an array.
    for (const StageStar& star : *value) list.push_back(Json{{"stagename", star.stagename}, {"clearstar", star.clearstar}});
    return list;
}

// Leaves value untouched on failure: 2147483647 reads, while 2147483648 and 3.0 do not.
bool ReadInt(const Json& json, int& value) {
    if (!json.is_number_integer()) return false;
    // Unsigned numbers of 2^63 and above would wrap to negative ones as signed 64-bit values.
    if (json.is_number_unsigned() &&
        json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    // Unsigned numbers are at most int's maximum by now, so this read is exact; the range check
    // still has to catch large negatives such as -3000000000.
    const auto wide = json.get<std::int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(wide);
    return true;
}

// Strict: a 0 or 1 in place of false or true is a wrong type.
bool FromJsonValue(const Json& json, bool& value) {
    if (!json.is_boolean()) return false;
    value = json.get<bool>();
    return true;
}
bool FromJsonValue(const Json& json, int& value) { return ReadInt(json, value); }
bool FromJsonValue(const Json& json, std::string& value) {
    // A null text reads as an empty one and is not an error.
    if (json.is_null()) {
        value.clear();
        return true;
    }
    if (!json.is_string()) return false;
    value = json.get<std::string>();
    return true;
}
// The list is filled as it is read, so a failure leaves a part behind: [1, "x"] returns false with
// 1 already stored. The caller must then drop the value, as FromJson does with the whole snapshot.
bool FromJsonValue(const Json& json, std::vector<int>& value) {
    value.clear();
    if (json.is_null()) return true;
    if (!json.is_array()) return false;
    for (const Json& item : json) {
        int code = 0;
        if (!ReadInt(item, code)) return false;
        value.push_back(code);
    }
    return true;
}
bool FromJsonValue(const Json& json, std::optional<std::vector<StageStar>>& value) {
    // Drops old entries and makes the optional hold a list, so that null and [] both end as an
    // empty list.
    value.emplace();
    if (json.is_null()) return true;
    if (!json.is_array()) return false;
    for (const Json& item : json) {
        if (!item.is_object()) return false;
        StageStar star;
        // A missing member keeps its default, so {"stagename": 5} reads as stage 5 with 0 stars. A
        // member that is present but not an int, null included, fails the whole list.
        const auto stagename = item.find("stagename");
        const auto clearstar = item.find("clearstar");
        if (stagename != item.end() && !ReadInt(*stagename, star.stagename)) return false;
        if (clearstar != item.end() && !ReadInt(*clearstar, star.clearstar)) return false;
        value->push_back(star);
    }
    return true;
}

}  // namespace

std::string SaveData_Cloud::ToJson() const {
    Json object = Json::object();
    profile_rows::ForEachCloudRow([&](auto row) {
        using CloudRow = decltype(row);
        object[std::string(CloudRow::name)] = ToJsonValue(CloudRow::In(*this));
        return true;
    });
    // Texts are repaired where they enter the game; should one slip through, its bad bytes are
    // written as U+FFFD rather than ending the program.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<SaveData_Cloud> SaveData_Cloud::FromJson(std::string_view text) {
    // A damaged byte inside a text costs that character, not the whole snapshot.
    const std::string repaired = text::RepairUtf8(text);
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // turns into no snapshot.
    Json object = Json::parse(repaired, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        logging::Warning("SaveData_Cloud: the snapshot is not a JSON object");
        return std::nullopt;
    }
    SaveData_Cloud snapshot;
    // A null or missing list reads as an empty one.
    snapshot.mapstars.emplace();
    std::string_view badKey;
    profile_rows::ForEachCloudRow([&](auto row) {
        using CloudRow = decltype(row);
        const auto found = object.find(std::string(CloudRow::name));
        // A missing key is accepted and the field keeps its default, so a snapshot written before
        // a row was added still loads.
        if (found == object.end()) return true;
        if (FromJsonValue(*found, CloudRow::In(snapshot))) return true;
        // The non-empty key is what marks the failure once the walk is over. The view stays valid
        // because the name belongs to the row type, not to the JSON.
        badKey = CloudRow::name;
        return false;
    });
    if (!badKey.empty()) {
        logging::Warning("SaveData_Cloud: the snapshot's key \"{0}\" has the wrong type", badKey);
        return std::nullopt;
    }
    return snapshot;
}

std::optional<DateTime> SaveData_Cloud::AttendanceTime() const { return DateTime::ParseTickText(Attendancetime); }

SaveData_Cloud SaveDataUtility::MakeSnapshot(const Account& account, const DayStateDates& dayState) {
    SaveData_Cloud snapshot;
    profile_rows::ForEachCloudRow([&](auto row) {
        using CloudRow = decltype(row);
        // The branch is chosen at compile time for each row: shared rows copy and convert a
        // profile field, the others take a fixed 0 or a date from the day state.
        if constexpr (profile_rows::SharedRow<CloudRow>) {
            using Row = typename CloudRow::Row;
            CloudRow::In(snapshot) = profile_field::Convert<typename Row::Kind>::ToCloud(Row::Read(account));
        } else if constexpr (std::is_same_v<typename CloudRow::Source, profile_field::Zero>) {
            CloudRow::In(snapshot) = 0;
        } else if constexpr (std::is_same_v<typename CloudRow::Source, profile_field::NextBonusTicks>) {
            CloudRow::In(snapshot) = dayState.nextBonusItemDate.ToTickText();
        } else {
            // A row with a new source stops the build here, so it cannot be saved as an attendance
            // date by mistake.
            static_assert(std::is_same_v<typename CloudRow::Source, profile_field::AttendanceTicks>);
            CloudRow::In(snapshot) = dayState.lastAttendanceDate.ToTickText();
        }
        return true;
    });
    return snapshot;
}

void SaveDataUtility::Save_Cloud() {
    // Without a live profile nothing is written, and m_savestring keeps the text of the last save.
    if (const Account* account = Account::Current()) Save_Cloud(*account);
}

void SaveDataUtility::Save_Cloud(const Account& account) {
    // The day-state link may be unset; default dates are then written.
    const DayStateDates dayState = account.links.dayStateDates ? account.links.dayStateDates() : DayStateDates{};
    m_savestring = MakeSnapshot(account, dayState).ToJson();
}

void SaveDataUtility::SaveCloudData() { Save_Cloud(); }

void SaveDataUtility::SaveCloudData(const Account& account) { Save_Cloud(account); }

// The reference follows m_savestring, so a caller that needs this text past the next save must
// copy it.
const std::string& SaveDataUtility::GetSaveData() { return m_savestring; }
