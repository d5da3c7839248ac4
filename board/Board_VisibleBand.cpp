// Board: the visible band of the board (pieces above the start line are hidden, pieces that a move
// brings below it are revealed), the last-line warning and the last-line tests.

#include <vector>

#include "board/Board.h"
#include "board/BoardContext.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "platform/engine/Component.h"
#include "core/sound/SoundManager.h"

namespace {

// The coming row is revealed before the move: 78 board units on a screen 1280 units high.
constexpr float kRevealMargin = 0.121875f;
constexpr float kWarningSoundInterval = 3.6f;
constexpr const char* kWarningSoundCall = "PlayWarningSound";

std::vector<engine::Object*> ChildrenOf(const engine::Object* container) {
    std::vector<engine::Object*> children;
    if (container == nullptr) return children;
    children.reserve(static_cast<std::size_t>(container->ChildCount()));
    for (int index = 0; index < container->ChildCount(); ++index) children.push_back(container->Child(index));
    return children;
}

void Hide(engine::Object* piece) {
    if (Brick* brick = piece->GetComponent<Brick>()) brick->DisAppear();
    if (Item* item = piece->GetComponent<Item>()) item->DisAppear();
    piece->SetActive(false);
}

template <std::size_t Columns, std::size_t Rows>
int LowestRowWithBrick(const std::array<std::array<engine::Ref<engine::Object>, Rows>, Columns>& grid, int lastRow) {
    for (int row = lastRow; row >= 0; --row) {
        for (std::size_t column = 0; column < Columns; ++column) {
            const engine::Object* piece = grid[column][static_cast<std::size_t>(row)].Get();
            if (piece != nullptr && piece->GetComponent<Brick>() != nullptr) return row;
        }
    }
    return -1;
}

}  // namespace

engine::Object* Board::StartLineOf(const BoardFamily& family) const {
    return family.IsEleven() ? blockstartline_11.Get() : blockstartline_9.Get();
}

engine::Object* Board::WarningMarkerOf(const BoardFamily& family) const {
    return family.IsEleven() ? WarningPosition_11.Get() : WarningPosition_9.Get();
}

int Board::RefreshWarning(bool _check, bool addcheck, bool onlysound, bool warningonoff) {
    const BoardFamily& family = BoardFamily::InPlay();
    engine::Object* marker = WarningMarkerOf(family);
    if (!_check) {
        if (marker != nullptr && marker->ActiveSelf()) {
            marker->SetActive(false);
            context->CallHost().CancelCall(kWarningSoundCall);
        }
        return 0;
    }

    int revealed = 0;
    if (!onlysound) {
        const engine::Object* startLine = StartLineOf(family);
        float topY = startLine != nullptr ? startLine->WorldPosition().y : 0.0f;
        if (addcheck) topY += kRevealMargin;

        std::vector<engine::Object*> reveal;
        for (engine::Object* container : {brickContainer.Get(), itemContainer.Get()}) {
            for (engine::Object* piece : ChildrenOf(container)) {
                if (piece->WorldPosition().y > topY) {
                    Hide(piece);
                } else if (!piece->ActiveSelf()) {
                    reveal.push_back(piece);
                }
            }
        }
        // A hidden fixed block is never revealed: the fixed board does not move, so it would only
        // show up where the stage did not mean it to be.
        for (engine::Object* piece : ChildrenOf(wallContainer.Get())) {
            if (piece->WorldPosition().y > topY) Hide(piece);
        }
        for (engine::Object* piece : reveal) {
            piece->SetActive(true);
            if (Brick* brick = piece->GetComponent<Brick>()) brick->StartAppearAni();
            if (Item* item = piece->GetComponent<Item>()) item->StartAppearAni();
            ++revealed;
        }
    }

    bool warn = false;
    if (warningonoff && brickContainer && brickContainer->ChildCount() > 0) {
        const engine::Object* lowest = GetBlockChildFirst();
        if (lowest != nullptr && warningline_tf && lastline_tf) {
            const float y = lowest->WorldPosition().y;
            warn = y < warningline_tf->WorldPosition().y && y > lastline_tf->WorldPosition().y;
        }
    }
    // Only a change of state touches the marker: the sound keeps its rhythm while the warning stays.
    if (marker != nullptr) {
        if (warn && !marker->ActiveSelf()) {
            marker->SetActive(true);
            context->CallHost().CallRepeating(kWarningSoundCall, 0.0f, kWarningSoundInterval,
                                              [this] { PlayWarningSound(); });
        } else if (!warn && marker->ActiveSelf()) {
            marker->SetActive(false);
            context->CallHost().CancelCall(kWarningSoundCall);
        }
    }
    return revealed;
}

void Board::PlayWarningSound() { SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_warning); }

int Board::Check_LastLine_9() { return LowestRowWithBrick(m_screen_brick_array_9, 10); }

// Row 13 lies below the deadline: a brick there has already ended the game.
int Board::Check_LastLine_11() { return LowestRowWithBrick(m_screen_brick_array_11, 12); }

float Board::Get_Y_Value_9(int _request_ynum) {
    if (_request_ynum < 0 || _request_ynum >= static_cast<int>(m_savestart_pos_9_rows.size())) return 0.0f;
    const engine::Object* marker = m_savestart_pos_9_rows[static_cast<std::size_t>(_request_ynum)].Get();
    return marker != nullptr ? marker->WorldPosition().y : 0.0f;
}

float Board::Get_Y_Value_11(int _request_ynum) {
    if (_request_ynum < 0 || _request_ynum >= static_cast<int>(m_savestart_pos_11_rows.size())) return 0.0f;
    const engine::Object* marker = m_savestart_pos_11_rows[static_cast<std::size_t>(_request_ynum)].Get();
    return marker != nullptr ? marker->WorldPosition().y : 0.0f;
}
