#pragma once
// Label: a text widget. Inline colour codes "[rrggbb]...[-]" colour parts of the text (nested codes
// stack; "[-]" returns to the colour before). The font size is kept within 0..256. Headless, text is
// measured by a simple rule (half the font size per character, the full size for wide scripts);
// the renderer installs its own measure so that layout matches what is drawn.
//
//   auto* label = object->AddComponent<ui::Label>();
//   label->SetText("[ff0000]3[-] stars");
//   label->SetFontSize(30);

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Widget.h"

namespace ui {

enum class LabelEffect { None, Shadow, Outline };

enum class LabelOverflow {
    ShrinkContent,  // keep the size; text that does not fit is scaled down when drawn
    ClampContent,   // keep the size; lines below the height are dropped
    ResizeFreely,   // the size follows the text
    ResizeHeight,   // the width stays, the height follows the wrapped text
};

struct TextRun {
    std::string text;
    engine::Color color;
};

class Label : public Widget {
public:
    static constexpr int kMaxFontSize = 256;
    // Width in pixels of `text` (UTF-8, no codes) at `fontSize`; nullptr restores the headless rule.
    using Measure = std::function<float(std::string_view text, int fontSize)>;
    static void SetMeasure(Measure measure);
    static float MeasureText(std::string_view text, int fontSize);

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    // The text without its colour codes.
    std::string PlainText() const;
    // The text cut into runs of one colour each (the label's colour where no code applies).
    std::vector<TextRun> Runs() const;
    bool SupportsColorCodes() const { return colorCodes; }
    void SetSupportsColorCodes(bool value);

    int FontSize() const { return fontSize; }
    // Clamped to 0..256; the label is laid out again when the size changed.
    void SetFontSize(int value);
    const std::string& Font() const { return font; }
    void SetFont(std::string name);

    LabelEffect Effect() const { return effect; }
    void SetEffect(LabelEffect value);
    engine::Color EffectColor() const { return effectColor; }
    void SetEffectColor(engine::Color value);
    engine::Vec2 EffectDistance() const { return effectDistance; }
    void SetEffectDistance(engine::Vec2 value);

    LabelOverflow Overflow() const { return overflow; }
    void SetOverflow(LabelOverflow value);
    bool MultiLine() const { return multiLine; }
    void SetMultiLine(bool value);
    // Extra pixels between lines.
    int LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(int value);

    // The text as it is laid out: code-free lines, wrapped to the width where the overflow wraps.
    const std::vector<std::string>& Lines() const { return lines; }
    // Size the laid out text takes, in pixels at the font size.
    engine::Vec2 PrintedSize() const { return printedSize; }

protected:
    void OnSizeChanged() override;

private:
    void Layout();

    std::string text;
    std::string font;
    int fontSize = 20;
    bool colorCodes = true;
    LabelEffect effect = LabelEffect::None;
    engine::Color effectColor = engine::Color::Black();
    engine::Vec2 effectDistance{1.0f, 1.0f};
    LabelOverflow overflow = LabelOverflow::ShrinkContent;
    bool multiLine = true;
    int lineSpacing = 0;
    std::vector<std::string> lines;
    engine::Vec2 printedSize;
    bool layingOut = false;
};

}  // namespace ui
