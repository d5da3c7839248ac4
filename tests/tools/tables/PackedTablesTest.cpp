/*
 * Checks the contents of the generated asset tables by loading them through the game's own
 * readers. The string and dummy player tables go through TableManager, with StringManager looking
 * up the texts; the missions go through DBMgr, which is given a CSV reader holding the table key
 * before it initializes and loads. Neither test shares state with the other.
 */
#include <gtest/gtest.h>

#include "core/tables/Cryptography.h"
#include "core/tables/CsvReader.h"
#include "core/tables/DBMgr.h"
#include "core/tables/StringManager.h"
#include "core/tables/TableManager.h"
#include "platform/log/Log.h"

namespace {

TextResourceLoader GeneratedAssets() { return FilesUnder({QELVO_GENERATED_ASSETS_DIR}); }

}  // namespace

TEST(PackedTables, StringTableHasAnEnglishTextForEveryKey) {
    // Must exist before Load so that it hears what loading logs; any line at all fails the test.
    logging::Capture capture;
    TableManager tables;
    tables.Load(GeneratedAssets());
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
    const StringManager strings(tables);
    ASSERT_EQ(tables.GetAllStrings().size(), static_cast<std::size_t>(StringIndex::Count));
    for (int value = 0; value < static_cast<int>(StringIndex::Count); ++value) {
        const auto index = static_cast<StringIndex>(value);
        const std::string text = strings.GetString(index);
        EXPECT_EQ(text.find("[ffff00]"), std::string::npos) << StringIndexName(index);
    }
    EXPECT_EQ(strings.GetString(StringIndex::OK), "OK");
    EXPECT_EQ(strings.GetString(Language::Korean, StringIndex::LanguageName), "한국어");
    EXPECT_FALSE(tables.GetAllDummyPlayers().empty());
    ASSERT_NE(tables.FindDummyPlayer(1), nullptr);
    EXPECT_FALSE(tables.FindDummyPlayer(1)->Name.empty());
}

TEST(PackedTables, MissionTableDeciphersWithTheSettingsKeyAndCoversAFullGame) {
    DBMgr missions;
    missions.SetCsvReader(CsvReader(GeneratedAssets(), Cryptography(QELVO_TABLE_TEXT_KEY)));
    missions.Initialize();
    ASSERT_TRUE(missions.LoadDataBase());

    // Each series walks Index by one from its first row; the profile load moves finished players
    // from rows 63..108 and 2063..2108 to the next row, so those must exist, and the last targets
    // reach the end of the game: 12,000 stages and their 36,000 stars.
    struct Series {
        // The Index of the series' first row, the Type all its rows share, and the Count its last
        // row must reach.
        int first;
        int type;
        int lastTarget;
    };
    for (const Series series : {Series{1, 1, 12000}, Series{2001, 4, 36000}}) {
        int index = series.first;
        int previousCount = 0;
        const DBAchievement* row = nullptr;
        // Stops at the first Index without a row, so a gap would cut the series short and show in
        // the checks after the loop.
        for (; const DBAchievement* next = missions.Get<DBAchievement>(index); ++index) {
            row = next;
            EXPECT_EQ(row->Type, series.type) << index;
            EXPECT_GT(row->Count, previousCount) << index;
            EXPECT_GT(row->RewardCarat, 0) << index;
            previousCount = row->Count;
        }
        ASSERT_NE(row, nullptr);
        // index is now one past the last row. For the first series the last Index must exceed 109,
        // the row that players on 108 move to; for the second, 2109.
        EXPECT_GT(index - 1, series.first + 108) << "rows after the migrated ones";
        EXPECT_EQ(row->Count, series.lastTarget);
    }
}
