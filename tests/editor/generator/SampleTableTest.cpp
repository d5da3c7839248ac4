/*
 * Tests for loading the generator's table of stage rows from XML and for looking a stage up in it.
 * Text goes through LoadText, or a file through LoadFile, and the tests then compare the parsed
 * rows and the captured log. Loading is lenient: a bad value becomes 0 and a doubtful row is kept
 * with a warning, while a row without a usable stage is skipped. Only a table that ends up without
 * rows makes the load fail. The log capture has to exist before the load whose messages it is
 * asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/generator/SampleTable.h"
#include "platform/log/Log.h"

namespace {

// The line break at the end puts each row on a line of its own, which the line numbers in the
// expected messages depend on.
std::string Row(const std::string& elements) { return "<Row>" + elements + "</Row>\n"; }

// The elements whose absence is logged. The others may be left out and are then 0 without a
// message.
constexpr const char* kRequired = "<LineCount>20</LineCount><StartHp>50</StartHp><StartHpBonus>3</StartHpBonus>"
                                  "<Blank>10</Blank><Default>100</Default>";

TEST(SampleTable, ReadsRowsAboveStageHundredWithBadValuesAsZero) {
    const std::string all = "<Triangle>8</Triangle><Item>2</Item><BrickItem>3</BrickItem>"
                            "<DefaultHpBonus>4</DefaultHpBonus><DefaultFix>5</DefaultFix><TriangleFix>6</TriangleFix>"
                            "<Total>170</Total>";
    const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Table>\n" +
                            Row("<Stage>100</Stage>" + std::string(kRequired) + all) +
                            Row("<Stage> 101 </Stage>" + std::string(kRequired) + all) +
                            Row("<Stage>150</Stage>" + std::string(kRequired) + "<Total>12.5</Total>") +
                            Row("<Stage>150</Stage><LineCount>7</LineCount>") +
                            Row("<Stage>152</Stage><LineCount>abc</LineCount><StartHp>2147483648</StartHp>"
                                "<StartHpBonus>-4</StartHpBonus><Blank>+7</Blank><Default>1,000</Default>"
                                "<Triangle>+-3</Triangle>") +
                            Row("<Stage></Stage>" + std::string(kRequired)) + Row(kRequired) + "</Table>\n";
    SampleTable table;
    logging::Capture log;
    ASSERT_TRUE(table.LoadText(xml, "map_9.xml"));

    ASSERT_EQ(table.xml_sample.size(), 4u);
    // The values follow the order of the schema's fields: Stage, LineCount, StartHp, StartHpBonus,
    // Blank, Default, Triangle, Item, BrickItem, DefaultHpBonus, DefaultFix, TriangleFix, Total.
    EXPECT_EQ(table.xml_sample[0], (MapXML_Schema{101, 20, 50, 3, 10, 100, 8, 2, 3, 4, 5, 6, 170}));
    // No Triangle..TriangleFix and a Total that is not whole: all 0.
    EXPECT_EQ(table.xml_sample[1], (MapXML_Schema{150, 20, 50, 3, 10, 100, 0, 0, 0, 0, 0, 0, 0}));
    // The first row of a stage is the one every pass uses.
    EXPECT_EQ(table.Find(150), &table.xml_sample[1]);
    // Letters, out of range and a separator give 0; a negative value and a plus sign are read.
    EXPECT_EQ(table.xml_sample[3], (MapXML_Schema{152, 0, 0, -4, 7, 0, 0, 0, 0, 0, 0, 0, 0}));

    EXPECT_TRUE(log.Contains("map_9.xml:3: skipped, Stage \"100\""));
    EXPECT_TRUE(log.Contains("map_9.xml:5: Total \"12.5\" is not a whole number"));
    EXPECT_TRUE(log.Contains("map_9.xml:6: no StartHp, taken as 0"));
    EXPECT_TRUE(log.Contains("map_9.xml:7: LineCount \"abc\" is not a whole number"));
    EXPECT_TRUE(log.Contains("map_9.xml:7: StartHp \"2147483648\""));
    EXPECT_TRUE(log.Contains("map_9.xml:8: skipped, Stage \"\""));
    EXPECT_TRUE(log.Contains("map_9.xml:9: skipped, the row has no Stage"));
}

TEST(SampleTable, FindsTheTypedStageOnly) {
    SampleTable table;
    table.xml_sample = {MapXML_Schema{.Stage = 150}, MapXML_Schema{.Stage = 151}};
    // Blanks around the number are dropped, but a blank inside it is not, so "15 0" below finds
    // nothing. The result points into the table itself, which is why addresses are compared.
    for (const char* typed : {"150", " 150 ", "\t150\n"}) {
        EXPECT_EQ(table.Find(typed), &table.xml_sample[0]) << typed;
    }
    for (const char* typed : {"150a", "MapID", "", "15 0", "152"}) {
        EXPECT_EQ(table.Find(typed), nullptr) << typed;
    }
}

TEST(SampleTable, WarnsAboutRowsThatWouldBreakTheGenerator) {
    struct Case {
        std::string elements;
        const char* warning;  // nullptr: no warning at all
    };
    // Stage 101 has 9 columns and stage 102 has 11, so two lines hold 18 or 22 cells. Fixed blocks
    // must fit into three lines: 20 + 8 = 28 is one too many for 27 cells, while 25 + 8 = 33 just
    // fills three lines of 11. The kinds in the fifth case add up to 70 + 5 = 75.
    const Case cases[] = {
        {"<Stage>101</Stage><LineCount>20</LineCount><Default>150</Default><Total>180</Total>", nullptr},
        {"<Stage>101</Stage><LineCount>61</LineCount><Total>100</Total>", "LineCount 61 is above the board's 60 lines"},
        {"<Stage>101</Stage><LineCount>2</LineCount><Total>19</Total>", "Total 19 is above the 18 cells"},
        {"<Stage>102</Stage><LineCount>2</LineCount><Total>22</Total>", nullptr},  // 11 columns
        {"<Stage>101</Stage><LineCount>9</LineCount><Default>70</Default><Item>5</Item><Total>74</Total>",
         "kinds add up to 75, above Total 74"},
        {"<Stage>101</Stage><LineCount>9</LineCount><DefaultFix>20</DefaultFix><TriangleFix>8</TriangleFix>"
         "<Total>81</Total>",
         "28 fixed blocks do not fit the 27 cells"},
        {"<Stage>102</Stage><LineCount>9</LineCount><DefaultFix>25</DefaultFix><TriangleFix>8</TriangleFix>"
         "<Total>99</Total>",
         nullptr},
        {"<Stage>101</Stage><LineCount>9</LineCount><Triangle>-1</Triangle><Total>81</Total>", "Triangle is negative"},
    };
    for (const Case& test : cases) {
        SampleTable table;
        logging::Capture log;
        const std::string required = "<StartHp>1</StartHp><StartHpBonus>1</StartHpBonus><Blank>1</Blank>";
        ASSERT_TRUE(table.LoadText("<T>" + Row(test.elements + required + (test.elements.find("<Default>") ==
                                   std::string::npos ? "<Default>0</Default>" : "")) + "</T>", "t.xml"));
        // A warning does not drop the row; it stays in the table in all cases.
        ASSERT_EQ(table.xml_sample.size(), 1u) << test.elements;
        std::size_t warnings = 0;
        for (const std::string& line : log.Lines()) warnings += line.find("t.xml:1:") != std::string::npos;
        if (test.warning) {
            EXPECT_TRUE(log.Contains(test.warning)) << test.elements;
        } else {
            EXPECT_EQ(warnings, 0u) << test.elements;
        }
    }
}

TEST(SampleTable, UnreadableTablesLeaveItEmptyAndSaySo) {
    const std::string missing = (std::filesystem::temp_directory_path() / "qelvo-no-such-table.xml").string();
    struct Case {
        std::string xml;
        const char* message;
    };
    // The first text holds a complete row but never closes Table, and still no row may be kept.
    // The other two hold no rows at all, which is reported with a message of its own.
    const Case cases[] = {
        {"<Table><Row><Stage>101</Stage></Row>", "is not a readable table"},
        {"", "the generator has no rows"},
        {"just text", "the generator has no rows"},
    };
    for (const Case& test : cases) {
        SampleTable table;
        logging::Capture log;
        EXPECT_FALSE(table.LoadText(test.xml, "bad.xml")) << test.xml;
        EXPECT_TRUE(table.xml_sample.empty());
        EXPECT_TRUE(log.Contains(test.message)) << test.xml;
    }
    SampleTable table;
    logging::Capture log;
    EXPECT_FALSE(table.LoadFile(missing));
    EXPECT_TRUE(log.Contains("cannot open"));
}

TEST(SampleTable, ExpandsNoEntitiesOfItsOwn) {
    // A document type that would pull in a file or grow by expansion is not read.
    const std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE T [<!ENTITY big \"1111111111\">"
                            "<!ENTITY file SYSTEM \"/etc/hostname\">]>\n<T><Row><Stage>101</Stage>"
                            "<LineCount>&big;</LineCount><Total>&file;</Total></Row></T>";
    SampleTable table;
    logging::Capture log;
    ASSERT_TRUE(table.LoadText(xml, "t.xml"));
    ASSERT_EQ(table.xml_sample.size(), 1u);
    // 1111111111 fits an int, so an expanded entity would show up here as a LineCount other than
    // 0.
    EXPECT_EQ(table.xml_sample[0].LineCount, 0);
    EXPECT_EQ(table.xml_sample[0].Total, 0);
}

TEST(SampleTable, ReadsAFile) {
    const auto path = std::filesystem::temp_directory_path() / "qelvo-gen1-table.xml";
    // The stream is a temporary: it is closed, and the text written out, at the end of this
    // statement, before LoadFile opens the file.
    std::ofstream(path) << "<T>" << Row("<Stage>201</Stage>" + std::string(kRequired)) << "</T>";
    SampleTable table;
    EXPECT_TRUE(table.LoadFile(path.string()));
    ASSERT_NE(table.Find(201), nullptr);
    EXPECT_EQ(table.Find(201)->Default, 100);
    std::filesystem::remove(path);
}

}  // namespace
