/*
 * Checks how the nickname word lists are split into words and loaded, first from texts held in a
 * map and then from the packed assets. The lists load in the order Korean, English, Japanese, and
 * the first missing one ends the load.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/ranking/NicknameFilter.h"
#include "platform/log/Log.h"

namespace {

// Paths must match a map key exactly; one left out of the map stands for a missing file.
TextResourceLoader Serve(std::map<std::string, std::string> files) {
    return [files = std::move(files)](const std::string& path) -> std::optional<std::string> {
        const auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second;
    };
}

using Words = std::vector<std::string>;

}  // namespace

TEST(NicknameFilter, SplitsWordListsIntoWords) {
    // Blank lines and a leading byte order mark give no words, while a blank inside a line stays
    // part of its word. The mark is a separate literal because the f of "first" would otherwise be
    // read as another hex digit of the escape.
    const std::pair<const char*, Words> cases[] = {
        {"bad\r\nworse\r\n", {"bad", "worse"}},
        {"bad\r\n\r\n\r\nworse", {"bad", "worse"}},
        {"bad\nworse\rworst", {"bad", "worse", "worst"}},
        {"\xEF\xBB\xBF" "first\r\n", {"first"}},
        {"two words\r\n", {"two words"}},
        {"", {}},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(NicknameFilter::SplitWords(text), words) << text;
}

TEST(NicknameFilter, LoadsTheThreeListsAndStopsAtAMissingOne) {
    const std::map<std::string, std::string> all = {
        {"filter_ko_kr", "바보\r\n"}, {"filter_en_us", "admin\r\nidiot\r\n"}, {"filter_ja_jp", "ばか\r\n"}};
    NicknameFilterLists lists;
    EXPECT_TRUE(NicknameFilter::GetFilterList(Serve(all), lists));
    EXPECT_EQ(lists.korean, Words{"바보"});
    EXPECT_EQ(lists.english, (Words{"admin", "idiot"}));
    EXPECT_EQ(lists.japanese, Words{"ばか"});

    // Without the English list the Japanese one is not loaded either; lists keep what they held.
    logging::Capture capture;
    // Each list starts with content of its own, so the checks can tell replaced from untouched:
    // Korean goes from empty to "a", the other two keep their words.
    NicknameFilterLists partial{{}, {"kept"}, {"kept too"}};
    EXPECT_FALSE(NicknameFilter::GetFilterList(Serve({{"filter_ko_kr", "a\r\n"}, {"filter_ja_jp", "b\r\n"}}), partial));
    EXPECT_EQ(partial.korean, Words{"a"});
    EXPECT_EQ(partial.english, Words{"kept"});
    EXPECT_EQ(partial.japanese, Words{"kept too"});
    EXPECT_TRUE(capture.Contains("filter_en_us"));
}

TEST(NicknameFilter, PackedListsLoadFromTheAssets) {
    NicknameFilterLists lists;
    ASSERT_TRUE(NicknameFilter::GetFilterList(FilesUnder({QELVO_ASSETS_DIR}), lists));
    EXPECT_FALSE(lists.korean.empty());
    EXPECT_FALSE(lists.english.empty());
    EXPECT_FALSE(lists.japanese.empty());
    for (const auto* list : {&lists.korean, &lists.english, &lists.japanese}) {
        // A leftover line break inside a word would mean that the real files hold a break the
        // splitting does not handle.
        for (const auto& word : *list) EXPECT_EQ(word.find_first_of("\r\n"), std::string::npos) << word;
    }
}
