#pragma once
// Rotation: a triangle turns a quarter on, a bomb or a line-damage item steps to the next of its
// four pictures. Label, code and size stay, whether or not the picture is shown.

#include "editor/board/EditorCell.h"

void RotateCell(EditorCell& cell);
