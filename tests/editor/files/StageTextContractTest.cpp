/*
 * Checks that a stage text means the same to the editor and to the game. One test draws random
 * boards, turns each into a snapshot, writes it as text and feeds that text to the game's parser
 * and to the editor's reader; the other gives both readers texts written by hand. Snapshot records
 * and parsed game cells are flattened to the same tuple list, lowest line first and then by
 * column, so plain vector equality compares kind, hit points and place together.
 */
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "core/stages/StageFile.h"
#include "editor/board/PictureTable.h"
#include "editor/files/StageText.h"

namespace {

using Cell = std::tuple<int, int, BrickType, int>;  // column, line (both from 0), kind, hit points

// Every kind a drawn cell can show and a snapshot gives back as itself.
std::vector<BrickType> DrawableKinds() {
    std::vector<BrickType> kinds;
    for (int value = 0; value <= 105; ++value) {
        const auto kind = static_cast<BrickType>(value);
        // None is let in by name, so mixed lines get holes whatever the picture table says of it;
        // other values join only if the table has a look for them.
        if (kind == BrickType::None || picture_table::LookOf(kind, false)) kinds.push_back(kind);
    }
    return kinds;
}

// A random board: lines of any content, empty lines and lines of items only, up to `topLine`.
EditorBoard RandomBoard(std::mt19937& random, BoardFamily family, int topLine) {
    static const std::vector<BrickType> kinds = DrawableKinds();
    const std::vector<BrickType> items = {BrickType::ItemPlus1, BrickType::HorizontalDamage, BrickType::Spread};
    EditorBoard board(60);
    board.SetFamily(family);
    board.ClearMap();
    BoardSnapshot records;
    for (int line = 1; line <= topLine; ++line) {
        const int shape = std::uniform_int_distribution<int>(0, 3)(random);  // 0 empty, 1 items only, else mixed
        for (int column = 1; column <= ColumnsOf(family); ++column) {
            BrickType kind = BrickType::None;
            if (shape == 1 && random() % 3 == 0) kind = items[random() % items.size()];
            if (shape >= 2) kind = kinds[random() % kinds.size()];
            // Forces something into the top line: the writer leaves out empty lines above the
            // highest filled one, and the text would then hold fewer than `topLine` lines.
            if (line == topLine && column == 1 && kind == BrickType::None) kind = BrickType::ItemPlus1;
            const int hp = IsBreakable(kind) ? std::uniform_int_distribution<int>(1, 99999)(random) : 0;
            const int doubled = random() % 4 == 0 ? 2 : 0;
            records[line].emplace_back(kind, hp, static_cast<float>(column - 1), static_cast<float>(line - 1), doubled);
        }
    }
    DrawRecords(board, records, family);
    return board;
}

std::vector<Cell> CellsOfSnapshot(const BoardSnapshot& snapshot, int lines) {
    std::vector<Cell> cells;
    for (const auto& [line, records] : snapshot) {
        // A snapshot also holds the empty lines above the written ones; those have no counterpart
        // in the text.
        if (line > lines) continue;
        for (const StateIn_Map& record : records) {
            cells.emplace_back(record.Column() - 1, line - 1, record.bricktype, record.hp);
        }
    }
    return cells;
}

std::vector<Cell> CellsOfGame(const StageFileParse& parse) {
    std::vector<Cell> cells;
    for (const StateIn& cell : parse.cells) {
        cells.emplace_back(static_cast<int>(cell.brickpos_x), static_cast<int>(cell.brickpos_y), cell.bricktype,
                           cell.hp);
    }
    // The parser's order is not relied on: cells are put by line, then by column, the order the
    // snapshot's list comes in.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return std::tie(std::get<1>(a), std::get<0>(a)) < std::tie(std::get<1>(b), std::get<0>(b));
    });
    return cells;
}

}  // namespace

// What the editor writes, the game reads cell for cell; the editor's own reader reads the same.
TEST(StageTextContract, GameReadsEveryCellTheEditorWrites) {
    std::mt19937 random(20261228);
    for (int round = 0; round < 200; ++round) {
        const BoardFamily family = round % 2 == 0 ? BoardFamily::Nine : BoardFamily::Eleven;
        const int topLine = std::uniform_int_distribution<int>(MinimumLinesOf(family) + 1, 40)(random);
        const EditorBoard board = RandomBoard(random, family, topLine);
        const BoardSnapshot snapshot = SnapshotOf(board);
        const std::string text = WriteStageText(snapshot, family);

        const StageFileParse game = StageFile::Parse(text);
        ASSERT_TRUE(game.succeeded) << game.error.reason;
        EXPECT_TRUE(game.repairs.empty());
        EXPECT_EQ(game.lineCount, topLine);
        const std::vector<Cell> expected = CellsOfSnapshot(snapshot, topLine);
        EXPECT_EQ(CellsOfGame(game), expected) << "round " << round;

        const StageTextRead editor = ReadStageText(text);
        ASSERT_TRUE(editor.ok) << editor.error;
        EXPECT_EQ(editor.columns, ColumnsOf(family));
        EXPECT_EQ(CellsOfSnapshot(editor.records, editor.lines), expected) << "round " << round;
    }
}

// Hand-written texts the game accepts, read by both readers: names for kinds, blanks around
// values, LF alone, a first line that is not "[data]", a byte-order mark.
TEST(StageTextContract, EditorReaderEqualsGameReader) {
    const std::vector<std::string> texts = {
        "[data]\r\n1,101,\r\n0,Normal,\r\n[data]\r\n4,0,\r\n0,7,\r\n",
        "anything\n 2 , 0 ,\n[data]\n 3 ,0,\n",
        "\xEF\xBB\xBF[data]\r\n\r\n26,999,\r\n[data]\r\n\r\n1,2,\r\n",
    };
    for (const std::string& text : texts) {
        const StageFileParse game = StageFile::Parse(text);
        const StageTextRead editor = ReadStageText(text);
        // Both must accept first, since two refusals without cells would compare as equal.
        ASSERT_TRUE(game.succeeded) << text;
        ASSERT_TRUE(editor.ok) << text << editor.error;
        EXPECT_EQ(editor.lines, game.lineCount);
        EXPECT_EQ(CellsOfSnapshot(editor.records, editor.lines), CellsOfGame(game)) << text;
    }
}
