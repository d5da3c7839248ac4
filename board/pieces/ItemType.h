#pragma once
// The kinds of board item; each has its template "Item_" + the kind's name.

#include <string_view>

#include "core/stages/BrickType.h"

enum class ItemType : int {
    None = 0,
    Ball = 1,  // extra ball
    Spread = 2,
    HorizontalDamage = 3,
    VerticalDamage = 4,
    HoriVerticalDamage = 5,
    Count = 6,
};

// "Ball", "Spread", ...; empty for None, Count and any value that names no kind.
constexpr std::string_view ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::Ball: return "Ball";
        case ItemType::Spread: return "Spread";
        case ItemType::HorizontalDamage: return "HorizontalDamage";
        case ItemType::VerticalDamage: return "VerticalDamage";
        case ItemType::HoriVerticalDamage: return "HoriVerticalDamage";
        default: return {};
    }
}

// The item a board code 101..105 of a stage map or a snapshot stands for; None for any other code.
constexpr ItemType ItemTypeOfCode(BrickType code) {
    switch (code) {
        case BrickType::ItemPlus1: return ItemType::Ball;
        case BrickType::HorizontalDamage: return ItemType::HorizontalDamage;
        case BrickType::VerticalDamage: return ItemType::VerticalDamage;
        case BrickType::HoriVerticalDamage: return ItemType::HoriVerticalDamage;
        case BrickType::Spread: return ItemType::Spread;
        default: return ItemType::None;
    }
}
