#pragma once
// What every generator button starts with: the stage number typed, its sample-table row, and the
// board switched to the stage's family so that the passes work over its width (9 columns for odd
// stages, 11 for even ones).

#include <optional>

#include "editor/EditorSession.h"
#include "editor/generator/MapXML_Schema.h"

struct GeneratorStage {
    int stage = 0;
    const MapXML_Schema* row = nullptr;  // null when the table has none
};

// The typed stage number (nullopt, reported, when the input holds no stage number); switches the
// board's family to the stage's.
std::optional<GeneratorStage> TypedGeneratorStage(EditorSession& session);

// The stage's row when it has one whose lines fit the board; null, reported, otherwise.
const MapXML_Schema* GeneratorRow(EditorSession& session, const GeneratorStage& stage);
// False, reported, when the row fills more lines than the board has (its cells would not exist).
bool RowFitsBoard(EditorSession& session, const MapXML_Schema& row);
// The session's random numbers; null, reported, when whoever built the session gave it none.
EditorRandom* GeneratorRandom(EditorSession& session);
