/*
 * Fills one row of the flag picker from the row object's name. UpdateData turns the name into a
 * row number, asks FlagAt for each cell's flag, and then shows, covers and wires the cell or hides
 * it.
 */
#include "ui/ranking/CScrollBar_Flag.h"

#include <charconv>
#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Texture.h"
#include "ui/ranking/FlagTexture.h"

int CScrollBar_Flag::RowNumber(std::string_view name) {
    int row = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), row);
    if (error != std::errc() || end != name.data() + name.size() || row < 0) return 0;
    return row;
}

int CScrollBar_Flag::FlagAt(int row, int cell) {
    // The last row is 193 / 8 = 24; refusing larger ones also keeps the product below from
    // overflowing.
    if (row < 0 || row > flag_texture::kLastFlag / kCells || cell < 1 || cell > kCells) return 0;
    const int flag = row * kCells + cell;
    // In row 24, cell 1 gives 193, cell 2 gives 194 and so "no country", and cell 3 gives 195 and
    // is hidden.
    if (flag == flag_texture::kLastFlag + 1) return flag_texture::kNoFlag;
    return flag <= flag_texture::kLastFlag ? flag : 0;
}

void CScrollBar_Flag::UpdateData(int chosen, const ChooseFlag& choose) {
    const int row = RowNumber(GetObject()->name);
    for (int index = 1; index <= kCells; ++index) {
        engine::Object* cell = GetObject()->Find("Stage-" + std::to_string(index));
        if (cell == nullptr) continue;
        auto* button = cell->GetComponent<ui::Button>();
        // Cleared even for cells about to be hidden; otherwise repeated updates would stack click
        // handlers.
        if (button != nullptr) button->onClick.clear();
        const int flag = FlagAt(row, index);
        cell->SetActive(flag != 0);
        if (flag == 0) continue;
        engine::Object* texture = cell->Find("texture");
        engine::Object* cover = cell->Find("cover");
        for (engine::Object* face : {texture, cover}) {
            if (auto* picture = face != nullptr ? face->GetComponent<ui::Texture>() : nullptr) flag_texture::Show(*picture, flag);
        }
        if (cover != nullptr) cover->SetActive(flag != chosen);
        if (button != nullptr && choose) {
            button->onClick.push_back(ui::ClickEntry::Call([choose, cell, flag] { choose(cell, flag); }));
        }
    }
}
