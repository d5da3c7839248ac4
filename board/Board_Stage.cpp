// Board: building a stage from its stage map and the line move of each turn. The turn routine runs
// once at the start of a stage and once in every Ready phase after that: it creates the map lines
// the board is owed, gives back the pieces held on fixed blocks, and in stage mode moves the board
// down one line (several in a brick pass), revealing, warning, recolouring and flipping on the way.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardContext.h"
#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "board/pieces/Item.h"
#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "core/stages/StateIn.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace {

constexpr float kLineDestroySpeed = 8000.0f;
constexpr float kTurnSettle = 0.5f;
constexpr float kTurnSettleLineDestroy = 0.03125f;
constexpr float kShortWait = 0.01f;
// A brick counts as above the visible band for the turn-change set-up this far above the start line.
constexpr float kAboveBandMargin = 0.1f;
// From this stage number on the board never moves.
constexpr int kLastMovingStage = 19999;
// The reveal before a move takes in the coming row (see RefreshWarning).
constexpr float kRevealMarginWorld = 0.121875f;

bool AnyActiveChild(const engine::Object* container) {
    if (container == nullptr) return false;
    for (int index = 0; index < container->ChildCount(); ++index) {
        if (container->Child(index)->ActiveInHierarchy()) return true;
    }
    return false;
}

int ChildCountOf(const engine::Ref<engine::Object>& container) { return container ? container->ChildCount() : 0; }

std::vector<Brick*> BricksOf(const engine::Object* container) {
    std::vector<Brick*> bricks;
    if (container == nullptr) return bricks;
    for (int index = 0; index < container->ChildCount(); ++index) {
        if (Brick* brick = container->Child(index)->GetComponent<Brick>()) bricks.push_back(brick);
    }
    return bricks;
}

// The stage's cells as the scene's start read them, or none.
const std::vector<StateIn>* StageMapOf(const std::string& stagenum) { return Account::Instance()->GetMap(stagenum); }

}  // namespace

engine::Routine Board::CreateStage_9(std::string stagenum, bool plusturn, bool linedestroy_lastline) {
    co_await CreateStage(BoardFamily::kNine, std::move(stagenum), plusturn, linedestroy_lastline);
}

engine::Routine Board::CreateStage_11(std::string stagenum, bool plusturn, bool linedestroy_lastline) {
    co_await CreateStage(BoardFamily::kEleven, std::move(stagenum), plusturn, linedestroy_lastline);
}

void Board::OnBrokenBrickScore(Brick* brick, bool counted) {
    // The fixed turn-change kinds never counted towards the clear, so their break must not count
    // down the bricks left.
    const int bricksLeft = blockcount;
    context->ScoreBrokenBrick(brick);
    if (!counted) blockcount = bricksLeft;
}

void Board::CreateStageCells(const BoardFamily& family, const std::vector<StateIn>& stagedata) {
    const int cellCount = static_cast<int>(stagedata.size());
    int endIndex = 0;
    if (!start_stage) {
        stage_nextcreateline = family.firstRunLines;
        endIndex = family.firstRunLines * family.columns;
    } else {
        // A board with nothing shown left gets a second line at once.
        if (!AnyActiveChild(brickContainer.Get()) && !AnyActiveChild(wallContainer.Get())) ++stage_nextcreateline;
        endIndex = stage_lastcreateblockcount + stage_nextcreateline * family.columns;
    }
    stage_maxcreateblockcount = cellCount;
    endIndex = std::min(endIndex, cellCount);

    GameUnitFactory* factory = GameUnitFactory::Instance();
    const int firstIndex = std::max(stage_lastcreateblockcount, 0);
    int handled = 0;
    int lines = 0;
    float lineY = 0.0f;
    for (int index = firstIndex; index < endIndex; ++index) {
        const StateIn& cell = stagedata[static_cast<std::size_t>(index)];
        const float x = cell.brickpos_x * family.Cell() + family.columnX0;
        const float y = cell.brickpos_y * family.Cell() + family.rowY0;
        // A line ends where the cells' row changes, not after a fixed count of cells.
        if (index == firstIndex || y != lineY) {
            ++lines;
            lineY = y;
            if (lines > stage_nextcreateline) break;
        }
        ++handled;

        const bool shown = y <= family.visibleTop;
        const engine::Vec3 position{x, y, brickPosition.z};
        engine::Object* piece = nullptr;
        const BrickType kind = cell.bricktype;
        if (IsItemCode(kind)) {
            if (Item* item = factory->CreateItem<Item>(ItemTypeOfCode(kind), position, true, itemContainer.Get(), shown)) {
                piece = item->GetObject();
            }
        } else if (kind != BrickType::None) {
            engine::Object* container = IsFixedBlock(kind) ? wallContainer.Get() : brickContainer.Get();
            int hitPoints = cell.hp;
            if (IsBreakable(kind) && hitPoints <= 0) {
                logging::Warning("Stage {0}: brick of kind {1} at column {2}, row {3} has {4} hit points; it gets 1",
                                 context->CurrentStage(), ToInt(kind), cell.brickpos_x, cell.brickpos_y, hitPoints);
                hitPoints = 1;
            }
            const bool counted = CountsForClear(kind);
            auto onScore = [this, counted](Brick* brick) { OnBrokenBrickScore(brick, counted); };
            auto onBlast = [this](Brick* brick) { OnBrickDestroyRange(brick); };
            // Kinds that name no brick are skipped by the factory.
            if (Brick* brick = factory->CreateRandomBrick<Brick>(
                    ToInt(kind), hitPoints, position, true, container, std::move(onScore), std::move(onBlast),
                    static_cast<short>(cell.brickpos_y + 1.0f), false, true, context->PieceScaleY(), shown)) {
                piece = brick->GetObject();
            }
        }
        // An empty pool skips the cell; it still counts as handled.
        if (piece != nullptr && !shown) {
            const engine::Vec2 placed = CheckCreateBlockPos(family, piece, x, y);
            piece->SetLocalPosition({placed.x, placed.y, 0.0f});
        }
    }
    stage_lastcreateblockcount = firstIndex + handled;

    if (!start_stage) {
        blockcount = 0;
        blockhpcount = 0;
        for (const StateIn& cell : stagedata) {
            if (!CountsForClear(cell.bricktype)) continue;
            ++blockcount;
            blockhpcount += cell.hp;
        }
        // The widget layer under the boards takes in the new pieces.
        for (engine::Object* boardObject : {brickBoard.Get(), wallContainer.Get()}) {
            if (boardObject == nullptr) continue;
            boardObject->SetActive(false);
            boardObject->SetActive(true);
        }
    }
}

engine::Routine Board::CreateStage(const BoardFamily& family, std::string stagenum, bool plusturn,
                                   bool linedestroy_lastline) {
    const bool elevenColumns = family.IsEleven();
    const bool replayingCancel = context->TurnCancelled() && start_stage;

    if (!replayingCancel) {
        const std::vector<StateIn>* stagedata = StageMapOf(stagenum);
        if (stagedata == nullptr) {
            logging::Error("Game.CreateStage > no stage map held under {0}; nothing to build", stagenum);
            start_stage = true;
            co_return;
        }
        CreateStageCells(family, *stagedata);
        context->OnStageBuilt(stagenum);
    }

    ReturnHeldPieces();

    if (context->Mode() == PlayMode::HundredBall) {
        // The hundred-ball board never moves.
        if (!start_stage) {
            ChangeColorBlock(false, false, true, false);
        } else {
            co_await engine::Wait::NextFrame();
        }
        start_stage = true;
        co_return;
    }

    if (start_stage) ChangeColorBlock(true, false, false, false);
    std::vector<engine::Ref<Brick>> turnchangelist;
    const bool flipping = start_stage && !context->TurnCancelled();
    if (flipping) {
        if (elevenColumns) {
            // Lines above the band take the flip state of their line's parity, so that they come
            // down in step with the lines already shown.
            const float aboveBand =
                (blockstartline_11 ? blockstartline_11->WorldPosition().y : 0.0f) + kAboveBandMargin;
            for (const engine::Object* container : {brickContainer.Get(), wallContainer.Get()}) {
                for (Brick* brick : BricksOf(container)) {
                    if (brick->GetObject()->WorldPosition().y >= aboveBand) {
                        brick->changemode = brick->currentline % 2 != 0 ? m_onoff_start : !m_onoff_start;
                        brick->TurnChange(false);
                    }
                    turnchangelist.emplace_back(brick);
                }
            }
        } else {
            for (const engine::Object* container : {brickContainer.Get(), wallContainer.Get()}) {
                for (Brick* brick : BricksOf(container)) {
                    if (!brick->GetObject()->ActiveSelf()) {
                        brick->TurnChange(false);
                    } else {
                        turnchangelist.emplace_back(brick);
                    }
                }
            }
        }
        if (plusturn) {
            ++turncount;
            context->OnPlusTurn();
        } else {
            ++linedestroy_tocreateline;
        }
    }
    co_await engine::Wait::Seconds(kShortWait);

    const bool staysStill = (ChildCountOf(brickContainer) == 0 && ChildCountOf(wallContainer) == 0) ||
                            context->TurnCancelled() || context->CurrentStage() > kLastMovingStage ||
                            context->Mode() != PlayMode::Stage ||
                            (elevenColumns && ChildCountOf(brickContainer) == 0);
    engine::Ref<engine::Object> lastblock = staysStill ? nullptr : GetBlockChildFirst2(false);
    if (lastblock) {
        stage_nextcreateline = 1;
        const int passcount = DecideBrickPass(family, lastblock.Get(), plusturn);
        const float settle = context->LineDestroyPlaying() ? kTurnSettleLineDestroy : kTurnSettle;
        const float speed = context->LineDestroyPlaying() ? kLineDestroySpeed : static_cast<float>(BOARD_MOVE_SPEED);
        if (passcount > 0) {
            co_await BrickPass(family, passcount);
        } else if (lastblock->ActiveSelf()) {
            if (!start_stage) {
                RefreshWarning(true, false, false, true);
            } else {
                co_await ChangeBlock_();
                ChangeColorBlock(true, false, true, true);
                co_await engine::Wait::Seconds(kShortWait);
                const bool warn = lastblock && m_LastLine1 &&
                                  m_LastLine1->WorldPosition().y < lastblock->WorldPosition().y;
                if (RefreshWarning(true, true, false, warn) > 0) context->CountRevealedLines(1);
                if (!context->LineDestroyPlaying()) SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_rovivo_turn);
                co_await engine::Wait::Seconds(kShortWait);
                co_await MoveBrickBoardDown(family.Cell(), speed);
                RefreshWarning(true, false, true, true);
                ChangeColorBlock(false, false, true, false);
                co_await engine::Wait::Seconds(kShortWait);
                if (!context->LineDestroyPlaying()) TurnChangeAni();
            }
        } else if (!start_stage) {
            RefreshWarning(true, false, false, true);
            co_await engine::Wait::Seconds(settle);
        } else {
            // Nothing shown is left below the lowest piece. The 11-column board moves until that
            // piece shows; a hidden fixed block never shows, so the moves stop at the latest once
            // the highest hidden moving piece has come into view.
            const int maxLines = elevenColumns ? LinesToRevealHidden(family.Cell()) : 1;
            for (int line = 0; line < maxLines; ++line) {
                ChangeColorBlock(true, false, true, true);
                co_await engine::Wait::Seconds(kShortWait);
                if (RefreshWarning(true, true, false, true) > 0) context->CountRevealedLines(1);
                if (!context->LineDestroyPlaying()) SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_rovivo_turn);
                co_await engine::Wait::Seconds(kShortWait);
                co_await MoveBrickBoardDown(family.Cell(), speed);
                RefreshWarning(true, false, true, true);
                ChangeColorBlock(false, false, true, false);
                co_await engine::Wait::Seconds(kShortWait);
                if (!context->LineDestroyPlaying()) TurnChangeAni();
                co_await engine::Wait::Seconds(settle);
                if (!lastblock || lastblock->ActiveSelf()) break;
            }
        }
    }

    if (flipping && !(context->LineDestroyPlaying() && !linedestroy_lastline)) {
        for (const engine::Ref<Brick>& entry : turnchangelist) {
            if (Brick* brick = entry.Get()) brick->TurnChange(true);
        }
        m_onoff_start = !m_onoff_start;
    }
    start_stage = true;
}

int Board::LinesToRevealHidden(float cell) const {
    const engine::Object* startLine = StartLineOf(BoardFamily::InPlay());
    const float revealTop = (startLine != nullptr ? startLine->WorldPosition().y : 0.0f) + kRevealMarginWorld;
    const float lineWorld = cell * (brickBoard ? brickBoard->LossyScale().y : 1.0f);
    if (lineWorld <= 0.0f) return 1;
    float highestHidden = revealTop;
    for (const engine::Object* container : {brickContainer.Get(), itemContainer.Get()}) {
        if (container == nullptr) continue;
        for (int index = 0; index < container->ChildCount(); ++index) {
            const engine::Object* piece = container->Child(index);
            if (!piece->ActiveSelf()) highestHidden = std::max(highestHidden, piece->WorldPosition().y);
        }
    }
    // The reveal before the k-th move takes in every piece within k - 1 lines of the band.
    const int moves = static_cast<int>(std::ceil((highestHidden - revealTop) / lineWorld - 1e-4f));
    return std::max(moves, 0) + 1;
}

engine::Routine Board::MoveBrickBoardDown(float distance, float speed) {
    engine::Object* boardObject = brickBoard.Get();
    if (boardObject == nullptr) co_return;
    const engine::Vec3 start = boardObject->LocalPosition();
    const engine::Vec3 target{start.x, start.y - distance, start.z};
    while (true) {
        engine::Object* moving = brickBoard.Get();
        if (moving == nullptr) co_return;
        const engine::Vec3 position = moving->LocalPosition();
        const float gap = position.y - target.y;
        if (std::fabs(gap) <= 0.01f) break;
        const float step = std::min(std::fabs(gap), speed * engine::Time::DeltaTime());
        moving->SetLocalPosition({target.x, position.y - (gap > 0.0f ? step : -step), target.z});
        co_await engine::Wait::NextFrame();
    }
    if (engine::Object* moving = brickBoard.Get()) moving->SetLocalPosition(target);
}
