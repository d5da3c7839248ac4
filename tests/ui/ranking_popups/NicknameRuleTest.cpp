// Which nicknames the ranking takes: length in UTF-16 units, the allowed scripts, no blank, and
// the filter words matched exactly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "ui/ranking/NicknameRule.h"

namespace {

using nickname_rule::Verdict;

TEST(NicknameRuleTest, TakesTheListedScriptsUpToTenUnits) {
    struct Case {
        const char* name;
        std::string nickname;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"digit 0", "0", true},
        {"digit 9", "9", true},
        {"capital A", "A", true},
        {"small z", "z", true},
        {"O with stroke U+00D8", "\u00D8", true},
        {"u with diaeresis U+00FC", "\u00FC", true},
        {"capital sharp s U+1E9E", "\u1E9E", true},
        {"a Hangul syllable", "\uD55C", true},
        {"ten units", "abcdefghij", true},
        {"ten Hangul syllables (three bytes each)", "\uAC00\uAC00\uAC00\uAC00\uAC00\uAC00\uAC00\uAC00\uAC00\uAC00", true},
        {"the empty text", "", true},
        {"multiplication sign U+00D7", "\u00D7", false},
        {"division sign U+00F7", "\u00F7", false},
        {"y with acute U+00FD", "\u00FD", false},
        {"an emoji (a surrogate pair)", "ab\U0001F600", false},
        {"a blank", "ab cd", false},
        {"eleven units", "abcdefghijk", false},
        {"colour-code brackets", "[ff0000]a", false},
        {"not UTF-8", "ab\xff", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nickname_rule::FollowsCharacterRule(c.nickname), c.accepted) << c.name;
    }
}

TEST(NicknameRuleTest, FilterWordsMatchAsExactParts) {
    Account account;
    account.Filter_US = {"BAD"};
    account.Filter_JA = {"\u30D0\u30AB"};
    EXPECT_EQ(nickname_rule::Check("abcBADxyz", account), Verdict::FilteredWord);
    EXPECT_EQ(nickname_rule::Check("abcbadxyz", account), Verdict::Accepted) << "case-sensitive";
    EXPECT_EQ(nickname_rule::Check("a\u30D0\u30AB", account), Verdict::FilteredWord) << "every list counts";
    // The character rule is checked first: a long name holding a filter word is a bad name.
    EXPECT_EQ(nickname_rule::Check("BADBADBADBAD", account), Verdict::BadCharacters);
    // An empty word in a list would refuse every name.
    account.Filter_KO = {""};
    EXPECT_EQ(nickname_rule::Check("fine", account), Verdict::Accepted);
}

}  // namespace
