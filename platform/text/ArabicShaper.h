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

private:
    static std::u32string ShapeLine(std::u32string line);
};

}  // namespace text
