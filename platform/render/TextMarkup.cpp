/*
 * Splits a label's text into runs of one colour by walking it once with a stack of colours. A
 * colour code pushes, the closing code pops, and the text gathered so far is flushed as a run
 * before either takes effect. Brackets that hold no valid code fall through to the plain text
 * path.
 */
#include "platform/render/TextMarkup.h"

#include <optional>

namespace render {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The colour of a code's inside ("ff8800" or "ff880080"), or none.
std::optional<engine::Color> ParseCode(std::string_view inside, float baseAlpha) {
    if (inside.size() != 6 && inside.size() != 8) return std::nullopt;
    // Alpha starts at 1, so a six-digit code ends up with just the base alpha.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t channel = 0; channel < inside.size() / 2; ++channel) {
        auto high = HexDigit(inside[channel * 2]);
        auto low = HexDigit(inside[channel * 2 + 1]);
        if (!high || !low) return std::nullopt;
        channels[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    // "ff880080" over a base alpha of 0.5 gives 128 / 255 * 0.5, about 0.25.
    return engine::Color(channels[0], channels[1], channels[2], channels[3] * baseAlpha);
}

}  // namespace

std::vector<TextRun> ParseColourCodes(std::string_view text, engine::Color baseColour) {
    std::vector<TextRun> runs;
    // The base colour at the bottom is never popped, so `back()` always has an element.
    std::vector<engine::Color> stack{baseColour};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        // Neighbours of equal colour are joined: "a[-]b" gives the one run "ab".
        if (!runs.empty() && runs.back().colour == stack.back()) {
            runs.back().text += current;
        } else {
            runs.push_back({current, stack.back()});
        }
        current.clear();
    };
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '[') {
            std::size_t close = text.find(']', at + 1);
            if (close != std::string_view::npos) {
                std::string_view inside = text.substr(at + 1, close - at - 1);
                if (inside == "-") {
                    flush();
                    if (stack.size() > 1) stack.pop_back();
                    at = close + 1;
                    continue;
                }
                // Alpha is taken from the base colour, not the enclosing code, so nested codes do
                // not fade each other.
                if (auto colour = ParseCode(inside, baseColour.a)) {
                    flush();
                    stack.push_back(*colour);
                    at = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken, so a code may still start right after a stray bracket:
        // "[[ff0000]x" shows "[" and then a red "x".
        current += text[at];
        ++at;
    }
    flush();
    return runs;
}

}  // namespace render
