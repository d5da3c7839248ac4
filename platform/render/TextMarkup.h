#pragma once
// The inline colour codes of label texts: "[rrggbb]" (or "[rrggbbaa]") starts a colour, "[-]"
// returns to the one before. Any other text in brackets is shown as written.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace render {

struct TextRun {
    std::string text;  // UTF-8, may hold line breaks
    engine::Color colour;

    bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs of one colour; `baseColour` outside any code. A code's alpha is
// multiplied with the base alpha; an unmatched "[-]" is ignored.
std::vector<TextRun> ParseColourCodes(std::string_view text, engine::Color baseColour);

}  // namespace render
