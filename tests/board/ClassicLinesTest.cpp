// Classic mode's random lines as drawn: the order of the draws with scripted numbers, and fifty
// levels from a seeded random source, line by line.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "board/Board_ClassicLines.h"
#include "platform/engine/RandomSource.h"

namespace {

using classic_lines::Cell;
using classic_lines::Line;

// A line as one character per column: '.' empty, 'o' extra ball, '-' '|' '+' the horizontal,
// vertical and cross line-damage items, '1' a plain brick, '2'..'5' the triangles.
std::string Picture(const Line& line) {
    std::string text;
    for (const Cell& cell : line.cells) {
        switch (cell.item) {
            case ItemType::Ball: text += 'o'; continue;
            case ItemType::HorizontalDamage: text += '-'; continue;
            case ItemType::VerticalDamage: text += '|'; continue;
            case ItemType::HoriVerticalDamage: text += '+'; continue;
            default: break;
        }
        text += cell.brick == BrickType::None ? '.' : static_cast<char>('0' + ToInt(cell.brick));
    }
    return text;
}

// Hands out the given numbers in order and keeps the ranges asked for.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<int> numbers) : numbers(numbers.begin(), numbers.end()) {}
    classic_lines::Draw Draw() {
        return [this](int low, int high) {
            asked.emplace_back(low, high);
            if (numbers.empty()) {
                ADD_FAILURE() << "more draws than scripted";
                return low;
            }
            const int next = numbers.front();
            numbers.pop_front();
            EXPECT_TRUE(low <= next && next < high) << next << " outside [" << low << ", " << high << ")";
            return next;
        };
    }
    std::deque<int> numbers;
    std::vector<std::pair<int, int>> asked;
};

TEST(ClassicLinesTest, TheDamageItemMovesTwoColumnsAwayFromTheExtraBall) {
    const int beside[classic_lines::kColumns] = {2, 3, 4, 1, 2, 7, 8, 5, 6};
    for (int ball = 0; ball < classic_lines::kColumns; ++ball) {
        EXPECT_EQ(classic_lines::DamageColumnBeside(ball), beside[ball]) << ball;
    }
}

TEST(ClassicLinesTest, DrawsComeInTheirOrderAndRejectTakenColumns) {
    // Ball 3, damage 3 (moved to 1), 4 bricks: 3 (the ball's), 1 (the damage item's), 0, 0 again,
    // 2, 5, 8 drawn; then per column: 0 plain (99), 1 the cross item (2), 2 a triangle (0, kind 4),
    // 5 plain (1), 8 plain (50).
    ScriptedDraws script({3, 3, 4, 3, 1, 0, 0, 2, 5, 8, 99, 2, 0, 4, 1, 50});
    const Line line = classic_lines::DrawLine(script.Draw(), 1, true);
    EXPECT_EQ(Picture(line), "1+4o.1..1");
    EXPECT_EQ(line.hitPoints, 2);
    EXPECT_TRUE(script.numbers.empty());
    const std::vector<std::pair<int, int>> ranges = {{0, 9}, {0, 9}, {4, 6}, {0, 9}, {0, 9}, {0, 9},
                                                      {0, 9}, {0, 9}, {0, 9}, {0, 9}, {0, 100}, {0, 3},
                                                      {0, 100}, {2, 6}, {0, 100}, {0, 100}};
    EXPECT_EQ(script.asked, ranges);
}

TEST(ClassicLinesTest, OnALineWithoutTheDamageItemItsColumnMayHoldABrick) {
    // Ball 0, damage 4, 4 bricks: 4, 1, 2, 3; level 0 draws no triangle kind.
    ScriptedDraws script({0, 4, 4, 4, 1, 2, 3, 0, 0, 0, 0});
    EXPECT_EQ(Picture(classic_lines::DrawLine(script.Draw(), 0, false)), "o1111....");
    EXPECT_TRUE(script.numbers.empty());
}

TEST(ClassicLinesTest, TrianglesGrowWithTheLevelUpToSeventyInAHundred) {
    struct Row {
        int level;
        float chance;
    };
    for (const Row& row : {Row{0, 0.0f}, Row{1, 0.5f}, Row{2, 1.0f}, Row{139, 69.5f}, Row{140, 70.0f}, Row{5000, 70.0f}}) {
        EXPECT_EQ(classic_lines::TriangleChance(row.level), row.chance) << row.level;
    }
    // At level 1 only a drawn 0 makes a triangle.
    ScriptedDraws script({0, 4, 4, 1, 2, 3, 5, 0, 3, 1, 0, 2, 99});
    EXPECT_EQ(Picture(classic_lines::DrawLine(script.Draw(), 1, false)), "o312.1...");
}

TEST(ClassicLinesTest, FiftyLevelsFromASeed) {
    // The line of each level from level 0 (the damage items mark the levels chosen for them); the
    // bricks of level L have L + 1 hit points.
    const std::vector<std::string> expected = {
        "11...1.o1", ".1..o1111", "...111o1.", "111o..1..", "1..o111.1",  // levels 0-4
        ".-1.1o.11", "11.111.o.", ".11..o1.1", "11..1.o.1", ".1.1.11o.",  // levels 5-9
        "12.1|o..1", "o12.111..", "o1..11..1", "11.41.o1.", ".1.1o1.1.",  // levels 10-14
        "1o1.11|.5", "1..111o..", "11.11o...", "o..11.311", "|11..11o.",  // levels 15-19
        "12o..11..", "o.111.5.1", "...111o31", ".1o1..12|", "551o1.1..",  // levels 20-24
        ".1111o.5.", "o1.1.51.1", "o11.1.1.1", ".o14..1|1", ".13o.1.1.",  // levels 25-29
        ".1.1.1o11", "121o31...", ".11o.3+.3", "o111.3.1.", "1..1o11..",  // levels 30-34
        "1...1.o11", "51..11+1o", "111.11o..", "5o4...31.", ".11.11.1o",  // levels 35-39
        "11o..1|.1", ".o1.111.1", ".1.1..1o1", ".3.1o351.", "1-14.4.o.",  // levels 40-44
        "41.2.o1.1", "..14o11.1", "113..1.1o", "1...111o1", "..314.1o+",  // levels 45-49
    };
    engine::RandomSource random(2026);
    const classic_lines::Draw draw = [&random](int low, int high) { return random.R(low, high); };
    int itemLevel = draw(4, 6);
    std::vector<std::string> seen;
    for (int level = 0; level < 50; ++level) {
        const bool itemLine = level == itemLevel;
        const Line line = classic_lines::DrawLine(draw, level, itemLine);
        itemLevel = classic_lines::NextItemLevel(draw, level, itemLevel);
        const std::string picture = Picture(line);
        seen.push_back(picture);
        EXPECT_EQ(line.hitPoints, level + 1);

        // Whatever the seed: one extra ball, 4 or 5 bricks, the damage item on its levels only.
        int balls = 0, bricks = 0, damage = 0, triangles = 0;
        for (const char cell : picture) {
            balls += cell == 'o';
            bricks += cell >= '1' && cell <= '5';
            triangles += cell >= '2' && cell <= '5';
            damage += cell == '-' || cell == '|' || cell == '+';
        }
        EXPECT_EQ(balls, 1) << level << ": " << picture;
        EXPECT_TRUE(bricks == 4 || bricks == 5) << level << ": " << picture;
        EXPECT_EQ(damage, itemLine ? 1 : 0) << level << ": " << picture;
        if (level == 0) {
            EXPECT_EQ(triangles, 0) << picture;
        }
        if (itemLine) {
            EXPECT_TRUE(itemLevel == level + 4 || itemLevel == level + 5) << level;
        }
    }
    EXPECT_EQ(seen, expected);
}

}  // namespace
