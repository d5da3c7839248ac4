#pragma once
// One cell of the editor's board. The editor keeps no model of a stage apart from its cells: what a
// cell shows (its content picture and hit-point label) is what the stage holds, and its cell code
// says the same in the editor's own terms for the generator and the copy tools.

#include <string>

// The editor's cell codes (never written to a file).
namespace cell_code {
constexpr int kUntouched = 0;  // a new cell, before its first clear or paint
constexpr int kEmpty = 1;
constexpr int kPlain = 2;
constexpr int kPlainDoubled = 3;
constexpr int kTriangle = 4;
constexpr int kLineDamageItem = 5;
constexpr int kBomb = 6;
constexpr int kTurn = 7;          // TurnChange
constexpr int kTurnClose = 8;     // TurnChange_Close
constexpr int kTurnFixed = 9;     // TurnChange_NM
constexpr int kTurnFixedClose = 10;
constexpr int kFixedPlain = 15;
constexpr int kFixedTriangle = 16;
constexpr int kSolidPlain = 17;     // fixed, cannot be destroyed
constexpr int kSolidTriangle = 18;  // fixed triangle, cannot be destroyed
constexpr int kPlusItem = 19;
constexpr int kBonus = 20;
}  // namespace cell_code

struct EditorCell {
    // Content picture "Sprite_BodyS": drawn whole, at the cell's centre.
    std::string picture = "brick_1";
    int turn = 0;  // degrees about the axis facing the viewer: 0, 90, 180 or 270 for triangles
    float width = 0.0f;
    float height = 0.0f;
    bool pictureShown = false;

    // Hit-point label "TextMesh": a decimal whole number; green marks doubled hit points.
    std::string label = "1";
    bool labelShown = false;
    bool labelGreen = false;

    int code = cell_code::kUntouched;  // NewMapTool_ObjData::BlockType

    bool operator==(const EditorCell&) const = default;
};
