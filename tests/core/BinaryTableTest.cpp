/*
 * Builds table files byte by byte and checks how the readers decode, refuse or partly keep them.
 * TableBytes produces the layout: a row count, then rows of 4-byte numbers and length-prefixed
 * texts. The bytes go straight into a table through LoadBytes, or through a resource loader into
 * TableManager, from which StringManager answers by language and key. A failed load is told by its
 * return value and the log, since rows read before the damage stay in the table.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/tables/DummyPlayerTable.h"
#include "core/tables/StringManager.h"
#include "core/tables/StringTable.h"
#include "core/tables/TableManager.h"
#include "platform/log/Log.h"

namespace {

// Table file bytes written the way the table builder writes them.
struct TableBytes {
    std::string bytes;

    // The lowest byte goes first, so 2 becomes 02 00 00 00.
    TableBytes& Int(std::int32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xff);
        return *this;
    }
    // The length counts bytes, not characters, so a Korean syllable counts as three. It is written
    // in groups of seven bits, lowest first, and the top bit of a byte says that another group
    // follows.
    TableBytes& Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        for (; length >= 0x80; length >>= 7) bytes += static_cast<char>((length & 0x7f) | 0x80);
        bytes += static_cast<char>(length);
        bytes += text;
        return *this;
    }
    // Adds bytes without a length, for prefixes that lie about what follows.
    TableBytes& Raw(std::string_view raw) {
        bytes += raw;
        return *this;
    }
    TableBytes& Player(int id, std::string_view name, int score) { return Int(id).Text(name).Int(score); }
    // A row has 14 text columns after its key, so the 12 unused ones are written as empty texts.
    // With fewer, the reader would take the next row's key for text.
    TableBytes& StringRow(StringIndex id, std::string_view english, std::string_view korean = "") {
        Int(static_cast<std::int32_t>(id)).Text(english).Text(korean);
        for (int column = 2; column < 14; ++column) Text("");
        return *this;
    }
};

// The using declaration makes LoadBytes public here, so tests can pass bytes without a resource
// loader.
class TestDummyPlayerTable : public DummyPlayerTable {
public:
    using DummyPlayerTable::LoadBytes;
};

}  // namespace

TEST(BinaryTableReader, TextLengthInSevenBitGroups) {
    const std::string text200(200, 'x');
    const auto bytes = TableBytes().Text(text200).bytes;
    // 200 is 1 times 128 plus 72. The low group 72 (0x48) with the top bit set is 0xC8, and the 1
    // left over is the second byte.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x01);
    BinaryTableReader reader(bytes);
    EXPECT_EQ(reader.ReadString(), text200);
    EXPECT_EQ(reader.Remaining(), 0u);
}

// A file that breaks off returns false but keeps the complete rows before the break: the second
// row cut short leaves row 1, and a count of 0x7fffffff with one row leaves row 7. A count of 0 is
// a good, empty table, while no bytes at all is a failure.
TEST(BinaryTableLoad, DecodesGoodAndRefusesDamagedFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
        std::vector<int> ids;  // rows kept
    };
    const Case cases[] = {
        {"two rows", TableBytes().Int(2).Player(1, "Ann", 10).Player(2, "Bo", 20).bytes, true, {1, 2}},
        {"count 0 in 4 bytes", TableBytes().Int(0).bytes, true, {}},
        {"no bytes", "", false, {}},
        {"count cut short", "\x01\x00", false, {}},
        {"second row cut short", TableBytes().Int(2).Player(1, "Ann", 10).Int(2).Text("Bo").bytes, false, {1}},
        {"text longer than the rest", TableBytes().Int(1).Int(1).Raw("\x10" "abc").bytes, false, {}},
        // Six 7-bit groups, or five that overflow 32 bits: refused before anything is allocated.
        {"length prefix of 6 bytes", TableBytes().Int(1).Int(1).Raw("\xff\xff\xff\xff\xff\x01").bytes, false, {}},
        {"length prefix over 32 bits", TableBytes().Int(1).Int(1).Raw("\xff\xff\xff\xff\x7f").bytes, false, {}},
        {"huge length that fits 32 bits", TableBytes().Int(1).Int(1).Raw("\xff\xff\xff\xff\x0f").bytes, false, {}},
        {"negative row count", TableBytes().Int(-5).Player(1, "Ann", 10).bytes, false, {}},
        {"row count far beyond the data", TableBytes().Int(0x7fffffff).Player(7, "Cy", 70).bytes, false, {7}},
    };
    for (const auto& c : cases) {
        logging::Capture capture;
        TestDummyPlayerTable table;
        EXPECT_EQ(table.LoadBytes(c.bytes, "DummyPlayer"), c.loads) << c.name;
        std::vector<int> ids;
        for (const auto& [id, row] : table.GetAllItems()) ids.push_back(id);
        EXPECT_EQ(ids, c.ids) << c.name;
        // Refused bytes must leave a log line that names the table. Empty input is left out of
        // this check.
        if (!c.loads && !c.bytes.empty()) {
            EXPECT_TRUE(capture.Contains("DummyPlayer ")) << c.name;
        }
    }
}

// A resource that is absent and one that is present but empty both fail before the table is
// touched, so a failed reload does not cost the rows already held.
TEST(BinaryTableLoad, MissingOrEmptyResourceKeepsTheRowsHeld) {
    TestDummyPlayerTable table;
    ASSERT_TRUE(table.LoadBytes(TableBytes().Int(1).Player(3, "Di", 30).bytes, "DummyPlayer"));
    const TextResourceLoader nothing = [](const std::string&) { return std::optional<std::string>(); };
    const TextResourceLoader empty = [](const std::string&) { return std::optional<std::string>(""); };
    EXPECT_FALSE(table.Load(nothing, "Table", "DummyPlayer"));
    EXPECT_FALSE(table.Load(empty, "Table", "DummyPlayer"));
    ASSERT_NE(table.FindItem(3), nullptr);
    EXPECT_EQ(table.FindItem(3)->Name, "Di");
}

// A repeated key is not damage: the load succeeds, the later row is dropped and the following rows
// are still read.
TEST(BinaryTableLoad, DuplicateKeyKeepsTheFirstRowAndLogs) {
    logging::Capture capture;
    TestDummyPlayerTable table;
    EXPECT_TRUE(table.LoadBytes(TableBytes().Int(3).Player(5, "First", 1).Player(5, "Second", 2).Player(6, "Ed", 3).bytes,
                                "DummyPlayer"));
    EXPECT_EQ(table.FindItem(5)->Name, "First");
    EXPECT_EQ(table.GetFirstItem()->ID, 5);
    EXPECT_EQ(table.FindItem(4), nullptr);
    EXPECT_TRUE(capture.Contains("Int32 5 already exists."));
}

TEST(StringManager, TextsByKeyAndLanguage) {
    // Three cases in one file: an OK row with no Korean text, a complete Cancel row and a second
    // Cancel row that must not replace it.
    const std::string file = TableBytes()
                                 .Int(3)
                                 .StringRow(StringIndex::OK, "OK", "")
                                 .StringRow(StringIndex::Cancel, "Cancel", "취소")
                                 .StringRow(StringIndex::Cancel, "Duplicate")
                                 .bytes;
    TableManager tables;
    logging::Capture capture;
    tables.Load([&](const std::string& path) -> std::optional<std::string> {
        // Other tables get no resource, which is why the player table is still empty at the end.
        if (path == "Table/String") return file;
        return std::nullopt;
    });
    EXPECT_TRUE(capture.Contains("StringIndex Cancel already exists."));
    const StringManager strings(tables);
    struct Case {
        Language language;
        StringIndex index;
        const char* expected;
    };
    // A language outside the known ones is answered in English. An empty Korean text is not: it
    // gives a marked text with the key's name, so a missing translation is visible. A key without
    // a row gets a different mark.
    const Case cases[] = {
        {Language::Count, StringIndex::OK, "OK"},
        {Language::English, StringIndex::Cancel, "Cancel"},
        {Language::Korean, StringIndex::Cancel, "취소"},
        {Language::Korean, StringIndex::OK, "[ffff00]Empty String (OK)[-]"},
        {static_cast<Language>(99), StringIndex::Cancel, "Cancel"},
        {Language::English, StringIndex::CommingSoon, "[ffff00]Undefined String (CommingSoon)[-]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strings.GetString(c.language, c.index), c.expected) << static_cast<int>(c.index);
    }
    // The manager's own language stays Count, so it answers from the English column.
    EXPECT_EQ(strings.GetString(StringIndex::Cancel), "Cancel");
    EXPECT_EQ(tables.GetAllDummyPlayers().size(), 0u);
}
