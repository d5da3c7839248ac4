/*
 * Describes each profile field as a type, so that code can visit the fields without naming them
 * one by one. A visitor handed a row can use its Kind to pick a Convert, its Read or Write to
 * reach Account, and its In to reach the record or snapshot. The way to bytes is ToRecord then
 * Encode, the way back Decode then FromRecord; the snapshot uses ToCloud and FromCloud, with no
 * byte step here. The checks at the end stop the build when the two field lists disagree.
 */
#pragma once
// The profile table expanded into one descriptor per row, and the conversions of each kind between
// Account, the record and the snapshot. Used by the record codec, the snapshot and the copies; not
// a header for the rest of the game.

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/profile/Account.h"
#include "core/profile/AccountFields.h"
#include "core/profile/ByteCodec.h"
#include "core/profile/SaveData.h"
#include "core/profile/SaveData_Cloud.h"

namespace profile_field {

// Declared without a body, so a kind that has no specialization fails to compile where it is used.
// The specializations below all offer the same six operations, which lets one generic visitor
// serve them all.
template <typename Kind>
struct Convert;

// Kinds whose record value is the Account value itself.
template <typename Value, typename Kind>
struct PlainConvert {
    static Value ToRecord(const Value& value) { return value; }
    // The DateTime is the "now" that some date kinds fall back to; it is ignored here and accepted
    // so that the call looks the same for every kind.
    static Value FromRecord(const Value& value, DateTime) { return value; }
    static Value ToCloud(const Value& value) { return value; }
    static Value FromCloud(const Value& value, DateTime) { return value; }
};

template <>
struct Convert<Bool> : PlainConvert<bool, Bool> {
    static void Encode(bool value, ByteCodec::Bytes& bytes, std::size_t& index) {
        ByteCodec::SetBoolean(value, bytes, index);
    }
    static bool Decode(ByteCodec::View bytes, std::size_t& index, bool& value) {
        const auto read = ByteCodec::GetBoolean(bytes, index);
        // Assigned only after a good read, so a failed Decode leaves the caller's value as it was.
        // The other kinds keep the same rule.
        if (read) value = *read;
        return read.has_value();
    }
};

template <>
struct Convert<Int> : PlainConvert<int, Int> {
    static void Encode(int value, ByteCodec::Bytes& bytes, std::size_t& index) {
        ByteCodec::SetInteger(value, bytes, index);
    }
    static bool Decode(ByteCodec::View bytes, std::size_t& index, int& value) {
        const auto read = ByteCodec::GetInteger(bytes, index);
        if (read) value = *read;
        return read.has_value();
    }
};

template <>
struct Convert<ClearedStage> : Convert<Int> {
    // A negative stage goes out as 0 (-3 becomes 0), while the inherited FromRecord and FromCloud
    // pass values through as they are. ToCloud has to be declared again: the inherited one would
    // return the value without calling this ToRecord.
    static int ToRecord(int value) { return value < 0 ? 0 : value; }
    static int ToCloud(int value) { return ToRecord(value); }
};

// Play time travels in the snapshot as its shortest round-trip decimal text with "." as the mark.
inline std::string FloatText(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

inline std::optional<float> ParseFloatText(std::string text) {
    // A comma as the decimal mark is what older snapshots from comma-locale devices hold.
    if (text.find('.') == std::string::npos) {
        // Only the first comma changes, and only when there is no point: "12,5" reads as 12.5, but
        // "1,234.5" keeps its comma and is rejected below.
        if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so end must reach the end of the
    // text: "12.5s" gives none, not 12.5.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <>
struct Convert<Float> {
    static float ToRecord(float value) { return value; }
    static float FromRecord(float value, DateTime) { return value; }
    static std::string ToCloud(float value) { return FloatText(value); }
    static float FromCloud(const std::string& text, DateTime) { return ParseFloatText(text).value_or(0.0f); }
    static void Encode(float value, ByteCodec::Bytes& bytes, std::size_t& index) {
        ByteCodec::SetFloat(value, bytes, index);
    }
    static bool Decode(ByteCodec::View bytes, std::size_t& index, float& value) {
        const auto read = ByteCodec::GetFloat(bytes, index);
        if (read) value = *read;
        return read.has_value();
    }
};

// Shared by the kinds whose record value is a string, which includes the dates: Decode yields
// their text and FromRecord parses it later. A malformed date therefore does not fail Decode.
struct TextCodec {
    static void Encode(const std::string& value, ByteCodec::Bytes& bytes, std::size_t& index) {
        ByteCodec::SetString(value, bytes, index);
    }
    static bool Decode(ByteCodec::View bytes, std::size_t& index, std::string& value) {
        auto read = ByteCodec::GetString(bytes, index);
        if (read) value = std::move(*read);
        return read.has_value();
    }
};

template <>
struct Convert<Text> : PlainConvert<std::string, Text>, TextCodec {};

template <>
struct Convert<Date> : TextCodec {
    static std::string ToRecord(DateTime value) { return value.ToDateText(); }
    static DateTime FromRecord(const std::string& text, DateTime now) {
        return DateTime::ParseDateText(text).value_or(now);
    }
    static std::string ToCloud(DateTime value) { return ToRecord(value); }
    static DateTime FromCloud(const std::string& text, DateTime now) { return FromRecord(text, now); }
};

template <>
struct Convert<BonusDate> : TextCodec {
    static std::string ToRecord(DateTime value) { return value.ToDateText(); }
    static DateTime FromRecord(const std::string& text, DateTime now) {
        // A bad date falls back to one day before now, where Date falls back to now itself: with
        // now at 10 March, the result is 9 March.
        return DateTime::ParseDateText(text).value_or(now.AddDays(-1));
    }
    static std::string ToCloud(DateTime value) { return ToRecord(value); }
    static DateTime FromCloud(const std::string& text, DateTime now) { return FromRecord(text, now); }
};

template <>
struct Convert<Ticks> : TextCodec {
    static std::string ToRecord(DateTime value) { return value.ToTickText(); }
    static DateTime FromRecord(const std::string& text, DateTime) {
        // Ignores now: tick text that does not parse becomes 1 January 1900, so an elapsed time
        // measured from it comes out very large.
        return DateTime::ParseTickText(text).value_or(DateTime::Calendar(1900, 1, 1));
    }
    static std::string ToCloud(DateTime value) { return ToRecord(value); }
    static DateTime FromCloud(const std::string& text, DateTime now) { return FromRecord(text, now); }
};

template <>
struct Convert<Stars> {
    using List = std::vector<StageStar>;
    // The record has no way to say "no list": a missing list is written as an empty one, and
    // FromRecord then returns an empty list, not nullopt. The snapshot conversions keep the
    // difference.
    static List ToRecord(const std::optional<List>& value) { return value.value_or(List{}); }
    static std::optional<List> FromRecord(const List& value, DateTime) { return value; }
    static std::optional<List> ToCloud(const std::optional<List>& value) { return value; }
    static std::optional<List> FromCloud(const std::optional<List>& value, DateTime) { return value; }
    static void Encode(const List& value, ByteCodec::Bytes& bytes, std::size_t& index) {
        // One growth for the whole list: a full profile holds 12,000 stars.
        if (bytes.size() < index + 4 + value.size() * 8) bytes.resize(index + 4 + value.size() * 8);
        ByteCodec::SetInteger(static_cast<std::int32_t>(value.size()), bytes, index);
        for (const StageStar& star : value) {
            ByteCodec::SetInteger(star.stagename, bytes, index);
            ByteCodec::SetInteger(star.clearstar, bytes, index);
        }
    }
    static bool Decode(ByteCodec::View bytes, std::size_t& index, List& value) {
        const auto count = ByteCodec::GetCount(bytes, index, 8);
        if (!count) return false;
        value.clear();
        value.reserve(static_cast<std::size_t>(*count));
        // The count was checked against the bytes left, so every pair is there.
        const ByteCodec::View pairs = bytes.subspan(index, static_cast<std::size_t>(*count) * 8);
        std::size_t at = 0;
        for (std::int32_t item = 0; item < *count; ++item) {
            const std::int32_t stagename = *ByteCodec::GetInteger(pairs, at);
            const std::int32_t clearstar = *ByteCodec::GetInteger(pairs, at);
            value.push_back(StageStar{stagename, clearstar});
        }
        // The offset counts from the start of the pairs, and GetCount has already moved index past
        // the count: 3 stars add 24 here, 28 in all.
        index += at;
        return true;
    }
};

template <>
struct Convert<IntList> : PlainConvert<std::vector<int>, IntList> {
    static void Encode(const std::vector<int>& value, ByteCodec::Bytes& bytes, std::size_t& index) {
        ByteCodec::SetInteger(static_cast<std::int32_t>(value.size()), bytes, index);
        for (int code : value) ByteCodec::SetInteger(code, bytes, index);
    }
    static bool Decode(ByteCodec::View bytes, std::size_t& index, std::vector<int>& value) {
        const auto count = ByteCodec::GetCount(bytes, index, 4);
        if (!count) return false;
        value.clear();
        value.reserve(static_cast<std::size_t>(*count));
        // GetCount proved that 4 bytes are left for each item, so GetInteger gives a value every
        // time and the dereference holds.
        for (std::int32_t item = 0; item < *count; ++item) value.push_back(*ByteCodec::GetInteger(bytes, index));
        return true;
    }
};

template <typename Rule>
inline constexpr bool IsLoadAs = false;
// Matches LoadAs with whatever number it carries, so a visitor can single out that load rule at
// compile time.
template <int Value>
inline constexpr bool IsLoadAs<LoadAs<Value>> = true;

}  // namespace profile_field

// One descriptor per record row: its name, kind, group, rules, and where it lives in Account and
// in the record.
namespace profile_rows {

// The record name serves as the row's type name, the SaveData member and the name text, so
// renaming it changes all three. Start evaluates its expression at each call. Read and Write
// return references into the Account, which must outlive them.
#define QELVO_ROW_FIELD(record, Kind_, member, start, group_, load, scope)                     \
    struct record##_Row {                                                                       \
        using Kind = profile_field::Kind_;                                                      \
        using Load = profile_field::load;                                                       \
        using Scope = profile_field::scope;                                                     \
        static constexpr std::string_view name = #record;                                       \
        static constexpr int group = group_;                                                    \
        static const Kind::AccountType& Read(const Account& account) { return account.member; } \
        static Kind::AccountType& Write(Account& account) { return account.member; }            \
        static Kind::AccountType Start() { return start; }                                      \
        static Kind::RecordType& In(SaveData& data) { return data.record; }                     \
        static const Kind::RecordType& In(const SaveData& data) { return data.record; }         \
    };
// A constant row has no place in Account: Read ignores its argument and returns the value, and
// there is no Write or Start. A visitor that stores into Account has to skip such rows at compile
// time.
#define QELVO_ROW_CONSTANT(record, Kind_, value, group_, scope)                         \
    struct record##_Row {                                                               \
        using Kind = profile_field::Kind_;                                              \
        using Load = profile_field::Keep;                                               \
        using Scope = profile_field::scope;                                             \
        static constexpr std::string_view name = #record;                               \
        static constexpr int group = group_;                                            \
        static Kind::AccountType Read(const Account&) { return value; }                 \
        static Kind::RecordType& In(SaveData& data) { return data.record; }             \
        static const Kind::RecordType& In(const SaveData& data) { return data.record; } \
    };
QELVO_PROFILE_RECORD_FIELDS(QELVO_ROW_FIELD, QELVO_ROW_CONSTANT)
#undef QELVO_ROW_FIELD
#undef QELVO_ROW_CONSTANT

// Calls visit(Row{}) for each row in record order while it returns true; false when one stopped it.
template <typename Visit>
bool ForEachRecordRow(Visit&& visit) {
// Each row adds a call and an &&, and the closing true completes the last one. If the second of
// three rows returns false, the third is not visited. A visitor that encodes as it goes writes its
// bytes in table order, so moving a row changes that layout.
#define QELVO_ROW_VISIT(record, ...) visit(record##_Row{}) &&
    return QELVO_PROFILE_RECORD_FIELDS(QELVO_ROW_VISIT, QELVO_ROW_VISIT) true;
#undef QELVO_ROW_VISIT
}

// One descriptor per snapshot key, in key order.

#define QELVO_CLOUD_ROW_SHARED(name_, Kind_)                                                    \
    struct name_##_CloudRow {                                                                   \
        using Row = name_##_Row;                                                  \
        using Kind = profile_field::Kind_;                                                      \
        static_assert(std::is_same_v<Kind, Row::Kind>, "a snapshot field has its record's kind"); \
        static_assert(std::is_same_v<Row::Scope, profile_field::InCloud>, "a local-only field");   \
        static constexpr std::string_view name = #name_;                                        \
        static Kind::CloudType& In(SaveData_Cloud& data) { return data.name_; }                 \
        static const Kind::CloudType& In(const SaveData_Cloud& data) { return data.name_; }     \
    };
// For a key without a record row: Source takes the place of Row, and the absence of Row is what
// SharedRow tests.
#define QELVO_CLOUD_ROW_ONLY(name_, Kind_, value)                                           \
    struct name_##_CloudRow {                                                               \
        using Kind = profile_field::Kind_;                                                  \
        using Source = profile_field::value;                                                \
        static constexpr std::string_view name = #name_;                                    \
        static Kind::CloudType& In(SaveData_Cloud& data) { return data.name_; }             \
        static const Kind::CloudType& In(const SaveData_Cloud& data) { return data.name_; } \
    };
// Has to come after the record rows, because each shared key names its record's row type. A shared
// key whose record row is absent, local-only or of another kind stops the build here.
QELVO_PROFILE_CLOUD_FIELDS(QELVO_CLOUD_ROW_SHARED, QELVO_CLOUD_ROW_ONLY)
#undef QELVO_CLOUD_ROW_SHARED
#undef QELVO_CLOUD_ROW_ONLY

template <typename Visit>
bool ForEachCloudRow(Visit&& visit) {
#define QELVO_CLOUD_VISIT(name, ...) visit(name##_CloudRow{}) &&
    return QELVO_PROFILE_CLOUD_FIELDS(QELVO_CLOUD_VISIT, QELVO_CLOUD_VISIT) true;
#undef QELVO_CLOUD_VISIT
}

template <typename CloudRow>
concept SharedRow = requires { typename CloudRow::Row; };

// Every record field kept in the cloud appears exactly once among the snapshot's keys.
struct NamedScope {
    std::string_view name;
    bool inCloud;
};
#define QELVO_SCOPE_FIELD(record, Kind, member, start, group, load, scope) \
    NamedScope{#record, std::is_same_v<profile_field::scope, profile_field::InCloud>},
#define QELVO_SCOPE_CONSTANT(record, Kind, value, group, scope) \
    NamedScope{#record, std::is_same_v<profile_field::scope, profile_field::InCloud>},
constexpr NamedScope recordScopes[] = {QELVO_PROFILE_RECORD_FIELDS(QELVO_SCOPE_FIELD, QELVO_SCOPE_CONSTANT)};
#undef QELVO_SCOPE_FIELD
#undef QELVO_SCOPE_CONSTANT
#define QELVO_SHARED_NAME(name, Kind) std::string_view{#name},
// Keys without a record row expand to nothing, so they stay out of sharedNames and cannot upset
// the count.
#define QELVO_NO_NAME(name, Kind, value)
constexpr std::string_view sharedNames[] = {QELVO_PROFILE_CLOUD_FIELDS(QELVO_SHARED_NAME, QELVO_NO_NAME)};
#undef QELVO_SHARED_NAME
#undef QELVO_NO_NAME

// Counts how often each record field is named among the shared keys: the count must be 1 for a
// field kept in the cloud and 0 for a local one. A cloud field listed twice gives 2 and a
// forgotten one gives 0, and both return false. A shared key with no record row is not noticed
// here; it already fails where its _CloudRow names the row type.
constexpr bool EveryCloudFieldOnce() {
    for (const NamedScope& field : recordScopes) {
        int seen = 0;
        for (std::string_view shared : sharedNames) seen += shared == field.name ? 1 : 0;
        if (seen != (field.inCloud ? 1 : 0)) return false;
    }
    return true;
}
static_assert(EveryCloudFieldOnce(), "each InCloud record field is one SHARED snapshot field");

}  // namespace profile_rows
