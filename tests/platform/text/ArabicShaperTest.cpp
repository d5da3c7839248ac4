#include "platform/text/ArabicShaper.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace {

using text::ArabicDigits;
using text::ArabicShaper;

TEST(ArabicShaper, JoinsLettersAndOrdersEachLineForDisplay) {
    struct Case {
        const char* name;
        const char* input;
        ArabicDigits digits;
        const char* expected;
    };
    const Case cases[] = {
        // "stage 12": alef isolated, lam initial, meem medial, reh final, hah initial, lam medial,
        // teh marbuta final; read right to left, so the number (left to right itself) comes first.
        {"word and number", "المرحلة 12", ArabicDigits::Western,
         "12 \uFE94\uFEE0\uFEA3\uFEAE\uFEE4\uFEDF\uFE8D"},
        {"Hindu digits", "المرحلة 12", ArabicDigits::Hindu,
         "\u0661\u0662 \uFE94\uFEE0\uFEA3\uFEAE\uFEE4\uFEDF\uFE8D"},
        // seen initial, lam + alef as one final ligature (no filler left), meem isolated
        {"lam-alef ligature", "سلام", ArabicDigits::Western, "\uFEE1\uFEFC\uFEB3"},
        // beh initial with fatha, teh final: the vowel mark is kept and follows its letter
        {"vowel mark kept", "بَت", ArabicDigits::Western, "\uFE96\uFE91\u064E"},
        {"each line on its own", "لا\nسلام\r\n", ArabicDigits::Western, "\uFEFB\n\uFEE1\uFEFC\uFEB3\r\n"},
        {"English stays as written", "Stage 5 (x)", ArabicDigits::Western, "Stage 5 (x)"},
        {"empty", "", ArabicDigits::Western, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ArabicShaper::Shape(c.input, c.digits), c.expected) << c.name;
}

TEST(ArabicShaper, InvalidUtf8IsShownUnshaped) {
    logging::Capture capture;
    const std::string broken = "\xD8\xA7\xD9";  // alef, then a cut-off letter
    EXPECT_EQ(ArabicShaper::Shape(broken), broken);
    EXPECT_TRUE(capture.Contains("not valid UTF-8"));
}

}  // namespace
