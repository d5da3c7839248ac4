#pragma once
// Arabic text made ready for a renderer that draws code points left to right without shaping of
// its own: letters in their joined presentation forms (lam-alef as one ligature), each line in
// visual (right-to-left) order, vowel marks kept and placed after their letters.

#include <string>
#include <string_view>

namespace text {

enum class ArabicDigits {
    Western,  // 0-9 stay as they are
    Hindu,    // 0-9 become the Arabic-Indic digits U+0660..U+0669
};

class ArabicShaper {
public:
    // Shapes UTF-8 `text` line by line ('\n'; a "\r\n" ending is kept). A text that is not valid
    // UTF-8 is logged and returned unchanged.
    static std::string Shape(std::string_view text, ArabicDigits digits = ArabicDigits::Western);

    // Whether a shaped line (in visual order) reads right to left: its last strong letter, which
    // opened the line before it was ordered for display, is an Arabic one.
    static bool ReadsRightToLeft(std::u32string_view visualLine);
    // A right-to-left shaped line back in reading order (reversed, brackets turned back), for the
    // questions that need it, such as where the line may break.
    static std::u32string ReadingOrder(std::u32string_view visualLine);

private:
    static std::u32string ShapeLine(std::u32string line);
};

}  // namespace text
