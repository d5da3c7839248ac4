/*
 * Checks what a generator command needs before it touches the board, and reports to the session
 * whatever is lacking. TypedGeneratorStage comes first, because it switches the board's family;
 * GeneratorRow then checks the row it found against that board.
 */
#include "editor/generator/GeneratorStage.h"

#include "editor/board/StageId.h"

std::optional<GeneratorStage> TypedGeneratorStage(EditorSession& session) {
    auto id = StageId::Parse(session.fileName, session.stageMaximum);
    if (!id || id->IsHundredBall()) {
        session.Report("Type a stage number to generate (1.." + std::to_string(session.stageMaximum) + ")", true);
        return std::nullopt;
    }
    // The switch happens even when the table has no row for the stage, as some tools need only the
    // number and the board.
    session.board.SetFamily(id->Family());
    return GeneratorStage{id->Number(), session.sampleTable.Find(id->Number())};
}

const MapXML_Schema* GeneratorRow(EditorSession& session, const GeneratorStage& stage) {
    if (!stage.row) {
        session.Report("Stage " + std::to_string(stage.stage) + " has no row in the sample table", true);
        return nullptr;
    }
    return RowFitsBoard(session, *stage.row) ? stage.row : nullptr;
}

bool RowFitsBoard(EditorSession& session, const MapXML_Schema& row) {
    if (row.LineCount <= session.board.LineCount()) return true;
    session.Report("Stage " + std::to_string(row.Stage) + " fills " + std::to_string(row.LineCount) +
                       " lines; the board has " + std::to_string(session.board.LineCount()),
                   true);
    return false;
}

EditorRandom* GeneratorRandom(EditorSession& session) {
    // The null pointer is still returned after the report, so callers must test it.
    if (!session.random) session.Report("The generator has no random numbers in this editor", true);
    return session.random;
}
