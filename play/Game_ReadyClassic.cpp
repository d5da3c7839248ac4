// Game: the Ready phase of classic mode and its levels. Classic mode has no stage map: every turn a
// random line comes in from above and the level (turns played) goes up by one; the game ends only
// when a brick comes below the last line. Its Ready phase shares the frame of the other modes'
// (the waits, the extra-ball collection, the game-over test, the launcher put back after a turn
// cancel, the count-up, the turn start) without the clear, the kept stage, the start rows and the
// brick pass.

#include <string>
#include <vector>

#include "board/Board_ClassicLines.h"
#include "board/pieces/Item.h"
#include "core/profile/Account.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Time.h"
#include "play/Game.h"

namespace {

constexpr int kBestLevelFontSize = 30;

template <typename T>
void EnableComponent(const engine::Ref<T>& component, bool enabled) {
    if (T* target = component.Get()) target->SetEnabled(enabled);
}

}  // namespace

void Game::IncreaseLevel(int amount) {
    level += amount;
    UpdateUI();
}

void Game::ShowClassicBest() {
    ui::Label* best = score_label_classic_best.Get();
    if (best == nullptr) return;
    best->SetText(std::to_string(Account::Instance()->m_classicbestscore));
    best->SetFontSize(kBestLevelFontSize);
}

engine::Routine Game::GenerateBrick(int rowCount) {
    const bool itemLine = level == next_classicitem_line;
    ShowClassicBest();
    co_await board.CreateClassicLines(rowCount, level, itemLine);
    const classic_lines::Draw draw = [](int low, int high) { return engine::Random::R(low, high); };
    next_classicitem_line = classic_lines::NextItemLevel(draw, level, next_classicitem_line);
}

int Game::RemoveItemsBelowLastLine() {
    const engine::Object* items = board.itemContainer.Get();
    const engine::Object* lastLine = board.lastline_tf.Get();
    if (items == nullptr || lastLine == nullptr) return 0;
    const float lastLineY = lastLine->WorldPosition().y;
    std::vector<Item*> removed;
    for (int index = 0; index < items->ChildCount(); ++index) {
        Item* item = items->Child(index)->GetComponent<Item>();
        if (item != nullptr && item->GetObject()->WorldPosition().y < lastLineY) removed.push_back(item);
    }
    int collected = 0;
    for (Item* item : removed) {
        if (item->GetItemType() == ItemType::Ball) {
            CollectExtraBallItem(*item);
            collected += m_addlastplusballcount;
        }
        item->Destroy();
    }
    return collected;
}

void Game::StartClassicTurn() {
    ResetForPlayerTurn();
    EnableComponent(linedestroy_btn, true);
    board.save_current_blockstate();
    ChangeState(State::Control);
}

engine::Routine Game::ProcessReady_Classic() {
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::Seconds(0.05f);
    ChangePanelStopMode();
    // A cancelled turn is played again: no new line, the same level.
    if (!isballreturn) {
        co_await GenerateBrick(1);
        UpdateScore(level + 1);
    }
    const int collected = RemoveItemsBelowLastLine();
    board.ChangeLayer();
    // No clear in classic mode: an empty board only waits for the next line.
    if (LowestBrickBelowLastLine()) {
        ChangeState(State::GameOver);
        co_return;
    }

    if (isballreturn) {
        PutLauncherBack();
    } else {
        start_plusballcount = level;
        IncreaseLevel(1);
        // Bought balls last one volley; the extra balls collected just now stay.
        if (isballplus) basicBallCount = before_ballcount + collected;
        m_buyball_count = 0;
        AddBallsPickedUpInFlight();
    }
    RememberTurnStart();
    // Outside a turn cancel nothing is bought yet; a cancelled turn keeps the balls it had bought.
    basicBallCount += m_buyball_count;
    CalCulateFireBallCount();
    if (!isballreturn) ChangeBallSize();
    FadeInFadedBadges();
    ballcountspeed = engine::Time::DeltaTime();
    co_await engine::Wait::Seconds(0.3f);
    co_await CountBallBadgesUp();
    StartClassicTurn();
}
