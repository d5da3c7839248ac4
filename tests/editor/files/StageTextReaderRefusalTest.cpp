/*
 * Feeds the reader one malformed stage text after another and checks that each is refused with a
 * message naming the trouble and with no records handed back. The cases cover the markers, the
 * number of lines, the width of lines and the single values.
 */
#include <gtest/gtest.h>

#include "editor/files/StageText.h"

// The reader takes a text whole or not at all, and says which line it stopped at.
TEST(StageTextReader, RefusesTextsTheBoardCannotShow) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"empty text", "", "no second \"[data]\""},
        {"no second [data]", "[data]\r\n1,0,\r\n5,0,\r\n", "line 3: no second \"[data]\""},
        {"no kind lines", "[data]\r\n[data]\r\n5,0,\r\n", "line 2: no kind lines"},
        {"a hit-point line more", "[data]\r\n1,0,\r\n[data]\r\n5,0,\r\n5,0,\r\n", "1 kind lines but 2 hit-point lines"},
        {"a hit-point line less", "[data]\r\n1,0,\r\n1,0,\r\n[data]\r\n5,0,\r\n", "2 kind lines but 1 hit-point lines"},
        {"hit-point line longer", "[data]\r\n1,0,\r\n[data]\r\n5,0,0,\r\n", "line 4: 3 hit-point values for 2 kinds"},
        {"hit-point line shorter", "[data]\r\n1,0,\r\n[data]\r\n5,\r\n", "line 4: 1 hit-point values for 2 kinds"},
        {"bad kind text", "[data]\r\n1,Brick,\r\n[data]\r\n5,0,\r\n", "line 2: kind \"Brick\" is neither"},
        {"bad hit points", "[data]\r\n1,0,\r\n[data]\r\n5.5,0,\r\n", "line 4: hit points \"5.5\" are not"},
        {"lines of different widths", "[data]\r\n1,0,\r\n1,\r\n[data]\r\n5,0,\r\n5,\r\n",
         "line 3: 1 values where the first kind line has 2"},
        {"a kind line of commas only", "[data]\r\n,,\r\n[data]\r\n,,\r\n", "line 2: a kind line without values"},
    };
    for (const Case& c : cases) {
        const StageTextRead read = ReadStageText(c.text);
        EXPECT_FALSE(read.ok) << c.name;
        // A case holds only a part of the message, so wording after it may change.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
        EXPECT_TRUE(read.records.empty()) << c.name;
    }
}
