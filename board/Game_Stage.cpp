// Game: building a stage from its stage map and the line move of each turn. The turn routine runs
// once at the start of a stage and once in every Ready phase after that: it creates the map lines
// the board is owed, gives back the pieces held on fixed blocks, and in stage mode moves the board
// down one line (several in a brick pass), revealing, warning, recolouring and flipping on the way.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "board/Brick.h"
#include "board/GameUnitFactory.h"
#include "board/Item.h"
#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "core/stages/StateIn.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/text/LabelLocalization.h"
#include "play/Game.h"

namespace {

// What differs between the two board families.
struct StageFamily {
    bool eleven;
    int columns;         // cells per map line
    float cell;          // cell width and height, board units
    float columnX0;      // local x of column 0
    float rowY0;         // local y of map row 0
    float visibleTop;    // a piece is created shown up to this local y
    int firstRunLines;   // lines created by the first run of a stage
};

constexpr StageFamily kNineColumns{false, 9, 78.0f, 22.0f, -504.0f, -36.0f, 12};
constexpr StageFamily kElevenColumns{true, 11, 64.0f, 14.0f, -440.0f, 8.0f, 14};

constexpr float kLineDestroySpeed = 8000.0f;
constexpr float kTurnSettle = 0.5f;
constexpr float kTurnSettleLineDestroy = 0.03125f;
constexpr float kShortWait = 0.01f;
// A brick counts as above the visible band for the turn-change set-up this far above the start line.
constexpr float kAboveBandMargin = 0.1f;
// From this stage number on the board never moves.
constexpr int kLastMovingStage = 19999;
constexpr int kStageNameFontSize = 26;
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

ItemType ItemTypeOfCode(BrickType code) {
    switch (code) {
        case BrickType::ItemPlus1: return ItemType::Ball;
        case BrickType::HorizontalDamage: return ItemType::HorizontalDamage;
        case BrickType::VerticalDamage: return ItemType::VerticalDamage;
        case BrickType::HoriVerticalDamage: return ItemType::HoriVerticalDamage;
        case BrickType::Spread: return ItemType::Spread;
        default: return ItemType::None;
    }
}

// The stage's cells as the scene's start read them, or none.
const std::vector<StateIn>* StageMapOf(const std::string& stagenum) { return Account::Instance()->GetMap(stagenum); }

void ShowStageName(Game& game, const std::string& stagenum) {
    ui::Label* label = game.StageName.Get();
    if (label == nullptr) return;
    const Account& account = *Account::Instance();
    const bool hundredBall = game._gamemode == PlayMode::HundredBall;
    std::string word = text::CurrentLocalization().Get(hundredBall ? account.score_label_maxscore_key
                                                                   : account.score_label_stage_key);
    word = text::ShapeWhenArabic(word, account.m_LastLanguage);
    const std::string value = hundredBall ? std::to_string(account._100BallBestScore()) : stagenum;
    label->SetText(word + "  " + value);
    label->SetFontSize(kStageNameFontSize);
}

int StageNumberOf(const std::string& stagenum) {
    int number = 0;
    const auto [end, error] = std::from_chars(stagenum.data(), stagenum.data() + stagenum.size(), number);
    (void)end;
    return error == std::errc() ? number : 0;
}

}  // namespace

engine::Routine Game::CreateStage_9(std::string stagenum, bool plusturn, bool linedestroy_lastline) {
    co_await RunStageTurn(false, std::move(stagenum), plusturn, linedestroy_lastline);
}

engine::Routine Game::CreateStage_11(std::string stagenum, bool plusturn, bool linedestroy_lastline) {
    co_await RunStageTurn(true, std::move(stagenum), plusturn, linedestroy_lastline);
}

void Game::CreateStageCells(bool elevenColumns, const std::vector<StateIn>& stagedata) {
    const StageFamily& family = elevenColumns ? kElevenColumns : kNineColumns;
    const int cellCount = static_cast<int>(stagedata.size());
    int endIndex = 0;
    if (!board.start_stage) {
        board.stage_nextcreateline = family.firstRunLines;
        endIndex = family.firstRunLines * family.columns;
    } else {
        // A board with nothing shown left gets a second line at once.
        if (!AnyActiveChild(board.brickContainer.Get()) && !AnyActiveChild(board.wallContainer.Get())) ++board.stage_nextcreateline;
        endIndex = board.stage_lastcreateblockcount + board.stage_nextcreateline * family.columns;
    }
    board.stage_maxcreateblockcount = cellCount;
    endIndex = std::min(endIndex, cellCount);

    GameUnitFactory* factory = GameUnitFactory::Instance();
    const int firstIndex = std::max(board.stage_lastcreateblockcount, 0);
    int handled = 0;
    int lines = 0;
    float lineY = 0.0f;
    for (int index = firstIndex; index < endIndex; ++index) {
        const StateIn& cell = stagedata[static_cast<std::size_t>(index)];
        const float x = cell.brickpos_x * family.cell + family.columnX0;
        const float y = cell.brickpos_y * family.cell + family.rowY0;
        // A line ends where the cells' row changes, not after a fixed count of cells.
        if (index == firstIndex || y != lineY) {
            ++lines;
            lineY = y;
            if (lines > board.stage_nextcreateline) break;
        }
        ++handled;

        const bool shown = y <= family.visibleTop;
        const engine::Vec3 position{x, y, board.brickPosition.z};
        engine::Object* piece = nullptr;
        const BrickType kind = cell.bricktype;
        if (IsItemCode(kind)) {
            if (Item* item = factory->CreateItem<Item>(ItemTypeOfCode(kind), position, true, board.itemContainer.Get(), shown)) {
                piece = item->GetObject();
            }
        } else if (kind != BrickType::None) {
            engine::Object* container = IsFixedBlock(kind) ? board.wallContainer.Get() : board.brickContainer.Get();
            int hitPoints = cell.hp;
            if (IsBreakable(kind) && hitPoints <= 0) {
                logging::Warning("Stage {0}: brick of kind {1} at column {2}, row {3} has {4} hit points; it gets 1",
                                 current_stage, ToInt(kind), cell.brickpos_x, cell.brickpos_y, hitPoints);
                hitPoints = 1;
            }
            // The fixed turn-change kinds never counted towards the clear, so their break must not
            // count down the bricks left.
            const bool counted = CountsForClear(kind);
            auto onScore = [this, counted](Brick* brick) {
                const int bricksLeft = board.blockcount;
                OnRovivOcore(brick);
                if (!counted) board.blockcount = bricksLeft;
            };
            auto onBlast = [this](Brick* brick) { OnBrickDestroyRange(brick); };
            // Kinds that name no brick are skipped by the factory.
            if (Brick* brick = factory->CreateRandomBrick<Brick>(
                    ToInt(kind), hitPoints, position, true, container, std::move(onScore), std::move(onBlast),
                    static_cast<short>(cell.brickpos_y + 1.0f), false, true, fY_Reverse, shown)) {
                piece = brick->GetObject();
            }
        }
        // An empty pool skips the cell; it still counts as handled.
        if (piece != nullptr && !shown) {
            const engine::Vec2 placed =
                elevenColumns ? CheckCreateBlockPos_11(piece, x, y) : CheckCreateBlockPos(piece, x, y);
            piece->SetLocalPosition({placed.x, placed.y, 0.0f});
        }
    }
    board.stage_lastcreateblockcount = firstIndex + handled;

    if (!board.start_stage) {
        board.blockcount = 0;
        board.blockhpcount = 0;
        for (const StateIn& cell : stagedata) {
            if (!CountsForClear(cell.bricktype)) continue;
            ++board.blockcount;
            board.blockhpcount += cell.hp;
        }
        // The widget layer under the boards takes in the new pieces.
        for (engine::Object* boardObject : {board.brickBoard.Get(), board.wallContainer.Get()}) {
            if (boardObject == nullptr) continue;
            boardObject->SetActive(false);
            boardObject->SetActive(true);
        }
    }
}

engine::Routine Game::RunStageTurn(bool elevenColumns, std::string stagenum, bool plusturn,
                                   bool linedestroy_lastline) {
    const StageFamily& family = elevenColumns ? kElevenColumns : kNineColumns;
    const bool replayingCancel = isballreturn && board.start_stage;

    if (!replayingCancel) {
        const std::vector<StateIn>* stagedata = StageMapOf(stagenum);
        if (stagedata == nullptr) {
            logging::Error("Game.CreateStage > no stage map held under {0}; nothing to build", stagenum);
            board.start_stage = true;
            co_return;
        }
        CreateStageCells(elevenColumns, *stagedata);
        if (_gamemode == PlayMode::Stage) current_stage = StageNumberOf(stagenum);
        ShowStageName(*this, stagenum);
    }

    ReturnHeldPieces();

    if (_gamemode == PlayMode::HundredBall) {
        // The hundred-ball board never moves.
        if (!board.start_stage) {
            ChangeColorBlock(false, false, true, false);
        } else {
            co_await engine::Wait::NextFrame();
        }
        board.start_stage = true;
        co_return;
    }

    if (board.start_stage) ChangeColorBlock(true, false, false, false);
    std::vector<engine::Ref<Brick>> turnchangelist;
    const bool flipping = board.start_stage && !isballreturn;
    if (flipping) {
        if (elevenColumns) {
            // Lines above the band take the flip state of their line's parity, so that they come
            // down in step with the lines already shown.
            const float aboveBand =
                (board.blockstartline_11 ? board.blockstartline_11->WorldPosition().y : 0.0f) + kAboveBandMargin;
            for (const engine::Object* container : {board.brickContainer.Get(), board.wallContainer.Get()}) {
                for (Brick* brick : BricksOf(container)) {
                    if (brick->GetObject()->WorldPosition().y >= aboveBand) {
                        brick->changemode = brick->currentline % 2 != 0 ? board.m_onoff_start : !board.m_onoff_start;
                        brick->TurnChange(false);
                    }
                    turnchangelist.emplace_back(brick);
                }
            }
        } else {
            for (const engine::Object* container : {board.brickContainer.Get(), board.wallContainer.Get()}) {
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
            ++board.turncount;
            if (start_plusballcount <= 1) ++start_plusballcount;
        } else {
            ++board.linedestroy_tocreateline;
        }
    }
    co_await engine::Wait::Seconds(kShortWait);

    const bool staysStill = (ChildCountOf(board.brickContainer) == 0 && ChildCountOf(board.wallContainer) == 0) ||
                            isballreturn || current_stage > kLastMovingStage || _gamemode != PlayMode::Stage ||
                            (elevenColumns && ChildCountOf(board.brickContainer) == 0);
    engine::Ref<engine::Object> lastblock = staysStill ? nullptr : GetBlockChildFirst2(false);
    if (lastblock) {
        board.stage_nextcreateline = 1;
        const int passcount = DecideBrickPass(elevenColumns, lastblock.Get(), plusturn);
        const float settle = islinedestroy_aniplay ? kTurnSettleLineDestroy : kTurnSettle;
        const float speed = islinedestroy_aniplay ? kLineDestroySpeed : static_cast<float>(BOARD_MOVE_SPEED);
        if (passcount > 0) {
            co_await BrickPass(elevenColumns, passcount);
        } else if (lastblock->ActiveSelf()) {
            if (!board.start_stage) {
                RefreshWarning(true, false, false, true);
            } else {
                co_await ChangeBlock_();
                ChangeColorBlock(true, false, true, true);
                co_await engine::Wait::Seconds(kShortWait);
                const bool warn = lastblock && board.m_LastLine1 &&
                                  board.m_LastLine1->WorldPosition().y < lastblock->WorldPosition().y;
                if (RefreshWarning(true, true, false, warn) > 0) Calculate_LineCount(false, 1, true);
                if (!islinedestroy_aniplay) SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_rovivo_turn);
                co_await engine::Wait::Seconds(kShortWait);
                co_await MoveBrickBoardDown(family.cell, speed);
                RefreshWarning(true, false, true, true);
                ChangeColorBlock(false, false, true, false);
                co_await engine::Wait::Seconds(kShortWait);
                if (!islinedestroy_aniplay) TurnChangeAni();
            }
        } else if (!board.start_stage) {
            RefreshWarning(true, false, false, true);
            co_await engine::Wait::Seconds(settle);
        } else {
            // Nothing shown is left below the lowest piece. The 11-column board moves until that
            // piece shows; a hidden fixed block never shows, so the moves stop at the latest once
            // the highest hidden moving piece has come into view.
            const int maxLines = elevenColumns ? LinesToRevealHidden(family.cell) : 1;
            for (int line = 0; line < maxLines; ++line) {
                ChangeColorBlock(true, false, true, true);
                co_await engine::Wait::Seconds(kShortWait);
                if (RefreshWarning(true, true, false, true) > 0) Calculate_LineCount(false, 1, true);
                if (!islinedestroy_aniplay) SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_rovivo_turn);
                co_await engine::Wait::Seconds(kShortWait);
                co_await MoveBrickBoardDown(family.cell, speed);
                RefreshWarning(true, false, true, true);
                ChangeColorBlock(false, false, true, false);
                co_await engine::Wait::Seconds(kShortWait);
                if (!islinedestroy_aniplay) TurnChangeAni();
                co_await engine::Wait::Seconds(settle);
                if (!lastblock || lastblock->ActiveSelf()) break;
            }
        }
    }

    if (flipping && !(islinedestroy_aniplay && !linedestroy_lastline)) {
        for (const engine::Ref<Brick>& entry : turnchangelist) {
            if (Brick* brick = entry.Get()) brick->TurnChange(true);
        }
        board.m_onoff_start = !board.m_onoff_start;
    }
    board.start_stage = true;
}

int Game::LinesToRevealHidden(float cell) const {
    const engine::Object* startLine = Account::Instance()->m_ingame_create9 ? board.blockstartline_11.Get()
                                                                            : board.blockstartline_9.Get();
    const float revealTop = (startLine != nullptr ? startLine->WorldPosition().y : 0.0f) + kRevealMarginWorld;
    const float lineWorld = cell * (board.brickBoard ? board.brickBoard->LossyScale().y : 1.0f);
    if (lineWorld <= 0.0f) return 1;
    float highestHidden = revealTop;
    for (const engine::Object* container : {board.brickContainer.Get(), board.itemContainer.Get()}) {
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

engine::Routine Game::MoveBrickBoardDown(float distance, float speed) {
    engine::Object* boardObject = board.brickBoard.Get();
    if (boardObject == nullptr) co_return;
    const engine::Vec3 start = boardObject->LocalPosition();
    const engine::Vec3 target{start.x, start.y - distance, start.z};
    while (true) {
        engine::Object* moving = board.brickBoard.Get();
        if (moving == nullptr) co_return;
        const engine::Vec3 position = moving->LocalPosition();
        const float gap = position.y - target.y;
        if (std::fabs(gap) <= 0.01f) break;
        const float step = std::min(std::fabs(gap), speed * engine::Time::DeltaTime());
        moving->SetLocalPosition({target.x, position.y - (gap > 0.0f ? step : -step), target.z});
        co_await engine::Wait::NextFrame();
    }
    if (engine::Object* moving = board.brickBoard.Get()) moving->SetLocalPosition(target);
}
