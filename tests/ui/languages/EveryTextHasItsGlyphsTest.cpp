// Every text of the game, in every language, finds a glyph for each of its letters among the fonts
// the game draws with (no missing-glyph boxes), Arabic also in the joined forms it is drawn in.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/FontSet.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Localization.h"
#include "platform/text/Utf8.h"

namespace {

bool DrawsItself(char32_t codePoint) {
    // Line breaks, tabs and the joiners and marks of direction draw nothing.
    return codePoint >= 0x20 && codePoint != 0x200C && codePoint != 0x200D && codePoint != 0x200E &&
           codePoint != 0x200F && codePoint != 0xFEFF;
}

bool SomeFaceHas(const render::FontSet& fonts, char32_t codePoint) {
    for (int face = 0; face < fonts.FaceCount(); ++face) {
        if (fonts.HasGlyph(face, codePoint)) return true;
    }
    return false;
}

}  // namespace

TEST(EveryTextHasItsGlyphs, NoLetterOfAnyTextIsMissingFromTheFonts) {
    text::Localization texts;
    ASSERT_TRUE(texts.LoadFile(std::string(QELVO_ASSETS_DIR) + "/Localization/texts.tsv"));
    render::FontSet fonts;
    ASSERT_TRUE(fonts.HasAnyFace()) << "scripts/setup installs the fonts";

    std::string missing;
    int letters = 0;
    for (const std::string& language : texts.Languages()) {
        for (const std::string& key : texts.Keys()) {
            std::string shown = texts.Get(key, language);
            if (language == "AR") shown = text::ArabicShaper::Shape(shown);
            const auto codePoints = text::DecodeUtf8(shown);
            ASSERT_TRUE(codePoints.has_value()) << language << " " << key;
            for (char32_t codePoint : *codePoints) {
                if (!DrawsItself(codePoint)) continue;
                ++letters;
                if (!SomeFaceHas(fonts, codePoint) && missing.size() < 2000) {
                    missing += language + " " + key + ": U+" + std::to_string(static_cast<unsigned>(codePoint)) + "\n";
                }
            }
        }
    }
    EXPECT_GT(letters, 0);
    EXPECT_EQ(missing, "") << "letters no font draws";
}
