// Every script the game speaks finds a face, and Thai and Devanagari are drawn shaped: the font's
// own mark and conjunct glyphs, measured as wide as they are drawn.

#include <SDL_ttf.h>
#include <hb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/render/TextRenderer.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Localization.h"
#include "platform/text/Utf8.h"
#include "tests/platform/render/RenderFixture.h"

namespace render {
namespace {

using testing::CanvasFixture;

struct Sample {
    Script script;
    std::string text;
};

// One sentence per script, as the game's texts write them (Arabic shaped for display).
std::vector<Sample> Samples() {
    return {
        {Script::Latin, "Tiếng Việt: chơi lại! Tie\u0302\u0301ng Vie\u0323\u0302t"},
        {Script::Latin, "Новая игра"},
        {Script::Hangul, "다시 시작"},
        {Script::Japanese, "ステージをクリア"},
        {Script::Chinese, "开始游戏，收集星星"},
        {Script::Arabic, text::ArabicShaper::Shape("اللغة العربية")},
        {Script::Thai, "ภาษาไทย น้ำ ปี่"},
        {Script::Devanagari, "हिन्दी क्षत्रिय"},
    };
}

TEST(ScriptFacesTest, EveryCodePointOfEverySampleFindsAFaceOfItsScript) {
    FontSet fonts;
    for (const Sample& sample : Samples()) {
        fonts.PreferChineseHan(sample.script == Script::Chinese);
        const std::u32string codePoints = text::DecodeUtf8(sample.text).value();
        EXPECT_EQ(fonts.FaceScript(fonts.FaceFor(codePoints[0])), sample.script) << sample.text;
        for (char32_t codePoint : codePoints) {
            EXPECT_TRUE(fonts.HasGlyph(fonts.FaceFor(codePoint), codePoint))
                << sample.text << ": no face for U+" << std::hex << static_cast<std::uint32_t>(codePoint);
        }
    }
}

TEST(ScriptFacesTest, HanTakesTheChineseFaceWhenAskedAndTheJapaneseOneOtherwise) {
    FontSet fonts;
    EXPECT_EQ(fonts.FaceScript(fonts.FaceFor(U'汉')), Script::Japanese);
    EXPECT_TRUE(fonts.PreferChineseHan(true));
    const int chinese = fonts.FaceFor(U'汉');
    EXPECT_EQ(fonts.FaceScript(chinese), Script::Chinese);
    EXPECT_EQ(fonts.FaceScript(fonts.FaceFor(U'。')), Script::Chinese) << "its punctuation too";
    EXPECT_EQ(fonts.FaceScript(fonts.FaceFor(U'한')), Script::Hangul);
    EXPECT_FALSE(fonts.PreferChineseHan(true));
    EXPECT_TRUE(fonts.PreferChineseHan(false));
    EXPECT_EQ(fonts.FaceScript(fonts.FaceFor(U'汉')), Script::Japanese);
}

TEST_F(CanvasFixture, TheRendererTakesTheChineseStyleWhileThePlayerReadsChinese) {
    text::Localization dictionary;
    ASSERT_TRUE(dictionary.LoadText("KEY\tUS\tCN\nplay\tPlay\t开始\n"));
    text::SetCurrentLocalization(&dictionary);
    canvas->DrawText("开始", {0, 0, 400, 100}, {.size = 40});
    EXPECT_FALSE(canvas->Fonts().PrefersChineseHan());
    dictionary.SetLanguage("CN");
    const int composed = canvas->Text().ComposeCount();
    canvas->DrawText("开始", {0, 0, 400, 100}, {.size = 40});
    EXPECT_TRUE(canvas->Fonts().PrefersChineseHan());
    EXPECT_EQ(canvas->Text().ComposeCount(), composed + 1) << "the Japanese-style block is not reused";
    text::SetCurrentLocalization(nullptr);
}

struct Shaped {
    std::vector<hb_codepoint_t> glyphs;
    std::set<hb_codepoint_t> nominal;  // the glyphs the font maps the code points to, unshaped
};

// `sample` shaped by HarfBuzz on the face's font file, under the script the renderer gives it.
Shaped ShapeOnFile(const FontSet& fonts, int face, const std::string& sample) {
    Shaped shaped;
    hb_blob_t* blob = hb_blob_create_from_file(fonts.FacePath(face).c_str());
    hb_face_t* fontFace = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(fontFace);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, sample.c_str(), -1, 0, -1);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, hb_script_from_string(ShapingScript(fonts.FaceScript(face)), -1));
    hb_shape(font, buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    for (unsigned int index = 0; index < count; ++index) shaped.glyphs.push_back(infos[index].codepoint);
    for (char32_t codePoint : text::DecodeUtf8(sample).value_or(U"")) {
        hb_codepoint_t glyph = 0;
        if (hb_font_get_nominal_glyph(font, codePoint, &glyph)) shaped.nominal.insert(glyph);
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(fontFace);
    hb_blob_destroy(blob);
    return shaped;
}

// The width SDL_ttf gives `sample` in the face's font, shaped under `script` (or by default).
int WidthInFont(const FontSet& fonts, int face, const std::string& sample, const char* script) {
    TTF_Font* font = TTF_OpenFont(fonts.FacePath(face).c_str(), 40);
    if (font == nullptr) return -1;
    if (script != nullptr) TTF_SetFontScriptName(font, script);
    int width = 0;
    TTF_SizeUTF8(font, sample.c_str(), &width, nullptr);
    TTF_CloseFont(font);
    return width;
}

TEST_F(CanvasFixture, ThaiAndDevanagariAreDrawnWithTheirFontsMarkAndConjunctGlyphs) {
    struct Case {
        Script script;
        const char* sample;
        bool fewerGlyphs;  // conjuncts join letters into one glyph
    };
    const Case cases[] = {
        {Script::Devanagari, "क्षत्रिय", true},
        {Script::Thai, "ปี่", false},  // the marks over a tall consonant move aside
    };
    FontSet& fonts = canvas->Fonts();
    for (const Case& row : cases) {
        const std::u32string codePoints = text::DecodeUtf8(row.sample).value_or(U"");
        ASSERT_FALSE(codePoints.empty());
        const int face = fonts.FaceFor(codePoints[0]);
        ASSERT_EQ(fonts.FaceScript(face), row.script) << row.sample;
        const Shaped shaped = ShapeOnFile(fonts, face, row.sample);
        const bool substituted = std::any_of(shaped.glyphs.begin(), shaped.glyphs.end(),
                                             [&](hb_codepoint_t glyph) { return shaped.nominal.count(glyph) == 0; });
        EXPECT_TRUE(substituted) << row.sample << ": the font's own forms are used";
        if (row.fewerGlyphs) {
            EXPECT_LT(shaped.glyphs.size(), codePoints.size()) << row.sample;
        }

        // The renderer draws and measures the shaped text, not the letters one by one.
        const int shapedWidth = WidthInFont(fonts, face, row.sample, ShapingScript(row.script));
        ASSERT_NE(shapedWidth, WidthInFont(fonts, face, row.sample, nullptr)) << row.sample;
        EXPECT_EQ(canvas->Text().Block(row.sample, {.size = 40}, 0).width, shapedWidth) << row.sample;
    }
}

}  // namespace
}  // namespace render
