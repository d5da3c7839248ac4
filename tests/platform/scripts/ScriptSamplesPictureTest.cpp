// A sentence of every script the game speaks, wrapped in a narrow box, drawn through the renderer:
// no glyph left without a face, and every sample broken into lines. With QELVO_SCREENS_DIR set the
// picture is kept there (languages/scripts.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/TextRenderer.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Localization.h"
#include "platform/text/Utf8.h"
#include "tests/platform/render/RenderFixture.h"

namespace render {
namespace {

using testing::CanvasFixture;

TEST_F(CanvasFixture, ASentenceOfEveryScriptWrapsInItsBox) {
    struct Sample {
        const char* name;
        std::string sentence;
        const char* language;  // the player's language while it is drawn
        HorizontalAlign align = HorizontalAlign::Left;
    };
    const Sample samples[] = {
        {"Latin + Vietnamese", "Phá vỡ mọi viên gạch! Tie\u0302\u0301ng Vie\u0323\u0302t", "US"},
        {"Cyrillic", "Разбейте все кирпичи и соберите три звезды.", "US"},
        {"Hangul", "모든 벽돌을 깨고 별 세 개를 모으세요.", "US"},
        {"Japanese", "すべてのブロックを壊して、星を三つ集めよう。", "US"},
        {"Chinese", "打破所有砖块，收集三颗星星。", "CN"},
        {"Arabic", text::ArabicShaper::Shape("اكسر كل الطوب واجمع ثلاث نجوم."), "US", HorizontalAlign::Right},
        {"Thai", "ทำลายอิฐทุกก้อนและเก็บดาวให้ครบสามดวง", "US"},
        {"Devanagari", "सभी ईंटें तोड़ें और तीन सितारे जीतें।", "US"},
    };
    text::Localization dictionary;
    ASSERT_TRUE(dictionary.LoadText("KEY\tUS\tCN\nplay\tPlay\t开始\n"));
    text::SetCurrentLocalization(&dictionary);

    const engine::Color cream(1.0f, 0.97f, 0.9f, 1.0f);
    const engine::Color ink(0.3f, 0.2f, 0.12f, 1.0f);
    const engine::Color frame(0.85f, 0.6f, 0.3f, 1.0f);
    canvas->Clear(cream);
    constexpr float kWrap = 380.0f;
    constexpr float kBoxHeight = 140.0f;
    float top = 30.0f;
    for (const Sample& sample : samples) {
        dictionary.SetLanguage(sample.language);
        const TextStyle caption{.size = 22, .colour = frame, .align = HorizontalAlign::Left, .vertical = VerticalAlign::Top};
        canvas->DrawText(sample.name, {40.0f, top, 260.0f, 30.0f}, caption);
        // The box's edges, so that the wrap width shows.
        canvas->FillRect({300.0f - 4.0f, top, 2.0f, kBoxHeight}, frame);
        canvas->FillRect({300.0f + kWrap + 2.0f, top, 2.0f, kBoxHeight}, frame);
        const TextStyle body{.size = 34, .colour = ink, .align = sample.align, .vertical = VerticalAlign::Top, .wrap = true};
        canvas->DrawText(sample.sentence, {300.0f, top, kWrap, kBoxHeight}, body);
        EXPECT_GT(canvas->Text().Block(sample.sentence, body, static_cast<int>(kWrap)).lineCount, 1) << sample.name;
        EXPECT_LE(canvas->Text().Block(sample.sentence, body, static_cast<int>(kWrap)).width, kWrap) << sample.name;
        for (char32_t codePoint : text::DecodeUtf8(sample.sentence).value_or(U"")) {
            EXPECT_TRUE(canvas->Fonts().HasGlyph(canvas->Fonts().FaceFor(codePoint), codePoint)) << sample.name;
        }
        top += kBoxHeight + 14.0f;
    }
    text::SetCurrentLocalization(nullptr);

    if (const char* folder = std::getenv("QELVO_SCREENS_DIR")) {
        const std::filesystem::path directory = std::filesystem::path(folder) / "languages";
        std::filesystem::create_directories(directory);
        EXPECT_TRUE(canvas->SaveScreenshot((directory / "scripts.png").string()));
    }
}

}  // namespace
}  // namespace render
