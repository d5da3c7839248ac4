#pragma once
// What a new ranking nickname may be: at most 10 UTF-16 units, no blank, every unit (taken alone)
// in the scripts the ranking shows, and none of the filter words inside it. A character beyond
// U+FFFF is a surrogate pair, whose halves lie in no allowed range, so it makes the name fail.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class Account;

namespace nickname_rule {

inline constexpr std::size_t kMaxUnits = 10;

enum class Verdict {
    Accepted,
    BadCharacters,  // too long, a blank, a unit outside the allowed ranges, or not UTF-8
    FilteredWord,
};

// Whether `unit` lies in one of the allowed ranges (a blank does not).
bool IsAllowedUnit(char16_t unit);
// Length, blank and ranges; the empty text passes (the create button is covered while it is empty).
bool FollowsCharacterRule(std::string_view nickname);
// Whether one of `words` is a part of `nickname`, compared exactly (case-sensitive). Empty words
// are skipped: they would match every name.
bool ContainsFilterWord(std::string_view nickname, const std::vector<std::string>& words);
// The character rule first, then the three filter lists of the profile.
Verdict Check(std::string_view nickname, const Account& account);

}  // namespace nickname_rule
