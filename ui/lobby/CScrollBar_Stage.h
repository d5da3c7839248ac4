#pragma once
// CScrollBar_Stage: a row of the lobby's stage map. The map is a snake of four stages a row from
// the bottom up: data index 11 is the first row (stages 1 to 4, read left to right), 10 the next
// (8, 7, 6, 5 from the left), and so on upwards; 12 and 13 are the decoration rows below the first.
// What a row shows is worked out apart from the widgets (RowLookOf).
//
// Row tree: "Stage-0" (decoration), "Stage-1" .. "Stage-4" (cells), "line_1" (through the row) with
// "line_on_1" .. "line_on_3", "line_2" (up from the right end) with "line_on_4", "line_3" (up from
// the left end) with "line_on_5". A cell: "StageBtn" (with "fx_stage_ing" and "Star/1" .. "Star/3"),
// "stage_lock", "Name/Label_time", "Name/Label_soon" (not yet available), a press-scaling button
// and a click listener whose parameter is the cell's stage (nothing when it cannot be pressed).

#include <array>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/framework/IScrollBar.h"

class Account;
class PackedStages;
class StageMap;

namespace engine {
class Object;
}
namespace ui {
class Button;
class ClickListener;
class Label;
class Sprite;
}  // namespace ui

namespace stage_row {

inline constexpr int kFirstRowIndex = 11;
inline constexpr const char* kComingSoon = "coming soon";

enum class CellState {
    Current,      // the next stage to play
    Cleared,      // played through; may be played again
    ComingSoon,   // the one after the last stage, when every stage is cleared
    Locked,       // not reached yet (past the last stage it reads "coming soon")
    Unavailable,  // reached, but its stage file is not packed with the game yet
};

struct CellLook {
    int stage = 0;
    CellState state = CellState::Locked;
    bool starred = false;  // cleared: the star holder shows
    int stars = 0;         // of a cleared stage, from its record
    bool readsComingSoon = false;
    bool Pressable() const { return state == CellState::Current || state == CellState::Cleared; }
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

struct RowLook {
    bool decoration = false;
    bool leftToRight = true;
    std::array<CellLook, 4> cells{};
    // The lit markers "line_on_1" .. "line_on_5".
    std::array<bool, 5> lit{};
    friend bool operator==(const RowLook&, const RowLook&) = default;
};

// The stages of the map row at data index `idx` (|idx - 11| rows up from the first), left to right.
std::array<int, 4> StagesOfRow(int idx);
// What the row at data index `idx` shows to a player whose last cleared stage is in `account`
// (a negative one counts as 0 and is stored as 0).
RowLook RowLookOf(int idx, Account& account, const PackedStages& packed);

}  // namespace stage_row

class CScrollBar_Stage : public IScrollBar {
public:
    engine::Color _colors_stagenum_ing{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _colors_stagenum_clear{134.0f / 255.0f, 202.0f / 255.0f, 1.0f, 1.0f};
    engine::Color _colors_stagenum_lock{218.0f / 255.0f, 218.0f / 255.0f, 218.0f / 255.0f, 1.0f};

    // The map whose packed stages the row reads (none: no stage is packed).
    engine::Ref<StageMap> map;

    void UpdateData(int idx) override;
    void OnCreate() override;

private:
    // The row's parts, found once; they are the row's own children and live as long as it.
    struct Cell {
        engine::Object* object = nullptr;
        engine::Object* button = nullptr;
        ui::Sprite* buttonSprite = nullptr;
        engine::Object* effect = nullptr;
        engine::Object* starHolder = nullptr;
        std::array<engine::Object*, 3> stars{};
        engine::Object* lock = nullptr;
        ui::Label* label = nullptr;
        engine::Object* unavailable = nullptr;
        ui::Button* pressScale = nullptr;
        ui::ClickListener* click = nullptr;
    };
    void FindParts();
    void ShowCell(Cell& cell, const stage_row::CellLook& look);

    bool found = false;
    engine::Object* decoration = nullptr;
    std::array<engine::Object*, 3> lines{};
    std::array<engine::Object*, 5> marks{};
    std::array<Cell, 4> cells{};
};
