/*
 * Turns toolbar presses and cell clicks into changes of the session's board. A press first clears
 * the tool state, then either arms one tool for later clicks or runs a command at once; a click
 * hands its cell to the armed tool. Both paths end by comparing the board with the latest stored
 * snapshot, which is how undo steps come about. View buttons bypass all of this.
 */
#include "editor/NewMapTool.h"

#include <cmath>

#include "editor/board/PictureTable.h"
#include "editor/board/SwapCells.h"
#include "editor/tools/Brush.h"
#include "editor/tools/CellCopy.h"
#include "editor/tools/HitPointStep.h"
#include "editor/tools/LineTools.h"
#include "editor/tools/Rotation.h"
#include "editor/tools/ToolbarButtons.h"
#include "platform/log/Log.h"

namespace {

constexpr std::string_view kRotationPicture = "ingame_clear_icon_re";
constexpr float kPageStep = 125.0f;
constexpr float kZoomStep = 0.2f;

// Counts cells by their picture, and only while it is shown: a hidden picture that still has the
// item's name does not count.
int CountPlusItems(const EditorBoard& board) {
    int count = 0;
    for (int line = 1; line <= board.LineCount(); ++line) {
        for (int column = 1; column <= board.Columns(); ++column) {
            const EditorCell& cell = board.Cell(line, column);
            if (cell.pictureShown && cell.picture == "item_plus1") ++count;
        }
    }
    return count;
}

// A snapshot holds full lines of its family's width.
BoardFamily FamilyOfSnapshot(const BoardSnapshot& snapshot, BoardFamily fallback) {
    // Reads the first line without a test, so the snapshot must not be empty; Undo returns early
    // in that case.
    const std::size_t width = snapshot.begin()->second.size();
    if (width == static_cast<std::size_t>(ColumnsOf(BoardFamily::Nine))) return BoardFamily::Nine;
    if (width == static_cast<std::size_t>(ColumnsOf(BoardFamily::Eleven))) return BoardFamily::Eleven;
    return fallback;
}

// Zoom steps land on whole hundredths, so that repeated steps meet the bounds exactly.
float RoundedZoom(float size) {
    return std::round(size * 100.0f) / 100.0f;
}

}  // namespace

NewMapTool::NewMapTool(EditorSession& session, EditorCommands commands)
    : session(session), commands(std::move(commands)) {
    // The base has to be stored before the first edit, since RecordChange compares the board with
    // the latest snapshot and undo needs a board to go back to.
    session.m_tempsavemap.Restart(SnapshotOf(session.board));
}

// Drops a half-finished copy or pair as well: the held source name and the marker go with the
// mode.
void NewMapTool::ResetTools() {
    // After a button that chooses nothing no tool is active: a stray click changes no cell.
    tools.SelectedItem.clear();
    session.selectedLabel.clear();
    tools.iscopy = false;
    tools.iscopy_num = false;
    // Shared by cell copy and number copy, so it must be cleared on a change of mode; otherwise
    // the first click of one could paste with a source taken by the other.
    tools.iscopyclick = false;
    tools.isselecteditem = false;
    tools.isselectedplusnum = false;
    tools.ismoveline = 0;
    tools.ismoveBlock = 0;
    tools.moveline_before.clear();
    marker.reset();
    tools.isdeleteline = false;
    tools.isrotate = false;
}

void NewMapTool::onBtnEvent_Make(std::string_view button) {
    // Paging and zooming return before the reset, so a designer can move the view between the two
    // clicks of a copy and keep the armed tool and its source.
    if (button == "Page_Left") return PageMove(false);
    if (button == "Page_Right") return PageMove(true);
    if (button == "Scale_Left") return ScaleMove(false);
    if (button == "Scale_Right") return ScaleMove(true);

    // Comes before the button acts, because the button then sets its own flag and label, which a
    // later reset would wipe.
    ResetTools();
    // The toolbar's own names are tried first and win over a registered command of the same name.
    if (RunToolbarButton(button)) return;
    if (const EditorCommand* command = commands.Find(button)) {
        (*command)(session);
        // Runs after each command, but one that leaves the board as it was adds no undo step.
        RecordChange();
        return;
    }
    if (!toolbar::OnlyResets(button)) logging::Warning("Editor > no toolbar button is named \"{0}\"", button);
}

// The toolbar's own buttons; false for a button of the registered commands or an unknown one.
bool NewMapTool::RunToolbarButton(std::string_view button) {
    if (auto brush = toolbar::BrushPictureOf(button)) {
        tools.SelectedItem = std::string(*brush);
        tools.isselecteditem = true;
        return true;
    }
    if (button == "Rotate") {
        tools.SelectedItem = std::string(kRotationPicture);
        tools.isrotate = true;
        return true;
    }
    if (auto step = toolbar::StepOf(button)) {
        tools.isselectedplusnum = true;
        tools.plusnum = step->plusnum;
        session.selectedLabel = std::string(step->label);
        return true;
    }
    if (auto mode = toolbar::ModeOf(button)) {
        switch (mode->mode) {
            case toolbar::Mode::Copy:
                tools.iscopy = true;
                break;
            case toolbar::Mode::CopyNumber:
                tools.iscopy_num = true;
                break;
            case toolbar::Mode::LineCopy:
                // Pair states: 0 is off, 1 waits for the first click, 2 holds a source and waits
                // for the second.
                tools.ismoveline = 1;
                break;
            case toolbar::Mode::Move:
                tools.ismoveBlock = 1;
                break;
            case toolbar::Mode::DeleteLine:
                tools.isdeleteline = true;
                break;
        }
        session.selectedLabel = std::string(mode->label);
        return true;
    }
    if (button == "BtnUndo") {
        Undo();
        return true;
    }
    if (button == "BtnClear") {
        session.board.ClearMap();
        session.board.currnetpluscnt_num = 0;
        session.board.alllinecnt = 0;
        session.selectedLabel = "Clear";
        // The dispatcher records only after registered commands, so this button has to store its
        // own change.
        RecordChange();
        return true;
    }
    if (button == "BtnScroll") {
        session.scrollOn = !session.scrollOn;
        session.selectedLabel = session.scrollOn ? "Scroll On" : "Scroll Off";
        return true;
    }
    return false;
}

void NewMapTool::onBtnEvent(int line, int column) {
    if (!session.board.Contains(line, column)) {
        logging::Warning("Editor > a click at line {0}, column {1} is outside the board", line, column);
        return;
    }
    ApplyClick(line, column);
    // Recounted from the whole board after a click, so the total stays right whether the tool
    // added, removed or overwrote plus items.
    session.board.currnetpluscnt_num = CountPlusItems(session.board);
    RecordChange();
}

// The first tool that is on decides.
void NewMapTool::ApplyClick(int line, int column) {
    EditorBoard& board = session.board;
    EditorCell& cell = board.Cell(line, column);
    // The :: picks the free function that works on a board; the plain name would find the member
    // that takes a cell name. With no tool on, the click falls through all these tests and changes
    // no cell.
    if (tools.isdeleteline) return ::DeleteLine(board, line);
    if (tools.ismoveline != 0) return PairClick(tools.ismoveline, line, column, &NewMapTool::MoveLine);
    if (tools.ismoveBlock != 0) return PairClick(tools.ismoveBlock, line, column, &NewMapTool::MoveBlock);
    if (tools.iscopy) {
        if (tools.iscopyclick) {
            PasteCopy(tools, cell);
            // The marker shows where the source was taken, so it is parked once the paste is done.
            marker.reset();
        } else if (TakeCopySource(tools, cell)) {
            marker = CellPlace{line, column};
        }
        return;
    }
    if (tools.isrotate) return RotateCell(cell);
    if (tools.iscopy_num) {
        if (tools.iscopyclick) {
            PasteNumber(tools, cell);
            marker.reset();
        } else if (TakeNumberSource(tools, cell)) {
            marker = CellPlace{line, column};
        }
        return;
    }
    if (tools.isselecteditem) return PaintBrush(cell, tools.SelectedItem, board.Geometry());
    if (tools.isselectedplusnum) return ApplyHitPointStep(cell, tools.plusnum);
}

// Runs a two-click tool. The state is passed by reference, so line copy and block move share this
// code while each keeps its own progress.
void NewMapTool::PairClick(int& state, int line, int column,
                           void (NewMapTool::*operation)(std::string_view, std::string_view)) {
    const std::string name = EditorBoard::CellName(line, column);
    if (state == 1) {
        tools.moveline_before = name;
        state = 2;
        marker = CellPlace{line, column};
        return;
    }
    if (name != tools.moveline_before) (this->*operation)(name, tools.moveline_before);
    // Back to 1, not 0, so the tool stays armed for another pair.
    state = 1;
    marker.reset();
}

void NewMapTool::Undo() {
    const BoardSnapshot& older = session.m_tempsavemap.GetUndoData();
    if (older.empty()) return;
    const BoardSnapshot restored = older;
    EditorBoard& board = session.board;
    const BoardFamily family = FamilyOfSnapshot(restored, board.Family());
    // The snapshot may come from the other board width, so the family is switched before clearing
    // and drawing; its records would otherwise meet a board of the wrong number of columns.
    board.SetFamily(family);
    board.ClearMap();
    DrawRecords(board, restored, family);
    // The restored board is the new base: a second undo does nothing, the next edit can be undone.
    session.m_tempsavemap.Restart(SnapshotOf(board));
    session.selectedLabel = "Undo";
}

void NewMapTool::RecordChange() {
    BoardSnapshot now = SnapshotOf(session.board);
    // Without this test, clicks that change nothing would fill the store with equal boards, and an
    // undo could appear to do nothing.
    if (now != session.m_tempsavemap.Latest()) session.m_tempsavemap.SetUndoData(now);
}

// Accepts a name only if it parses and lies on the board in use; the callers act only when each
// name they were given passes.
std::optional<CellPlace> NewMapTool::PlaceOnBoard(std::string_view name) const {
    auto place = EditorBoard::ParseCellName(name);
    if (!place || !session.board.Contains(place->line, place->column)) {
        logging::Warning("Editor > \"{0}\" names no cell of the board", name);
        return std::nullopt;
    }
    return place;
}

void NewMapTool::DeleteLine(std::string_view clicklinename) {
    if (auto place = PlaceOnBoard(clicklinename)) ::DeleteLine(session.board, place->line);
}

void NewMapTool::MoveLine(std::string_view clicklinename, std::string_view movelinename) {
    auto target = PlaceOnBoard(clicklinename);
    auto source = PlaceOnBoard(movelinename);
    if (target && source) ::MoveLine(session.board, target->line, source->line);
}

void NewMapTool::MoveBlock(std::string_view clicklinename, std::string_view movelinename) {
    auto first = PlaceOnBoard(clicklinename);
    auto second = PlaceOnBoard(movelinename);
    if (first && second) SwapCells(session.board, *first, *second);
}

void NewMapTool::PageMove(bool down) {
    session.scrollY += down ? -kPageStep : kPageStep;
}

void NewMapTool::ScaleMove(bool out) {
    // With the fixed ratio, steps from 3.0 stop exactly at 1.0 and 5.0. Otherwise they pass the
    // bounds: 2.0 is above 1.82 and steps to 1.8, and 5.8 is below 5.82 and steps to 6.0.
    const float smallest = session.nofixedratio ? 1.82f : 1.0f;
    const float largest = session.nofixedratio ? 5.82f : 5.0f;
    // The bound is tested before the step, so the size can end one step beyond it.
    if (out && session.cameraSize < largest) session.cameraSize = RoundedZoom(session.cameraSize + kZoomStep);
    if (!out && session.cameraSize > smallest)
        session.cameraSize = RoundedZoom(session.cameraSize - kZoomStep);
}
