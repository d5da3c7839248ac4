// The streaming snapshot writer and reader against the document-of-maps ones they replaced (kept
// here as the reference): the same bytes for many random profiles, and the same values, refusals and
// log lines for valid, damaged and randomly broken texts.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "core/profile/ProfileFieldAccess.h"
#include "core/profile/SaveData_Cloud.h"
#include "platform/log/Log.h"
#include "platform/text/Utf8.h"

namespace reference {

using Json = nlohmann::ordered_json;

// One overload for each kind of snapshot field, so the writer below picks the form by the field's
// type. ordered_json keeps keys in the order of insertion; a plain nlohmann::json would sort them
// and the byte comparison would fail.
Json ToJsonValue(bool value) { return value; }
Json ToJsonValue(int value) { return value; }
Json ToJsonValue(const std::string& value) { return value; }
Json ToJsonValue(const std::vector<int>& value) { return value; }
// An absent list is written as null and an empty one as [], so the two stay distinct in the text
// even though the reader below gives an empty list for both.
Json ToJsonValue(const std::optional<std::vector<StageStar>>& value) {
    if (!value) return nullptr;
    Json list = Json::array();
    for (const StageStar& star : *value) list.push_back(Json{{"stagename", star.stagename}, {"clearstar", star.clearstar}});
    return list;
}

// The parser keeps non-negative integers as unsigned, so they are checked before the signed read:
// 18446744073709551615 would otherwise wrap to -1 and pass the range test. Values such as 7.0, and
// integers too long for 64 bits, are held as floating point and fail the first check.
bool ReadInt(const Json& json, int& value) {
    if (!json.is_number_integer()) return false;
    if (json.is_number_unsigned() &&
        json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    const auto wide = json.get<std::int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(wide);
    return true;
}

// Null is refused for a bool or an int, but accepted for a string or a list, where it means empty.
bool FromJsonValue(const Json& json, bool& value) {
    if (!json.is_boolean()) return false;
    value = json.get<bool>();
    return true;
}
bool FromJsonValue(const Json& json, int& value) { return ReadInt(json, value); }
bool FromJsonValue(const Json& json, std::string& value) {
    if (json.is_null()) {
        value.clear();
        return true;
    }
    if (!json.is_string()) return false;
    value = json.get<std::string>();
    return true;
}
// A bad item leaves the earlier ones in value. That does no harm here, because FromJson drops the
// whole snapshot once a field is refused.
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
// The list is created before the null check, so null reads as an empty list and not as an absent
// one. In a star, unknown keys are ignored and a missing number keeps its default, but an item
// that is not an object, null included, refuses the list.
bool FromJsonValue(const Json& json, std::optional<std::vector<StageStar>>& value) {
    value.emplace();
    if (json.is_null()) return true;
    if (!json.is_array()) return false;
    for (const Json& item : json) {
        if (!item.is_object()) return false;
        StageStar star;
        const auto stagename = item.find("stagename");
        const auto clearstar = item.find("clearstar");
        if (stagename != item.end() && !ReadInt(*stagename, star.stagename)) return false;
        if (clearstar != item.end() && !ReadInt(*clearstar, star.clearstar)) return false;
        value->push_back(star);
    }
    return true;
}

std::string ToJson(const SaveData_Cloud& snapshot) {
    Json object = Json::object();
    // The row argument serves for its type alone: CloudRow::name gives the key and CloudRow::In
    // the field. The order of the rows is therefore the order of the keys in the text.
    profile_rows::ForEachCloudRow([&](auto row) {
        using CloudRow = decltype(row);
        object[std::string(CloudRow::name)] = ToJsonValue(CloudRow::In(snapshot));
        return true;
    });
    // An indent of -1 gives one line without spaces. The replace handler writes U+FFFD for bytes
    // that are not UTF-8, where the default handler would throw.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<SaveData_Cloud> FromJson(std::string_view text) {
    // The repair has to come first, since the parser rejects a text with invalid UTF-8, and one
    // stray byte in a name would lose the whole snapshot. With exceptions turned off, a failed
    // parse comes back as a discarded value.
    const std::string repaired = text::RepairUtf8(text);
    Json object = Json::parse(repaired, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        logging::Warning("SaveData_Cloud: the snapshot is not a JSON object");
        return std::nullopt;
    }
    SaveData_Cloud snapshot;
    // Set before the rows are read, so a text without "mapstars" gives the same empty list as one
    // with null.
    snapshot.mapstars.emplace();
    std::string_view badKey;
    // Keys are looked up in row order, so the key named in the warning does not depend on the
    // order of keys in the text. An empty badKey means that no field was refused, which relies on
    // row names not being empty.
    profile_rows::ForEachCloudRow([&](auto row) {
        using CloudRow = decltype(row);
        const auto found = object.find(std::string(CloudRow::name));
        if (found == object.end()) return true;
        if (FromJsonValue(*found, CloudRow::In(snapshot))) return true;
        badKey = CloudRow::name;
        return false;
    });
    if (!badKey.empty()) {
        logging::Warning("SaveData_Cloud: the snapshot's key \"{0}\" has the wrong type", badKey);
        return std::nullopt;
    }
    return snapshot;
}

}  // namespace reference

namespace {

// Random values of each kind, texts included that need escapes or are not UTF-8.
class RandomSnapshot {
public:
    // The seed fixes the sequence, so a failing round comes back on the next run with the same
    // standard library.
    explicit RandomSnapshot(unsigned seed) : random(seed) {}

    SaveData_Cloud Make() {
        SaveData_Cloud snapshot;
        profile_rows::ForEachCloudRow([&](auto row) {
            Fill(decltype(row)::In(snapshot));
            return true;
        });
        return snapshot;
    }

private:
    // Gives 0 to count - 1. The count must be at least 1, as a range from 0 to -1 is undefined for
    // the distribution.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    void Fill(bool& value) { value = Pick(2) == 1; }
    // About one value in three is an edge, such as the int limits or the step from one digit to
    // two (9, 10); a draw over the full int range would hardly ever hit these.
    void Fill(int& value) {
        constexpr int edges[] = {0, 1, -1, 9, 10, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
        value = Pick(3) == 0 ? edges[Pick(std::size(edges))] : std::uniform_int_distribution<int>()(random);
    }
    // Joins up to five pieces, and broken pieces can meet: "\xc3" followed by "\x80" becomes one
    // valid character. The NUL is added as a counted string, because a literal holding just NUL
    // would append nothing.
    void Fill(std::string& value) {
        static const char* const pieces[] = {"a", "Mona", " ", "\"", "\\", "/", "\n", "\t", "\b", "\f", "\r", "\x01",
                                             "\x1f", "\x7f", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xff",
                                             "\xc3", "\xE2\x82", "\xed\xa0\x80", "\xc0\xaf", "\x80", "12,5", "0"};
        value.clear();
        for (int count = Pick(6); count > 0; --count) value += pieces[Pick(std::size(pieces))];
        if (Pick(8) == 0) value += std::string(1, '\0');
    }
    void Fill(std::vector<int>& value) {
        value.resize(static_cast<std::size_t>(Pick(4)));
        for (int& code : value) Fill(code);
    }
    // Absent in about one case of four, else 0 to 29 stars, so both null and [] get written.
    void Fill(std::optional<std::vector<StageStar>>& value) {
        if (Pick(4) == 0) {
            value.reset();
            return;
        }
        value.emplace(static_cast<std::size_t>(Pick(30)));
        for (StageStar& star : *value) {
            Fill(star.stagename);
            Fill(star.clearstar);
        }
    }

    std::mt19937 random;
};

struct ReadOutcome {
    std::optional<SaveData_Cloud> snapshot;
    std::vector<std::string> log;
};

// The capture has to exist before the reader runs, and its lines are copied out before it ends
// with this function.
template <typename Read>
ReadOutcome ReadLogged(Read read, std::string_view text) {
    logging::Capture capture;
    ReadOutcome outcome{read(text), {}};
    outcome.log = capture.Lines();
    return outcome;
}

// The values are compared only when both readers accept the text; the check before that already
// reports a disagreement. Comparing the full log also catches a different bad key or an extra
// warning.
void ExpectSameReading(std::string_view text) {
    const ReadOutcome expected = ReadLogged(reference::FromJson, text);
    const ReadOutcome actual = ReadLogged(SaveData_Cloud::FromJson, text);
    EXPECT_EQ(actual.snapshot.has_value(), expected.snapshot.has_value());
    if (actual.snapshot && expected.snapshot) {
        EXPECT_TRUE(*actual.snapshot == *expected.snapshot);
    }
    EXPECT_EQ(actual.log, expected.log);
}

// Texts with invalid UTF-8 change when written, so the reading is compared between the two readers
// and not with the generated snapshot.
TEST(SaveDataCloudEquivalence, RandomProfilesWriteTheSameBytesAndReadBack) {
    RandomSnapshot profiles(18);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const SaveData_Cloud snapshot = profiles.Make();
        const std::string text = snapshot.ToJson();
        ASSERT_EQ(text, reference::ToJson(snapshot));
        ExpectSameReading(text);
    }
}

TEST(SaveDataCloudEquivalence, DamagedSnapshotsReadAsBefore) {
    // A reader that calls itself for each bracket would need 100,000 nested calls here and could
    // run out of stack, even in a value it merely skips.
    const std::string deep(100'000, '[');
    const std::string deepClosed = deep + std::string(100'000, ']');
    // A string built from a plain literal ends at its first NUL. The explicit length 12 keeps the
    // NUL that follows the 11 characters of {"level":1}, so the readers do see a trailing byte.
    const std::string damaged[] = {
        // Not an object, or not JSON.
        "", " ", "[]", "7", "\"text\"", "null", "{", "}", "{}}", "{} {}", "{}x", "\xEF\xBB\xBF{}", "\xEF\xBB{}",
        " \xEF\xBB\xBF{}", "{\"level\":1,}", "{\"level\" 1}", "{level:1}", "{'level':1}", "{\"level\":1 \"adcount\":2}",
        "{,}", "{\"level\":01}", "{\"level\":-}", "{\"level\":1.}", "{\"level\":1e}", "{\"level\":+1}",
        "{\"level\":tru}", "{\"level\":truex}", "{\"level\":nul}", "\t\r\n{ \"level\" : 7 }\n",
        "{\"level\":1}\x00", std::string("{\"level\":1}\0", 12), "{\"x\":[1,]}", "{\"x\":[,1]}", "{\"x\":[1 2]}",
        // Wrong types and ranges.
        R"({"level":"7"})", R"({"level":7.0})", R"({"level":7e0})", R"({"level":-0})", R"({"level":null})",
        R"({"level":true})", R"({"level":[7]})", R"({"level":{"v":7}})", R"({"adfreebuy":1})", R"({"adfreebuy":null})",
        R"({"userid":7})", R"({"userid":null})", R"({"userid":["a"]})", R"({"purchasingList":7})",
        R"({"purchasingList":[1,"2",3]})", R"({"purchasingList":[1,[2],3]})", R"({"purchasingList":{}})",
        R"({"mapstars":{}})", R"({"mapstars":[1]})", R"({"mapstars":[null]})", R"({"mapstars":[{}]})",
        R"({"mapstars":[{"stagename":1.5}]})", R"({"mapstars":[{"clearstar":"3"}]})",
        R"({"mapstars":[{"stagename":1,"extra":[{"deep":[1,2,{"a":null}]}],"clearstar":2}]})",
        R"({"level":2147483647,"starcounts":-2147483648})", R"({"level":2147483648})", R"({"level":-2147483649})",
        R"({"level":9223372036854775807})", R"({"level":9223372036854775808})", R"({"level":18446744073709551616})",
        R"({"level":-9223372036854775809})", R"({"level":123456789012345678901234567890})",
        // Numbers too large for a double make the text unreadable; tiny ones do not.
        R"({"level":1e400})", R"({"x":-1e400})", R"({"x":1.5E+308})", R"({"x":1e-400})", R"({"x":0e99999999999})",
        "{\"x\":" + std::string(400, '7') + "}", "{\"x\":0." + std::string(400, '0') + "1e+10}",
        "{\"x\":0." + std::string(400, '0') + "1e+800}",
        // Repeated keys: the last counts.
        R"({"level":"x","level":5})", R"({"level":5,"level":"x"})", R"({"purchasingList":[1,"x"],"purchasingList":[2]})",
        R"({"mapstars":[{"stagename":"x","stagename":4}]})", R"({"mapstars":[{"stagename":4,"stagename":"x"}]})",
        R"({"level":"x","adfreebuy":1})", R"({"adfreebuy":1,"level":"x"})", R"({"level":"x","oops")",
        // Key order, unknown keys and escaped keys.
        R"({"userid":"u","level":3,"isPlaying":false,"retired":{"a":[1,{"b":null}]}})", R"({"\u006cevel":9})",
        R"({"lev\"el":9})", R"({"level\u0000":9})",
        // Texts: escapes, surrogates, control characters, bad UTF-8.
        R"({"userid":"a\"b\\c\/d\b\f\n\r\t"})", R"({"userid":"\u00e9\u20AC\ud83d\ude00"})", R"({"userid":"\ud83d"})",
        R"({"userid":"\ud83dx"})", R"({"userid":"\ud83d\u0041"})", R"({"userid":"\ude00"})", R"({"userid":"\u12"})",
        R"({"userid":"\u12g4"})", R"({"userid":"\x"})", R"({"userid":"\u0000"})", "{\"userid\":\"a\x01\"}",
        "{\"userid\":\"a\x7f\"}", "{\"userid\":\"bad\xff\xfe\"}", "{\"userid\":\"\xc3\"}", "{\"userid\":\"\xc3\\u00a9\"}",
        "{\"userid\":\"\\u00e9\xa9\"}", "{\"userid\":\"\xed\xa0\x80\xe0\x80\"}", "{\"userid\":\"\xf4\x90\x80\x80\"}",
        "{\"userid\":\"x\"\xff}", "{\xff:1}", "{\"\xff\":1}", "{\"userid\":\"\xc3", "{\"userid\":\"ab",
        // Deep nesting in a value nobody reads, closed and not.
        "{\"x\":" + deepClosed + "}", "{\"x\":" + deep + "}", "{\"level\":" + deepClosed + "}",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.size() > 80 ? text.substr(0, 80) : text);
        ExpectSameReading(text);
    }
}

TEST(SaveDataCloudEquivalence, RandomlyBrokenSnapshotsReadAsBefore) {
    // Edits draw from their own generator, so changing how a text is broken does not change which
    // profiles are made.
    RandomSnapshot profiles(1818);
    std::mt19937 random(81);
    // Mostly JSON punctuation, digits and the letters of true, false and null, so that an edit
    // tends to hit the grammar; \xff, \xc3 and \xa9 damage the UTF-8.
    const std::string alphabet = "{}[],:\"\\ 0123456789-+.eEtrufalsn\xff\xc3\xa9u";
    for (int round = 0; round < 300; ++round) {
        SaveData_Cloud snapshot = profiles.Make();
        // Up to 29 stars would make up much of the text and draw most edits to themselves; three
        // leave more of them for the other fields.
        if (snapshot.mapstars && snapshot.mapstars->size() > 3) snapshot.mapstars->resize(3);
        std::string text = snapshot.ToJson();
        for (int edit = std::uniform_int_distribution<int>(1, 3)(random); edit > 0; --edit) {
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
            const char c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
            switch (std::uniform_int_distribution<int>(0, 3)(random)) {
                case 0: text.erase(at, 1); break;
                case 1: text.insert(at, 1, c); break;
                case 2: text[at] = c; break;
                default: text.resize(at); break;
            }
            // Leaves the edit loop, not just the switch. Cutting at position 0 can empty the text,
            // and then size() - 1 in the next edit would wrap to a huge position.
            if (text.empty()) break;
        }
        SCOPED_TRACE(text);
        ExpectSameReading(text);
    }
}

}  // namespace
