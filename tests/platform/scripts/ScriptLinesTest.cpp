// Wrapped text of each script breaks where the script allows, and a label of any script measures
// as tall as a Latin one, so a caption that fits is not shrunk.

#include <gtest/gtest.h>

#include <optional>

#include "platform/render/TextRenderer.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/LineBreaks.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "tests/platform/render/RenderFixture.h"

namespace render {
namespace {

using testing::CanvasFixture;
using testing::SceneFixture;

std::string Shaped(const char* arabic) { return text::ArabicShaper::Shape(arabic); }

TEST_F(CanvasFixture, WrappedLinesBreakWhereTheirScriptAllows) {
    struct Case {
        const char* script;
        std::string text;
        std::string firstLine;  // the wrap width is its width
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Latin", "Play again now", "Play again", {"Play again", "now"}},
        {"Thai, between words", "ภาษาไทยง่ายมาก", "ภาษาไทย", {"ภาษาไทย", "ง่ายมาก"}},
        {"Devanagari", "हिन्दी भाषा सरल है", "हिन्दी भाषा", {"हिन्दी भाषा", "सरल है"}},
        // The first words read (the rightmost) stay on the first line.
        {"Arabic", Shaped("اللغة العربية جميلة"), Shaped("اللغة العربية"), {Shaped("اللغة العربية"), Shaped("جميلة")}},
    };
    const TextStyle style{.size = 32, .wrap = true};
    for (const Case& row : cases) {
        const int width = canvas->Text().Block(row.firstLine, style, 0).width + 1;
        EXPECT_EQ(canvas->Text().Lines(row.text, style, width), row.lines) << row.script;
        EXPECT_LE(canvas->Text().Block(row.text, style, width).width, width) << row.script;
    }
}

TEST_F(CanvasFixture, AWordWiderThanTheLineIsCutBetweenLettersWithTheirMarks) {
    const std::string word = "क्षत्रियक्षत्रियक्षत्रिय";
    const TextStyle style{.size = 32, .wrap = true};
    const int width = canvas->Text().Block("क्षत्रि", style, 0).width + 1;
    const std::vector<std::string> lines = canvas->Text().Lines(word, style, width);
    ASSERT_GT(lines.size(), 1u);
    const std::u32string whole = text::DecodeUtf8(word).value_or(U"");
    const std::vector<bool> clusterStart = text::FindBreakPoints(whole).clusterStart;
    std::size_t at = 0;
    for (const std::string& line : lines) {
        EXPECT_TRUE(clusterStart[at]) << "a line begins inside a letter: " << line;
        EXPECT_LE(canvas->Text().Block(line, {.size = 32}, 0).width, width) << line;
        at += text::DecodeUtf8(line).value_or(U"").size();
    }
    EXPECT_EQ(at, whole.size()) << "nothing lost";
}

TEST_F(CanvasFixture, ALineOfAnyScriptIsAsTallAsALatinLine) {
    const TextStyle style{.size = 30};
    const int latin = canvas->MeasureText("Deutsch", style).height;
    for (const std::string& sample : {Shaped("العربية"), std::string("ภาษาไทย"), std::string("हिन्दी"),
                                      std::string("한국어"), std::string("日本語")}) {
        EXPECT_EQ(canvas->MeasureText(sample, style).height, latin) << sample;
    }
    EXPECT_EQ(canvas->MeasureText("one\n" + Shaped("العربية"), style).height, latin * 2);
}

// The settings' language buttons: a caption in a 124 x 46 box, larger for Arabic.
class FittingCaptionTest : public SceneFixture {};

TEST_F(FittingCaptionTest, AnArabicCaptionThatFitsKeepsItsSize) {
    const std::string caption = Shaped("العربية");
    world.Build([&] {
        engine::Object* root = engine::CreateObject("UI Root");
        root->AddComponent<ui::UIRoot>();
        auto* label = engine::CreateObject("Label", root)->AddComponent<ui::Label>();
        label->SetSize(124, 46);
        label->SetFontSize(30);
        label->SetText(caption);
    });
    std::optional<Rect> drawn;
    canvas->SetDrawListener([&](const DrawCall& call) {
        if (call.kind == DrawCall::Kind::Text) drawn = call.rect;
    });
    renderer->DrawFrame();
    canvas->SetDrawListener(nullptr);
    ASSERT_TRUE(drawn.has_value());
    const TextSize full = canvas->MeasureText(caption, {.size = 30});
    EXPECT_LE(full.width, 124);
    EXPECT_EQ(drawn->width, static_cast<float>(full.width)) << "drawn at its own size, not shrunk";
    EXPECT_EQ(drawn->height, static_cast<float>(full.height));
}

}  // namespace
}  // namespace render
