#pragma once
// One board cell: the stage map, the turn-cancel snapshot and the kept stage are lists of it.

#include <cstdint>
#include <utility>

#include "core/stages/BrickType.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Brick;
class Item;

class StateIn {
public:
    BrickType bricktype = BrickType::None;
    int hp = 0;                  // 0 for empty cells, items and indestructible kinds
    engine::Vec2 brickpos;       // x = column, y = row counted from 0 at the bottom
    int multi_x = 1;             // span in columns
    int multi_y = 1;             // span in rows
    std::int16_t currentline = 0;
    bool reverse_onoff = false;  // open or closed state of the turn-change kinds
    int bricksprite_num = 0;     // colour tier 1..8
    bool belongwall = false;     // the cell belongs to the fixed-block container
    float brickpos_x = 0.0f;     // copies of brickpos
    float brickpos_y = 0.0f;
    float brickglobalpos_y = 0.0f;
    // The pieces made for this cell: weak handles, empty once a piece is gone.
    engine::Ref<Brick> brickdata;
    engine::Ref<Item> itemdata;

    StateIn() = default;

    StateIn(BrickType _bricktype, int _hp, float _brickpos_x, float _brickpos_y, bool _reverse_onoff,
            int _bricksprite_num, bool _belongwall, float _brickglobalpos_y, engine::Ref<Brick> _brickdata,
            engine::Ref<Item> _itemdata, int _multi_x, int _multi_y)
        : bricktype(_bricktype),
          hp(_hp),
          brickpos{_brickpos_x, _brickpos_y},
          multi_x(_multi_x),
          multi_y(_multi_y),
          reverse_onoff(_reverse_onoff),
          bricksprite_num(_bricksprite_num),
          belongwall(_belongwall),
          brickpos_x(_brickpos_x),
          brickpos_y(_brickpos_y),
          brickglobalpos_y(_brickglobalpos_y),
          brickdata(std::move(_brickdata)),
          itemdata(std::move(_itemdata)) {}

    StateIn(BrickType _bricktype, int _hp, float _brickpos_x, float _brickpos_y, std::int16_t _currentline,
            bool _reverse_onoff, int _bricksprite_num, bool _belongwall, float _brickglobalpos_y,
            engine::Ref<Brick> _brickdata, engine::Ref<Item> _itemdata, int _multi_x, int _multi_y)
        : StateIn(_bricktype, _hp, _brickpos_x, _brickpos_y, _reverse_onoff, _bricksprite_num, _belongwall,
                  _brickglobalpos_y, std::move(_brickdata), std::move(_itemdata), _multi_x, _multi_y) {
        currentline = _currentline;
    }
};
