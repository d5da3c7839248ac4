// Game: the line destroy. In the first two turns of a game the player may take a fifth (first turn)
// or three tenths (second turn) of the stage's lines off at once: each step breaks the lowest row
// when it is near the bottom and moves the board down one line when there is room, without
// counting a turn. The price is marked at the press and taken only when every step has run; a step
// that leaves a brick below the game-over line ends the game and costs nothing. Nothing else can be
// pressed or aimed while it runs.

#include <cmath>
#include <string>
#include <vector>

#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/stages/StageScore.h"
#include "platform/engine/Routine.h"
#include "platform/log/Log.h"
#include "play/ButtonSound.h"
#include "play/Game.h"
#include "play/SceneRefs.h"
#include "services/analytics/FirebaseMgr.h"

namespace {

using scene_refs::IsShown;
using scene_refs::SetActive;

// A brick of a row this low or lower is broken by a step; one row lower still and the step does
// not move the board (11 columns; the 9-column board is one row shorter).
constexpr int kBreakRow11 = 5;
constexpr int kBreakRow9 = 4;
// Ball items this close to the ball-item row are swept.
constexpr float kOnRow = 0.0001f;
constexpr int kLineDestroyDamage = 9999;

template <typename T>
void EnableComponent(const engine::Ref<T>& component, bool enabled) {
    if (T* target = component.Get()) target->SetEnabled(enabled);
}

float WorldY(const engine::Ref<engine::Object>& object) {
    const engine::Object* node = object.Get();
    return node != nullptr ? node->WorldPosition().y : 0.0f;
}

}  // namespace

int Game::LineDestroyLines(int stageLines, int turnsBegun) {
    const float share = turnsBegun == 0 ? 0.2f : 0.3f;
    const float lines = static_cast<float>(stageLines) * share;
    // Halves round up: 10.5 lines are 11 steps.
    const int whole = static_cast<int>(lines);
    const float tenths = std::fmod(lines * 10.0f, 10.0f);
    return tenths >= 5.0f ? whole + 1 : whole;
}

int Game::LineDestroyPrice(int turnsBegun) { return turnsBegun == 1 ? 200 : 100; }

int Game::LineDestroyLinesNow() const {
    const int stagenum = Account::Instance()->select_stagenum;
    const int stageLines = stageScores != nullptr ? stageScores->GetStageLine(stagenum) : 0;
    return LineDestroyLines(stageLines, start_plusballcount);
}

void Game::Item_LineDestroy() {
    const bool allowed = state == State::Control && !IsShown(noclickobj) && !isitem && !isballreturn &&
                         !islinedestroy && (start_plusballcount == 0 || start_plusballcount == 1);
    if (!allowed) return;
    // A stage too short for one step (or without its line count) is refused before anything shows.
    if (LineDestroyLinesNow() <= 0) {
        logging::Info("Game.Item_LineDestroy: stage {0} has too few lines for a line destroy; refused",
                      Account::Instance()->select_stagenum);
        PlayButtonSound();
        return;
    }
    const int price = LineDestroyPrice(start_plusballcount);
    const int balance = Account::Instance()->m_myqelvo;
    if (balance < price) {
        OnClickShop_inner();
        PlayButtonSound();
        return;
    }
    charges.Mark(Booster::LineDestroy, {false, price});
    // Set before the routine's first frame, so that nothing else starts in between.
    isitem = true;
    ShowCarats(balance - price);
    StartRoutine(LineDestroyAni());
    PlayButtonSound();
}

engine::Routine Game::LineDestroyAni() {
    SetActive(noclickobj, true);
    SetActive(m_Button_Shop_cover, true);
    isitem = true;
    islinedestroy = true;
    islinedestroy_aniplay = true;
    SetActive(linedestroy_cover, true);
    EnableComponent(linedestroy_linecount_ts, false);
    EnableComponent(linedestroy_linefx_ta, false);
    EnableComponent(linedestroy_linefx_ts, false);
    FirebaseMgr::Instance()->FirebaseLog("Ingame_Item_Use_LineDestroy");

    const int steps = LineDestroyLinesNow();
    const bool eleven = BoardFamily::InPlay().IsEleven();
    const std::string stageId = std::to_string(Account::Instance()->select_stagenum);
    board.linedestroy_tocreateline = 0;
    for (int step = 0; step < steps; ++step) {
        addscore = 10;
        const int lowestRow = eleven ? board.Check_LastLine_11() : board.Check_LastLine_9();
        const int breakRow = eleven ? kBreakRow11 : kBreakRow9;
        bool moveBoard = true;
        if (lowestRow >= breakRow) {
            co_await LastLineDestroyAni_AD(lowestRow, lowestRow);
            moveBoard = lowestRow < breakRow + 1;
        }
        if (moveBoard) {
            const bool lastStep = step == steps - 1;
            // Made before it is awaited: a conditional inside a co_await expression trips the compiler.
            engine::Routine move = eleven ? board.CreateStage_11(stageId, false, lastStep)
                                          : board.CreateStage_9(stageId, false, lastStep);
            co_await move;
        }
        board.save_current_blockstate();
        SweepItemsAtBallRow(eleven);
        if (LowestBrickBelowLastLine()) {
            EndLineDestroyInGameOver();
            co_return;
        }
        co_await engine::Wait::Seconds(0.005f);
    }

    charges.Pay(Booster::LineDestroy);
    Account& account = *Account::Instance();
    SaveDataUtility::Save();
    ShowCarats(account.m_myqelvo);
    SetActive(noclickobj, false);
    SetActive(m_Button_Shop_cover, false);
    account.UpdateAchievement(false, AchievementDailyType::None, AchievementType::UseItem);
    Save_StageData(false);
    co_await engine::Wait::Seconds(0.8f);
    islinedestroy_aniplay = false;
    isitem = false;
    co_await engine::Wait::NextFrame();
}

void Game::EndLineDestroyInGameOver() {
    // The game is over before the line destroy finished: it costs nothing, and the board's line
    // move, the covers and the balance are the game's own again.
    charges.Drop(Booster::LineDestroy);
    islinedestroy_aniplay = false;
    isitem = false;
    SetActive(noclickobj, false);
    SetActive(m_Button_Shop_cover, false);
    ShowCarats(Account::Instance()->m_myqelvo);
    ChangeState(State::GameOver);
}

void Game::SweepItemsAtBallRow(bool eleven) {
    const engine::Ref<engine::Object>& ballRow =
        eleven ? board.m_savestart_pos_11_rows.back() : board.m_savestart_pos_9_rows.back();
    const float rowY = WorldY(ballRow);
    const float lastLineY = WorldY(board.lastline_tf);
    std::vector<Item*> removed;
    const engine::Object* container = board.itemContainer.Get();
    const int count = container != nullptr ? container->ChildCount() : 0;
    for (int index = 0; index < count; ++index) {
        engine::Object* child = container->Child(index);
        Item* item = child->GetComponent<Item>();
        const float y = child->WorldPosition().y;
        if (item == nullptr || y >= lastLineY || std::fabs(y - rowY) > kOnRow) continue;
        if (item->GetItemType() != ItemType::Ball) {
            removed.push_back(item);
            continue;
        }
        m_addlastplusballcount = 0;
        ChangeBasicBallCount(11);
        m_destroylineballcount += static_cast<float>(m_addlastplusballcount);
        basicBallCount += m_addlastplusballcount;
        if (eleven) {
            before_ballcount += m_addlastplusballcount;
            m_beforepassballcount += m_addlastplusballcount;
        }
        UpdateUI();
        item->DesTroyAniOneFrame();
        if (!item->isAniPlay()) {
            item->ChangeAniPlay();
            FlyPickedBallToLauncher(*item);
        }
        ShowBallCountBadges(basicBallCount);
    }
    for (Item* item : removed) item->Destroy2();
}

engine::Routine Game::LastLineDestroyAni_AD(int /*first_lastline*/, int lastlinenum) {
    if (lastlinenum >= 0) {
        std::vector<engine::Ref<Brick>> row;
        const auto gather = [&row, lastlinenum](const auto& grid) {
            for (const auto& column : grid) {
                if (lastlinenum >= static_cast<int>(column.size())) return;
                const engine::Object* piece = column[static_cast<std::size_t>(lastlinenum)].Get();
                if (piece == nullptr) continue;
                if (Brick* brick = piece->GetComponent<Brick>()) row.emplace_back(brick);
            }
        };
        if (BoardFamily::InPlay().IsEleven()) {
            gather(board.m_screen_brick_array_11);
        } else {
            gather(board.m_screen_brick_array_9);
        }
        co_await engine::Wait::NextFrame();
        const int sizeClass = volley.m_defaultballsize % 10;
        const int colour = volley.m_defaultballsize / 10;
        for (const engine::Ref<Brick>& entry : row) {
            Brick* brick = entry.Get();
            // A brick broken by an earlier blast of this row is gone already.
            if (brick == nullptr || !brick->GetObject()->ActiveInHierarchy() || brick->IsDead()) continue;
            if (brick->Damage(kLineDestroyDamage, false, sizeClass, colour)) PlayDamageEffect(brick, fY);
        }
        co_await engine::Wait::Seconds(0.005f);
    }
    board.ChangeLayer();
    // Inside a line destroy the cover stays up until its last step is done.
    if (!islinedestroy_aniplay) SetActive(noclickobj, false);
    currentturn_addscore = 0;
    board.before_blockcount = board.blockcount;
    board.before_blockhpcount = board.blockhpcount;
    co_await engine::Wait::NextFrame();
}
