// Game: leaving the stage, from the result screen (the next stage, the same stage again, or home)
// or from the pause menu (the stage from its start, or home). Each gives the board back to the
// pools, lets the black cover fade in (in real time: the game's time may be stopped), reloads the
// ads, logs the choice, starts loading the next scene and saves the profile and its cloud snapshot
// while it loads. Leaving through the pause menu first charges a booster cut short, and drops the
// kept stage, which would otherwise be offered again at the next start.

#include <array>
#include <string>
#include <utility>

#include "board/Board.h"
#include "core/profile/Account.h"
#include "core/stages/StageIdText.h"
#include "core/time/DateTime.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/log/Log.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "play/Game.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/ranking/RankingMgr.h"

namespace {

constexpr float kCoverFade = 0.1f;
constexpr int kCoverDepth = 63;
// A load waiting for its activation stands at this progress.
constexpr float kLoadedBeforeActivation = 0.9f;
// The stages whose start after a clear is logged on its own.
constexpr std::array<int, 7> kLoggedStarts{10, 20, 30, 40, 50, 80, 100};

FirebaseMgr& Analytics() { return *FirebaseMgr::Instance(); }

void DropKeptStage() {
    Account* account = Account::Instance();
    account->m_loadstage_success = false;
    account->m_loadstage_data.reset();
    Board::Save_Stage_Clean();
}

}  // namespace

void Game::m_LastFaceStart() {
    engine::Object* cover = m_screen.Get();
    if (cover == nullptr) return;
    if (ui::TweenAlpha* fade = m_screen_ta.Get()) {
        fade->SetEnabled(false);
        fade->duration = kCoverFade;
    }
    if (engine::Object* sprite = cover->Find("Sprite_Screen")) {
        sprite->SetActive(true);
        if (ui::Sprite* black = sprite->GetComponent<ui::Sprite>()) black->SetAlpha(1.0f);
    }
    cover->SetActive(true);
    if (ui::Panel* panel = cover->GetComponent<ui::Panel>()) panel->SetDepth(kCoverDepth);
}

void Game::StartLeaving(engine::Routine routine) {
    // One way out: a second choice while the first is under way is not taken.
    if (sceneReleased) return;
    StartRoutine(std::move(routine));
}

engine::Routine Game::LeaveStage(std::string scene, std::function<void()> ownWork, engine::Routine waitFirst) {
    ReleaseObj();
    const ui::TweenAlpha* fade = m_screen_ta.Get();
    co_await engine::Wait::RealSeconds(fade != nullptr ? fade->duration : 0.0f);

    AdMgr* ads = AdMgr::Instance();
    ads->ReLoadInterstitial_Ad();
    ads->ReLoadRewardAD();
    ads->ReLoadRewardedInterstitialAd();
    ads->AppOpening_LoadAd();
    co_await waitFirst;
    if (ownWork) ownWork();
    if (!engine::Scenes::IsRegistered(scene)) {
        logging::Error("Game: the scene \"{0}\" is not there; the stage is played again instead", scene);
        scene = "Game";
    }
    const engine::SceneLoadHandle load = engine::Scenes::LoadSceneAsync(scene);
    if (load) load->SetAllowActivation(false);
    Account::Instance()->SaveGoogleData();
    if (!load) co_return;
    while (load->Progress() < kLoadedBeforeActivation) co_await engine::Wait::NextFrame();
    load->SetAllowActivation(true);
}

engine::Routine Game::ClearClick_Next(bool iscleared) {
    return LeaveStage("Game", [this, iscleared] {
        if (!iscleared) return;
        Account* account = Account::Instance();
        if (account->select_stagenum < Account::GetMaxState()) ++account->select_stagenum;
        const int next = account->select_stagenum;
        for (int logged : kLoggedStarts) {
            if (next == logged) Analytics().FirebaseLog("stage" + StageIdText(next) + "_start");
        }
        if (_gamemode == PlayMode::Stage) Analytics().FireBaseLog_StageStart_Next(StageIdText(next));
    });
}

engine::Routine Game::ClearClick_Replay(bool iscleared, int m_current_stage) {
    return LeaveStage("Game", [this, iscleared, m_current_stage] {
        switch (_gamemode) {
            case PlayMode::Stage:
                if (iscleared) {
                    Analytics().FireBaseLog_StageStart_Next(StageIdText(m_current_stage));
                } else {
                    Analytics().FireBaseLog_StageStart_Fail(StageIdText(m_current_stage));
                }
                break;
            case PlayMode::HundredBall: Analytics().FirebaseLog("ball_100_start_clear"); break;
            case PlayMode::Classic: Analytics().FirebaseLog("classic_start_clear"); break;
        }
    });
}

engine::Routine Game::ClearClick_Home(bool iscleared, int m_current_stage) {
    return LeaveStage("Title", [this, iscleared, m_current_stage] {
        switch (_gamemode) {
            case PlayMode::Stage:
                if (iscleared) {
                    Analytics().FireBaseLog_StageCancel_Clear(StageIdText(m_current_stage));
                } else {
                    Analytics().FireBaseLog_StageCancel_Fail(StageIdText(m_current_stage));
                }
                break;
            case PlayMode::HundredBall: Analytics().FirebaseLog("ball_100_cancel_clear"); break;
            case PlayMode::Classic: Analytics().FirebaseLog("classic_cancel_clear"); break;
        }
    });
}

engine::Routine Game::PauseClick_Restart(int m_stagenum) {
    ItemReseting_Pause();
    co_await LeaveStage("Game", [this, m_stagenum] {
        switch (_gamemode) {
            case PlayMode::Stage:
                DropKeptStage();
                Analytics().FireBaseLog_StageStart_Stop(StageIdText(m_stagenum));
                break;
            case PlayMode::HundredBall: Analytics().FirebaseLog("ball_100_start_stop"); break;
            case PlayMode::Classic: Analytics().FirebaseLog("classic_start_stop"); break;
        }
    });
}

engine::Routine Game::PauseClick_Home(int m_stagenum) {
    ItemReseting_Pause();
    co_await LeaveStage(
        "Title",
        [this, m_stagenum] {
            switch (_gamemode) {
                case PlayMode::Stage:
                    DropKeptStage();
                    Analytics().FireBaseLog_StageCancel_Stop(StageIdText(m_stagenum));
                    break;
                case PlayMode::HundredBall: Analytics().FirebaseLog("ball_100_cancel_stop"); break;
                case PlayMode::Classic: Analytics().FirebaseLog("classic_cancel_stop"); break;
            }
        },
        WaitForRankingRefresh());
}

engine::Routine Game::WaitForRankingRefresh() {
    Account* account = Account::Instance();
    if (RankingMgr::IsSilentListDue(*account, DateTime::Now(), device::Current().IsInternetReachable())) {
        account->isSendRankingList = true;
        RankingMgr::Instance()->SendServerInfo();
    }
    // Also a request of the lobby's still under way; the ranking manager ends every one, answered
    // or not.
    while (Account::Instance()->isSendRankingList) co_await engine::Wait::NextFrame();
}
