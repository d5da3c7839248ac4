/*
 * Makes stages without the editor's scene by running the toolbar's generator commands on a private
 * session. Make seeds the random source from the stage number, generates, empties the free bottom
 * lines and writes the board as text. Check then parses that text, so the problems it lists
 * concern what a reader of the file would get, not the board in memory.
 */
#include "editor/batch/StageBatch.h"

#include "core/stages/StageFile.h"
#include "editor/board/PictureTable.h"
#include "editor/files/StageText.h"

namespace {

// Lines the game shows at the start: fixed blocks never move, so one above them would never be seen
// and, as the lowest piece, would keep the board moving forever.
int ShownLinesOf(BoardFamily family) { return family == BoardFamily::Nine ? 7 : 8; }

// Fixed blocks are brick kinds too, so they have to be excluded by name here.
bool IsMovingBrick(BrickType kind) { return IsBrickKind(kind) && !IsFixedBlock(kind); }

}  // namespace

StageBatch::StageBatch(SampleTable table, int stageMaximum) : commands(AllEditorCommands()) {
    session.sampleTable = std::move(table);
    session.stageMaximum = stageMaximum;
}

void StageBatch::Run(const char* button) {
    // A name with no command leaves the session unchanged.
    if (const EditorCommand* command = commands.Find(button)) (*command)(session);
}

MadeStage StageBatch::Make(int stage) {
    MadeStage made;
    const StageId id = StageId::Stage(stage);
    // A fresh source for each stage keeps its draws independent of which stages were made before
    // it.
    SeededEditorRandom random(SeedOf(stage));
    session.random = &random;
    session.fileName = id.Name();
    // Set before the commands run, because the family decides the number of columns they fill.
    session.board.SetFamily(id.Family());
    Run("XMLCreate");
    Run("XMLCreateBonus");
    Run("XMLChangePlus");
    // The source is a local of this call, so the session must not keep a pointer to it after the
    // return.
    session.random = nullptr;

    EditorBoard& board = session.board;
    // Done after the generators, which may have put bricks there; fixed blocks on these lines
    // stay.
    for (int line = 1; line <= FreeBottomLinesOf(id.Family()); ++line) {
        for (int column = 1; column <= board.Columns(); ++column) {
            const StateIn_Map record = RecordOf(board.Cell(line, column), line, column);
            if (IsMovingBrick(record.bricktype)) board.ClearCell(line, column);
        }
    }

    made.text = WriteStageText(SnapshotOf(board), id.Family());
    made.problems = Check(made.text, id.Family());
    return made;
}

std::vector<std::string> StageBatch::Check(const std::string& text, BoardFamily family) {
    std::vector<std::string> problems;
    const StageFileParse parse = StageFile::Parse(text);
    if (!parse.succeeded) {
        // Refused text yields no cells worth judging, so this is the sole problem reported.
        problems.push_back("refused at line " + std::to_string(parse.error.lineNumber) + ": " + parse.error.reason);
        return problems;
    }
    if (parse.lineCount < MinimumLinesOf(family)) {
        problems.push_back(std::to_string(parse.lineCount) + " lines, fewer than the " +
                           std::to_string(MinimumLinesOf(family)) + " the board shows");
    }
    for (const StageFileRepair& repair : parse.repairs) {
        problems.push_back("a brick without hit points at column " + std::to_string(repair.column + 1) + ", line " +
                           std::to_string(repair.row + 1));
    }
    int bricks = 0;
    for (const StateIn& cell : parse.cells) {
        const int line = static_cast<int>(cell.brickpos_y) + 1;
        const int column = static_cast<int>(cell.brickpos_x) + 1;
        if (CountsForClear(cell.bricktype)) ++bricks;
        if (IsFixedBlock(cell.bricktype) && line > ShownLinesOf(family)) {
            problems.push_back("a fixed block above the lines shown at the start, at column " + std::to_string(column) +
                               ", line " + std::to_string(line));
        }
        if (line <= FreeBottomLinesOf(family) && IsMovingBrick(cell.bricktype)) {
            problems.push_back("a moving brick on the free bottom lines, at column " + std::to_string(column) +
                               ", line " + std::to_string(line));
        }
    }
    // Only kinds that count for clearing are tallied, so a stage of other pieces alone is reported
    // too.
    if (bricks == 0) problems.push_back("no brick to clear");
    return problems;
}
