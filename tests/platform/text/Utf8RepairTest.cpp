/*
 * Feeds byte strings with known faults through the UTF-8 repair and compares the result with
 * hand-counted replacement characters. Each row also cross-checks the validity test, the decoder
 * and the in-place repair, so the four functions must agree on what is well formed.
 */
#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

namespace {

constexpr const char* R = "\xEF\xBF\xBD";  // U+FFFD

std::string Replaced(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += R;
    return text;
}

TEST(Utf8Repair, EachIllFormedPartBecomesOneReplacementCharacter) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // A cut sequence whose bytes so far are a possible beginning counts as one part: E2 82 gives
    // one replacement. In E0 80 AF the 80 may not follow E0, so each byte stands alone and gives
    // three. The literal "\xE2\x82" "A" is split because A is a hex digit and would join the
    // escape; the NUL row passes a length because a C string would end at the NUL.
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII", "Stage 21", "Stage 21"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"stray bytes", "bad\xff\xfe", "bad" + Replaced(2)},
        {"a lead byte alone at the end", "\xc3", Replaced(1)},
        {"a cut three-byte sequence before ASCII", "\xE2\x82" "A", Replaced(1) + "A"},
        {"a cut four-byte sequence", "\xF0\x9F\x98", Replaced(1)},
        {"a continuation byte alone", "a\x80z", "a" + Replaced(1) + "z"},
        {"overlong two bytes", "\xC0\xAF", Replaced(2)},
        {"overlong three bytes", "\xE0\x80\xAF", Replaced(3)},
        {"a surrogate", "\xED\xA0\x80", Replaced(3)},
        {"above U+10FFFF", "\xF4\x90\x80\x80", Replaced(4)},
        {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a lead byte cut by another", "\xE2\xC3\xA9", Replaced(1) + "\xC3\xA9"},
        {"a NUL inside", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string repaired = text::RepairUtf8(row.in);
        EXPECT_EQ(repaired, row.out);
        EXPECT_TRUE(text::IsValidUtf8(repaired));
        // Repair leaves well-formed input unchanged, so equality of input and output tells whether
        // the input was valid.
        EXPECT_EQ(text::IsValidUtf8(row.in), row.in == row.out);
        EXPECT_EQ(text::DecodeUtf8(row.in).has_value(), row.in == row.out);

        std::string inPlace = row.in;
        // The return value says whether anything was changed.
        EXPECT_EQ(text::RepairUtf8InPlace(inPlace), row.in != row.out);
        EXPECT_EQ(inPlace, row.out);
    }
}

TEST(Utf8Repair, DecodingAndEncodingStillRoundTrip) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::optional<std::u32string> codePoints = text::DecodeUtf8(text);
    ASSERT_TRUE(codePoints.has_value());
    EXPECT_EQ(*codePoints, (std::u32string{U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}));
    EXPECT_EQ(text::EncodeUtf8(*codePoints), text);
}

}  // namespace
