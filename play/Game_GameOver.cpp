// Game: a lost game, one small step per frame. In stage and classic mode the continue offer opens;
// its answer plays on (paid in carats or by a video: the three lowest lines are cleared and the
// turn is aimed again) or gives up (a lost stage's result screen, or classic mode's stars by the
// level reached). A hundred-ball game shows its result at once.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "board/Board.h"
#include "board/BoardFamily.h"
#include "board/effects/NonVisualEffect.h"
#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/stages/StageIdText.h"
#include "platform/colliders/Collider2D.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/physics2d/CurrentWorld.h"
#include "play/Game.h"
#include "play/SceneRefs.h"
#include "play/StarBank.h"
#include "play/screens/ClearScreen.h"
#include "play/screens/ContinueScreen.h"
#include "play/screens/GameScreens.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/games/GooglePlayMgr.h"

namespace {

using scene_refs::SetActive;
using scene_refs::SetText;
using scene_refs::TimesText;

constexpr float kCaratContinueWait = 0.5f;
constexpr float kVideoContinueWait = 0.8f;
// The count-up is complete a third of a second after it starts, whatever the number of balls.
constexpr float kCountUpPerSecond = 3.0f;
constexpr int kLineClearStrike = 9999;
// Measured from one cell left of the board's brick position, so the cast line ends 16 cells to the
// right of it: 17 * 78 = 1326 units long at board scale 1.
constexpr int kLineCastCells = 17;
constexpr float kCellWidth9 = 78.0f;
constexpr float kCellWidth11 = 64.0f;
constexpr float kElevenEffectScale = 0.8108f;
constexpr float kEffectZ = -150.0f;
constexpr int kLeaderboardClassicLevel = 1;

void Log(std::string_view event) { FirebaseMgr::Instance()->FirebaseLog(event); }

void EnableCollider(const engine::Ref<ui::Collider>& collider) {
    if (ui::Collider* present = collider.Get()) present->SetEnabled(true);
}

// Both ends are set and the tween rewound first, so one that has already played runs again from
// fully transparent.
void FadeIn(ui::TweenAlpha* fade) {
    if (fade == nullptr) return;
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->ResetToBeginning();
    fade->PlayForward();
}

// The number after the "X" of a ball-count label, or 0.
int CountShownBy(const ui::Label* label) {
    if (label == nullptr) return 0;
    const std::string& text = label->Text();
    const std::size_t times = text.find('X');
    if (times == std::string::npos) return 0;
    int count = 0;
    // Reading stops at the first character that is no digit: "X12" gives 12, a bare "X" gives 0.
    for (std::size_t at = times + 1; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        count = count * 10 + (text[at] - '0');
    }
    return count;
}

// Null when the collider has no object or its object carries no Brick, so callers can skip
// whatever else a cast hits.
Brick* BrickOf(const physics2d::Collider* collider) {
    engine::Object* object = physics2d::Collider2D::ObjectOf(collider);
    return object != nullptr ? object->GetComponent<Brick>() : nullptr;
}

}  // namespace

// The price rises by 100 with each counted continue and stays at 500 from the fifth on: 0 gives
// 100, 2 gives 300, 4 and above give 500. A negative count is priced like 0.
int Game::ContinuePrice(int continues) { return 100 * (std::clamp(continues, 0, 4) + 1); }

// One star up to level 15, then one more for each block of five levels begun. Level 16 gives (16 -
// 15 + 4) / 5 = 1 block and 2 stars, level 20 still 2, level 21 gives 3. The cap of 30 is reached
// at level 156.
int Game::ClassicGiveUpStars(int levelShown) {
    if (levelShown <= 15) return 1;
    const int blocks = (levelShown - 15 + 4) / 5;
    return std::min(blocks + 1, 30);
}

// Each call runs one case and stores the next state. States 0 to 2 are common to the modes, then
// 11 is a stage, 31 classic and 21 a hundred-ball game. The closing states 12, 32 and 22 have no
// case of their own, so a further call only clears isgameover_playing and cannot open a second
// screen.
void Game::ProcessGameOver_New() {
    switch (m_process_gameover_state) {
        case 0:
            RefreshWarning(false, false, false, false);
            m_process_gameover_state = 1;
            break;
        case 1:
            // The item bar goes back to its unused condition before any screen opens: buttons can
            // be pressed again and no booster counts as active, so a continued turn does not
            // inherit one.
            ischangebtnplay_2to1 = false;
            EnableCollider(ballthunderbtn);
            EnableCollider(ballplusbtn);
            EnableCollider(ballplusbtn_ad);
            isresetclick = false;
            isballreturn = false;
            isballplus = false;
            isthunder = false;
            m_process_gameover_state = 2;
            break;
        case 2:
            m_process_gameover_state = _gamemode == PlayMode::Classic       ? 31
                                       : _gamemode == PlayMode::HundredBall ? 21
                                                                             : 11;
            break;
        case 11:
        case 31:
            // Both modes open the same offer and differ only in the closing state. State and flag
            // are set before the call, so the sequence is already finished when the screen
            // appears.
            m_process_gameover_state = m_process_gameover_state == 11 ? 12 : 32;
            isgameover_playing = false;
            OpenContinueOffer();
            break;
        case 21:
            m_process_gameover_state = 22;
            isgameover_playing = false;
            OpenHundredBallResult();
            break;
        default:
            isgameover_playing = false;
            break;
    }
}

// Runs at the end of the first sequence, and again from ContinueTheGame when the carats no longer
// cover the price. The screen is created once and reused after that; if none can be made, no
// callback is set and isgameResultPanelOn stays as it was.
void Game::OpenContinueOffer() {
    HideLauncherForEnd();
    ShowTopBannerUnlessWide();
    if (!gameResultPanel) {
        if (const GameScreens* made = ScreensFor("continue offer")) gameResultPanel = made->CreateContinueScreen(*GetObject());
    }
    if (_gamemode == PlayMode::Stage) {
        // A lost stage is not offered again at the next start; a continue keeps it once more.
        Account* account = Account::Instance();
        account->m_loadstage_success = false;
        account->m_loadstage_data.reset();
        Board::Save_Stage_Clean();
    }
    ContinueScreen* offer = gameResultPanel.Get();
    if (offer == nullptr) return;
    isgameResultPanelOn = true;
    // The offer gets the same count and flag from which ContinueTheGame later works out the
    // payment, so neither may change while the offer is open.
    offer->Open(0, continue_count, continue_ad);
    offer->SetCallback([this](MessageResult result) { OnContinueAnswer(result); });
}

void Game::OpenHundredBallResult() {
    // This ending adds no stars, so the screen is given the bank as it stands and a star count of
    // 0.
    const int bankBefore = Account::Instance()->m_currentstarcount_mode;
    HideLauncherForEnd();
    ChangePanelStopMode();
    ClearScreen* screen = CreateClearScreen();
    if (screen != nullptr) screen->Open(0, 0, true, _gamemode, currentscore, current_stage, bankBefore, 0, 0);
    Log("ball_100_clear");
    if (screen != nullptr) {
        isgameClearPanelOn = true;
        screen->SetCallback([this](MessageResult result) { OnClearAnswer(ClearAnswerKind::HundredBallOver, result); });
    }
}

// Only records the answer and rewinds the second sequence. The work is done step by step in
// ProcessGameOver2_New, not inside the screen's callback.
void Game::OnContinueAnswer(MessageResult result) {
    m_process_gameover2_Result = result;
    m_process_gameover2_state = 0;
    isgameover2_playing = true;
}

// ADOk and Yes play on through 1, then 2 or 3, then 4, 5 and 6; any other result gives up through
// 11 to 21 or 31. The stored result is read on every call, so it must stay unchanged until the
// sequence ends. States 7, 22 and 32 are closing states that fall to the default case.
void Game::ProcessGameOver2_New() {
    const bool byVideo = m_process_gameover2_Result == MessageResult::ADOk;
    switch (m_process_gameover2_state) {
        case 0:
            m_process_gameover2_state = byVideo || m_process_gameover2_Result == MessageResult::Yes ? 1 : 11;
            break;
        case 1:
            HideTopBannerUnlessWide();
            m_process_gameover2_time = 0.0f;
            m_process_gameover2_state = byVideo ? 3 : 2;
            break;
        case 2:
        case 3:
            m_process_gameover2_time += engine::Time::DeltaTime();
            // States 2 and 3 share this body; the wait follows from the stored result, which also
            // chose the state.
            if (m_process_gameover2_time > (byVideo ? kVideoContinueWait : kCaratContinueWait)) {
                m_process_gameover2_time = 0.0f;
                m_process_gameover2_state = 4;
            }
            break;
        case 4:
            // No next state is set here because ContinueTheGame chooses it: 5 by way of
            // StartCountUp, or 0 with the sequence stopped when the offer has to open again.
            ContinueTheGame();
            break;
        case 5:
            StepCountUp();
            break;
        case 6:
            m_process_gameover2_state = 7;
            isgameover2_playing = false;
            ResumeAfterContinue();
            break;
        case 11:
            // A hundred-ball game never gets the offer, so whatever is not classic here is a lost
            // stage.
            m_process_gameover2_state = _gamemode == PlayMode::Classic ? 31 : 21;
            break;
        case 21: {
            m_process_gameover2_state = 22;
            isgameover2_playing = false;
            Account* account = Account::Instance();
            const StageStar* record = account->GetMapStarData(current_stage);
            // A stage without a saved record is passed on with 0 stars.
            StartRoutine(CheckMyRankData(0, false, account->m_currentstarcount, record != nullptr ? record->clearstar : 0, 0));
            break;
        }
        case 31:
            m_process_gameover2_state = 32;
            isgameover2_playing = false;
            ClassicGiveUp();
            break;
        default:
            isgameover2_playing = false;
            break;
    }
}

void Game::ContinueTheGame() {
    Account* account = Account::Instance();
    // Carats are taken only for a Yes given while continue_ad is already set. A video is never
    // charged, and neither is a Yes before the flag is set.
    const bool paysCarats = continue_ad && m_process_gameover2_Result == MessageResult::Yes;
    // Worked out before continue_count is raised below, so the charge and the logged event use the
    // price that was offered.
    const int price = ContinuePrice(continue_count);
    // The offer checked the balance when it was pressed; it is checked again as it is paid, and a
    // balance that no longer covers the price gets the offer back instead of a debt.
    if (paysCarats && account->m_myqelvo < price) {
        logging::Warning("Game: the continue costs {0} carats but {1} are left; the offer opens again", price,
                         account->m_myqelvo);
        // The sequence is stopped and rewound before the offer opens; the next answer starts it
        // again through OnContinueAnswer. Nothing has been paid or cleared at this point.
        isgameover2_playing = false;
        m_process_gameover2_state = 0;
        OpenContinueOffer();
        return;
    }
    if (Ball* launcher = volley.dummyBall.Get()) {
        launcher->ChangeScale_Start();
        if (engine::Object* badge = ballCountObj_R.Get()) badge->SetLocalScale(engine::Vec3::One());
        if (engine::Object* badge = ballCountObj_L.Get()) badge->SetLocalScale(engine::Vec3::One());
    }
    account->UpdateAchievement(false, AchievementDailyType::None, AchievementType::StageContinue);
    if (paysCarats) {
        // The payment is saved before the board is touched, so a game closed during the clearing
        // does not get its carats back.
        account->m_myqelvo -= price;
        Log("continue_" + std::to_string(price));
        SaveDataUtility::Save();
        SetText(m_my_carat, std::to_string(account->m_myqelvo));
    }
    ClearLowestLines();
    // The lines are struck before the turn's score is zeroed and the block state recorded, so both
    // steps come after the clearing and not before it.
    isresetclick = false;
    currentturn_addscore = 0;
    board.save_current_blockstate();
    // The first continue with the flag unset only sets it and leaves the count alone. From count 0
    // the next one costs 100 and raises the count to 1, and the one after costs 200. A video
    // continue raises the count too once the flag is set.
    if (continue_ad) {
        ++continue_count;
    } else {
        continue_ad = true;
    }
    if (_gamemode == PlayMode::Stage) {
        FirebaseMgr::Instance()->FireBaseLog_StageContinue(StageIdText(current_stage), std::to_string(continue_count));
    }
    SetActive(m_Button_Shop_cover, false);
    board.ChangeLayer();
    EnableCollider(ballresetBtn);
    EnableCollider(ballreturnBtn);
    isgameResultPanelOn = false;
    FadeIn(changeairplane_tweenalpha_R.Get());
    FadeIn(changeairplane_tweenalpha_L.Get());
    // The volley is rebuilt from the count kept before the turn: 30 kept and 2 added give 32. This
    // has to come before StartCountUp, whose steps run towards basicBallCount.
    basicBallCount = before_ballcount + m_addlastplusballcount;
    CalCulateFireBallCount();
    ChangeBallSize();
    StartCountUp();
}

// Casts a horizontal line at the height of each of the three markers and strikes every brick found
// on it, then plays one effect per line. A marker that is not set is skipped along with its
// effect.
void Game::ClearLowestLines() {
    const bool eleven = BoardFamily::InPlay().IsEleven();
    const float boardScale = board.brickBoard ? board.brickBoard->LossyScale().x : 1.0f;
    // The casts work in world units, so the cell width is multiplied by the board's world scale,
    // or by 1 without a board object.
    const float cell = (eleven ? kCellWidth11 : kCellWidth9) * boardScale;
    const float fromX = board.brickPosition.x - cell;
    const Ball* launcher = volley.dummyBall.Get();
    // The strikes carry the launcher's ball size and colour; without a launcher the volley's
    // default size and colour 0 are used.
    const int ballSize = launcher != nullptr ? launcher->GetMyScaleType() : volley.m_defaultballsize;
    const int ballColour = launcher != nullptr ? launcher->GetMyBallColor() : 0;
    engine::Object* effectLayer = boardContext->EffectLayer();
    // A brick across two of the lines is struck once.
    std::set<const Brick*> struck;
    for (const engine::Ref<engine::Object>& marker : {board.m_LastLine, board.m_LastLine1, board.m_LastLine2}) {
        if (!marker) continue;
        const float y = marker->WorldPosition().y;
        const std::vector<physics2d::CastHit> hits =
            physics2d::Current().LineCastAll({fromX, y}, {fromX + kLineCastCells * cell, y});
        for (const physics2d::CastHit& hit : hits) {
            Brick* brick = BrickOf(hit.collider);
            // insert reports false for a brick already in the set, which also covers several hits
            // on one brick along the same line.
            if (brick == nullptr || !struck.insert(brick).second) continue;
            PlayDamageEffect(brick, 1.0f);
            brick->Damage(kLineClearStrike, false, ballSize, ballColour);
        }
        NonVisualEffect* effect =
            GameUnitFactory::Instance()->CreateNonVisualEffect("Block_3bomb", {0.0f, y, 0.0f}, false, effectLayer);
        // An empty pool gives no effect: the lines are cleared all the same.
        if (effect == nullptr) continue;
        engine::Object* shown = effect->GetObject();
        const engine::Vec3 local = shown->LocalPosition();
        // Only the depth is replaced; the position across the board stays where the factory put
        // the effect.
        shown->SetLocalPosition({local.x, local.y, kEffectZ});
        shown->SetLocalScale(eleven ? engine::Vec3{kElevenEffectScale, kElevenEffectScale, 1.0f} : engine::Vec3::One());
        board.m_thisturn_useeffect2.emplace_back(effect);
        effect->CheckSound();
    }
}

// The labels are counted up from the number the left one shows, or from 0 when neither holds an
// "X". Despite its name, ballcountspeed holds the seconds elapsed, beginning with this frame's.
void Game::StartCountUp() {
    const bool counted = (ballCountText_L && ballCountText_L->Text().find('X') != std::string::npos) ||
                         (ballCountText_R && ballCountText_R->Text().find('X') != std::string::npos);
    m_process_gameover2_count_start = counted ? CountShownBy(ballCountText_L.Get()) : 0;
    ballcountspeed = engine::Time::DeltaTime();
    m_process_gameover2_state = 5;
}

void Game::StepCountUp() {
    ballcountspeed += engine::Time::DeltaTime();
    const float t = std::clamp(kCountUpPerSecond * ballcountspeed, 0.0f, 1.0f);
    const int start = m_process_gameover2_count_start;
    // The cast drops the fraction. From 10 to 40 after 0.25 seconds, t is 0.75, 22.5 becomes 22
    // and the labels show 32. At t = 1 the whole difference is added, so the target is met exactly
    // and the step ends.
    const int shown = start + static_cast<int>(static_cast<float>(basicBallCount - start) * t);
    SetText(ballCountText_R, TimesText(shown));
    SetText(ballCountText_L, TimesText(shown));
    if (shown == basicBallCount) m_process_gameover2_state = 6;
}

// Makes the continued position the new starting point of the turn: the counters go to zero and the
// "before" values take the present blocks, balls and launcher place. ChangeState comes last, so
// control returns only when all of it is set.
void Game::ResumeAfterContinue() {
    arrivedballcount = 0;
    playbonusballcount = 0;
    touchgroundcount = 0;
    board.before_blockcount = board.blockcount;
    board.before_blockhpcount = board.blockhpcount;
    before_ballcount = basicBallCount;
    if (const Ball* launcher = volley.dummyBall.Get()) {
        volley.before_firepos = launcher->GetObject()->WorldPosition();
        volley.before_firerot = launcher->GetObject()->WorldRotation();
    }
    board.ChangeColorBlock(true, false, true, false);
    ischangebtnplay_2to1 = false;
    if (_gamemode == PlayMode::Classic) IncreaseLevel(1);
    // Save_StageData adds playbonusballcount to both ball counts and reads before_ballcount, so it
    // must follow the assignments above.
    if (_gamemode == PlayMode::Stage) Save_StageData(true);
    ChangeState(State::Control);
}

void Game::ClassicGiveUp() {
    Account* account = Account::Instance();
    const int levelShown = level + 1;
    const int stars = ClassicGiveUpStars(levelShown);
    // Taken before the bank is overwritten, because the result screen is given the old value
    // together with the stars won.
    const int bankBefore = account->m_currentstarcount_mode;
    const StarBankFill fill = star_bank::Add(bankBefore, stars, Account::GetRewardStart_Mode());
    account->m_currentstarcount_mode = fill.bank;
    GooglePlayMgr::Instance()->ReportScore(levelShown, kLeaderboardClassicLevel);
    // One award can fill the bank more than once, and each fill pays its carats. They are added
    // before the save below, so one save holds both the new bank and the bonus.
    if (fill.fills > 0) {
        account->m_myqelvo += star_bank::kCaratsPerFill * fill.fills;
        Log("clear_bonus");
    }
    // The bank changed with or without a bonus: it is kept at once.
    SaveDataUtility::Save();
    ChangePanelStopMode();
    ClearScreen* screen = CreateClearScreen();
    if (screen != nullptr) {
        screen->Open(0, stars, true, _gamemode, levelShown, current_stage, bankBefore, 0, fill.fills > 0 ? 2 : 0);
    }
    Log("classic_clear");
    if (screen != nullptr) {
        isgameClearPanelOn = true;
        screen->SetCallback([this](MessageResult result) { OnClearAnswer(ClearAnswerKind::Classic, result); });
    }
}
