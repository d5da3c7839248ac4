/*
 * Turns a list row's data index into four stages of a winding path and shows them. UpdateData
 * takes the index, RowLookOf works out the whole look from the account and the packed stages
 * without touching the scene, and ShowCell then applies it cell by cell. FindParts has to run
 * before the first fill, so both OnCreate and UpdateData call it. Parts a row lacks stay null and
 * are skipped.
 */
#include "ui/lobby/CScrollBar_Stage.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "ui/lobby/PackedStages.h"
#include "ui/lobby/StageMap.h"

namespace stage_row {

namespace {
constexpr int kCells = 4;
// Stages s % 8 in 1..4 sit in rows read left to right; the rest in rows read right to left.
bool ReadsLeftToRight(int stage) {
    const int inPair = stage % 8;
    return inPair >= 1 && inPair <= 4;
}
// Mirrors the second half of each eight, so cells counted from the left get falling stages: slots
// 5, 6, 7 give 8, 7, 6. Slot 8 has remainder 0 and needs its own formula, (1 - 1) * 8 + 5 = 5; the
// general one would give 21.
int StageAt(int slot) {
    if (ReadsLeftToRight(slot)) return slot;
    const int inPair = slot % 8;
    return inPair != 0 ? (slot / 8 + 1) * 8 + 5 - inPair : (slot / 8 - 1) * 8 + 5;
}
}  // namespace

std::array<int, 4> StagesOfRow(int idx) {
    // Rows count by their distance from kFirstRowIndex: distance 0 has base 1 and stages 1 to 4,
    // distance 1 has base 5 and stages 8, 7, 6, 5.
    const int base = std::abs(idx - kFirstRowIndex) * kCells + 1;
    std::array<int, 4> stages{};
    for (int cell = 0; cell < kCells; ++cell) stages[static_cast<std::size_t>(cell)] = StageAt(base + cell);
    return stages;
}

RowLook RowLookOf(int idx, Account& account, const PackedStages& packed) {
    RowLook look;
    // The distance ignores the side, so these two indices would repeat the stages of rows on the
    // other side; they leave here as decoration, before stages are asked for.
    if (idx == kFirstRowIndex + 1 || idx == kFirstRowIndex + 2) {
        look.decoration = true;
        return look;
    }
    const int cleared = account.Last_ClearStageNum();
    const int next = cleared + 1;
    const std::array<int, 4> stages = StagesOfRow(idx);
    // The first slot decides for the whole row, because a row's four slots fall in the same half
    // of eight.
    look.leftToRight = ReadsLeftToRight(std::abs(idx - kFirstRowIndex) * kCells + 1);
    for (int cell = 0; cell < kCells; ++cell) {
        const int stage = stages[static_cast<std::size_t>(cell)];
        // The markers lead into a reached stage along the row, and up out of a cleared row end.
        if (look.leftToRight) {
            // With stage 3 next, the row 1 to 4 lights markers 0 and 1. Marker 3, out of the row's
            // end, waits until stage 4 is cleared.
            if (cell >= 1) look.lit[static_cast<std::size_t>(cell - 1)] = stage <= next;
            if (cell == 3) look.lit[3] = stage < next;
        } else {
            // Here the path enters at cell 3, so each marker belongs to the cell on its left: with
            // stage 6 next, the row 8, 7, 6, 5 lights marker 2 alone.
            if (cell <= 2) look.lit[static_cast<std::size_t>(cell)] = stage <= next;
            if (cell == 0) look.lit[4] = stage < next;
        }
        CellLook& shown = look.cells[static_cast<std::size_t>(cell)];
        shown.stage = stage;
        // Kept apart from the state, so a locked stage past max_stage also reads as coming soon.
        shown.readsComingSoon = stage > Account::max_stage;
        // The order matters: Locked comes first, so the states below it apply to reached stages
        // only, and a stage past max_stage is not looked up among the packed ones.
        if (stage > next) {
            shown.state = CellState::Locked;
        } else if (stage > Account::max_stage) {
            shown.state = CellState::ComingSoon;
        } else if (!packed.Has(stage)) {
            shown.state = CellState::Unavailable;
        } else {
            shown.state = stage == next ? CellState::Current : CellState::Cleared;
        }
        // Independent of the state: a cleared stage that is not packed is Unavailable and still
        // shows its stars.
        shown.starred = stage >= 1 && stage <= cleared;
        if (shown.starred) {
            const StageStar* stars = account.GetMapStarData(stage);
            // A missing record counts as no stars, and the clamp matches the three star objects of
            // a cell.
            shown.stars = stars != nullptr ? std::clamp(stars->clearstar, 0, 3) : 0;
        }
    }
    return look;
}

}  // namespace stage_row

namespace {
constexpr const char* kClearedSprite = "qelvo_intitle_stage_bg_1";
constexpr const char* kCurrentSprite = "qelvo_intitle_stage_bg_2";
constexpr const char* kUnavailableSprite = "qelvo_intitle_stage_bg_off";
constexpr int kNumberFontSize = 40;
constexpr int kComingSoonFontSize = 24;
}  // namespace

void CScrollBar_Stage::OnCreate() { FindParts(); }

void CScrollBar_Stage::FindParts() {
    if (found) return;
    engine::Object& row = Transform();
    decoration = row.Find("Stage-0");
    for (int line = 0; line < 3; ++line) lines[static_cast<std::size_t>(line)] = row.Find("line_" + std::to_string(line + 1));
    // The first three markers hang under line_1, shown for both directions; the last two hang
    // under line_2 and line_3, so they vanish with the line of the other direction.
    const char* const markPaths[] = {"line_1/line_on_1", "line_1/line_on_2", "line_1/line_on_3", "line_2/line_on_4", "line_3/line_on_5"};
    for (int mark = 0; mark < 5; ++mark) marks[static_cast<std::size_t>(mark)] = row.Find(markPaths[mark]);
    for (int index = 0; index < 4; ++index) {
        Cell& cell = cells[static_cast<std::size_t>(index)];
        cell.object = row.Find("Stage-" + std::to_string(index + 1));
        if (cell.object == nullptr) continue;
        cell.button = cell.object->Find("StageBtn");
        cell.buttonSprite = cell.button != nullptr ? cell.button->GetComponent<ui::Sprite>() : nullptr;
        cell.effect = cell.object->Find("StageBtn/fx_stage_ing");
        cell.starHolder = cell.object->Find("StageBtn/Star");
        for (int star = 0; star < 3; ++star) {
            cell.stars[static_cast<std::size_t>(star)] = cell.object->Find("StageBtn/Star/" + std::to_string(star + 1));
        }
        cell.lock = cell.object->Find("stage_lock");
        engine::Object* label = cell.object->Find("Name/Label_time");
        cell.label = label != nullptr ? label->GetComponent<ui::Label>() : nullptr;
        cell.unavailable = cell.object->Find("Name/Label_soon");
        cell.pressScale = cell.object->GetComponent<ui::Button>();
        cell.click = cell.object->GetComponent<ui::ClickListener>();
    }
    found = true;
}

namespace {
void Show(engine::Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}
}  // namespace

void CScrollBar_Stage::UpdateData(int idx) {
    IScrollBar::UpdateData(idx);
    FindParts();
    // Used when the row has no living map, so RowLookOf still gets a set to ask.
    static const PackedStages kNothingPacked;
    const StageMap* owner = map.Get();
    const stage_row::RowLook look = stage_row::RowLookOf(idx, *Account::Instance(), owner != nullptr ? owner->Packed() : kNothingPacked);
    Show(decoration, look.decoration);
    // Set both ways on every fill, since a recycled row may have been a decoration before.
    for (Cell& cell : cells) Show(cell.object, !look.decoration);
    for (engine::Object* line : lines) Show(line, !look.decoration);
    if (look.decoration) return;
    Show(lines[1], look.leftToRight);
    Show(lines[2], !look.leftToRight);
    for (std::size_t mark = 0; mark < marks.size(); ++mark) Show(marks[mark], look.lit[mark]);
    for (std::size_t index = 0; index < cells.size(); ++index) ShowCell(cells[index], look.cells[index]);
}

void CScrollBar_Stage::ShowCell(Cell& cell, const stage_row::CellLook& look) {
    using stage_row::CellState;
    if (cell.object == nullptr) return;
    Show(cell.lock, look.state == CellState::Locked);
    // The glow and the stars are children of the button, so a locked cell hides them with it.
    Show(cell.button, look.state != CellState::Locked);
    Show(cell.unavailable, look.state == CellState::Unavailable);
    if (cell.label != nullptr) {
        if (look.readsComingSoon) {
            cell.label->SetFontSize(kComingSoonFontSize);
            cell.label->SetText(stage_row::kComingSoon);
        } else {
            cell.label->SetFontSize(kNumberFontSize);
            cell.label->SetText(std::to_string(look.stage));
        }
    }
    // Stars on cleared stages only.
    Show(cell.starHolder, look.starred);
    for (int star = 0; star < 3; ++star) Show(cell.stars[static_cast<std::size_t>(star)], star < look.stars);

    // These defaults serve Locked, whose button is hidden, so its sprite does not show;
    // Unavailable keeps the colour and changes the sprite.
    engine::Color colour = _colors_stagenum_lock;
    const char* sprite = kCurrentSprite;
    bool glowing = false;
    switch (look.state) {
        case CellState::Current: colour = _colors_stagenum_ing; glowing = true; break;
        case CellState::Cleared: colour = _colors_stagenum_clear; sprite = kClearedSprite; break;
        case CellState::ComingSoon: colour = _colors_stagenum_ing; glowing = true; break;
        case CellState::Locked: break;
        case CellState::Unavailable: sprite = kUnavailableSprite; break;
    }
    if (cell.label != nullptr) cell.label->SetColor(colour);
    if (cell.buttonSprite != nullptr) cell.buttonSprite->SetSpriteName(sprite);
    Show(cell.effect, glowing);
    if (cell.pressScale != nullptr) cell.pressScale->pressScale = look.Pressable();
    if (cell.click != nullptr) {
        // Emptied when not pressable; otherwise a recycled cell would keep the stage number it
        // showed before.
        if (look.Pressable()) cell.click->parameter = look.stage;
        else cell.click->parameter = std::monostate{};
    }
}
