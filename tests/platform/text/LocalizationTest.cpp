/*
 * Exercises the translation table from parsing to lookup to change notices. A tab-separated text
 * is loaded, its header row names the languages, and a lookup tries the wanted language, then US,
 * then returns the key itself. A load either replaces the table or leaves the former one in force,
 * and a language change calls the subscribers within SetLanguage. Log captures check that faults
 * are reported and that the asset file loads without any message.
 */
#include "platform/text/Localization.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/text/ArabicShaper.h"

namespace {

using text::Localization;

// A byte-order mark, a comment, CR LF endings, an empty cell, a short row and an escaped line break.
constexpr std::string_view kTable =
    "\xEF\xBB\xBF# screen texts\r\n"
    "KEY\tUS\tKR\tAR\r\n"
    "stage\tStage\t스테이지\tالمرحلة\r\n"
    "Carat\tCarat\t\tقيراط\r\n"
    "ok\tOK\r\n"
    "maildetail\tLine one\\nLine two\\\\n\t\t\r\n"
    "\r\n";

// Uses EXPECT_TRUE because a gtest ASSERT macro returns without a value and so cannot stand in a
// function that returns a Localization.
Localization Loaded() {
    Localization dictionary;
    EXPECT_TRUE(dictionary.LoadText(kTable));
    return dictionary;
}

TEST(Localization, TextsInTheCurrentLanguageFallBackToUsThenToTheKey) {
    Localization dictionary = Loaded();
    EXPECT_EQ(dictionary.Language(), "US");
    EXPECT_EQ(dictionary.Languages(), (std::vector<std::string>{"US", "KR", "AR"}));
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    };
    // Keys are case-sensitive, so "STAGE" comes back as itself. In maildetail the table holds a
    // backslash and n, which becomes a line feed, while the doubled backslash before the last n
    // becomes one backslash and leaves the n a plain letter.
    const Case cases[] = {
        {"KR", "stage", "스테이지"},  {"AR", "stage", "المرحلة"}, {"US", "stage", "Stage"},
        {"KR", "Carat", "Carat"},     {"KR", "ok", "OK"},         {"AR", "missing", "missing"},
        {"US", "maildetail", "Line one\nLine two\\n"},            {"KR", "STAGE", "STAGE"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dictionary.SetLanguage(c.language));
        EXPECT_EQ(dictionary.Get(c.key), c.expected) << c.language << " " << c.key;
        // Naming the language in the call must give the same answer as making it current,
        // fallbacks included.
        EXPECT_EQ(dictionary.Get(c.key, c.language), c.expected) << c.language << " " << c.key;
    }
    // JP is no column of this table, so the lookup falls back to US just as an empty cell does.
    EXPECT_EQ(dictionary.Get("stage", "JP"), "Stage");
    EXPECT_TRUE(dictionary.HasKey("ok"));
    EXPECT_FALSE(dictionary.HasKey("missing"));
}

TEST(Localization, UnusableTablesAreRefusedAndTheLoadedOneStays) {
    Localization dictionary = Loaded();
    ASSERT_TRUE(dictionary.SetLanguage("KR"));
    logging::Capture capture;
    // In order: no content, no header after the comment, a first row that is not a KEY header, no
    // US column to fall back to, a language named twice, and a column with an empty name.
    const char* unusable[] = {
        "", "# only a comment\n", "stage\tStage\n", "KEY\tKR\tAR\nstage\ta\tb\n", "KEY\tUS\tUS\n", "KEY\tUS\t\tKR\n",
    };
    for (const char* table : unusable) EXPECT_FALSE(dictionary.LoadText(table, "bad.tsv")) << table;
    // The capture starts after the good table has loaded, so the count holds one message for each
    // refused table.
    EXPECT_EQ(capture.Lines().size(), std::size(unusable));
    EXPECT_EQ(dictionary.Language(), "KR");
    EXPECT_EQ(dictionary.Get("stage"), "스테이지");
    EXPECT_FALSE(dictionary.LoadFile("/nonexistent/texts.tsv"));
    EXPECT_EQ(dictionary.Get("stage"), "스테이지");
}

TEST(Localization, FaultyRowsAreSkippedAndTheRestLoads) {
    Localization dictionary;
    logging::Capture capture;
    ASSERT_TRUE(dictionary.LoadText("KEY\tUS\tKR\n"
                                    "ok\tOK\t확인\n"
                                    "ok\tAgain\t다시\n"        // repeated key: the first row stays
                                    "\tNo key\n"              // skipped
                                    "yes\tYes\t\xC3\n"         // broken UTF-8 cell: falls back to US
                                    "no\tNo\t아니요\textra\n",  // extra cell ignored
                                    "rows.tsv"));
    ASSERT_TRUE(dictionary.SetLanguage("KR"));
    EXPECT_EQ(dictionary.Get("ok"), "확인");
    EXPECT_EQ(dictionary.Get("yes"), "Yes");
    EXPECT_EQ(dictionary.Get("no"), "아니요");
    EXPECT_EQ(capture.Lines().size(), 4u);
    EXPECT_TRUE(capture.Contains("rows.tsv line 3"));
}

TEST(Localization, LoadingKeepsTheLanguageWhileTheNewTableHasIt) {
    Localization dictionary = Loaded();
    ASSERT_TRUE(dictionary.SetLanguage("AR"));
    ASSERT_TRUE(dictionary.LoadText("KEY\tUS\tAR\nok\tOK\tموافق\n"));
    EXPECT_EQ(dictionary.Language(), "AR");
    // This table has no AR column, so the current language cannot be kept and goes back to US.
    ASSERT_TRUE(dictionary.LoadText("KEY\tUS\tKR\nok\tOK\t확인\n"));
    EXPECT_EQ(dictionary.Language(), "US");
}

TEST(Localization, LanguageChangeIsBroadcastInSubscriptionOrder) {
    Localization dictionary = Loaded();
    std::vector<std::string> calls;
    // Declared before the first listener because that lambda captures it by reference. It gets its
    // real value from the later Subscribe call, well before any SetLanguage runs the lambda.
    Localization::Subscription second = 0;
    const auto first = dictionary.Subscribe([&](const std::string& language) {
        calls.push_back("first " + language);
        dictionary.Unsubscribe(second);  // a listener may drop another while being told
    });
    second = dictionary.Subscribe([&](const std::string& language) { calls.push_back("second " + language); });
    const auto third = dictionary.Subscribe([&](const std::string& language) {
        // Reads the dictionary during the broadcast, which shows that the new language is already
        // in force when listeners are told.
        calls.push_back("third " + language + " " + dictionary.Get("stage"));
    });

    logging::Capture capture;
    EXPECT_FALSE(dictionary.SetLanguage("XX"));  // unknown: nothing changes, nobody is told
    EXPECT_TRUE(dictionary.SetLanguage("US"));   // no change: nobody is told
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(dictionary.Language(), "US");

    EXPECT_TRUE(dictionary.SetLanguage("KR"));
    // The second listener is missing because the first removed it before its turn came; the third
    // is still reached although the list changed during the broadcast.
    EXPECT_EQ(calls, (std::vector<std::string>{"first KR", "third KR 스테이지"}));

    EXPECT_TRUE(dictionary.Unsubscribe(first));
    EXPECT_FALSE(dictionary.Unsubscribe(first));
    // Already removed from inside the first listener, so there is nothing left to remove.
    EXPECT_FALSE(dictionary.Unsubscribe(second));
    calls.clear();
    EXPECT_TRUE(dictionary.SetLanguage("AR"));
    EXPECT_EQ(calls, (std::vector<std::string>{"third AR المرحلة"}));
    EXPECT_TRUE(dictionary.Unsubscribe(third));
}

TEST(Localization, ShippedTextsLoadCleanlyWithEveryKeyTheScreensUse) {
    logging::Capture capture;
    Localization dictionary;
    ASSERT_TRUE(dictionary.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
    // The streamed front() is evaluated only when the expectation fails, that is, when there is at
    // least one line; on success the empty list is not touched.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
    for (const char* language : {"US", "KR", "JP", "AR"}) EXPECT_TRUE(dictionary.HasLanguage(language)) << language;

    const char* keys[] = {"stage", "score", "maxscore", "level", "goversave", "Carat", "needcarat", "ok", "yes", "no",
                          "buyfail", "buysuccess", "restoresuccess", "gsave_complete", "gload_complete", "gnosave",
                          "goverload", "networkfail", "noreward", "failtoretry", "failtomain", "gerreward", "rank1",
                          "rank8", "rank12", "rank13", "rank14", "rank15", "rank16", "rank17", "rank18", "rank19",
                          "pushmsg", "maildetail", "sharename", "sharemessage2", "setting_arap"};
    for (const char* key : keys) {
        EXPECT_TRUE(dictionary.HasKey(key)) << key;
        // The shaped result is dropped on purpose: the call is made for the messages it may log,
        // which the check after the loop looks for. A key without Arabic text passes its US
        // fallback through the shaper.
        text::ArabicShaper::Shape(dictionary.Get(key, "AR"));
    }
    EXPECT_TRUE(capture.Lines().empty());  // every Arabic text shapes without complaint
}

TEST(Localization, CurrentCanBeReplacedAndRestored) {
    Localization replacement = Loaded();
    text::SetCurrentLocalization(&replacement);
    EXPECT_EQ(text::CurrentLocalization().Get("ok"), "OK");
    // The replacement is a local handed over by pointer, so it is taken out before the test ends.
    // Afterwards "ok" finds no text and comes back as the key.
    text::SetCurrentLocalization(nullptr);
    EXPECT_EQ(text::CurrentLocalization().Get("ok"), "ok");
}

}  // namespace
