#pragma once
// How the model tools dress the cells they fill: the candidate every filled cell starts as, the
// pictures of the numbered items and bombs, the plus item, a triangle's drawn turn and its turn seen
// in a left-right mirror.

#include <string_view>

#include "editor/EditorRandom.h"
#include "editor/board/BoardFamily.h"
#include "editor/board/EditorCell.h"

namespace model_look {

// A plain brick picture with the placeholder label "50", turn 0, at the family's cell size, code 1.
void DressCandidate(EditorCell& cell, const BoardGeometry& geometry);
// Picture and label hidden, code 1: what the cell holds is gone from the stage.
void Empty(EditorCell& cell);
// Code 19: the extra-ball item, whole at the item size, label hidden, turn 0.
void MakePlusItem(EditorCell& cell, const BoardGeometry& geometry);

// Pictures of item and bomb numbers 1..4.
std::string_view ItemPicture(int number);
std::string_view BombPicture(int number);

// 0, 270 (-90), 180 or 90 degrees, a quarter each, from u = R(0, 10000).
int DrawTriangleTurn(EditorRandom& random);
// A triangle's turn after a left-right mirror: the corner on the left goes to the right, so LB (0)
// and LT (270) change places, and RB (90) and RT (180); any other turn stays.
int MirrorTurn(int turn);
// The cell codes whose turn says which way a triangle faces.
bool HasFacing(int code);

}  // namespace model_look
