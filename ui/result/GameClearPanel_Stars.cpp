// The result screen's star machine: the stars of a stage land one by one and fill the star bank,
// or the mode gauge runs up by the stars a hundred-ball or classic game earned; a full bank or
// gauge brings the reward popup, and a review due after this clear its prompt.

#include <algorithm>
#include <string>

#include "board/effects/EffectPlaySound.h"
#include "board/effects/VisualEffect.h"
#include "board/pools/GameUnitFactory.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "ui/GameClearPanel.h"
#include "ui/framework/PanelUtility.h"
#include "ui/popups/GameReviewPanel.h"
#include "ui/popups/RewardObj.h"
#include "ui/result/ClearGauge.h"
#include "ui/result/GameClearTemplate.h"

namespace {

using engine::Object;

// The delays are compared with sums of dt, except kReviewRealDelay, which is waited for in real
// seconds.
constexpr float kFirstStarDelay = 0.6f;
constexpr float kNextStarDelay = 0.3f;
constexpr float kAfterLastStar = 0.8f;
constexpr float kReviewAfterReward = 0.3f;
constexpr float kLostStageEnd = 1.5f;
constexpr float kStarEffectDelay = 0.25f;
constexpr float kGaugeStepDelay = 0.1f;
constexpr float kModeGaugeDelay = 0.15f;
constexpr float kModeRewardDelay = 0.3f;
constexpr float kReviewRealDelay = 0.3f;
constexpr const char* kStarEffect = "Star_01_Anim_03";

void PlaySound(SoundManager::EffectType kind) {
    if (SoundManager::Exists()) SoundManager::Instance()->PlayEffect(kind);
}

// Gives the slot of star 1 to 3, which holds the empty star; callers append "/img" for the filled
// star that lands on it.
std::string StarPath(int star) { return "mode_top2/mode_normal/star_bg/Star" + std::to_string(star); }

void SetWidth(Object* gauge, int width) {
    if (gauge == nullptr) return;
    // A width of 0 hides the fill altogether, and a later positive width brings it back.
    gauge->SetActive(width > 0);
    if (auto* bar = gauge->GetComponent<ui::Sprite>()) bar->SetSize(static_cast<float>(width), game_clear_template::kGaugeHeight);
}

}  // namespace

// Sets up the row before the star machine runs. With addclearstar_before at 2, stars 1 and 2 are
// shown at once with their clips disabled, while star 3 is hidden with its clips enabled, ready
// for ShowNewStar to play.
void GameClearPanel::ShowEarlierStars() {
    for (int star = 1; star <= 3; ++star) {
        Object* image = Find(StarPath(star) + "/img");
        if (image == nullptr) continue;
        const bool earlier = star <= addclearstar_before;
        // Stars the stage had already stand at once, in their final pose.
        if (auto* clips = image->GetComponent<engine::Animation>()) {
            // Stopped before the pose is set below, because a running clip writes scale and
            // position itself and would overwrite it.
            clips->Stop();
            clips->SetEnabled(!earlier);
        }
        image->SetLocalScale(engine::Vec3::One());
        image->SetLocalPosition({});
        image->SetActive(earlier);
    }
}

void GameClearPanel::StepStars(float dt) {
    if (!clearstar_ani) return;
    // Counts the time within the present step, not since the start: both machines set it back to
    // zero on each change of step.
    clearstar_time += dt;
    if (_gamemode == PlayMode::Stage) {
        StepStageStars();
    } else {
        StepModeStars(dt);
    }
}

// Runs one case per call. A clear with three stars goes 1, 2, 3, 5, 6, 8, 9, 14; one star goes
// from 3 straight to 14; a lost stage goes from 2 to 21. The waits of a three-star clear add up to
// 0.6 + 0.3 + 0.3 + 0.8 = 2 seconds, before the extra frames.
void GameClearPanel::StepStageStars() {
    const auto next = [this](int step) {
        clearstar_ani_step = step;
        clearstar_time = 0.0f;
    };
    const int bank = Account::GetRewardStart();
    switch (clearstar_ani_step) {
        case 1:
            // The gauge starts from the bank as it was before this clear; the new stars are added
            // later by StepGaugeSteps.
            SetBankGauge(beforestarcount);
            next(2);
            break;
        case 2:
            if (clearstar_time <= kFirstStarDelay) break;
            PlaySound(iscleared ? SoundManager::EffectType::clear : SoundManager::EffectType::lose);
            next(iscleared ? 3 : 21);
            break;
        case 3:
            // Called for an earned star even if the stage had it already; ShowNewStar then plays
            // nothing, and the rhythm of the steps stays the same.
            ShowNewStar(1);
            next(getclearstar < 2 ? 14 : 5);
            break;
        case 5:
            if (clearstar_time > kNextStarDelay) next(6);
            break;
        case 6:
            ShowNewStar(2);
            next(getclearstar < 3 ? 14 : 8);
            break;
        case 8:
            if (clearstar_time > kNextStarDelay) next(9);
            break;
        case 9:
            ShowNewStar(3);
            next(14);
            break;
        case 14:
            if (clearstar_time <= kAfterLastStar) break;
            // With a bank of 15, 13 stars before and 2 new ones give 15 and bring the reward,
            // while 12 and 2 give 14 and do not.
            if (beforestarcount + addclearstar >= bank) {
                GetReward();
                next(15);
            } else if (Account::Instance()->_ReviewOn) {
                StartReview(0.3f);
                clearstar_ani = false;
            } else {
                clearstar_ani = false;
            }
            break;
        case 15:
            if (clearstar_time > kReviewAfterReward) {
                // No check of _ReviewOn here, unlike step 14: SrartReviewPopup checks it itself,
                // after the reward popup has closed.
                StartReview(0.5f);
                clearstar_ani = false;
            }
            break;
        case 21:
            if (clearstar_time > kLostStageEnd) clearstar_ani = false;
            break;
        default: clearstar_ani = false; break;
    }
}

// Star `star` lands when it is new in this play; its effect and its gauge step follow.
void GameClearPanel::ShowNewStar(int star) {
    Object* image = Find(StarPath(star) + "/img");
    if (image == nullptr) return;
    const bool isNew = addclearstar_before < star;
    if (isNew) {
        image->SetActive(true);
        if (auto* clips = image->GetComponent<engine::Animation>()) {
            // The clip names must be those that Stars registers in GameClearTemplate.cpp:
            // kStarClip for the first star, kStarClipSides for the other two.
            clips->Play(star == 1 ? game_clear_template::kStarClip : game_clear_template::kStarClipSides);
        }
    }
    if (auto* sound = image->GetComponent<EffectPlaySound>()) {
        sound->volume = SoundManager::Exists() && !SoundManager::Instance()->IsEffectOn() ? 0.0f : 1.0f;
    }
    if (isNew) {
        // Stars count from 1, the array from 0. This starts the star's own chain: StepStarEffects
        // waits 0.25 and makes the effect, then StepGaugeSteps waits another 0.1 and moves the
        // gauge.
        StarStep& step = clearstar[star - 1];
        step.effect = true;
        step.effectTime = 0.0f;
    }
}

// Each star has its own timers, so a chain can still be running when the next star lands. It does
// not depend on clearstar_ani and finishes even if the star machine has stopped.
void GameClearPanel::StepStarEffects(float dt) {
    for (int star = 1; star <= 3; ++star) {
        StarStep& step = clearstar[star - 1];
        if (!step.effect) continue;
        step.effectTime += dt;
        if (step.effectTime <= kStarEffectDelay) continue;
        step.effect = false;
        // Once closing has begun no effect is made, but the gauge step is still armed.
        if (!close_check_start && GameUnitFactory::Exists()) {
            visualEffect[star - 1] =
                GameUnitFactory::Instance()->CreateVisualEffect(kStarEffect, {}, true, Find(StarPath(star)));
        }
        step.gauge = true;
        step.gaugeTime = 0.0f;
    }
}

// The bank counts the new stars among the first `star`; its label is not capped (a bank of 14
// and three new stars reads 17/15 while the gauge stands full).
void GameClearPanel::StepGaugeSteps(float dt) {
    const int bank = Account::GetRewardStart();
    for (int star = 1; star <= 3; ++star) {
        StarStep& step = clearstar[star - 1];
        if (!step.gauge) continue;
        step.gaugeTime += dt;
        if (step.gaugeTime <= kGaugeStepDelay) continue;
        step.gauge = false;
        // Counts only stars the stage did not have. With addclearstar_before at 1 and a bank of 7,
        // star 2 gives 8 and star 3 gives 9.
        const int newStars = std::max(0, star - addclearstar_before);
        if (addclearstar < 1 || newStars == 0) {
            SetBankGauge(beforestarcount);
            continue;
        }
        const int count = beforestarcount + newStars;
        // The width is capped at the full bank, since more stars than it holds would draw the fill
        // past its end.
        SetWidth(Find("right/stage/Gage"), GaugeWidth(std::min(count, bank), bank));
        if (Object* label = Find("right/stage/Label_number")) {
            label->GetComponent<ui::Label>()->SetText(std::to_string(count) + "/" + std::to_string(bank));
        }
    }
}

// Draws the gauge and its label for a given count. As in StepGaugeSteps, only the width is capped,
// so the label may show more than the bank holds.
void GameClearPanel::SetBankGauge(int count) {
    const int bank = Account::GetRewardStart();
    SetWidth(Find("right/stage/Gage"), GaugeWidth(std::min(count, bank), bank));
    if (Object* label = Find("right/stage/Label_number")) {
        label->GetComponent<ui::Label>()->SetText(std::to_string(count) + "/" + std::to_string(bank));
    }
}

void GameClearPanel::SetModeGauge(int width) { SetWidth(Find("right/mode/Gage"), width); }

// Works out the start and end widths of the run, and must come before step 3 of StepModeStars,
// which reads them. Without new stars it leaves the old widths alone, and step 3 is then skipped.
void GameClearPanel::PrepareModeGaugeRun() {
    const int gauge = Account::GetRewardStart_Mode();
    m_modegauge_moveon = addclearstar > 0;
    m_modegauge_moveon_time = 0.0f;
    if (!m_modegauge_moveon) return;
    m_modegauge_svalue = GaugeWidth(beforestarcount, gauge);
    if (beforestarcount + addclearstar >= gauge) {
        // Cuts the gain to what still fits, in the field itself, so the later sums reach exactly
        // the full gauge. With a gauge of 15, 12 before and 5 earned, addclearstar becomes 3.
        addclearstar = gauge - beforestarcount;
        m_modegauge_evalue = GaugeWidth(gauge, gauge);
    } else {
        m_modegauge_evalue = GaugeWidth(beforestarcount + addclearstar, gauge);
    }
}

// The counterpart of StepStageStars for the other modes: 1 sets the starting gauge, 2 plays the
// sound, 3 runs the gauge up, 4 gives the reward if it is full. A lost game ends at step 2,
// without a run or a reward.
void GameClearPanel::StepModeStars(float dt) {
    const auto next = [this](int step) {
        clearstar_ani_step = step;
        clearstar_time = 0.0f;
    };
    const int gauge = Account::GetRewardStart_Mode();
    switch (clearstar_ani_step) {
        case 1:
            SetModeGauge(GaugeWidth(beforestarcount, gauge));
            next(2);
            break;
        case 2:
            if (clearstar_time <= kFirstStarDelay) break;
            if (iscleared) {
                PlaySound(SoundManager::EffectType::clear);
                next(3);
            } else {
                PlaySound(SoundManager::EffectType::lose);
                clearstar_ani = false;
            }
            break;
        case 3: {
            if (!m_modegauge_moveon) {
                next(4);
                break;
            }
            // clearstar_time keeps growing during the run, so this delay holds back only its
            // beginning.
            if (clearstar_time <= kModeGaugeDelay) break;
            m_modegauge_moveon_time += dt;
            const int width = ModeGaugeRunWidth(m_modegauge_moveon_time, addclearstar, m_modegauge_svalue, m_modegauge_evalue);
            Object* bar = Find("right/mode/Gage");
            // SetWidth has hidden the bar if the gauge was empty; it comes back once the run is
            // wider than 4.
            if (bar != nullptr && width > 4 && !bar->ActiveSelf()) bar->SetActive(true);
            if (bar != nullptr && width > 0) bar->GetComponent<ui::Sprite>()->SetSize(static_cast<float>(width), game_clear_template::kGaugeHeight);
            // The run ends on equality, so ModeGaugeRunWidth has to arrive at exactly
            // m_modegauge_evalue; a value that jumped past it would keep the machine in this step.
            if (width == m_modegauge_evalue) {
                // Goes through SetModeGauge once more, which also shows a bar whose end width was
                // too small for the check above.
                SetModeGauge(GaugeWidth(std::min(beforestarcount + addclearstar, gauge), gauge));
                next(4);
            }
            break;
        }
        case 4:
            if (clearstar_time <= kModeRewardDelay) break;
            if (beforestarcount + addclearstar >= gauge) GetReward();
            clearstar_ani = false;
            break;
        default: clearstar_ani = false; break;
    }
}

// Starts the icon's pulse, opens the reward popup and restarts the reward button timer. Both star
// machines call it just once, on the step that finds the gauge full.
void GameClearPanel::GetReward() {
    const bool stage = _gamemode == PlayMode::Stage;
    if (Object* icon = Find(stage ? "right/stage/tween_reward_carat" : "right/mode/tween_reward_carat")) {
        if (auto* pop = icon->GetComponent<ui::TweenScale>()) pop->PlayForward();
    }
    // Raised before the popup is made, because SrartReviewPopup waits for as long as it is set.
    rewardpanelopen = true;
    PlaySound(SoundManager::EffectType::sound_reward);
    // The popup is kept in m_RewardObj and used again while it exists.
    if (!m_RewardObj) {
        m_RewardObj = PanelUtility::CreatePanel<RewardObj>(std::string(RewardObj::kTemplate));
    }
    if (RewardObj* popup = m_RewardObj.Get()) {
        popup->Open(std::to_string(kGaugeRewardCarats), true, stage ? 2 : 3, "100");
        engine::Ref<GameClearPanel> self(this);
        popup->SetCallback([self](MessageResult answer) {
            GameClearPanel* screen = self.Get();
            if (screen == nullptr) return;
            // Lowered on any answer, so that a waiting review can go on; the balance is refreshed
            // only on Yes.
            screen->rewardpanelopen = false;
            if (answer == MessageResult::Yes) {
                screen->RefreshBalance();
                Account::Instance()->m_clear_reflash_carat = true;
            }
        });
    } else {
        // Left raised, it would keep SrartReviewPopup waiting without end.
        rewardpanelopen = false;  // no popup to wait for: the maker has said why
    }
    clear_btnclick_reward = true;
    clear_btnclick_reward_time = 0.0f;
}

// Starts the routine and restarts the review button timer, with unlockAfter as its limit. The
// timer starts even if the routine then finds no review due.
void GameClearPanel::StartReview(float unlockAfter) {
    StartRoutine(SrartReviewPopup());
    clear_btnclick_review = true;
    clear_btnclick_review_time = 0.0f;
    clear_btnclick_review_checktime = unlockAfter;
}

engine::Routine GameClearPanel::SrartReviewPopup() {
    while (rewardpanelopen) co_await engine::Wait::NextFrame();
    co_await engine::Wait::RealSeconds(kReviewRealDelay);
    // Asked again after the waits, since the flag may have changed while the reward popup was
    // open.
    if (!Account::Instance()->_ReviewOn) co_return;
    // Saved before the prompt appears, so the progress so far is stored whatever the player does
    // next.
    SaveDataUtility::Save();
    rewviewpanelopen = true;
    GameReviewPanel* review = PanelUtility::CreatePanel<GameReviewPanel>(std::string(GameReviewPanel::kTemplate));
    if (review == nullptr) {
        // Without a prompt no callback would come to lower the flag.
        rewviewpanelopen = false;
        co_return;
    }
    engine::Ref<GameClearPanel> self(this);
    review->SetCallback([self](MessageResult) {
        if (GameClearPanel* screen = self.Get()) screen->rewviewpanelopen = false;
    });
}
