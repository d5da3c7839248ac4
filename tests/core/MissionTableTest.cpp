/*
 * Follows the mission table from its enciphered Base64 text to the rows DBMgr hands out. A loader
 * serves the text under one path, Cryptography deciphers it, CsvReader joins the two, and DBMgr
 * splits the lines and cells into rows keyed by Index. The later tests skip the cipher and feed
 * plain text to the row reader, then check the line, cell and cleaning steps alone. Broken input
 * is expected to show as missing rows and log lines, while LoadDataBase still returns true.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/tables/Cryptography.h"
#include "core/tables/CsvReader.h"
#include "core/tables/DBMgr.h"
#include "platform/log/Log.h"

namespace {

// The key the fixture below was enciphered with.
constexpr const char* fixtureKey = "Fixture-Key-For-Mission-Tests-01";

// Opened in binary mode so line breaks arrive byte for byte, which the comparison of deciphered
// text with the CSV file needs. A file that cannot be opened gives an empty string, not an error.
std::string ReadFixture(const char* name) {
    std::ifstream file(std::string(QELVO_SOURCE_DIR) + "/tests/core/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The enciphered table as the game packs it, served under DataBase/Achievement_Rovivo.
TextResourceLoader ServeMissionTable(std::string enciphered, int* reads = nullptr) {
    // The loader owns its copy of the text, but `reads` stays a plain pointer to the caller's
    // counter, which must outlive the loader.
    return [enciphered = std::move(enciphered), reads](const std::string& path) -> std::optional<std::string> {
        if (path != "DataBase/Achievement_Rovivo") return std::nullopt;
        if (reads) ++*reads;
        return enciphered;
    };
}

// A plain copy of the four columns, so whole tables can be compared as vectors.
struct Row {
    int index, reward, type, count;
};

std::vector<Row> RowsOf(const DBMgr& manager) {
    std::vector<Row> rows;
    for (const auto& [index, row] : manager.GetAll<DBAchievement>()) {
        rows.push_back({row->Index, row->RewardCarat, row->Type, row->Count});
    }
    return rows;
}

// Comparing two vectors of Row finds this operator through the namespace of Row, so it must stay
// in the same namespace as the type.
bool operator==(const Row& a, const Row& b) {
    return a.index == b.index && a.reward == b.reward && a.type == b.type && a.count == b.count;
}

}  // namespace

TEST(MissionTable, DeciphersAFileMadeByTheOpensslCommandLine) {
    // tests/core/data/mission_fixture.b64 was made from mission_fixture.csv with
    //   KEY='Fixture-Key-For-Mission-Tests-01'
    //   openssl enc -aes-256-cbc -K $(printf %s "$KEY" | xxd -p -c 64)
    //       -iv $(printf %s "${KEY:0:16}" | xxd -p -c 64) -base64
    //       -in mission_fixture.csv -out mission_fixture.b64
    // (one command line)
    // (its Base64 is wrapped at 64 characters, as the command writes it).
    const Cryptography cryptography(fixtureKey);
    EXPECT_EQ(cryptography.DecryptAES256(ReadFixture("mission_fixture.b64")), ReadFixture("mission_fixture.csv"));

    DBMgr manager;
    manager.SetCsvReader(CsvReader(ServeMissionTable(ReadFixture("mission_fixture.b64")), cryptography));
    manager.Initialize();
    EXPECT_TRUE(manager.LoadDataBase());
    // Type comes back as a number: StageClear is 1, StageFail 2, CollectStar 4, StageContinue 8
    // and UseItem 16. The row 2001, 15, 4, 15 is therefore a CollectStar mission with a count of
    // 15.
    EXPECT_EQ(RowsOf(manager), (std::vector<Row>{{1, 10, 1, 5}, {2, 20, 1, 10}, {2001, 15, 4, 15}}));
    ASSERT_TRUE(manager.FindAchievement(2001).has_value());
    EXPECT_EQ(manager.FindAchievement(2001)->Count, 15);
    EXPECT_FALSE(manager.FindAchievement(3).has_value());
}

TEST(MissionTable, EncipherAndDecipherRoundTrip) {
    const Cryptography cryptography(fixtureKey);
    const std::string plain = "Index,RewardCarat,Type,Count\r\n7,1,UseItem,30\r\n";
    const auto enciphered = cryptography.EncryptAES256(plain);
    ASSERT_TRUE(enciphered.has_value());
    EXPECT_EQ(cryptography.DecryptAES256(*enciphered), plain);
}

TEST(MissionTable, WrongKeyBadBase64OrBadPaddingGiveNoTable) {
    const Cryptography rightKey(fixtureKey);
    const std::string enciphered = *rightKey.EncryptAES256("Index,RewardCarat,Type,Count\r\n1,10,StageClear,5\r\n");
    // The 49 characters of plain text are padded to 64 bytes, four AES blocks, which take 88
    // Base64 characters. The first 64 characters hold three whole blocks, so cutting 24 removes
    // exactly the fourth, and the 24 added below put one block back. The length stays valid and
    // only the padding is wrong.
    std::string badPadding = enciphered;
    badPadding.resize(badPadding.size() - 24);  // drops the last block: the new last block is not padding
    badPadding += "AAAAAAAAAAAAAAAAAAAAAA==";
    struct Case {
        const char* name;
        const char* key;
        std::string text;
    };
    const Case cases[] = {
        {"wrong key", "Another-Key-For-Mission-Tests-02", enciphered},
        {"key too short", "short", enciphered},
        {"not Base64", fixtureKey, "this is not Base64!"},
        {"bad padding", fixtureKey, badPadding},
        {"empty resource", fixtureKey, ""},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a line logged by one case cannot satisfy the check of
        // the next.
        logging::Capture capture;
        DBMgr manager;
        manager.SetCsvReader(CsvReader(ServeMissionTable(c.text), Cryptography(c.key)));
        manager.Initialize();
        // The return value does not tell whether rows were read. A failed table shows as an empty
        // GetAll, a null row and at least one log line.
        EXPECT_TRUE(manager.LoadDataBase()) << c.name;
        EXPECT_TRUE(manager.GetAll<DBAchievement>().empty()) << c.name;
        EXPECT_EQ(manager.Get<DBAchievement>(1), nullptr) << c.name;
        EXPECT_FALSE(capture.Lines().empty()) << c.name;
    }
}

TEST(MissionTable, LoadDataBaseReadsOnce) {
    const Cryptography cryptography(fixtureKey);
    int reads = 0;
    DBMgr manager;
    manager.SetCsvReader(CsvReader(ServeMissionTable(ReadFixture("mission_fixture.b64"), &reads), cryptography));
    manager.Initialize();
    EXPECT_TRUE(manager.LoadDataBase());
    EXPECT_TRUE(manager.LoadDataBase());
    manager.Initialize();  // after the load it keeps the store
    // One read after two loads and a second Initialize; the three rows checked below show that the
    // late Initialize did not empty the store.
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(manager.GetAll<DBAchievement>().size(), 3u);
}

TEST(MissionTable, MissingResourceStillCountsAsLoaded) {
    logging::Capture capture;
    DBMgr manager;
    // This loader finds nothing under any path, unlike the empty resource above, which is found
    // but holds no text. Both count as loaded, and here the log must name the path.
    manager.SetCsvReader(CsvReader([](const std::string&) { return std::optional<std::string>(); }, Cryptography(fixtureKey)));
    manager.Initialize();
    EXPECT_TRUE(manager.LoadDataBase());
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_TRUE(capture.Contains("DataBase/Achievement_Rovivo"));
}

TEST(MissionTableCsv, RowsFromTheDecipheredText) {
    const std::string header = "Index,RewardCarat,Type,Count";
    struct Case {
        const char* name;
        std::string text;
        std::vector<Row> rows;
        const char* logged;  // a fragment of a log line, or nullptr
    };
    const Case cases[] = {
        {"plain rows, CR LF", header + "\r\n1,10,StageClear,5\r\n2,20,CollectStar,6", {{1, 10, 1, 5}, {2, 20, 4, 6}}, nullptr},
        {"every line break kind", header + "\n1,1,StageFail,1\r2,2,StageContinue,2\n\r3,3,UseItem,3",
         {{1, 1, 2, 1}, {2, 2, 8, 2}, {3, 3, 16, 3}}, nullptr},
        {"quoted number", header + "\n\"12\",1,StageClear,3", {{12, 1, 1, 3}}, nullptr},
        {"comma inside quotes stays in its cell", header + "\n5,\"1,000\",StageClear,3", {}, "not a number"},
        {"backslashes removed", header + "\n6,\\1\\0,StageClear,4", {{6, 10, 1, 4}}, nullptr},
        {"final line break adds no row", header + "\r\n1,10,StageClear,5\r\n", {{1, 10, 1, 5}}, nullptr},
        {"header only", header + "\r\n", {}, nullptr},
        {"no header line", "", {}, nullptr},
        {"three header columns ignore Count", "Index,RewardCarat,Type\n1,10,StageClear,5\n2,20,StageClear,9",
         {{1, 10, 1, 0}, {2, 20, 1, 0}}, nullptr},
        {"short row carries the row before", header + "\n1,10,CollectStar,5\n2", {{1, 10, 4, 5}, {2, 10, 4, 5}}, nullptr},
        {"unknown type keeps the one before", header + "\n1,10,StageFail,5\n2,10,Jump,6", {{1, 10, 2, 5}, {2, 10, 2, 6}},
         "Error ReadAchievement"},
        {"unknown type on the first row is none", header + "\n1,10,Jump,6", {{1, 10, 0, 6}}, "Error ReadAchievement"},
        {"empty first cell skipped", header + "\n,10,StageClear,6\n2,1,StageClear,1", {{2, 1, 1, 1}}, nullptr},
        {"duplicate index keeps the first", header + "\n1,10,StageClear,5\n1,99,StageClear,99\n2,20,StageClear,7",
         {{1, 10, 1, 5}, {2, 20, 1, 7}}, "repeats Index 1"},
        {"cell that is not a number skips its row", header + "\n1,10,StageClear,5\n2,ten,StageClear,6\n3,30,StageClear",
         {{1, 10, 1, 5}, {3, 30, 1, 5}}, "line 3 column 2 is not a number"},
        {"number too large skips its row", header + "\n1,10,StageClear,99999999999", {}, "not a number"},
        {"blanks and sign around numbers", header + "\n 4 ,+5,StageClear,-1", {{4, 5, 1, -1}}, nullptr},
    };
    for (const auto& c : cases) {
        logging::Capture capture;
        DBMgr manager;
        manager.Initialize();
        // Works on an initialized manager without a CsvReader, so a failure here lies in the row
        // reading and not in the cipher or the loader.
        manager.ReadAchievementText(c.text);
        EXPECT_EQ(RowsOf(manager), c.rows) << c.name;
        // A case without a fragment makes no claim about the log; it does not demand silence.
        if (c.logged) {
            EXPECT_TRUE(capture.Contains(c.logged)) << c.name;
        }
    }
}

TEST(MissionTableCsv, SplitsLinesAndCellsLikeTheTableWasWritten) {
    using Lines = std::vector<std::string_view>;
    // CR LF and LF CR each count as one break, as do a lone LF and a lone CR. Two CR LF pairs in a
    // row leave an empty line between them, and a final break leaves one at the end.
    EXPECT_EQ(DBMgr::SplitLines("a\r\nb\n\rc\nd\re"), (Lines{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(DBMgr::SplitLines("a\r\n\r\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(DBMgr::SplitLines("a\n"), (Lines{"a", ""}));
    // Splitting leaves the quotes in place and only uses them to tell which commas separate cells;
    // CleanCell then strips quotes and backslashes.
    EXPECT_EQ(DBMgr::SplitCells("1,\"a,b\",\"c\"\"d,e\",f"), (Lines{"1", "\"a,b\"", "\"c\"\"d,e\"", "f"}));
    EXPECT_EQ(DBMgr::CleanCell("\"\"x\\y\"\""), "xy");
}
