#include "editor/generator/GeneratorStage.h"

#include "editor/board/StageId.h"

std::optional<GeneratorStage> TypedGeneratorStage(EditorSession& session) {
    auto id = StageId::Parse(session.fileName, session.stageMaximum);
    if (!id || id->IsHundredBall()) {
        session.Report("Type a stage number to generate (1.." + std::to_string(session.stageMaximum) + ")", true);
        return std::nullopt;
    }
    session.board.SetFamily(id->Family());
    return GeneratorStage{id->Number(), session.sampleTable.Find(id->Number())};
}
