// Game: the frame step. Every frame, in this order: the back key; the start delay; the automatic
// speed-up; the balance labels; the steps of the flying balls; the ball hit marks; the volley
// sequencer; the play-start sequence; the item-button rebuild; the black-cover follow-up; the
// rewarded plus-ball follow-up; the speed-up hint; the start-row drop-in; the stage-end machines.
// The engine runs it before the step-wise routines of the same frame.

#include <algorithm>
#include <string>

#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "board/effects/NonVisualEffect.h"
#include "board/pools/ResourceManager.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "play/ButtonSound.h"
#include "play/Game.h"
#include "play/SceneRefs.h"
#include "services/ads/AdMgr.h"
#include "ball/Ball.h"
#include "ball/Character.h"
#include "play/screens/ClearScreen.h"
#include "play/screens/PauseScreen.h"
#include "core/sound/SoundManager.h"

namespace {

using scene_refs::SetActive;
using scene_refs::IsShown;
using scene_refs::SetText;
using scene_refs::TimesText;

// Drives play frame by frame through small state machines kept in fields. Most steps return at
// once unless their flag is up, and the timed ones add the frame time to their own clock. At the
// start of a stage StepStartDelay raises m_viewvideo_end, StepBlackCover then lifts the cover and
// sets m_playstart_ani_state to 1, and StepPlayStart walks that state until clicks are let
// through. StepPlayStart and StepItemButtons run before the steps that trigger them here, so those
// handovers take effect one frame later.
constexpr float kStartDelay = 0.1f;
constexpr float kCoverFadeStart = 0.1f;
// Measured on the same clock as kCoverFadeStart, which leaves the fade about 0.3 seconds before
// the cover is switched off.
constexpr float kCoverLift = 0.4f;
constexpr float kFollowUpDelay = 0.01f;
constexpr float kBoardCoverFade = 0.2f;
constexpr float kSpeedUpHintDelay = 2.0f;

}  // namespace

void Game::OnFrame() {
    // Once the board has been released for a scene change nothing of play runs any more.
    if (sceneReleased) return;
    const float dt = engine::Time::DeltaTime();
    // A true result drops every later step of this frame, so balls and timers do not advance by
    // its dt.
    if (StepBackKey()) return;
    StepStartDelay(dt);
    volley.StepAutomaticSpeedUp(dt);
    StepBalanceLabels();
    volley.StepBalls(dt);
    volley.StepBallHitMarks(dt);
    volley.StepVolleySequencer();
    StepPlayStart(dt);
    StepItemButtons();
    StepBlackCover(dt);
    StepRewardedPlusBall(dt);
    StepSpeedUpHint(dt);
    StepStartRowDropIn(dt);
    StepStageEndMachines();
}

// True when the rest of this frame's step is skipped.
bool Game::StepBackKey() {
    if (!engine::Engine::Current().Input().BackKeyDown()) return false;
    Account* account = Account::Instance();
    // During loading or an aim drag the key press is swallowed together with the rest of the
    // frame. With an interstitial up, the next test ignores the key but lets the frame run on.
    if (account->m_isloadpanelon || aim.isDragging) return true;
    if (account->m_ad_ShowInterstitial_ison) return false;
    const bool paused = TimeManager::Instance()->IsPaused();
    if (!paused && isgameClearPanelOn) {
        // The flag may be up before the screen exists (it is made on first use): then nothing closes.
        ClearScreen* screen = gameClearPanel.Get();
        // The tests run left to right, so ClearClose is not called when IsShopClose returns true.
        // The flag drops only after ClearClose itself reports true.
        if (screen != nullptr && (state == State::GameOver || state == State::GameClear) && !screen->IsShopClose() &&
            screen->ClearClose()) {
            isgameClearPanelOn = false;
        }
        return false;
    }
    if (!paused && !isgameResultPanelOn && !shopopen) {
        // With no blocks left, modes other than Classic do not open the pause panel, and the rest
        // of the frame is skipped.
        if (_gamemode != PlayMode::Classic && board.blockcount < 1) return true;
        OpenPausePanel(true);
        return false;
    }
    if (paused && !isgameClearPanelOn && !isgameResultPanelOn && !shopopen) {
        PauseScreen* panel = gamePausePanel.Get();
        // HelpClose and SmallPopupClose are asked in turn; a true from either ends the chain and
        // leaves the pause panel open for a later press.
        if (panel != nullptr && !panel->HelpClose() && !panel->SmallPopupClose()) {
            panel->Close();
            PlayButtonSound();
        }
    }
    return false;
}

void Game::StepStartDelay(float dt) {
    if (!isstart) return;
    starttime += dt;
    // With frames of 0.04 seconds the clock reads 0.04, 0.08, 0.12, so the third frame gets
    // through. Clearing isstart then makes this a one-time step until it is raised again.
    if (starttime < kStartDelay) return;
    SetActive(noclickobj, true);
    starttime = 0.0f;
    isstart = false;
    // StepBlackCover tests this flag; were it down, that step would end without ever starting the
    // play-start sequence.
    Account::Instance()->m_videoview_game = true;
    m_viewvideo_cooltime = 0.0f;
    m_viewvideo_end = true;
    m_viewvideo_true_pass = true;
    // Taken before any opening bonus; StepBlackCover takes it again if it changes the ball count.
    m_startball = basicBallCount;
}

void Game::StepBalanceLabels() {
    Account* account = Account::Instance();
    // m_shopbuyqelvo is a one-shot signal: whoever shows the new balance clears it, so the labels
    // are not rewritten every frame.
    if (shopopen && ShopPanel && account->m_shopbuyqelvo) {
        SetText(m_my_carat, std::to_string(account->m_myqelvo));
        account->m_shopbuyqelvo = false;
        SetText(ballthundertext, TimesText(account->m_mythunderballcount));
        SetText(ballplustext, TimesText(account->m_myplusballcount));
    }
    if (isgameResultPanelOn && gameResultPanel) {
        if (account->m_resultviewad_30) {
            SetText(m_my_carat, std::to_string(account->m_myqelvo));
            account->m_resultviewad_30 = false;
        }
        // Shares its flag with the shop block above, so this runs only if that block has not
        // already cleared it.
        if (account->m_shopbuyqelvo) {
            SetText(m_my_carat, std::to_string(account->m_myqelvo));
            account->m_shopbuyqelvo = false;
            ItemReseting(7);
        }
    }
    if (isgameClearPanelOn && gameClearPanel && account->m_clear_reflash_carat) {
        SetText(m_my_carat, std::to_string(account->m_myqelvo));
        account->m_clear_reflash_carat = false;
    }
}

void Game::StepPlayStart(float dt) {
    // Zero means idle. At most one case runs per frame, so states 1 to 7 take at least seven
    // frames.
    if (m_playstart_ani_state <= 0) return;
    m_playstart_ani_time += dt;
    switch (m_playstart_ani_state) {
        case 1: {
            SetActive(noclickobj, true);
            if (engine::Object* panel = _airplanepanel.Get()) {
                NonVisualEffect* effect = GameUnitFactory::Instance()->CreateNonVisualEffect(
                    "ingame_fx_start", panel->WorldPosition(), false, panel);
                if (effect != nullptr) {
                    effect->CheckSound();
                    effect->PlayAni("ingame_fx_start");
                    board.m_thisturn_useeffect2.push_back(effect);
                }
            }
            if (engine::Object* muzzle = aim.muzzle.Get()) {
                // Puts the muzzle back to its rest position and angle before the first aim.
                muzzle->SetLocalPosition(engine::Vec3::Zero());
                muzzle->SetLocalRotation(0.0f);
            }
            m_playstart_ani_state = 2;
            break;
        }
        case 2:
            SaveDataUtility::Save();
            m_playstart_ani_state = 3;
            break;
        case 3:
            Account::Instance()->_StreamBG_Accel = 1.0f;
            board.ChangeColorBlock(false, true, true, false);
            m_playstart_ani_nexttime = 0.0f;
            m_playstart_ani_state = 4;
            break;
        case 4:
            // Exactly 0 marks the first frame of this state: state 3 stores 0 and adding dt moves
            // it off. With frames of 0.06 seconds the fades start once and the state ends on the
            // fourth frame, at 0.24.
            if (m_playstart_ani_nexttime == 0.0f) {
                for (ui::TweenAlpha* fade : {board.m_coverani_board.Get(), board.m_coverani_wall.Get()}) {
                    if (fade == nullptr) continue;
                    // The range is set before the reset, so that the fade begins from 0 whatever
                    // an earlier use left in the tween.
                    fade->from = 0.0f;
                    fade->to = 1.0f;
                    fade->ResetToBeginning();
                    fade->PlayForward();
                }
            }
            m_playstart_ani_nexttime += dt;
            if (m_playstart_ani_nexttime > kBoardCoverFade) {
                m_playstart_ani_nexttime = 0.0f;
                m_playstart_ani_state = 5;
            }
            break;
        case 5:
            if (Character* figure = aim.character.Get()) figure->GetObject()->SetLocalScale({1.0f, fY_Reverse, 1.0f});
            Account::Instance()->_StreamBG_Accel = 1.0f;
            m_playstart_ani_nexttime = 0.0f;
            m_playstart_ani_state = 6;
            break;
        case 6:
            m_playstart_ani_nexttime += dt;
            // Holds the sequence here until the start rows have finished dropping in.
            // StepStartRowDropIn runs later in the frame, so an end reached there is seen on the
            // next one.
            if (board.m_startblockanditem_start) break;
            // The finger appears only in the first five stages and only if no plus ball, bought
            // ball or line destroy has been used.
            if (_gamemode == PlayMode::Stage && current_stage <= 5 && start_plusballcount == 0 && m_buyball_count == 0 &&
                !islinedestroy && board.board) {
                const engine::Template* hint = ResourceManager::Load<engine::Template>("Prefab/Effect", "tutorial_finger");
                engine::Object* finger = hint != nullptr ? engine::Instantiate(*hint, board.board.Get()) : nullptr;
                if (finger != nullptr) {
                    // The finger stands 204 units above the ball container: a container at -300
                    // puts it at -96. Without a container the base is 0.
                    const float launcherY = volley.ballContainer ? volley.ballContainer->LocalPosition().y : 0.0f;
                    finger->SetLocalPosition({-127.0f, launcherY + 204.0f, 0.0f});
                    tutorial_finger = finger;
                    tutorial_finger_animator = finger->GetComponent<engine::Animation>();
                    if (tutorial_finger_animator) tutorial_finger_animator->Play("tutorial_finger");
                }
            }
            m_playstart_ani_nexttime = 0.0f;
            m_playstart_ani_state = 7;
            break;
        case 7:
            board.ChangeLayer();
            // Clicks blocked since StepStartDelay open again here, so a sequence that stops before
            // state 7 would leave the screen blocked.
            SetActive(noclickobj, false);
            m_playstart_ani_state = 0;
            break;
        default:
            m_playstart_ani_state = 0;
            break;
    }
}

void Game::StepItemButtons() {
    if (!m_thisstage_adload_buyball) return;
    // Cleared before the work, so one request gives one rebuild.
    m_thisstage_adload_buyball = false;
    // A count of 0 gives the first price, 100. A count of 1 without a plus ball this turn gives
    // 200. A count of 1 with one, or a count of 2, falls through to the bought boosters below.
    const bool firstTurnPrice = start_plusballcount < 1;
    const bool secondTurnPrice = start_plusballcount == 1 && !isballplus;
    if (m_thisstage_adload && AdMgr::Instance()->CheckRewardAD() && (firstTurnPrice || secondTurnPrice)) {
        if (ballplusbtn) ballplusbtn->GetObject()->SetActive(false);
        if (ballthunderbtn) ballthunderbtn->GetObject()->SetActive(false);
        SetActive(ballplus_ani_cover, false);
        SetActive(ballplus_ad, true);
        SetActive(ballplus_ani_ad, true);
        if (linedestroy_btn) {
            // The same limit as kFirstLineDestroyStage in Game_ButtonBars.cpp; the two have to
            // change together, or the button would come and go between rebuilds.
            const bool offered = _gamemode == PlayMode::Stage && Account::Instance()->select_stagenum >= 81;
            linedestroy_btn->GetObject()->SetActive(offered);
            if (offered) {
                if (ui::Sprite* badge = linedestroy_linecount_sprite.Get()) {
                    badge->SetSpriteName(firstTurnPrice ? "qelvo_ingames_line_remove_20" : "qelvo_ingames_line_remove_30");
                }
                SetText(linedestroy_carat_label, firstTurnPrice ? "100" : "200");
                SetActive(linedestroy_cover, islinedestroy);
                for (ui::Tween* effect : {static_cast<ui::Tween*>(linedestroy_linecount_ts.Get()),
                                          static_cast<ui::Tween*>(linedestroy_linefx_ta.Get()),
                                          static_cast<ui::Tween*>(linedestroy_linefx_ts.Get())}) {
                    if (effect != nullptr) effect->SetEnabled(!islinedestroy);
                }
            }
        }
        return;
    }
    if (ballplusbtn) ballplusbtn->GetObject()->SetActive(true);
    if (ballthunderbtn) ballthunderbtn->GetObject()->SetActive(true);
    // A visible cover is also what SetUpPlusBallCovers looks for at the next bar swap when it
    // decides whether to bring the rewarded offer back.
    SetActive(ballplus_ani_cover, true);
    SetActive(ballplus_ad, false);
    SetActive(ballplus_ani_ad, false);
}

void Game::StepBlackCover(float dt) {
    if (!m_viewvideo_end) return;
    m_viewvideo_cooltime += dt;
    if (m_viewvideo_cooltime <= kFollowUpDelay) return;
    Account* account = Account::Instance();
    // Ends the follow-up without lifting the cover or starting play.
    if (!account->m_videoview_game) {
        m_viewvideo_end = false;
        m_viewvideo_true_pass = false;
        return;
    }
    if (m_viewvideo_true_pass) {
        // Lowered first because this code is reached on every frame until the lift; the opening
        // ball change must happen once.
        m_viewvideo_true_pass = false;
        if (start_plusballcount == 0 && m_buyball_count == 0 && !islinedestroy) {
            ChangeBasicBallCount(1);
            m_startball = basicBallCount;
        }
    }
    if (m_viewvideo_cooltime > kCoverFadeStart) {
        // The IsEnabled test keeps a running fade from being restarted on each frame up to the
        // lift.
        if (ui::TweenAlpha* fade = m_screen_ta.Get(); fade != nullptr && !fade->IsEnabled()) {
            fade->SetEnabled(true);
            fade->PlayForward();
            fade->ResetToBeginning();
        }
    }
    if (m_viewvideo_cooltime > kCoverLift) {
        if (IsShown(m_screen)) {
            // Until this is cleared StepBackKey ignores the back key.
            account->m_ad_ShowInterstitial_ison = false;
            account->m_ad_ShowFullScreenAd_ison = false;
            if (engine::Object* sprite = m_screen->Find("Sprite_Screen")) sprite->SetActive(false);
            m_screen->SetActive(false);
            m_ingamestart = false;
        }
        m_viewvideo_end = false;
        // Set even when the cover was already hidden, so play starts either way. StepPlayStart has
        // already run this frame and picks it up on the next.
        m_playstart_ani_state = 1;
        m_playstart_ani_time = 0.0f;
        account->m_videoview_game = false;
    }
}

void Game::StepRewardedPlusBall(float dt) {
    if (!m_viewvideo_end_startad) return;
    m_viewvideo_startad_cooltime += dt;
    if (m_viewvideo_startad_cooltime <= kFollowUpDelay) return;
    m_viewvideo_end_startad = false;
    Account* account = Account::Instance();
    // This flag tells a video that earned its reward from one closed early; it is cleared once the
    // reward routine has been started.
    if (account->m_videoview_game_startball) {
        StartRoutine(BallBuyAni_AD());
        account->m_videoview_game_startball = false;
    } else {
        // Closed before its reward: no plus balls, and no ad is asked for any more.
        isadplayend_start_plusball = false;
        // StepItemButtons has already run this frame, so the two settings below hold until its
        // rebuild on the next one.
        m_thisstage_adload_buyball = true;
        SetActive(ballplus_ani_cover, true);
        SetActive(ballplus_ani_ad, false);
    }
}

void Game::StepSpeedUpHint(float dt) {
    if (!IsShown(volley.acceliconobj) || _fingerobj_return_state) return;
    // Past stage 5 or outside Stage mode the state is raised at once, which makes the first test
    // return from then on.
    if (current_stage > 5 || _gamemode != PlayMode::Stage) {
        _fingerobj_return_state = true;
        return;
    }
    // Counts only frames on which the icon is shown, and is not reset here when the icon hides.
    // Past the delay the call below repeats each frame until _fingerobj_return_state is raised.
    _fingerobj_return_starttime += dt;
    if (_fingerobj_return_starttime > kSpeedUpHintDelay) Check_Finger_ReturnAni(true);
}

void Game::StepStartRowDropIn(float dt) {
    if (!board.m_startblockanditem_start) return;
    // The clock advances before the board's step, so that step already sees this frame's time.
    board.m_startblockanditem_starttime += dt;
    board.Startblockanditem_Start(BoardFamily::InPlay());
}

void Game::StepStageEndMachines() {
    // Separate tests, not a chain: if one machine raises the flag of a later one, that one runs in
    // the same frame.
    if (isgameclear_playing) ProcessGameClear_New();
    if (isgameover2_playing) ProcessGameOver2_New();
    if (isgameover_playing) ProcessGameOver_New();
}
