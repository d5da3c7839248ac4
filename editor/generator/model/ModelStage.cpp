/*
 * Gathers the conditions a model tool needs before it changes cells: a random source, a typed
 * stage, a row for it, and a board tall enough. StageWithRow chains TypedGeneratorStage, UsableRow
 * and LinesFit, and the first that fails ends the chain.
 */
#include "editor/generator/model/ModelStage.h"

#include "editor/board/StageId.h"
#include "platform/log/Log.h"

namespace model_stage {

EditorRandom* RandomOf(EditorSession& session, std::string_view tool) {
    if (!session.random) {
        session.Report(std::string(tool) + " needs the editor's random numbers, and there are none", true);
        logging::Warning("Editor.Model > {0}: no random source", tool);
    }
    return session.random;
}

std::optional<GeneratorStage> StageWithRow(EditorSession& session, std::string_view tool) {
    auto stage = TypedGeneratorStage(session);
    // By now TypedGeneratorStage has run, so the board's family may have changed even when nullopt
    // is returned.
    if (!stage || !UsableRow(session, *stage, tool)) return std::nullopt;
    return stage;
}

const MapXML_Schema* UsableRow(EditorSession& session, const GeneratorStage& stage, std::string_view tool) {
    if (!stage.row) {
        session.Report(std::string(tool) + ": stage " + std::to_string(stage.stage) + " has no row in the sample table",
                       true);
        return nullptr;
    }
    // Just the upper limit is tested: a row with 0 lines passes, and a caller that needs at least
    // one line has to check that itself.
    return LinesFit(session, stage.row->LineCount, tool) ? stage.row : nullptr;
}

bool LinesFit(EditorSession& session, int lines, std::string_view tool) {
    if (lines <= session.board.LineCount()) return true;
    session.Report(std::string(tool) + ": the stage has " + std::to_string(lines) + " lines, the board only " +
                       std::to_string(session.board.LineCount()),
                   true);
    logging::Warning("Editor.Model > {0}: {1} lines do not fit the board of {2}", tool, lines,
                     session.board.LineCount());
    return false;
}

std::optional<int> TypedNumber(const EditorSession& session) {
    auto id = StageId::Parse(session.fileName, session.stageMaximum);
    // A hundred-ball id is a valid id but has no stage number of this kind, so it counts as none.
    if (!id || id->IsHundredBall()) return std::nullopt;
    return id->Number();
}

}  // namespace model_stage
