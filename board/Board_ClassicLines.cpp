// Board: classic mode's random lines. Each turn a new line is drawn and made one row above the top
// visible row (the first line, at level 0, in that row), and the board moves one line down to bring
// it into view.

#include "board/Board_ClassicLines.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardContext.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "board/pools/GameUnitFactory.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/RandomSource.h"

namespace classic_lines {

namespace {

constexpr float kMaxTriangleChance = 70.0f;

ItemType DamageItemOf(int drawn) {
    switch (drawn) {
        case 0: return ItemType::HorizontalDamage;
        case 1: return ItemType::VerticalDamage;
        default: return ItemType::HoriVerticalDamage;
    }
}

}  // namespace

int DamageColumnBeside(int ballColumn) {
    // Two columns to the side that stays on the board.
    switch (ballColumn) {
        case 0: case 1: case 2: case 5: case 6: return ballColumn + 2;
        default: return ballColumn - 2;
    }
}

float TriangleChance(int level) { return std::min(static_cast<float>(level) * 0.5f, kMaxTriangleChance); }

Line DrawLine(const Draw& draw, int level, bool itemLine) {
    const int ballColumn = draw(0, kColumns);
    int damageColumn = draw(0, kColumns);
    if (damageColumn == ballColumn) damageColumn = DamageColumnBeside(ballColumn);

    const int brickCount = draw(4, 6);
    std::array<bool, kColumns> brickAt{};
    for (int chosen = 0; chosen < brickCount;) {
        const int column = draw(0, kColumns);
        if (column == ballColumn || brickAt[static_cast<std::size_t>(column)] || (itemLine && column == damageColumn)) continue;
        brickAt[static_cast<std::size_t>(column)] = true;
        ++chosen;
    }

    Line line;
    line.hitPoints = level + 1;
    for (int column = 0; column < kColumns; ++column) {
        Cell& cell = line.cells[static_cast<std::size_t>(column)];
        if (itemLine && column == damageColumn) {
            cell.item = DamageItemOf(draw(0, 3));
        } else if (column == ballColumn) {
            cell.item = ItemType::Ball;
        } else if (brickAt[static_cast<std::size_t>(column)]) {
            const bool triangle = static_cast<float>(draw(0, 100)) < TriangleChance(level);
            cell.brick = triangle ? static_cast<BrickType>(draw(2, 6)) : BrickType::Normal;
        }
    }
    return line;
}

int NextItemLevel(const Draw& draw, int level, int itemLevel) {
    return level == itemLevel ? itemLevel + draw(4, 6) : itemLevel;
}

}  // namespace classic_lines

namespace {

constexpr float kShortWait = 0.01f;

}  // namespace

void Board::PlaceClassicLine(const classic_lines::Line& line, int level, int row) {
    const BoardFamily& family = BoardFamily::kNine;
    GameUnitFactory* factory = GameUnitFactory::Instance();
    // One line above the top visible row per level: the moves of the earlier turns bring it there.
    const float y = family.visibleTop + static_cast<float>(level) * family.Cell();
    for (int column = 0; column < classic_lines::kColumns; ++column) {
        const classic_lines::Cell& cell = line.cells[static_cast<std::size_t>(column)];
        const engine::Vec3 position{family.columnX0 + static_cast<float>(column) * family.Cell(), y, brickPosition.z};
        // An empty pool skips the piece (the pool says so in the log); the line goes on.
        if (cell.item != ItemType::None) {
            factory->CreateItem<Item>(cell.item, position, true, itemContainer.Get(), true);
        } else if (cell.brick != BrickType::None) {
            auto onScore = [this](Brick* brick) { context->ScoreBrokenBrick(brick); };
            auto onBlast = [this](Brick* brick) { OnBrickDestroyRange(brick); };
            factory->CreateRandomBrick<Brick>(ToInt(cell.brick), line.hitPoints, position, true, brickContainer.Get(),
                                              std::move(onScore), std::move(onBlast), static_cast<short>(row), false,
                                              true, context->PieceScaleY(), true);
        }
    }
}

engine::Routine Board::CreateClassicLines(int rowCount, int level, bool itemLine) {
    const classic_lines::Draw draw = [](int low, int high) { return engine::Random::R(low, high); };
    for (int row = 0; row < rowCount; ++row) {
        PlaceClassicLine(classic_lines::DrawLine(draw, level, itemLine), level, row);
        if (level == 0) {
            // The widget layer under the boards takes in the first pieces.
            for (engine::Object* boardObject : {brickBoard.Get(), wallContainer.Get()}) {
                if (boardObject == nullptr) continue;
                boardObject->SetActive(false);
                boardObject->SetActive(true);
            }
        }
        ChangeColorBlock(level > 0, false, true, false);
        co_await engine::Wait::Seconds(kShortWait);

        // Tested once the line is made, so every turn but the first moves: only a line whose
        // bricks all found their pools empty leaves the board still.
        const bool staysStill = !brickContainer || brickContainer->ChildCount() == 0 || context->TurnCancelled() || level == 0;
        if (staysStill) continue;
        co_await MoveBrickBoardDown(BoardFamily::kNine.Cell(), static_cast<float>(BOARD_MOVE_SPEED));
        SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_rovivo_turn);
        co_await engine::Wait::Seconds(kShortWait);
        RefreshWarning(true, false, false, true);
        co_await engine::Wait::Seconds(kShortWait);
        TurnChangeAni();
    }
}
