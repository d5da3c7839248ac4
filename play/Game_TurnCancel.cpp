// Game: the turn cancel and its short-balance notice. While a volley flies the player may undo the
// turn for 200 carats: the balls in the air come back, the turn's score and stars are taken back,
// the board is rebuilt from the snapshot taken before the volley and the game goes back to the
// Ready phase, which puts the launcher back with the turn's balls. Once the volley has ended the
// press is refused: the Ready phase is then already moving the board.

#include <algorithm>
#include <string>

#include "ball/Ball.h"
#include "board/effects/EffectPlaySound.h"
#include "board/effects/Item_Get.h"
#include "board/effects/VisualEffect.h"
#include "board/pools/GameUnitFactory.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/sound/SoundManager.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Routine.h"
#include "platform/text/LabelLocalization.h"
#include "platform/text/Localization.h"
#include "play/ButtonSound.h"
#include "play/Game.h"
#include "play/SceneRefs.h"
#include "play/ScoreAndStars.h"
#include "services/analytics/FirebaseMgr.h"

namespace {

using scene_refs::PlayTween;
using scene_refs::SetActive;

// Exactly 200 carats is enough and leaves 0; with 199 the player gets the notice instead.
constexpr int kTurnCancelPrice = 200;
constexpr float kNoticeSeconds = 2.0f;
constexpr int kNoticeFontSize = 32;
constexpr int kNoticeFontSizeArabic = 42;

void SetShown(const engine::Ref<ui::Sprite>& sprite, bool shown) {
    if (ui::Sprite* widget = sprite.Get()) widget->GetObject()->SetActive(shown);
}

}  // namespace

// Waiting counts as a whole. Control counts once firing has begun, because balls can already be
// out while the state has not changed yet; plain aiming gives false.
bool Game::VolleyInFlight() const {
    return state == State::Waiting || (state == State::Control && volley._GameFireState != GameFireType::None);
}

void Game::BallReturn() {
    // isballreturn stays set until BallReturning has finished, so a second press during the cancel
    // is not charged again. A refused press still makes its sound.
    if (isballreturn || !VolleyInFlight()) {
        PlayButtonSound();
        return;
    }
    Account& account = *Account::Instance();
    // The balance is only checked here. The carats are taken in BallReturning, once the board has
    // been rebuilt.
    if (account.m_myqelvo >= kTurnCancelPrice) {
        isballreturn = true;
        ++account.useReturnCounter;
        StartRoutine(BallReturning());
    } else if (!WarnNeedRuby_playon) {
        // While one notice is showing, further presses just play the sound and do not start
        // another.
        StartRoutine(BallReturning_WarnNeedRuby(text::CurrentLocalization().Get("needcarat")));
    }
    PlayButtonSound();
}

// The message is taken by value because the routine outlives the call: the coroutine keeps its own
// copy, where a reference to the caller's temporary text would dangle.
engine::Routine Game::BallReturning_WarnNeedRuby(std::string message) {
    WarnNeedRuby_playon = true;
    engine::Animation* box = board.m_warningobj.Get();
    if (box != nullptr) box->GetObject()->SetActive(true);
    if (ui::Label* label = board.m_warningtxt.Get()) {
        const std::string& language = Account::Instance()->m_LastLanguage;
        const bool arabic = language == text::kArabicLanguage;
        label->SetText(text::ShapeWhenArabic(message, language));
        label->SetFontSize(arabic ? kNoticeFontSizeArabic : kNoticeFontSize);
    }
    if (box != nullptr) {
        box->GetObject()->SetLocalPosition(engine::Vec3::Zero());
        box->Play("WarningRuby");
    }
    co_await engine::Wait::Seconds(kNoticeSeconds);
    // The box is looked up again after the wait, since the pointer from two seconds ago may no
    // longer be valid.
    if (engine::Animation* shown = board.m_warningobj.Get()) shown->GetObject()->SetActive(false);
    WarnNeedRuby_playon = false;
}

engine::Routine Game::BallReturning() {
    co_await engine::Wait::NextFrame();
    RecallVolley();
    TakeTurnScoreBack();
    board.blockcount = board.before_blockcount;
    // Shrunk to nothing rather than switched off, so the object stays active.
    if (Ball* waiting = volley.waitingBall.Get()) waiting->GetObject()->SetLocalScale(engine::Vec3::Zero());
    board.RebuildFromTurnSnapshot();

    volley.touchedItems.clear();
    Account& account = *Account::Instance();
    // The balance was checked a frame earlier and could have dropped since. The floor keeps it
    // from going negative: 200 leaves 0, and so would 150.
    account.m_myqelvo = std::max(account.m_myqelvo - kTurnCancelPrice, 0);
    SaveDataUtility::Save();
    ShowCarats(account.m_myqelvo);
    account.UpdateAchievement(false, AchievementDailyType::None, AchievementType::UseItem);
    co_await engine::Wait::Seconds(0.2f);

    SetInFlightButtonsEnabled(true);
    TimeManager::Instance()->AccelEnd();
    board.RefreshWarning(true, false, true, true);
    // The Ready phase sees the cancel: the board stays, the launcher and the turn's balls go back.
    ChangeState(State::Ready);
    // This routine was started on its own and is not the tracked state routine, so ChangeState
    // does not stop it and it carries on beside the Ready phase.
    co_await engine::Wait::Seconds(0.7f);

    // Set before ChangeBtnPlay2 starts, because a routine takes its first step as soon as it is
    // started.
    isballplus_changepanel = isballplus;
    StartRoutine(ChangeBtnPlay2());
    co_await engine::Wait::Seconds(0.5f);
    isballreturn = false;
    SetActive(noclickobj, false);
    co_await engine::Wait::NextFrame();
}

// RecallVolley calls this with false and BallReturning with true. The two calls belong together: a
// cancel that ended early would leave both buttons dead.
void Game::SetInFlightButtonsEnabled(bool enabled) {
    for (ui::Collider* button : {ballresetBtn.Get(), ballreturnBtn.Get()}) {
        if (button != nullptr) button->SetEnabled(enabled);
    }
}

// Blocks input, ends the acceleration and brings the balls back. Clones and the first fallen ball
// are destroyed, while the other balls in flight return to the position the volley was fired from.
void Game::RecallVolley() {
    SetActive(noclickobj, true);
    SetInFlightButtonsEnabled(false);

    volley.acceltime = 0.0f;
    volley.isaccel = false;
    volley.isaccelboost = false;
    StartRoutine(volley.AccelEnd());
    // The 10 is the value OnBegin sets, so this runs when the acceleration has left its starting
    // value and no fired ball is listed.
    if (Account::Instance()->_StreamBG_Accel != 10.0f && volley.firedBalls.empty()) TimeManager::Instance()->AccelEnd();

    if (VisualEffect* effect = GameUnitFactory::Instance()->CreateVisualEffect(
            "item_turncancel", {0.0f, 0.0f, -150.0f}, true, _temppanel.Get())) {
        board.m_thisturn_useeffect.emplace_back(effect);
        // The effect brings its own sound, so the player's sound setting has to be applied to it
        // here.
        if (auto* sound = effect->GetObject()->GetComponentInChildren<EffectPlaySound>(true)) {
            sound->volume = SoundManager::Instance()->IsEffectOn() ? 1.0f : 0.0f;
        }
    }

    if (volley.firstFallenBall) {
        PlayTween(changeairplane_tweenalpha_R, 1.0f, 0.0f);
        PlayTween(changeairplane_tweenalpha_L, 1.0f, 0.0f);
    }

    // The balls are gathered before any is touched, because destroying a clone could change the
    // container's children while they are being counted through.
    std::vector<Ball*> balls;
    if (const engine::Object* container = volley.ballContainer.Get()) {
        for (int index = 0; index < container->ChildCount(); ++index) {
            if (Ball* ball = container->Child(index)->GetComponent<Ball>()) balls.push_back(ball);
        }
    }
    // Each ball lowers downballcount, even one that is not sent back. Starting at 3 with three
    // moving balls, the calls receive 3, 2 and 1, and the count ends at 0.
    for (Ball* ball : balls) {
        if (ball->State() == BallState::Moving || ball->State() == BallState::Waiting) {
            ball->SetTargetPosition(volley.before_firepos, volley.downballcount);
        }
        volley.downballcount -= 1.0f;
        if (ball->IsClone()) {
            // The clone leaves both lists before it is destroyed, so neither keeps a reference to
            // a ball that is gone.
            const engine::Ref<Ball> clone(ball);
            std::erase(volley.clonedBalls, clone);
            std::erase(volley.firedBalls, clone);
            ball->Destroy();
        }
    }

    // firstFallenBall is the key for both erasures, so it is reset last; emptied earlier, it would
    // no longer match its entries.
    if (volley._GameFireState != GameFireType::None || state == State::Waiting) {
        if (Ball* first = volley.firstFallenBall.Get()) {
            first->Destroy();
            std::erase(volley.firedBalls, volley.firstFallenBall);
            std::erase(volley.removedBalls, volley.firstFallenBall);
        }
        volley.firstFallenBall.Reset();
    }

    for (const PooledRef<Item_Get>& entry : board.m_thisturn_useeffect4) {
        if (Item_Get* marker = entry.Get()) marker->Destroy();
    }
    board.m_thisturn_useeffect4.clear();
}

// Subtracts what this turn added, then clears that amount so it cannot be taken twice: 530 with
// 130 from the turn goes back to 400.
void Game::TakeTurnScoreBack() {
    addscore = 10;
    currentscore -= currentturn_addscore;
    // In Classic the total is lowered too, but UpdateScore is not called; the header there carries
    // the level word.
    if (_gamemode != PlayMode::Classic) UpdateScore(currentscore);
    currentturn_addscore = 0;
    playbonusballcount = 0;
    FirebaseMgr::Instance()->FirebaseLog("Ingame_Item_Use_Return");
    // The star thresholds are set by SetUpMode in stage mode alone, so the other modes have
    // nothing to redraw.
    if (_gamemode == PlayMode::Stage) RedrawStarsFromScore();
}

// Works everything out afresh from the reduced score, because a cancelled turn can lose stars as
// well as gauge length.
void Game::RedrawStarsFromScore() {
    // At zero the gauge is hidden and its width is left as it was.
    const bool scored = currentscore >= 1;
    if (ui::Sprite* gauge = star_GageInner.Get()) {
        gauge->GetObject()->SetActive(scored);
        if (scored) {
            gauge->SetWidth(static_cast<float>(score_and_stars::PlayGaugeWidth(currentscore, first_star, second_star)));
        }
    }
    starcount = score_and_stars::StarsReached(currentscore, first_star, second_star);
    // Every star is set either way, so lost ones go dark: a count of 2 shows entries 0 and 1 and
    // hides the rest.
    for (std::size_t index = 0; index < stars.size(); ++index) {
        SetShown(stars[index], static_cast<int>(index) < starcount);
    }
}
