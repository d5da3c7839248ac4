#pragma once
// The checks every model tool makes before it touches the board, each reporting what is missing
// in the status line.

#include <optional>
#include <string_view>

#include "editor/EditorSession.h"
#include "editor/generator/GeneratorStage.h"

namespace model_stage {

// The session's random source, or null (reported) when there is none.
EditorRandom* RandomOf(EditorSession& session, std::string_view tool);
// The typed stage with its row, the board switched to the stage's family; nullopt (reported) when
// the input holds no stage number, the table has no row for it, or the row has more lines than
// the board.
std::optional<GeneratorStage> StageWithRow(EditorSession& session, std::string_view tool);
// The row of a typed stage, or null (reported) when the table has none or it has more lines than
// the board.
const MapXML_Schema* UsableRow(EditorSession& session, const GeneratorStage& stage, std::string_view tool);
// Whether `lines` lines fit the board (reported when they do not).
bool LinesFit(EditorSession& session, int lines, std::string_view tool);
// The typed stage number without touching the board, for tools that first decide on the number
// alone; nullopt for anything but a stage number.
std::optional<int> TypedNumber(const EditorSession& session);

}  // namespace model_stage
