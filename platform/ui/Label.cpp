/*
 * Turns a text with inline colour codes into laid out lines and coloured runs. Setters that affect
 * the layout ignore an unchanged value, mark the widget changed and run Layout, which strips the
 * codes, breaks the text into lines, measures them and may resize the widget. Runs is computed
 * from the raw text on request and does not depend on the layout. The measure is shared by all
 * labels, and installing one does not lay out existing labels again.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/text/Utf8.h"

namespace ui {
namespace {

Label::Measure& InstalledMeasure() {
    static Label::Measure measure;
    return measure;
}

bool IsWide(char32_t codePoint) {
    return (codePoint >= 0x1100 && codePoint <= 0x11FF) || (codePoint >= 0x2E80 && codePoint <= 0xA4CF) ||
           (codePoint >= 0xAC00 && codePoint <= 0xD7A3) || (codePoint >= 0xF900 && codePoint <= 0xFAFF) ||
           (codePoint >= 0xFF00 && codePoint <= 0xFF60);
}

// Gives -1 for anything but a hex digit, which makes the caller reject the whole code.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// "[rrggbb]" at `at`: the colour, or false when it is not a code.
bool ReadColorCode(std::string_view text, std::size_t at, engine::Color& color) {
    // The length test comes first, so the fixed offsets stay inside the text: a bracket, six
    // digits and a bracket make 8 bytes.
    if (at + 8 > text.size() || text[at] != '[' || text[at + 7] != ']') return false;
    int channels[3];
    for (int channel = 0; channel < 3; ++channel) {
        const int high = HexValue(text[at + 1 + channel * 2]);
        const int low = HexValue(text[at + 2 + channel * 2]);
        if (high < 0 || low < 0) return false;
        // Two digits make 0 to 255: "ff" is 15 * 16 + 15 = 255, which becomes 1.0 below.
        channels[channel] = high * 16 + low;
    }
    color = engine::Color(static_cast<float>(channels[0]) / 255.0f, static_cast<float>(channels[1]) / 255.0f,
                          static_cast<float>(channels[2]) / 255.0f, 1.0f);
    return true;
}

bool IsPopCode(std::string_view text, std::size_t at) { return text.substr(at, 3) == "[-]"; }

}  // namespace

void Label::SetMeasure(Measure measure) { InstalledMeasure() = std::move(measure); }

float Label::MeasureText(std::string_view value, int size) {
    // An empty function means that no measure is installed, and the headless rule below applies.
    if (InstalledMeasure()) return InstalledMeasure()(value, size);
    // Plain ASCII (numbers, most labels laid out every frame) is measured without decoding it.
    if (std::all_of(value.begin(), value.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        return static_cast<float>(value.size()) * static_cast<float>(size) * 0.5f;
    }
    const std::optional<std::u32string> codePoints = text::DecodeUtf8(value);
    // Text that does not decode is measured by its bytes, as the plain case is.
    if (!codePoints) return static_cast<float>(value.size()) * static_cast<float>(size) * 0.5f;
    float widthSum = 0.0f;
    // At size 20, two wide characters and a narrow one take 20 + 20 + 10 = 50.
    for (char32_t codePoint : *codePoints) {
        widthSum += IsWide(codePoint) ? static_cast<float>(size) : static_cast<float>(size) * 0.5f;
    }
    return widthSum;
}

void Label::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    MarkChanged();
    Layout();
}

std::vector<TextRun> Label::Runs() const {
    std::vector<TextRun> runs;
    // The label's own colour stays at the bottom and is never popped, so back() is valid
    // throughout.
    std::vector<engine::Color> stack{GetColor()};
    std::string current;
    auto flush = [&] {
        // Empty stretches make no run: "[ff0000][-]a" yields the single run "a". The clear is
        // needed because a moved-from string has no guaranteed content.
        if (!current.empty()) runs.push_back({std::move(current), stack.back()});
        current.clear();
    };
    for (std::size_t at = 0; at < text.size();) {
        engine::Color code;
        if (colorCodes && ReadColorCode(text, at, code)) {
            // Flushed before the stack changes, so the text read so far keeps the colour it was
            // written under.
            flush();
            // A code carries no alpha; taking the label's lets coloured parts fade along with the
            // rest.
            code.a = GetColor().a;
            stack.push_back(code);
            at += 8;
        } else if (colorCodes && IsPopCode(text, at)) {
            flush();
            // A surplus "[-]" changes no colour, but it is still removed from the text.
            if (stack.size() > 1) stack.pop_back();
            at += 3;
        } else {
            current.push_back(text[at]);
            ++at;
        }
    }
    flush();
    return runs;
}

std::string Label::PlainText() const {
    // The runs' texts joined, read straight from the text: every SetText lays out, often each frame.
    std::string plain;
    // Must recognise and skip the same codes as Runs, or the measured text and the coloured runs
    // would drift apart.
    for (std::size_t at = 0; at < text.size();) {
        engine::Color code;
        if (colorCodes && ReadColorCode(text, at, code)) {
            at += 8;
        } else if (colorCodes && IsPopCode(text, at)) {
            at += 3;
        } else {
            plain.push_back(text[at]);
            ++at;
        }
    }
    return plain;
}

void Label::SetSupportsColorCodes(bool value) {
    if (value == colorCodes) return;
    colorCodes = value;
    MarkChanged();
    Layout();
}

void Label::SetFontSize(int value) {
    // Clamped before the comparison, so asking for 300 on a label already at 256 counts as no
    // change.
    value = std::clamp(value, 0, kMaxFontSize);
    if (value == fontSize) return;
    fontSize = value;
    MarkChanged();
    Layout();
}

void Label::SetFont(std::string name) {
    if (name == font) return;
    font = std::move(name);
    MarkChanged();
    Layout();
}

// The effect setters mark the label changed without a layout, since neither the lines nor their
// measured size depend on the effect.
void Label::SetEffect(LabelEffect value) {
    if (value == effect) return;
    effect = value;
    MarkChanged();
}

void Label::SetEffectColor(engine::Color value) {
    if (value == effectColor) return;
    effectColor = value;
    MarkChanged();
}

void Label::SetEffectDistance(engine::Vec2 value) {
    if (value == effectDistance) return;
    effectDistance = value;
    MarkChanged();
}

void Label::SetOverflow(LabelOverflow value) {
    if (value == overflow) return;
    overflow = value;
    MarkChanged();
    Layout();
}

void Label::SetMultiLine(bool value) {
    if (value == multiLine) return;
    multiLine = value;
    MarkChanged();
    Layout();
}

void Label::SetLineSpacing(int value) {
    if (value == lineSpacing) return;
    lineSpacing = value;
    MarkChanged();
    Layout();
}

void Label::OnSizeChanged() { Layout(); }

// Rebuilds the lines and printedSize from the current text and settings, then fits the widget to
// them where the overflow asks for it.
void Label::Layout() {
    if (layingOut) return;  // resizing to fit calls back through OnSizeChanged
    layingOut = true;
    std::string plain = PlainText();
    if (!multiLine) std::replace(plain.begin(), plain.end(), '\n', ' ');

    // With ResizeFreely the width follows the text, so there is no fixed width to wrap to.
    const bool wraps = multiLine && overflow != LabelOverflow::ResizeFreely;
    lines.clear();
    std::size_t start = 0;
    // The "<=" lets an empty text give one empty line, and "a" followed by a line break give "a"
    // and an empty line.
    while (start <= plain.size()) {
        std::size_t end = plain.find('\n', start);
        if (end == std::string::npos) end = plain.size();
        std::string_view paragraph(plain.data() + start, end - start);
        if (!wraps) {
            lines.emplace_back(paragraph);
        } else {
            // Greedy word wrap at spaces; a word wider than the label stays on its own line.
            std::string line;
            std::size_t wordStart = 0;
            while (wordStart <= paragraph.size()) {
                std::size_t wordEnd = paragraph.find(' ', wordStart);
                if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
                std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // With the headless rule at size 20 and width 60, "aaa bbb cc" breaks before
                // "bbb", as "aaa bbb" takes 70; "bbb cc" takes exactly 60 and stays whole.
                if (!line.empty() && MeasureText(candidate, fontSize) > Width()) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                wordStart = wordEnd + 1;
            }
            lines.push_back(line);
        }
        start = end + 1;
    }

    const float lineHeight = static_cast<float>(fontSize + lineSpacing);
    // Line spacing may be negative, so the line height is tested before dividing by it.
    if (overflow == LabelOverflow::ClampContent && lineHeight > 0.0f) {
        // Truncates to whole lines but keeps at least one: height 70 at line height 30 leaves 2.
        const auto fitting = static_cast<std::size_t>(std::max(1.0f, Height() / lineHeight));
        if (lines.size() > fitting) lines.resize(fitting);
    }
    float widest = 0.0f;
    for (const std::string& line : lines) widest = std::max(widest, MeasureText(line, fontSize));
    // Spacing counts between lines and not after the last: 3 lines of size 20 with spacing 5 take
    // 75 - 5 = 70.
    const float tall = static_cast<float>(lines.size()) * lineHeight - static_cast<float>(lineSpacing);
    printedSize = {widest, std::max(0.0f, tall)};

    if (overflow == LabelOverflow::ResizeFreely) SetSize(printedSize.x, printedSize.y);
    if (overflow == LabelOverflow::ResizeHeight) SetHeight(printedSize.y);
    // Cleared after the resizing, so that a call back from it still finds the flag set.
    layingOut = false;
}

}  // namespace ui
