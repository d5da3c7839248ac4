#pragma once
// Where a paragraph of text may be broken into lines, by the rules of each script: Latin, Cyrillic
// and the like at spaces (and after hyphens), Thai at its word boundaries (it has no spaces), Chinese,
// Japanese and Korean between characters, but never inside an Arabic word, never between a
// Devanagari consonant and its vowel signs or conjunct, and never before a closing mark. A line that
// has no such place is cut between grapheme clusters, so a letter never loses its marks.

#include <string_view>
#include <vector>

namespace text {

struct BreakPoints {
    // lineBreakBefore[i]: a line may begin at code point i (never at 0).
    std::vector<bool> lineBreakBefore;
    // clusterStart[i]: code point i begins a grapheme cluster (a letter with its marks).
    std::vector<bool> clusterStart;
};

// The break points of `paragraph` (no line breaks inside), in reading order.
BreakPoints FindBreakPoints(std::u32string_view paragraph);

}  // namespace text
