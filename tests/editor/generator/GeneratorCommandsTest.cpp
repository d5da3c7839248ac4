/*
 * Runs the generator the way the editor does, by looking a button up by name and calling its
 * command on a session. The tests cover the refusals, where a button must leave a status message
 * and untouched bricks, whole stages built by "XMLCreate" followed by "XMLCreateBonus" over many
 * seeds, and the two ways bonus bricks change. Presses build on each other through the session,
 * which carries the board, the typed stage name, the random source and the status.
 */
#include <gtest/gtest.h>

#include <set>

#include "GeneratorFixture.h"
#include "editor/EditorCommands.h"
#include "editor/board/PictureTable.h"
#include "platform/log/Log.h"

namespace {

using namespace generator_test;

void Press(EditorSession& session, std::string_view button) {
    // Built at the first press and shared after that, since the session is handed in with each
    // call.
    static const EditorCommands commands = [] {
        EditorCommands all;
        AddGeneratorCommands(all);
        return all;
    }();
    const EditorCommand* command = commands.Find(button);
    // A failed ASSERT leaves only `Press`; the calling test goes on, and its later checks then see
    // a session the button never touched.
    ASSERT_NE(command, nullptr) << button;
    (*command)(session);
}

// Counts grow with the board: stage 101 with 10 lines has 90 cells, 54 of them for `Default` and 9
// for `Triangle`, which leaves room for the bombs and items.
MapXML_Schema RowFor(int stage, int lines) {
    const int cells = lines * (stage % 2 == 1 ? 9 : 11);
    return MapXML_Schema{.Stage = stage, .LineCount = lines, .StartHpBonus = 2, .Blank = 10, .Default = cells * 6 / 10,
                         .Triangle = cells / 10, .Item = 2, .BrickItem = 3, .DefaultHpBonus = 2, .DefaultFix = 3,
                         .TriangleFix = 2, .Total = cells};
}

TEST(GeneratorCommands, EveryButtonIsThere) {
    EditorCommands commands;
    AddGeneratorCommands(commands);
    // The names are lookup keys, so "XMLRanomBonus" has to stay spelled like this.
    for (const char* button : {"XMLCreate", "XMLCreate_1", "XMLCreate_2", "XMLCreate_3", "XMLCreate_4", "XMLCreateBonus",
                               "XMLRanomBonus", "BtnChangeBonus", "XMLCreateNum", "XMLCreateNum2", "BtnResetLine",
                               "PlusPercent"}) {
        EXPECT_NE(commands.Find(button), nullptr) << button;
    }
}

TEST(GeneratorCommands, ButtonsThatCannotRunSayWhyAndChangeNothing) {
    struct Case {
        const char* button;
        const char* typed;
        bool withRandom;
        int lines;
        const char* status;
    };
    // Stage 100 has no row either, yet gets the message about stages made by hand, so that check
    // comes before the lookup. "150a" is refused because the whole text must be a number.
    const Case cases[] = {
        {"XMLCreate_1", "101", false, 8, "The generator has no random numbers in this editor"},
        {"XMLCreateNum", "101", false, 8, "The generator has no random numbers in this editor"},
        {"XMLCreate", "100", true, 8, "Stages up to 100 are made by hand; the generator starts at 101"},
        {"XMLCreate", "MapID", true, 8, "Type a stage number to generate (1..12000)"},
        {"XMLCreate_2", "103", true, 8, "Stage 103 has no row in the sample table"},
        {"XMLCreate_3", "101", true, 61, "Stage 101 fills 61 lines; the board has 60"},
        {"XMLCreateBonus", "101", true, 61, "Stage 101 fills 61 lines; the board has 60"},
        {"XMLCreateNum2", "150a", true, 8, "Type a stage number to generate (1..12000)"},
    };
    for (const Case& test : cases) {
        GeneratorSession run(RowFor(101, test.lines), std::make_unique<SeededEditorRandom>(1));
        if (!test.withRandom) run.session.random = nullptr;
        run.session.fileName = test.typed;
        // A brick on the board makes an unwanted clearing visible.
        Paint(run.session.board, 1, 1, cell_code::kTriangle, "brick_5_1", 90, "33");
        const EditorBoard before = run.session.board;
        Press(run.session, test.button);
        EXPECT_EQ(run.session.status, test.status) << test.button << " " << test.typed;
        EXPECT_TRUE(run.session.statusFailed);
        // The view may follow the typed stage's board; neither board's content changes.
        for (BoardFamily family : {BoardFamily::Nine, BoardFamily::Eleven}) {
            // `Cell` with a family reads that board whether or not it is in view.
            EXPECT_EQ(run.session.board.Cell(family, 1, 1), before.Cell(family, 1, 1)) << test.button << " " << test.typed;
        }
    }
}

// Every stage the buttons make is one the game can play: fixed blocks in view from the start,
// nothing above the row's lines, hit points on every brick, and the same value across a line.
TEST(GeneratorCommands, WholeStagesHoldOverSeedsOnBothBoards) {
    for (int stage : {101, 102, 651, 11998}) {
        for (std::uint64_t seed = 1; seed <= 25; ++seed) {
            // 9 to 33 lines, well within the board's 60.
            const int lines = 8 + static_cast<int>(seed % 30);
            GeneratorSession run(RowFor(stage, lines), std::make_unique<SeededEditorRandom>(seed * 977 + stage));
            // Has to exist before the presses, or the bomb message would be logged unseen.
            logging::Capture log;
            Press(run.session, "XMLCreate");
            Press(run.session, "XMLCreateBonus");
            ASSERT_FALSE(run.session.statusFailed) << run.session.status;
            EXPECT_TRUE(log.Contains("placed 3 of 3 bombs"));
            const EditorBoard& board = run.session.board;
            const int columns = stage % 2 == 1 ? 9 : 11;
            ASSERT_EQ(board.Columns(), columns);
            const BoardSnapshot snapshot = SnapshotOf(board);
            for (const auto& [line, records] : snapshot) {
                std::set<std::string> plainLabels;
                for (const StateIn_Map& record : records) {
                    const EditorCell& cell = board.Cell(line, record.Column());
                    // The snapshot covers the whole board, not just the generated lines.
                    if (line > lines) {
                        EXPECT_EQ(record.bricktype, BrickType::None) << stage << " line " << line;
                        continue;
                    }
                    if (cell.code == cell_code::kFixedPlain || cell.code == cell_code::kFixedTriangle) {
                        EXPECT_LE(line, 3);
                    }
                    // Only plain bricks are compared; other kinds may show different numbers in
                    // the same line.
                    if (cell.code == cell_code::kPlain) plainLabels.insert(cell.label);
                    if (IsBrickKind(record.bricktype)) {
                        EXPECT_GT(record.hp, 0) << stage << " line " << line;
                    }
                    // A shown label tells bricks from items here: without one the picture is 44
                    // wide, with one it fills the cell.
                    if (record.bricktype != BrickType::None && !cell.labelShown) {
                        EXPECT_EQ(cell.width, 44.0f);
                    }
                    if (record.bricktype != BrickType::None && cell.labelShown) {
                        EXPECT_EQ(cell.width, GeometryOf(board.Family()).cellSize);
                    }
                }
                // None is fine as well: a line may have no plain brick.
                EXPECT_LE(plainLabels.size(), 1u) << stage << " line " << line;  // every column got the line's value
            }
        }
    }
}

TEST(GeneratorCommands, BonusBricksComeAndGo) {
    GeneratorSession run(RowFor(101, 10), std::make_unique<SeededEditorRandom>(5));
    EditorBoard& board = run.session.board;
    Press(run.session, "XMLCreate");
    Press(run.session, "XMLCreateBonus");
    auto count = [&](int code) {
        int found = 0;
        for (int line = 1; line <= board.LineCount(); ++line) {
            for (int column = 1; column <= board.Columns(); ++column) found += board.Cell(line, column).code == code;
        }
        return found;
    };
    // 2 is the row's `DefaultHpBonus`.
    EXPECT_EQ(count(cell_code::kBonus), 2);
    Press(run.session, "XMLRanomBonus");
    EXPECT_EQ(count(cell_code::kBonus), 0);

    // The bonus look: plain bricks of 1 to 20 hit points only.
    Paint(board, 1, 1, cell_code::kPlain, "brick_1", 0, "20");
    // One above the limit, next to 20, the last value that still changes.
    Paint(board, 1, 2, cell_code::kPlain, "brick_1", 0, "21");
    Paint(board, 1, 3, cell_code::kTriangle, "brick_5_1", 0, "3");
    Press(run.session, "BtnChangeBonus");
    EXPECT_EQ(board.Cell(1, 1).picture, "brick_2");
    // Only the picture changes: the cell stays kPlain, so it is not among the kBonus cells that
    // "XMLRanomBonus" clears.
    EXPECT_EQ(board.Cell(1, 1).code, cell_code::kPlain);
    EXPECT_EQ(board.Cell(1, 2).picture, "brick_1");
    EXPECT_EQ(board.Cell(1, 3).picture, "brick_5_1");
}

}  // namespace
