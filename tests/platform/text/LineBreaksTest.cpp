// Where lines may break in each script, and which code points begin a letter with its marks.

#include "platform/text/LineBreaks.h"

#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

namespace text {
namespace {

// `sample` with "|" where a line may begin.
std::string MarkBreaks(std::string_view sample) {
    const std::u32string codePoints = DecodeUtf8(sample).value();
    const BreakPoints points = FindBreakPoints(codePoints);
    std::u32string marked;
    for (std::size_t index = 0; index < codePoints.size(); ++index) {
        if (points.lineBreakBefore[index]) marked += U'|';
        marked += codePoints[index];
    }
    return EncodeUtf8(marked);
}

TEST(LineBreaksTest, EachScriptBreaksWhereItMay) {
    struct Case {
        const char* script;
        const char* sample;
        const char* expected;
    };
    const Case cases[] = {
        {"Latin", "Play again, don't stop", "Play |again, |don't |stop"},
        {"Vietnamese, combining marks", "Tie\u0302\u0301ng Vie\u0323\u0302t", "Tie\u0302\u0301ng |Vie\u0323\u0302t"},
        {"Cyrillic", "Новая игра", "Новая |игра"},
        {"Korean: between syllables, never before a full stop", "다시 시작.", "다|시 |시|작."},
        {"Japanese: never before a closing mark or a long vowel", "ステージ。", "ス|テー|ジ。"},
        {"Chinese", "开始游戏！", "开|始|游|戏！"},
        {"Thai: at word boundaries only", "ภาษาไทยง่ายมาก", "ภาษา|ไทย|ง่าย|มาก"},
        {"Devanagari: at spaces, never inside a conjunct", "क्षत्रिय हिन्दी", "क्षत्रिय |हिन्दी"},
        {"Arabic, in reading order", "اللغة العربية", "اللغة |العربية"},
    };
    for (const Case& row : cases) EXPECT_EQ(MarkBreaks(row.sample), row.expected) << row.script;
}

TEST(LineBreaksTest, MarksStayWithTheirLetter) {
    struct Case {
        const char32_t* sample;
        std::vector<bool> clusterStart;
    };
    const Case cases[] = {
        {U"e\u0301a", {true, false, true}},
        {U"\u0E19\u0E49\u0E33\u0E01", {true, false, false, true}},  // Thai: a tone mark and a spacing vowel
        {U"\u0915\u094D\u0937\u093Fa", {true, false, false, false, true}},  // Devanagari: a conjunct and its vowel sign
    };
    for (const Case& row : cases) EXPECT_EQ(FindBreakPoints(row.sample).clusterStart, row.clusterStart);
    EXPECT_TRUE(FindBreakPoints(U"").lineBreakBefore.empty());
}

}  // namespace
}  // namespace text
