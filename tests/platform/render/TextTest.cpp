// Fonts by script, colour codes, lines, alignment and the text cache, on the offscreen canvas with
// the system's Debian fonts.

#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/log/Log.h"
#include "platform/text/Utf8.h"

namespace render {
namespace {

using testing::Argb;
using testing::CanvasFixture;

struct ScriptCase {
    const char32_t* text;
    Script script;
};

TEST(FontSetTest, PicksAFaceOfEachScript) {
    FontSet fonts;
    ASSERT_TRUE(fonts.HasAnyFace());
    const ScriptCase cases[] = {
        {U"A", Script::Latin},     {U"é", Script::Latin},        {U"한", Script::Hangul},
        {U"ㄱ", Script::Hangul},   {U"あ", Script::Japanese},    {U"カ", Script::Japanese},
        {U"漢", Script::Japanese}, {U"\uFEB3", Script::Arabic},  // shaped Arabic (presentation forms)
        {U"\u0633", Script::Arabic},
    };
    for (const ScriptCase& row : cases) {
        int face = fonts.FaceFor(row.text[0]);
        ASSERT_GE(face, 0);
        EXPECT_EQ(fonts.FaceScript(face), row.script) << fonts.FacePath(face);
    }
    // Digits and spaces keep the face of the text around them.
    int hangul = fonts.FaceFor(U'한');
    EXPECT_EQ(fonts.FaceFor(U'7', hangul), hangul);
}

TEST(FontSetTest, MissingFontsFallBackWithALogLine) {
    logging::Capture log;
    FontSet fonts({{Script::Latin, "/no/such/font.ttf", 0},
                   {Script::Hangul, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}});
    EXPECT_EQ(fonts.FaceCount(), 1);
    EXPECT_TRUE(log.Contains("Latin"));
    EXPECT_EQ(fonts.FaceFor(U'A'), 0) << "the one face stands in for Latin";
}

// Columns of `page` whose row band holds a pixel of about `colour`.
std::pair<int, int> InkColumns(const PixelPage& page, int top, int bottom, Argb colour) {
    int first = -1;
    int last = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < page.width; ++x) {
            Argb pixel = testing::PixelAt(page, x, y);
            if (std::abs(pixel.r - colour.r) < 40 && std::abs(pixel.g - colour.g) < 40 && std::abs(pixel.b - colour.b) < 40) {
                first = first < 0 || x < first ? x : first;
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST_F(CanvasFixture, ColourCodesPaintTheirRuns) {
    canvas->DrawText("[ff0000]RRRR[-][0000ff]BBBB[-]", {0, 0, 720, 100}, {.size = 40, .align = HorizontalAlign::Left});
    auto page = canvas->Capture();
    auto red = InkColumns(*page, 0, 100, {255, 255, 0, 0});
    auto blue = InkColumns(*page, 0, 100, {255, 0, 0, 255});
    ASSERT_GE(red.first, 0);
    ASSERT_GE(blue.first, 0);
    EXPECT_LT(red.second, blue.first) << "red run before the blue one";
}

TEST_F(CanvasFixture, AlignmentAndLines) {
    struct AlignCase {
        HorizontalAlign align;
        int minimumLeft;
        int maximumRight;
    };
    const AlignCase cases[] = {
        {HorizontalAlign::Left, 100, 400},
        {HorizontalAlign::Centre, 250, 470},
        {HorizontalAlign::Right, 400, 620},
    };
    for (const AlignCase& row : cases) {
        canvas->Clear(engine::Color::Black());
        canvas->DrawText("Hi", {100, 0, 520, 100}, {.size = 40, .align = row.align});
        auto ink = InkColumns(*canvas->Capture(), 0, 100, {255, 255, 255, 255});
        EXPECT_GE(ink.first, row.minimumLeft) << static_cast<int>(row.align);
        EXPECT_LE(ink.second, row.maximumRight) << static_cast<int>(row.align);
    }
    TextStyle wrapping{.size = 30, .wrap = true};
    EXPECT_EQ(canvas->Text().Block("one\ntwo", wrapping, 0).lineCount, 2);
    EXPECT_EQ(canvas->Text().Block("many words that do not fit on one narrow line", wrapping, 200).lineCount > 2, true);
    EXPECT_LE(canvas->Text().Block("many words that do not fit on one narrow line", wrapping, 200).width, 200);
    EXPECT_EQ(canvas->Text().Block("many words that do not fit", {.size = 30}, 200).lineCount, 1) << "no wrap unless asked";
    // Korean and Japanese break between characters.
    EXPECT_GT(canvas->Text().Block("가나다라마바사아자차카타파하가나다라", wrapping, 150).lineCount, 1);
    // A full stop never begins a line: the last syllable goes down with it.
    const int syllables = canvas->Text().Block("가나다라", {.size = 30}, 0).width;
    const TextBlock& ended = canvas->Text().Block("가나다라.", wrapping, syllables);
    EXPECT_EQ(ended.lineCount, 2);
    EXPECT_LT(ended.width, syllables);
}

TEST_F(CanvasFixture, EveryScriptDrawsInk) {
    const char* texts[] = {"Score", "점수 123", "スコア", "\uFEB3\uFEE0\uFE8E\uFEE1"};
    for (const char* sample : texts) {
        canvas->Clear(engine::Color::Black());
        canvas->DrawText(sample, {0, 0, 720, 100}, {.size = 40});
        auto ink = InkColumns(*canvas->Capture(), 0, 100, {255, 255, 255, 255});
        EXPECT_GT(ink.second - ink.first, 40) << sample;
    }
}

TEST_F(CanvasFixture, OutlineSurroundsTheFill) {
    canvas->Clear(engine::Color::White());
    canvas->DrawText("O", {0, 0, 200, 200}, {.size = 120, .outline = 4});
    auto page = canvas->Capture();
    auto dark = InkColumns(*page, 0, 200, {255, 0, 0, 0});
    ASSERT_GE(dark.first, 0) << "the black outline shows on white";
}

TEST_F(CanvasFixture, CachedBlocksAreComposedOnce) {
    TextRenderer& text = canvas->Text();
    int before = text.ComposeCount();
    for (float alpha : {1.0f, 0.5f, 0.25f}) canvas->DrawText("Carat 300", {0, 0, 400, 60}, {.size = 28}, alpha);
    EXPECT_EQ(text.ComposeCount(), before + 1) << "alpha does not re-render";
    canvas->DrawText("Carat 300", {0, 0, 400, 60}, {.size = 28, .colour = engine::Color(1.0f, 1.0f, 0.0f, 1.0f)});
    canvas->DrawText("Carat 300", {0, 0, 400, 60}, {.size = 30});
    EXPECT_EQ(text.ComposeCount(), before + 3) << "colour and size do";

    // A small cache drops its least recently used block.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    TextRenderer small(renderer, canvas->Fonts(), 2);
    small.Block("a", {.size = 20}, 0);
    small.Block("b", {.size = 20}, 0);
    small.Block("a", {.size = 20}, 0);
    small.Block("c", {.size = 20}, 0);  // drops "b"
    EXPECT_EQ(small.CachedCount(), 2u);
    int composed = small.ComposeCount();
    small.Block("a", {.size = 20}, 0);
    EXPECT_EQ(small.ComposeCount(), composed);
    small.Block("b", {.size = 20}, 0);
    EXPECT_EQ(small.ComposeCount(), composed + 1);
    small.Clear();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST_F(CanvasFixture, BrokenUtf8IsRefusedWithALogLine) {
    logging::Capture log;
    for (int frame = 0; frame < 3; ++frame) canvas->DrawText("bad \xC3(", {0, 0, 720, 100}, {.size = 40});
    EXPECT_EQ(log.Lines().size(), 1u) << "the refusal is cached too";
    auto ink = InkColumns(*canvas->Capture(), 0, 100, {255, 255, 255, 255});
    EXPECT_LT(ink.first, 0);
}

}  // namespace
}  // namespace render
