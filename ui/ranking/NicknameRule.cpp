#include "ui/ranking/NicknameRule.h"

#include <array>
#include <optional>
#include <utility>

#include "core/profile/Account.h"
#include "platform/text/Utf8.h"

namespace nickname_rule {

namespace {

// Digits, Latin letters, Latin-1 letters without × and ÷, Latin Extended, Cyrillic, Hebrew,
// Devanagari, Thai, Tai Le, ẞ and Vietnamese, CJK radicals, kana, CJK strokes and ideographs,
// Hangul syllables and CJK compatibility ideographs.
constexpr std::array<std::pair<char16_t, char16_t>, 23> kAllowed = {{
    {0x0030, 0x0039}, {0x0041, 0x005A}, {0x0061, 0x007A}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00FC, 0x00FC},
    {0x0100, 0x01FF}, {0x0400, 0x04FF}, {0x0590, 0x05FF}, {0x0900, 0x0970}, {0x0E01, 0x0E3A}, {0x0E40, 0x0E4F},
    {0x1950, 0x196D}, {0x1970, 0x1974}, {0x1E9E, 0x1E9E}, {0x1EA0, 0x1EF9}, {0x2E80, 0x2EFF}, {0x3040, 0x30FF},
    {0x31C0, 0x31EF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
}};

// The UTF-16 units of `text`, or none when it is not well-formed UTF-8.
std::optional<std::u16string> ToUtf16(std::string_view text) {
    const std::optional<std::u32string> codePoints = text::DecodeUtf8(text);
    if (!codePoints) return std::nullopt;
    std::u16string units;
    for (const char32_t point : *codePoints) {
        if (point < 0x10000) {
            units.push_back(static_cast<char16_t>(point));
        } else {
            const char32_t above = point - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (above >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
        }
    }
    return units;
}

}  // namespace

bool IsAllowedUnit(char16_t unit) {
    for (const auto& [first, last] : kAllowed) {
        if (unit >= first && unit <= last) return true;
    }
    return false;
}

bool FollowsCharacterRule(std::string_view nickname) {
    const std::optional<std::u16string> units = ToUtf16(nickname);
    if (!units || units->size() > kMaxUnits) return false;
    for (const char16_t unit : *units) {
        if (!IsAllowedUnit(unit)) return false;
    }
    return true;
}

bool ContainsFilterWord(std::string_view nickname, const std::vector<std::string>& words) {
    // Both sides are well-formed UTF-8 here, so a byte match is a match of whole characters.
    for (const std::string& word : words) {
        if (!word.empty() && nickname.find(word) != std::string_view::npos) return true;
    }
    return false;
}

Verdict Check(std::string_view nickname, const Account& account) {
    if (!FollowsCharacterRule(nickname)) return Verdict::BadCharacters;
    for (const auto* words : {&account.Filter_KO, &account.Filter_US, &account.Filter_JA}) {
        if (ContainsFilterWord(nickname, *words)) return Verdict::FilteredWord;
    }
    return Verdict::Accepted;
}

}  // namespace nickname_rule
