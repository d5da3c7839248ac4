#pragma once
// The kind of one board cell. The numbers are written in stage files, snapshots and the kept stage,
// so they never change. A value read from a file may name no kind at all (a newer editor's kind):
// it is kept as read and the board skips it.

#include <optional>
#include <string_view>

enum class BrickType : int {
    None = 0,  // empty cell
    Normal = 1,
    Triangle_RB = 2,
    Triangle_LB = 3,
    Triangle_LT = 4,
    Triangle_RT = 5,
    HorizontalBomb = 6,
    VerticalBomb = 7,
    SurroundBomb = 8,
    HoriVerticalBomb = 9,
    TurnChange = 10,
    NMNormal = 11,
    NMTriangle_RB = 12,
    NMTriangle_LB = 13,
    NMTriangle_LT = 14,
    NMTriangle_RT = 15,
    NMNormal_ND = 16,
    NMTriangle_RB_ND = 17,
    NMTriangle_LB_ND = 18,
    NMTriangle_LT_ND = 19,
    NMTriangle_RT_ND = 20,
    TurnChange_NM = 21,
    TurnChange_Close = 22,
    TurnChange_NM_Close = 23,
    NormalHp2 = 24,
    NormalBonus = 25,
    Count = 26,  // number of brick kinds, never in a file

    ItemPlus1 = 101,  // extra ball
    HorizontalDamage = 102,
    VerticalDamage = 103,
    HoriVerticalDamage = 104,
    Spread = 105,
};

constexpr int ToInt(BrickType kind) { return static_cast<int>(kind); }

// The enumerator's name, or an empty view for a value that names no kind.
std::string_view BrickTypeName(BrickType kind);

// A kind text as stage files hold it: a name in exact case or a decimal number, blanks around it
// ignored. A number that names no kind stays that number; any other text gives none.
std::optional<BrickType> ParseBrickType(std::string_view text);

// Kinds 1..25: a brick, bomb, turn brick, fixed block or bonus brick.
constexpr bool IsBrickKind(BrickType kind) { return ToInt(kind) >= 1 && ToInt(kind) <= 25; }

// Item codes 101..105.
constexpr bool IsItemCode(BrickType kind) { return ToInt(kind) >= 101 && ToInt(kind) <= 105; }

// Kinds that live in the non-moving container: 11..21 and 23.
constexpr bool IsFixedBlock(BrickType kind) {
    return (ToInt(kind) >= 11 && ToInt(kind) <= 21) || kind == BrickType::TurnChange_NM_Close;
}

// Kinds 16..20 refuse every strike and carry no hit points.
constexpr bool IsIndestructible(BrickType kind) { return ToInt(kind) >= 16 && ToInt(kind) <= 20; }

// Kinds that open and close each turn: 10, 21, 22, 23.
constexpr bool IsTurnChange(BrickType kind) {
    return kind == BrickType::TurnChange || kind == BrickType::TurnChange_NM ||
           kind == BrickType::TurnChange_Close || kind == BrickType::TurnChange_NM_Close;
}

// Kinds 6..9 set off a blast when they break.
constexpr bool IsBomb(BrickType kind) { return ToInt(kind) >= 6 && ToInt(kind) <= 9; }

// A brick that damage can break, so it needs hit points: every brick kind except 16..20.
constexpr bool IsBreakable(BrickType kind) { return IsBrickKind(kind) && !IsIndestructible(kind); }

// The bricks a stage must clear: every brick kind except the indestructible ones and the fixed
// turn bricks 21 and 23.
constexpr bool CountsForClear(BrickType kind) {
    return IsBreakable(kind) && kind != BrickType::TurnChange_NM && kind != BrickType::TurnChange_NM_Close;
}
