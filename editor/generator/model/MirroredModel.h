#pragma once
// The mirrored model: a stage symmetric about the middle column of its board, each cell of the left
// half drawn by the weighted kind choice and copied to its partner across the axis, triangles
// turned to face the other way. The hit-point curve with reach doubling finishes it.

#include "editor/EditorSession.h"

// createfile_xml_model ("XMLCreateModel").
void createfile_xml_model(EditorSession& session);
