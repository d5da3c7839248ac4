// Game: the plus balls, bought or by video. Bought plus balls make this turn's volley four times
// as large, for one owned unit or 100 carats; watching a rewarded video doubles it for free. Either
// kind once a turn: the next Ready phase takes the added balls off again. The price is marked when
// the player presses and paid when the routine has counted the balls up (play/BoosterCharges.h).

#include <algorithm>
#include <string_view>

#include "ball/Ball.h"
#include "board/effects/EffectPlaySound.h"
#include "board/effects/VisualEffect.h"
#include "board/pools/GameUnitFactory.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Time.h"
#include "play/ButtonSound.h"
#include "play/Game.h"
#include "play/SceneRefs.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseMgr.h"

namespace {

using scene_refs::IsShown;
using scene_refs::SetActive;

// The rewarded-ad spot whose reward raises Account::m_videoview_game_startball.
constexpr int kPlusBallAdSpot = 7;
// The effect's depth in front of the launcher.
constexpr float kPlusBallEffectZ = -150.0f;

void Log(std::string_view event) { FirebaseMgr::Instance()->FirebaseLog(event); }

void StopEffect(const PooledRef<VisualEffect>& effect) {
    if (VisualEffect* running = effect.Get()) running->Stop();
}

}  // namespace

bool Game::BoosterPressAllowed() const { return state == State::Control && !IsShown(noclickobj) && !isitem; }

bool Game::PlusBallsPressAllowed() const { return BoosterPressAllowed() && !isballplus && !isballreturn; }

void Game::BallBuy() {
    if (!PlusBallsPressAllowed()) return;
    PlayButtonSound();
    Account* account = Account::Instance();
    if (account->m_myplusballcount > 0) {
        spenditem = true;
        charges.Mark(Booster::PlusBalls, {.withUnit = true});
        StartRoutine(BallBuyAni());
        ItemReseting_temp(2);
    } else if (account->m_myqelvo >= kBoosterCarats) {
        spenditem = false;
        charges.Mark(Booster::PlusBalls, {.withUnit = false, .carats = kBoosterCarats});
        ShowCarats(account->m_myqelvo - kBoosterCarats);
        StartRoutine(BallBuyAni());
    } else {
        OnClickShop_inner();
    }
}

VisualEffect* Game::ShowPlusBallEffect() {
    Ball* launcher = volley.dummyBall.Get();
    if (launcher == nullptr) return nullptr;
    engine::Object* ball = launcher->GetObject();
    VisualEffect* effect =
        GameUnitFactory::Instance()->CreateVisualEffect("item_missileplus", ball->WorldPosition(), false, ball->Parent());
    // An empty pool: the balls are added all the same, only the effect is not shown.
    if (effect == nullptr) return nullptr;
    engine::Object* shown = effect->GetObject();
    const engine::Vec3 local = shown->LocalPosition();
    shown->SetLocalPosition({local.x, local.y, kPlusBallEffectZ});
    board.m_thisturn_useeffect.emplace_back(effect);
    if (auto* sound = shown->GetComponentInChildren<EffectPlaySound>(true)) {
        sound->volume = SoundManager::Instance()->IsEffectOn() ? 1.0f : 0.0f;
    }
    return effect;
}

engine::Routine Game::CountPlusBallsUp(int countStart) {
    co_await engine::Wait::NextFrame();
    while (true) {
        ballcountspeed += engine::Time::DeltaTime();
        const float progress = std::clamp(ballcountspeed * 3.0f, 0.0f, 1.0f);
        const int shown =
            static_cast<int>(static_cast<float>(countStart) + static_cast<float>(basicBallCount - countStart) * progress);
        ShowBallCountBadges(shown);
        if (shown == basicBallCount) break;
        co_await engine::Wait::NextFrame();
    }
}

// The balls come in (`ballCountCode` says how many) and the badges count up to the new count,
// unless the play start's animation or the video follow-up `followUp` is on.
engine::Routine Game::AddPlusBalls(int ballCountCode, bool Game::*followUp) {
    SetActive(noclickobj, false);
    SetActive(m_Button_Shop_cover, false);
    const int countStart = basicBallCount;
    ChangeBasicBallCount(ballCountCode);
    basicBallCount += m_buyball_count;
    ballcountspeed = engine::Time::DeltaTime();
    co_await engine::Wait::Seconds(0.55f);

    if (m_playstart_ani_state == 0 && !(this->*followUp)) co_await CountPlusBallsUp(countStart);
}

engine::Routine Game::BallBuyAni() {
    SetActive(noclickobj, true);
    SetActive(m_Button_Shop_cover, true);
    isitem = true;
    isballplus = true;
    SetActive(ballplus_cover, true);
    Log("Ingame_Item_Use_PlusBall");
    const PooledRef<VisualEffect> effect = ShowPlusBallEffect();
    co_await engine::Wait::Seconds(0.5f);

    StopEffect(effect);
    co_await AddPlusBalls(25, &Game::m_viewvideo_end);

    Account* account = Account::Instance();
    if (charges.Pay(Booster::PlusBalls)) {
        if (spenditem) {
            ItemReseting(2);
        } else {
            ShowCarats(account->m_myqelvo);
        }
    }
    ++account->useBallCounter;
    SaveDataUtility::Save();
    CalCulateFireBallCount();
    ChangeBallSize();
    Save_StageData(false);
    co_await engine::Wait::Seconds(0.5f);

    account->UpdateAchievement(false, AchievementDailyType::None, AchievementType::UseItem);
    isitem = false;
    co_await engine::Wait::NextFrame();
}

void Game::BallBuy_AD() {
    if (!PlusBallsPressAllowed()) return;
    isadplayend_start_plusball = true;
    Log("ad_Ingame_Item_PlusBall");
    AdMgr::Instance()->ShowRewardAd(
        [self = engine::Ref<Game>(this)](AdMgr::ADRewardType answer) {
            Game* game = self.Get();
            if (game == nullptr) return;
            switch (answer) {
                case AdMgr::ADRewardType::RewardClose: break;
                case AdMgr::ADRewardType::Close:
                    // The frame step looks at the reward flag once the ad is gone.
                    game->m_viewvideo_startad_cooltime = 0.0f;
                    game->m_viewvideo_end_startad = true;
                    break;
                default: game->isadplayend_start_plusball = false; break;
            }
        },
        kPlusBallAdSpot);
}

void Game::BallBuyAni_AD_Install() { StartRoutine(BallBuyAni_AD()); }

engine::Routine Game::BallBuyAni_AD() {
    SetActive(noclickobj, true);
    isitem = true;
    isballplus = true;
    SetActive(ballplus_ani_cover, true);
    SetActive(ballplus_ani_ad, false);
    co_await engine::Wait::Seconds(0.3f);

    Account* account = Account::Instance();
    ++account->useBallADCounter;
    Log("ad_Ingame_Item_PlusBall_Get");
    const PooledRef<VisualEffect> effect = ShowPlusBallEffect();
    co_await engine::Wait::Seconds(0.5f);

    StopEffect(effect);
    co_await AddPlusBalls(26, &Game::m_viewvideo_end_startad);

    // Watched, not bought: nothing is charged and the profile is saved by the next save.
    CalCulateFireBallCount();
    ChangeBallSize();
    Save_StageData(false);
    co_await engine::Wait::Seconds(0.5f);

    account->UpdateAchievement(false, AchievementDailyType::None, AchievementType::UseItem);
    isadplayend_start_plusball = false;
    isitem = false;
    co_await engine::Wait::NextFrame();
}
