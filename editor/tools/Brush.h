#pragma once
// The brush: paints one cell with the chosen picture, or empties it with the eraser ("Finger").
// The cell code follows the picture table, so a painted cell saves and generates as what it shows.

#include <optional>
#include <string_view>

#include "editor/board/BoardFamily.h"
#include "editor/board/EditorCell.h"

inline constexpr std::string_view kEraserPicture = "Finger";

void PaintBrush(EditorCell& cell, std::string_view brush, const BoardGeometry& geometry);

// The triangles' quarter turn on, shared by the triangle brushes and rotation: 0 gives 270, 270
// gives 180, 180 gives 90 and 90 gives 0. Any other turn gives nullopt.
std::optional<int> NextTriangleTurn(int turn);
bool IsTrianglePicture(std::string_view picture);
