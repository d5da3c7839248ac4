#pragma once
// The editor's record of one cell, as snapshots, the undo store and the stage-file reader and
// writer pass it around. brickpos holds the cell's place on the board: x the column and y the line,
// both counted from 0 (column 1, line 1 is (0, 0)).

#include <cstdint>
#include <map>
#include <vector>

#include "core/stages/BrickType.h"
#include "platform/engine/Math.h"

struct StateIn_Map {
    BrickType bricktype = BrickType::None;
    int hp = 0;
    engine::Vec2 brickpos;
    int multi_x = 1;
    int multi_y = 1;
    std::int16_t currentline = 0;
    int temphp2 = 0;  // 2 when the cell showed a doubled picture
    float brickpos_x = 0.0f;
    float brickpos_y = 0.0f;

    StateIn_Map() = default;
    StateIn_Map(BrickType kind, int hp, float x, float y, int temphp2 = 0, int multi_x = 1, int multi_y = 1)
        : bricktype(kind), hp(hp), brickpos{x, y}, multi_x(multi_x), multi_y(multi_y), temphp2(temphp2),
          brickpos_x(x), brickpos_y(y) {}

    int Column() const { return static_cast<int>(brickpos_x) + 1; }
    int Line() const { return static_cast<int>(brickpos_y) + 1; }

    bool operator==(const StateIn_Map& other) const {
        return bricktype == other.bricktype && hp == other.hp && brickpos_x == other.brickpos_x &&
               brickpos_y == other.brickpos_y && multi_x == other.multi_x && multi_y == other.multi_y &&
               temphp2 == other.temphp2;
    }
};

// A snapshot of the board: line number (from 1) to that line's records in column order.
using BoardSnapshot = std::map<int, std::vector<StateIn_Map>>;
