#include "core/profile/SaveData_Cloud.h"

#include <array>

#include "core/profile/Account.h"
#include "core/profile/CloudSave.h"
#include "core/profile/ProfileFieldAccess.h"
#include "core/profile/SaveDataUtility.h"
#include "core/profile/SnapshotJsonReader.h"
#include "core/profile/SnapshotJsonWriter.h"
#include "platform/log/Log.h"

namespace {

// The keys of a star's object.
constexpr std::string_view kStagename = "stagename";
constexpr std::string_view kClearstar = "clearstar";
// A star as the writer below writes it, for the reader's fast path.
constexpr std::string_view kStarStart = R"({"stagename":)";
constexpr std::string_view kStarMiddle = R"(,"clearstar":)";
static_assert(kStarStart.substr(2, kStagename.size()) == kStagename &&
              kStarMiddle.substr(2, kClearstar.size()) == kClearstar);

// ---- Writing each kind ----

void WriteValue(SnapshotJsonWriter& json, bool value) { json.Bool(value); }
void WriteValue(SnapshotJsonWriter& json, int value) { json.Int(value); }
void WriteValue(SnapshotJsonWriter& json, const std::string& value) { json.Text(value); }
void WriteValue(SnapshotJsonWriter& json, const std::vector<int>& value) {
    json.BeginArray();
    for (const int code : value) json.Int(code);
    json.EndArray();
}
void WriteValue(SnapshotJsonWriter& json, const std::optional<std::vector<StageStar>>& value) {
    if (!value) {
        json.Null();
        return;
    }
    json.BeginArray();
    for (const StageStar& star : *value) {
        json.BeginObject();
        json.Key(kStagename);
        json.Int(star.stagename);
        json.Key(kClearstar);
        json.Int(star.clearstar);
        json.EndObject();
    }
    json.EndArray();
}

// A full profile's text is mostly its stars; reserving for them spares the string's regrowth.
std::size_t ExpectedSize(const SaveData_Cloud& snapshot) {
    constexpr std::size_t kFieldsWithoutStars = 8192;
    constexpr std::size_t kPerStar = 40;
    return kFieldsWithoutStars + (snapshot.mapstars ? snapshot.mapstars->size() * kPerStar : 0);
}

// ---- Reading each kind ----
// Each returns whether the value has the field's type. A value of another type is skipped whole, so
// that the rest of the text is still checked: a text that is not JSON is refused as such first.

using Reader = SnapshotJsonReader;

bool ReadValue(Reader& in, bool& value) { return in.ReadBool(value); }
bool ReadValue(Reader& in, int& value) { return in.ReadInt(value); }
bool ReadValue(Reader& in, std::string& value) {
    if (in.TakeNull()) {
        value.clear();
        return true;
    }
    return in.ReadText(value);
}
bool ReadValue(Reader& in, std::vector<int>& value) {
    value.clear();
    if (in.TakeNull()) return true;
    if (in.Next() != Reader::Kind::Array) {
        in.Skip();
        return false;
    }
    in.EnterArray();
    bool typed = true;
    while (in.NextItem()) {
        int code = 0;
        if (in.ReadInt(code)) {
            value.push_back(code);
        } else {
            typed = false;
        }
    }
    return typed;
}
bool ReadStar(Reader& in, StageStar& star) {
    // The shape the game writes, read without looking at the keys one by one.
    const Reader::Position start = in.Here();
    if (in.TakeExact(kStarStart) && in.ReadInt(star.stagename) && in.TakeExact(kStarMiddle) &&
        in.ReadInt(star.clearstar) && in.TakeExact("}")) {
        return true;
    }
    in.Return(start);
    star = StageStar{};
    if (in.Next() != Reader::Kind::Object) {
        in.Skip();
        return false;
    }
    in.EnterObject();
    // As in any JSON object, the last of repeated keys is the one that counts.
    bool stagenameTyped = true;
    bool clearstarTyped = true;
    std::string_view key;
    while (in.NextMember(key)) {
        if (key == kStagename) {
            stagenameTyped = in.ReadInt(star.stagename);
        } else if (key == kClearstar) {
            clearstarTyped = in.ReadInt(star.clearstar);
        } else {
            in.Skip();
        }
    }
    return stagenameTyped && clearstarTyped;
}
bool ReadValue(Reader& in, std::optional<std::vector<StageStar>>& value) {
    value.emplace();
    if (in.TakeNull()) return true;
    if (in.Next() != Reader::Kind::Array) {
        in.Skip();
        return false;
    }
    in.EnterArray();
    bool typed = true;
    while (in.NextItem()) {
        StageStar star;
        typed = ReadStar(in, star) && typed;
        value->push_back(star);
    }
    return typed;
}

// One entry per snapshot key, in key order, generated from the field table.
struct CloudKey {
    std::string_view name;
    bool (*read)(Reader&, SaveData_Cloud&);
};
template <typename CloudRow>
bool ReadField(Reader& in, SaveData_Cloud& snapshot) {
    return ReadValue(in, CloudRow::In(snapshot));
}
#define QELVO_CLOUD_KEY(field, ...) CloudKey{profile_rows::field##_CloudRow::name, &ReadField<profile_rows::field##_CloudRow>},
constexpr CloudKey cloudKeys[] = {QELVO_PROFILE_CLOUD_FIELDS(QELVO_CLOUD_KEY, QELVO_CLOUD_KEY)};
#undef QELVO_CLOUD_KEY
constexpr std::size_t kKeyCount = std::size(cloudKeys);

// The key's index, or kKeyCount for a key the snapshot does not have. Snapshots come in key order,
// so the key after the last one is tried first.
std::size_t FindKey(std::string_view key, std::size_t expected) {
    if (expected < kKeyCount && cloudKeys[expected].name == key) return expected;
    for (std::size_t index = 0; index < kKeyCount; ++index) {
        if (cloudKeys[index].name == key) return index;
    }
    return kKeyCount;
}

}  // namespace

std::string SaveData_Cloud::ToJson() const {
    SnapshotJsonWriter json(ExpectedSize(*this));
    json.BeginObject();
    profile_rows::ForEachCloudRow([&](auto row) {
        using CloudRow = decltype(row);
        json.Key(CloudRow::name);
        WriteValue(json, CloudRow::In(*this));
        return true;
    });
    json.EndObject();
    return std::move(json).Finish();
}

std::optional<SaveData_Cloud> SaveData_Cloud::FromJson(std::string_view text) {
    Reader in(text);
    SaveData_Cloud snapshot;
    // A null or missing list reads as an empty one.
    snapshot.mapstars.emplace();
    // Whether each key's value (its last, when a key repeats) has the wrong type.
    std::array<bool, kKeyCount> wrongType{};
    const bool isObject = in.Next() == Reader::Kind::Object;
    if (isObject) {
        in.EnterObject();
        std::string_view key;
        std::size_t expected = 0;
        while (in.NextMember(key)) {
            const std::size_t index = FindKey(key, expected);
            if (index == kKeyCount) {
                in.Skip();
                continue;
            }
            wrongType[index] = !cloudKeys[index].read(in, snapshot);
            expected = index + 1;
        }
    }
    if (!isObject || !in.Finish()) {
        logging::Warning("SaveData_Cloud: the snapshot is not a JSON object");
        return std::nullopt;
    }
    for (std::size_t index = 0; index < kKeyCount; ++index) {
        if (wrongType[index]) {
            logging::Warning("SaveData_Cloud: the snapshot's key \"{0}\" has the wrong type", cloudKeys[index].name);
            return std::nullopt;
        }
    }
    return snapshot;
}

std::optional<DateTime> SaveData_Cloud::AttendanceTime() const { return DateTime::ParseTickText(Attendancetime); }

SaveData_Cloud SaveDataUtility::MakeSnapshot(const Account& account, const DayStateDates& dayState) {
    SaveData_Cloud snapshot;
    profile_rows::ForEachCloudRow([&](auto row) {
        using CloudRow = decltype(row);
        if constexpr (profile_rows::SharedRow<CloudRow>) {
            using Row = typename CloudRow::Row;
            CloudRow::In(snapshot) = profile_field::Convert<typename Row::Kind>::ToCloud(Row::Read(account));
        } else if constexpr (std::is_same_v<typename CloudRow::Source, profile_field::Zero>) {
            CloudRow::In(snapshot) = 0;
        } else if constexpr (std::is_same_v<typename CloudRow::Source, profile_field::NextBonusTicks>) {
            CloudRow::In(snapshot) = dayState.nextBonusItemDate.ToTickText();
        } else {
            static_assert(std::is_same_v<typename CloudRow::Source, profile_field::AttendanceTicks>);
            CloudRow::In(snapshot) = dayState.lastAttendanceDate.ToTickText();
        }
        return true;
    });
    return snapshot;
}

void SaveDataUtility::Save_Cloud() {
    if (const Account* account = Account::Current()) Save_Cloud(*account);
}

void SaveDataUtility::Save_Cloud(const Account& account) {
    const DayStateDates dayState = account.links.dayStateDates ? account.links.dayStateDates() : DayStateDates{};
    m_savestring = MakeSnapshot(account, dayState).ToJson();
}

void SaveDataUtility::SaveCloudData() { Save_Cloud(); }

void SaveDataUtility::SaveCloudData(const Account& account) { Save_Cloud(account); }

const std::string& SaveDataUtility::GetSaveData() { return m_savestring; }
