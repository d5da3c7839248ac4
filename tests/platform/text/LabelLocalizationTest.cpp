/*
 * Checks the step from a label's key to the text it draws: the key is looked up in a small
 * dictionary, and the result is shaped into joined letters in display order when the language
 * argument is "AR" or the key is setting_arap. The second test passes finished words instead of
 * keys, so there the language argument alone decides. Expected Arabic is written as presentation
 * forms in drawing order, leftmost first.
 */
#include "platform/text/LabelLocalization.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelLocalization, ArabicLanguageOrTheArabicEntryShowsShapedArabic) {
    text::Localization dictionary;
    ASSERT_TRUE(dictionary.LoadText("KEY\tUS\tKR\tAR\n"
                                    "Carat\tCarat\t캐럿\tقيراط\n"
                                    "setting_arap\tلا\t\t\n"
                                    "ok\tOK\t확인\t\n"));
    struct Case {
        const char* dictionaryLanguage;
        const char* lastLanguage;
        const char* key;
        const char* expectedText;
        bool expectedArabic;
    };
    const Case cases[] = {
        // qaf initial, yeh medial, reh final, alef isolated, tah isolated; right to left
        {"AR", "AR", "Carat", "\uFEC1\uFE8D\uFEAE\uFEF4\uFED7", true},
        {"KR", "KR", "Carat", "캐럿", false},
        {"US", "US", "setting_arap", "\uFEFB", true},  // lam-alef, whatever the language
        {"KR", "KR", "setting_arap", "\uFEFB", true},
        {"AR", "AR", "ok", "OK", true},  // an English fallback in Arabic mode keeps its order
        {"AR", "AR", "", "", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dictionary.SetLanguage(c.dictionaryLanguage));
        const text::LabelText label = text::LocalizeLabel(dictionary, c.key, c.lastLanguage);
        EXPECT_EQ(label.text, c.expectedText) << c.lastLanguage << " " << c.key;
        EXPECT_EQ(label.arabic, c.expectedArabic) << c.lastLanguage << " " << c.key;
    }
}

TEST(LabelLocalization, WordsBuiltByScreensAreShapedOnlyForArabic) {
    EXPECT_EQ(text::ShapeWhenArabic("لا", "AR"), "\uFEFB");
    EXPECT_EQ(text::ShapeWhenArabic("لا", "US"), "لا");
    // The number is converted and also moved: "5" is last in reading order, so its Hindu form
    // U+0665 is drawn first, left of the space and the lam-alef.
    EXPECT_EQ(text::ShapeWhenArabic("لا 5", "AR", text::ArabicDigits::Hindu), "\u0665 \uFEFB");
}

}  // namespace
