/*
 * Turns UTF-8 text from logical order into joined letter forms in display order, one line at a
 * time, with FriBidi doing the script work. Shape decodes, swaps digits if asked, passes each line
 * to ShapeLine and encodes the result. Where a step fails, the text or line is logged and returned
 * without shaping. ReadsRightToLeft and ReadingOrder work on lines already in display order, for
 * callers that need to go through them as they are read.
 */
#include "platform/text/ArabicShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"
#include "platform/text/Utf8.h"

namespace text {

std::string ArabicShaper::Shape(std::string_view text, ArabicDigits digits) {
    std::optional<std::u32string> codePoints = DecodeUtf8(text);
    if (!codePoints) {
        logging::Warning("ArabicShaper: the text is not valid UTF-8; shown unshaped");
        return std::string(text);
    }
    // Done before ShapeLine, so that directions are resolved for the digits that will be shown.
    // '7' becomes U+0667.
    if (digits == ArabicDigits::Hindu) {
        for (char32_t& c : *codePoints) {
            if (c >= U'0' && c <= U'9') c = U'\u0660' + (c - U'0');
        }
    }
    std::u32string shaped;
    shaped.reserve(codePoints->size());
    std::size_t lineStart = 0;
    // Lines are shaped one by one, so each finds its own direction and no character moves across a
    // line break. A text ending in "\n" gives an empty last line.
    while (true) {
        const std::size_t lineEnd = codePoints->find(U'\n', lineStart);
        const std::size_t contentEnd = lineEnd == std::u32string::npos ? codePoints->size() : lineEnd;
        std::u32string line = codePoints->substr(lineStart, contentEnd - lineStart);
        // The carriage return is kept out of the reordering, which could move it away from the
        // line's end.
        const bool carriageReturn = !line.empty() && line.back() == U'\r';
        if (carriageReturn) line.pop_back();
        shaped += ShapeLine(std::move(line));
        if (carriageReturn) shaped += U'\r';
        if (lineEnd == std::u32string::npos) break;
        shaped += U'\n';
        lineStart = lineEnd + 1;
    }
    return EncodeUtf8(shaped);
}

std::u32string ArabicShaper::ShapeLine(std::u32string line) {
    if (line.empty()) return line;
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    // The library changes this copy in place; `line` stays whole for the failure returns below.
    std::vector<FriBidiChar> characters(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());

    // The order of calls matters: brackets and levels need the types, and joining needs the
    // levels. Letters are joined and shaped while neighbours still stand in logical order; only
    // then is the line reordered.
    fribidi_get_bidi_types(characters.data(), length, types.data());
    fribidi_get_bracket_types(characters.data(), length, types.data(), brackets.data());
    // The line's direction comes from its first strong letter: an Arabic text reads right to left,
    // an English fallback text stays left to right.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // The call also writes the direction it found into `direction`, which the reordering needs. A
    // result of 0 means failure.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0) {
        logging::Warning("ArabicShaper: cannot resolve the text's directions; shown unshaped");
        return line;
    }
    fribidi_get_joining_types(characters.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), length, joining.data(), characters.data());
    if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), characters.data(), nullptr) ==
        0) {
        logging::Warning("ArabicShaper: cannot order the text for display; shown unshaped");
        return line;
    }
    // A ligature leaves a filler where its second letter was.
    std::u32string result;
    result.reserve(characters.size());
    for (FriBidiChar c : characters) {
        if (c != FRIBIDI_CHAR_FILL) result.push_back(static_cast<char32_t>(c));
    }
    return result;
}

bool ArabicShaper::ReadsRightToLeft(std::u32string_view visualLine) {
    // Goes from the right end, where a right-to-left line begins. Digits and punctuation are not
    // strong and are passed over, so "123" gives false.
    for (auto at = visualLine.rbegin(); at != visualLine.rend(); ++at) {
        const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(*at));
        if (FRIBIDI_IS_STRONG(type)) return FRIBIDI_IS_RTL(type);
    }
    return false;
}

std::u32string ArabicShaper::ReadingOrder(std::u32string_view visualLine) {
    std::u32string reading(visualLine.rbegin(), visualLine.rend());
    // Reversing alone would turn brackets outwards: "(a)" becomes ")a(", and mirroring each one
    // makes it "(a)" again.
    for (char32_t& c : reading) {
        FriBidiChar mirrored = 0;
        if (fribidi_get_mirror_char(static_cast<FriBidiChar>(c), &mirrored)) c = static_cast<char32_t>(mirrored);
    }
    return reading;
}

}  // namespace text
