// Game: the clear of a stage or a hundred-ball game, one small step per frame: the stage's stars,
// the star bank's bonus, the missions, the games service and the save; then the ranking wait and
// the result screen, whose choice leaves the stage (play/Game_SceneChange.cpp).

#include <array>
#include <utility>

#include "ball/Ball.h"
#include "board/Board.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/stages/StageIdText.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "play/Game.h"
#include "play/StarBank.h"
#include "play/screens/ClearScreen.h"
#include "play/screens/GameScreens.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/games/GooglePlayMgr.h"
#include "services/ranking/RankingMgr.h"

namespace {

// Runs the end of a won game as a state machine and then hands over to the result screen.
// ProcessGameClear_New goes 0, 11, 12, 13, 14 for a stage and 0, 21, 22 for a hundred-ball game.
// Both paths book their stars and carats in the account and save before a screen opens. A stage
// then passes through CheckMyRankData, which also shows the result of a lost stage, while a
// hundred-ball game opens its screen directly. The player's answer arrives in OnClearAnswer, which
// starts the way out.
constexpr float kClearPause = 0.05f;
constexpr float kFadedLabel = 0.2f;
constexpr int kHundredBallPointsPerStar = 4500;
constexpr int kLeaderboardHundredBall = 2;
constexpr int kLeaderboardAllStars = 3;

// Pairs a stage number or a star total with the number handed to UnlockAchievement.
struct Milestone {
    int reached;
    int achievement;
};
constexpr std::array<Milestone, 6> kStageAchievements{{{10, 1}, {50, 2}, {100, 3}, {200, 4}, {300, 5}, {500, 6}}};
constexpr std::array<Milestone, 5> kStarAchievements{{{10, 11}, {100, 12}, {500, 13}, {1000, 14}, {1500, 15}}};
// The stars in all that make the n-th store-review prompt due.
constexpr std::array<int, 10> kReviewStars{35, 120, 210, 300, 390, 480, 570, 660, 750, 840};

void Log(std::string_view event) { FirebaseMgr::Instance()->FirebaseLog(event); }

// The fade starts from full alpha, so a label already at 0.2 or below is left alone; restarting it
// would make it flash up again.
void FadeOut(ui::Label* label, ui::TweenAlpha* fade) {
    if (label == nullptr || fade == nullptr || label->Alpha() <= kFadedLabel) return;
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->ResetToBeginning();
    fade->PlayForward();
}

// Shrinks the object to nothing instead of deactivating it, so it stays active and only its
// picture goes.
void HideObject(engine::Object* object) {
    if (object != nullptr) object->SetLocalScale(engine::Vec3::Zero());
}

}  // namespace

// Each call handles one state, so the caller must keep calling it, starting from state 0. The
// finished states 14 and 22 fall to the default, which does no more than keep isgameclear_playing
// off.
void Game::ProcessGameClear_New() {
    switch (m_process_gameclear_state) {
        case 0:
            m_process_gameclear_time = 0.0f;
            m_process_gameclear_state = _gamemode == PlayMode::HundredBall ? 21 : 11;
            break;
        case 11: {
            if (engine::Object* finger = tutorial_finger.Get(); finger != nullptr && finger->ActiveInHierarchy()) {
                HideObject(finger);
            }
            if (Ball* launcher = volley.dummyBall.Get()) HideObject(launcher->GetObject());
            FadeOut(ballCountText_R.Get(), changeairplane_tweenalpha_R.Get());
            FadeOut(ballCountText_L.Get(), changeairplane_tweenalpha_L.Get());
            m_process_gameclear_state = 12;
            break;
        }
        case 12:
            m_process_gameclear_time += engine::Time::DeltaTime();
            // With frames of 0.02 s the sum reads 0.02, 0.04, 0.06, so the third call moves on.
            if (m_process_gameclear_time > kClearPause) m_process_gameclear_state = 13;
            break;
        case 13:
            // The state moves on before the work is done, so a further call cannot book the same
            // clear twice.
            m_process_gameclear_state = 14;
            isgameclear_playing = false;
            ProcessStageClearRecord();
            break;
        case 21:
            m_process_gameclear_state = 22;
            isgameclear_playing = false;
            ProcessHundredBallClear();
            break;
        default:
            isgameclear_playing = false;
            break;
    }
}

void Game::ProcessStageClearRecord() {
    Account* account = Account::Instance();
    // The old stars and the old bank are copied before SetMapStarData runs, because the bonus test
    // and the result screen need the values from before this clear. A stage without a record
    // counts from 0; 3 stars after an earlier 1 give an addstar of 2.
    const StageStar* record = account->GetMapStarData(current_stage);
    const int addstart_before = record != nullptr ? record->clearstar : 0;
    const int addstar = starcount - addstart_before;
    const int bankBefore = account->m_currentstarcount;

    account->SetMapStarData(StageStar{current_stage, starcount}, true);
    // Only a stage beyond the last cleared one moves the progress and counts for the achievement;
    // replaying an earlier stage does neither.
    if (account->Last_ClearStageNum() < current_stage) {
        account->lastclearstage = current_stage;
        account->UpdateAchievement(false, AchievementDailyType::None, AchievementType::StageClear);
    }
    if (account->m_currentstarcount >= Account::GetRewardStart()) account->m_currentstarcount -= Account::GetRewardStart();

    GooglePlayMgr* games = GooglePlayMgr::Instance();
    for (const Milestone& stage : kStageAchievements) {
        if (current_stage == stage.reached) games->UnlockAchievement(stage.achievement);
    }
    // Stars are tested as a total reached, so 120 stars ask for 11 and 12 again on every clear.
    // Stages above are matched exactly, since they are cleared one at a time.
    for (const Milestone& stars : kStarAchievements) {
        if (account->m_allstarcount >= stars.reached) games->UnlockAchievement(stars.achievement);
    }
    // Worked out from the old bank, as the account's bank may already have been reduced above. If
    // the reward start were 15, a bank of 14 plus 2 new stars makes 16 and pays once.
    const bool bonusPaid = bankBefore + addstar >= Account::GetRewardStart();
    if (bonusPaid) {
        account->m_myqelvo += star_bank::kCaratsPerFill;
        Log("clear_bonus");
    }
    // The stage is over: a kept copy of it would be offered again at the next start.
    account->m_loadstage_success = false;
    account->m_loadstage_data.reset();
    Board::Save_Stage_Clean();
    // Comes after the stars, the bank, the carats and the dropped stage, so that one save holds
    // them all.
    SaveDataUtility::Save();
    games->ReportScore(account->m_allstarcount, kLeaderboardAllStars);

    // Up from here on, though the screen is made only after the ranking wait.
    if (ScreensFor("result screen") != nullptr) isgameClearPanelOn = true;
    HideLauncherForEnd();
    ShowTopBannerUnlessWide();
    StartRoutine(CheckMyRankData(addstar, true, bankBefore, addstart_before, bonusPaid ? 1 : 0));
}

void Game::ProcessHundredBallClear() {
    Account* account = Account::Instance();
    // Whole stars only: 13499 points earn 2, and 13500 earn 3.
    const int earned = currentscore / kHundredBallPointsPerStar;
    const int bankBefore = account->m_currentstarcount_mode;
    const StarBankFill fill = star_bank::Add(bankBefore, earned, Account::GetRewardStart_Mode());
    account->m_currentstarcount_mode = fill.bank;
    GooglePlayMgr::Instance()->ReportScore(currentscore, kLeaderboardHundredBall);
    if (ScreensFor("result screen") != nullptr) isgameClearPanelOn = true;
    HideLauncherForEnd();
    if (fill.fills > 0) {
        // One game can fill the bank several times and each fill is paid, unlike a stage clear,
        // which pays one at most.
        account->m_myqelvo += star_bank::kCaratsPerFill * fill.fills;
        Log("clear_bonus");
    }
    // The bank changed with or without a bonus: it is kept at once.
    SaveDataUtility::Save();
    ShowTopBannerUnlessWide();
    ChangePanelStopMode();
    ClearScreen* screen = CreateClearScreen();
    Log("ball_100_clear");
    if (screen == nullptr) return;
    screen->Open(0, earned, true, _gamemode, currentscore, current_stage, bankBefore, 0, fill.fills > 0 ? 2 : 0);
    screen->SetCallback([this](MessageResult result) { OnClearAnswer(ClearAnswerKind::HundredBall, result); });
}

// The arguments carry the values from before the clear, because the account already holds the new
// ones by the time the screen opens.
engine::Routine Game::CheckMyRankData(int addstar, bool isclear, int beforecount_mode0, int addstart_before,
                                      int pluscarat_mode0) {
    Account* account = Account::Instance();
    account->m_manual_sendreflashserver = 0;
    if (RankingMgr::IsSilentListDue(*account, DateTime::Now(), device::Current().IsInternetReachable())) {
        account->m_manual_sendreflashserver = 1;
        // Set before the request goes out, so that the loop below really waits for it.
        account->isSendRankingList = true;
        RankingMgr::Instance()->SendServerInfo();
    }
    // Also a request of the lobby's that is still under way; the ranking manager ends every one.
    while (Account::Instance()->isSendRankingList) co_await engine::Wait::NextFrame();

    ChangePanelStopMode();
    ClearScreen* screen = CreateClearScreen();
    const std::string stage = StageIdText(current_stage);
    if (isclear) {
        if (screen != nullptr) {
            screen->Open(starcount, addstar, true, _gamemode, 0, current_stage, beforecount_mode0, addstart_before,
                         pluscarat_mode0);
        }
        FirebaseMgr::Instance()->FireBaseLog_StageClear(stage);
        // m_reviewcount is the index of the next threshold. At 0 it needs 35 stars, then 120, and
        // after the tenth prompt the range check ends them. Each clear advances it by one step at
        // most, even with stars enough for several. The change needs its own save, as the clear
        // was saved before the wait.
        if (!account->m_seereview && account->m_reviewcount >= 0 &&
            account->m_reviewcount < static_cast<int>(kReviewStars.size()) &&
            account->m_allstarcount >= kReviewStars[static_cast<std::size_t>(account->m_reviewcount)]) {
            account->_ReviewOn = true;
            ++account->m_reviewcount;
            SaveDataUtility::Save();
        }
        if (screen != nullptr) {
            screen->SetCallback([this](MessageResult result) { OnClearAnswer(ClearAnswerKind::StageClear, result); });
        }
    } else {
        if (screen != nullptr) {
            screen->Open(0, 0, false, _gamemode, 0, current_stage, beforecount_mode0, addstart_before, pluscarat_mode0);
        }
        FirebaseMgr::Instance()->FireBaseLog_StageFail(stage);
        account->UpdateAchievement(false, AchievementDailyType::None, AchievementType::StageFail);
        if (screen != nullptr) {
            // A lost stage raises the flag only here, once its screen exists; for a clear it is
            // already up before the wait.
            isgameClearPanelOn = true;
            screen->SetCallback([this](MessageResult result) { OnClearAnswer(ClearAnswerKind::StageFail, result); });
        }
    }
}

// Answers other than the three ways out are ignored and leave the screen as it is.
void Game::OnClearAnswer(ClearAnswerKind kind, MessageResult result) {
    if (result != MessageResult::ClearNext && result != MessageResult::ClearReplay &&
        result != MessageResult::ClearHome) {
        return;
    }
    if (kind == ClearAnswerKind::StageClear || kind == ClearAnswerKind::HundredBallOver) HideTopBannerUnlessWide();
    // With false, ClearClick_Next does not advance the selected stage, and a replay is logged as
    // following a failure.
    const bool cleared = kind != ClearAnswerKind::StageFail;
    // A lost stage, and the hundred-ball and classic results, go home as not cleared.
    const bool homeCleared = kind == ClearAnswerKind::StageClear || kind == ClearAnswerKind::HundredBall;
    // Must come before the leaving starts: LeaveStage waits for the fade duration that is set
    // here.
    m_LastFaceStart();
    switch (result) {
        case MessageResult::ClearNext: StartLeaving(ClearClick_Next(cleared)); break;
        case MessageResult::ClearReplay: StartLeaving(ClearClick_Replay(cleared, current_stage)); break;
        default: StartLeaving(ClearClick_Home(homeCleared, current_stage)); break;
    }
}

// Returns null when no screens are to be had, so callers must test it. The old reference is
// dropped first, so gameClearPanel never keeps a destroyed screen.
ClearScreen* Game::CreateClearScreen() {
    // Every opening makes the screen anew.
    if (ClearScreen* old = gameClearPanel.Get()) engine::Destroy(old->GetObject());
    gameClearPanel.Reset();
    const GameScreens* made = ScreensFor("result screen");
    if (made == nullptr) return nullptr;
    gameClearPanel = made->CreateClearScreen(*GetObject());
    return gameClearPanel.Get();
}

// The count labels are hidden only along with a launcher; the waiting ball is handled on its own.
void Game::HideLauncherForEnd() {
    if (Ball* launcher = volley.dummyBall.Get()) {
        HideObject(launcher->GetObject());
        HideObject(ballCountObj_R.Get());
        HideObject(ballCountObj_L.Get());
    }
    if (Ball* waiting = volley.waitingBall.Get()) HideObject(waiting->GetObject());
}

// Paired with HideTopBannerUnlessWide, also around the shop; both test iswide, so a wide layout
// neither shows nor destroys this banner.
void Game::ShowTopBannerUnlessWide() {
    if (!iswide) AdMgr::Instance()->ShowBannerAd(false);
}

void Game::HideTopBannerUnlessWide() {
    if (!iswide) AdMgr::Instance()->Destroy_banner(false);
}

// Does nothing while no result screen is open, so it can be called at any time; the same holds for
// UpdateClearMyRankUI.
void Game::UpdateClearCheckAchievement() {
    if (ClearScreen* screen = gameClearPanel.Get()) screen->CheckAchievement();
}

void Game::UpdateClearMyRankUI() {
    if (ClearScreen* screen = gameClearPanel.Get()) screen->UpdateMyRankUI();
}
