// Game: the start of the game scene. OnBegin lays the scene out for the screen, reads the play
// settings, sets up the chosen mode and the header, prepares the launcher balls and the item bar,
// and then starts a new game (Ready) or, in stage mode, rebuilds the stage kept to be continued
// later and goes straight to aiming (Control).

#include <algorithm>
#include <string>

#include "ball/Ball.h"
#include "board/pools/GameUnitFactory.h"
#include "core/profile/Account.h"
#include "core/stages/SaveData_Stage.h"
#include "core/stages/StageIdText.h"
#include "core/stages/StageScore.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RandomSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/ArabicShaper.h"
#include "play/BoardPlacement.h"
#include "play/Game.h"
#include "play/SceneRefs.h"
#include "play/ScoreAndStars.h"
#include "play/TurnBallCount.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseMgr.h"
#include "ball/Character.h"
#include "play/screens/PauseScreen.h"

namespace {

// A missing object is skipped, so the setup below can switch scene nodes that may be absent
// without testing each one first.
void SetActive(engine::Object* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}
// Goes from a component to the object that carries it. An empty reference comes out as null, which
// SetActive and SetLocalScaleOf accept, so the calls can be nested without a check in between.
template <typename T>
engine::Object* ObjectOf(const engine::Ref<T>& component) {
    T* target = component.Get();
    return target != nullptr ? target->GetObject() : nullptr;
}

// Replaces x alone. The object's own y and z are read back and kept, so nodes at different heights
// can share one x.
void MoveToLocalX(engine::Object* object, float x) {
    if (object == nullptr) return;
    const engine::Vec3 local = object->LocalPosition();
    object->SetLocalPosition({x, local.y, local.z});
}

// The containers moved with the family: the pieces take their z and the blasts their origin from it.
void RetakeBrickPosition(Game& game) {
    // board.brickPosition is a stored copy of the container's world position and does not follow
    // it. Each move of the container has to be followed by this call, or new pieces would be
    // placed from the old spot.
    if (engine::Object* container = game.board.brickContainer.Get()) game.board.brickPosition = container->WorldPosition();
}

// Gives the origin when the parent or the path is missing, so a caller cannot tell a missing node
// from one that stands at zero.
engine::Vec3 WorldOf(engine::Object* parent, std::string_view path) {
    const engine::Object* node = parent != nullptr ? parent->Find(path) : nullptr;
    return node != nullptr ? node->WorldPosition() : engine::Vec3{};
}

}  // namespace

// Works out how far the screen departs from 720 x 1280 and fits the centre anchor and the board's
// parts to it. The nodes bound afterwards are read by world position, so OnBegin runs this first.
void Game::LayOutForScreen() {
    const engine::Engine& world = engine::Engine::Current();
    const float width = static_cast<float>(world.ScreenWidth());
    const float height = static_cast<float>(world.ScreenHeight());
    fX = width / 720.0f;
    fTemp = fX * 1280.0f;
    // fY is the real height over the height a 16:9 screen of this width would have. A 1080 x 2400
    // screen gives fX 1.5, fTemp 1920, fY 1.25 and fY_Reverse 0.8; a 1080 x 1920 screen gives 1
    // for both ratios.
    fY = height / fTemp;
    fY_Reverse = fTemp / height;
    // The desktop reports no safe area that differs from the screen, so only the banner moves it.
    const bool adsOff = Account::Instance()->m_adfreebuy;
    // The bound is reached at 1360 units of height for a width of 720. A taller screen counts as
    // wide even when ads are off, but the anchor is lowered and squeezed just for players who
    // still see ads.
    if (fY >= 1.0625f) {
        if (!adsOff) {
            if (engine::Object* anchor = _anchor_center.Get()) anchor->SetLocalPosition({0.0f, -50.0f, 0.0f});
        }
        iswide = true;
    }
    if (iswide && !adsOff) {
        if (engine::Object* anchor = _anchor_center.Get()) anchor->SetLocalScale({1.0f, 0.93f, 1.0f});
        // The two ratios must stay reciprocal, so one is multiplied and the other divided by the
        // same factor. From 1.25 and 0.8 they become 1.1625 and about 0.860, whose product is
        // still 1.
        fY *= 0.93f;
        fY_Reverse /= 0.93f;
    }
    // Uses the inverse of the height stretch, so the launcher figure, the balls and the airplane
    // keep their proportions. It is built after the squeeze above, because that changes
    // fY_Reverse.
    const engine::Vec3 boardScale{1.0f, fY_Reverse, 1.0f};
    SetLocalScaleOf(ObjectOf(aim.character), boardScale);
    SetLocalScaleOf(volley.ballContainer.Get(), boardScale);
    SetLocalScaleOf(aim.airplaneObj.Get(), boardScale);
    // Measured on the board as the screen fit left it, not from the screen's pixels: the fit
    // stretches the height alone, so a line is taller in world units than 78 / change_maxY x fY on
    // any screen that is not 16:9.
    movetick_y = board.BoardLineHeight(static_cast<float>(BRICK_HEIGHT_9));
    TimeManager::Instance()->AccelEnd();
}

void Game::SetLocalScaleOf(engine::Object* object, engine::Vec3 scale) {
    if (object != nullptr) object->SetLocalScale(scale);
}

// Copies world positions out of the scene as they stand at this moment: the walls become the aim's
// limits and the two drag markers its touch area. Anything that moves these nodes later leaves the
// copies behind.
void Game::BindBoardNodesForPlay() {
    engine::Object* boardNode = board.board.Get();
    const engine::Vec3 left = WorldOf(boardNode, "Wall/Wall_Left");
    const engine::Vec3 right = WorldOf(boardNode, "Wall/Wall_Right");
    // Each corner is put together from two walls: x from a side wall, y from the bottom or the top
    // one.
    aim.boardLeftBottom = {left.x, WorldOf(boardNode, "Wall/Wall_Bottom").y};
    aim.boardRightTop = {right.x, WorldOf(boardNode, "Wall/Wall_Top").y};
    const engine::Vec3 dragLeftBottom = WorldOf(boardNode, "DragPosition_LB");
    const engine::Vec3 dragRightTop = WorldOf(boardNode, "DragPosition_RT");
    aim.dragpositionLeftBottom = {dragLeftBottom.x, dragLeftBottom.y};
    aim.dragpositionRightTop = {dragRightTop.x, dragRightTop.y};
    if (boardNode != nullptr) {
        _tutorialguide_obj = boardNode->Find("TutorialGuide");
        if (engine::Object* guide = _tutorialguide_obj.Get()) {
            // The array counts from 0 and the node names from 1, so entry 0 holds "Stage1". A
            // stage node that is not found leaves its entry empty.
            for (std::size_t index = 0; index < _tutorialguide_stage.size(); ++index) {
                _tutorialguide_stage[index] = guide->Find("Stage" + std::to_string(index + 1));
            }
            _turorialguild_line = guide->Find("TargetLine");
            _turorialguild_line_Angle = guide->Find("TargetLine/TargetLine_Angle");
        }
    }
    SetLocalScaleOf(_turorialguild_line.Get(), {1.0f, fY_Reverse, 1.0f});
    _airplanepanel = GetObject()->Find("Panel_Game/Anchor_Center/Panel_airplane");
    _temppanel = GetObject()->Find("Panel_Game/Anchor_Center/Panel_temp");
    // The first copy of the container's position. SetUpMode takes it again when an eleven-column
    // layout moves the container.
    if (engine::Object* container = board.brickContainer.Get()) board.brickPosition = container->WorldPosition();
    // Scales movemax_1 by the right wall's world x over 350. With movemax_1 at 175, for instance,
    // the result is half of that x.
    aim.checkvalue_1f = right.x * aim.movemax_1 / 350.0f;
}

// The figure, the ball container and both count badges have to move together, or the balls would
// leave from beside the figure. The x is local to each node's parent, not a world position.
void Game::MoveLauncherToLocalX(float x) {
    MoveToLocalX(ObjectOf(aim.character), x);
    MoveToLocalX(volley.ballContainer.Get(), x);
    MoveToLocalX(ballCountObj_R.Get(), x);
    MoveToLocalX(ballCountObj_L.Get(), x);
}

// The order matters: the nodes are placed first, then the container's position is copied, and the
// line height is measured last, on the moved board. It replaces the nine-column height that
// LayOutForScreen stored.
void Game::MoveLinesToElevenColumnLayout() {
    if (engine::Object* boardNode = board.board.Get()) BoardPlacement::PlaceElevenColumnStage(*boardNode);
    RetakeBrickPosition(*this);
    movetick_y = board.BoardLineHeight(static_cast<float>(BRICK_HEIGHT_11));
}

// Prepares what differs between the modes: the board width, the map file, the star and line
// displays and the acceleration time. It has to run before the change to Ready, because
// ChangeState reads m_ingame_create9 to choose between the nine- and the eleven-column routine.
void Game::SetUpMode() {
    Account* account = Account::Instance();
    // A new game starts with one ball. For a continued stage RestoreKeptStage overwrites the count
    // later.
    ChangeBasicBallCount(1);
    ShowBallCountBadges(basicBallCount);
    const int stagenum = account->select_stagenum;
    switch (_gamemode) {
        case PlayMode::Stage: {
            // Despite its name, true selects the eleven-column board. Even stages use it: stage 12
            // gives true, stage 13 gives false.
            account->m_ingame_create9 = stagenum % 2 == 0;
            const std::string stageId = std::to_string(stagenum);
            account->ReadFile(stageId);
            SetActive(starsgroup.Get(), true);
            // Without a score table an empty text goes to the parser together with the stage
            // number, so both thresholds are assigned either way.
            const score_and_stars::Thresholds thresholds = score_and_stars::ParseThresholds(
                stageScores != nullptr ? stageScores->GetScore(stagenum) : std::string(), stagenum);
            first_star = thresholds.first;
            second_star = thresholds.second;
            SetActive(m_remain_linecount.Get(), true);
            Calculate_LineCount(true, account->GetMap_LineCount(stageId), false);
            // Depends on the width flag set at the top of this case: an even stage passes 8, an
            // odd one 7.
            Calculate_LineCount(false, account->m_ingame_create9 ? 8 : 7, false);
            volley.acceltime_max = 1.0f;
            if (account->m_ingame_create9) MoveLinesToElevenColumnLayout();
            break;
        }
        case PlayMode::HundredBall:
            account->m_ingame_create9 = true;
            // The 11-column board under the scene's own lines.
            if (engine::Object* boardNode = board.board.Get()) BoardPlacement::PlaceElevenColumnContainers(*boardNode);
            // The containers have just moved, so the stored position is renewed. Unlike an even
            // stage, this mode keeps the line height from LayOutForScreen.
            RetakeBrickPosition(*this);
            _100ballstage = engine::Random::R(1, 11);
            // _100ballstage counts from 1 and the list from 0, so a draw of 1 reads entry 0.
            account->ReadFile(std::string(_100ballstagelist[static_cast<std::size_t>(_100ballstage - 1)]));
            _100ballcount = 0;
            SetActive(starsgroup.Get(), false);
            SetActive(m_remain_linecount.Get(), false);
            volley.acceltime_max = 1.0f;
            break;
        case PlayMode::Classic:
            // ChangeState tests for Classic before it looks at this flag, so the flag does not
            // choose the Ready routine in this mode.
            account->m_ingame_create9 = false;
            next_classicitem_line = engine::Random::R(4, 6);
            SetActive(starsgroup.Get(), false);
            SetActive(m_remain_linecount.Get(), false);
            volley.acceltime_max = 3.0f;
            break;
    }
}

// The switch collects what differs by mode, and the shared tail then writes the label and counts
// the daily start. It also runs for a continued stage, so continuing is logged and counted as a
// start too.
void Game::SetUpHeader() {
    Account* account = Account::Instance();
    // Only Arabic text goes through the shaper. The word is shaped before the number is appended,
    // so the digits stay outside it.
    const auto shaped = [&](const std::string& word) {
        return account->m_LastLanguage == "AR" ? text::ArabicShaper::Shape(word) : word;
    };
    SetActive(ModeNormal.Get(), _gamemode == PlayMode::Stage);
    SetActive(Mode100ball.Get(), _gamemode == PlayMode::HundredBall);
    SetActive(ModeClassic.Get(), _gamemode == PlayMode::Classic);
    ui::Label* label = nullptr;
    std::string word;
    AchievementDailyType daily = AchievementDailyType::None;
    FirebaseMgr* analytics = FirebaseMgr::Instance();
    switch (_gamemode) {
        case PlayMode::Stage:
            label = score_label_normal.Get();
            word = account->score_label_score_key;
            daily = AchievementDailyType::StageStart;
            analytics->FireBaseLog_StageStart(StageIdText(account->select_stagenum));
            break;
        case PlayMode::HundredBall:
            label = score_label_100ball.Get();
            word = account->score_label_score_key;
            daily = AchievementDailyType::Ball100Start;
            analytics->FirebaseLog("ball_100_start");
            break;
        case PlayMode::Classic:
            label = score_label_classic.Get();
            word = account->score_label_level_key;
            daily = AchievementDailyType::ClassicStart;
            analytics->FirebaseLog("classic_start");
            break;
    }
    if (label != nullptr) {
        label->SetText(shaped(word) + "  0");
        label->SetFontSize(30);
    }
    // Placed outside the label check, so the start is counted even when the header label is
    // missing.
    account->UpdateAchievement(true, daily, AchievementType::None);
}

// Makes the three helper balls at the figure's world position, so the figure must already stand at
// its starting x. Without a figure they are made at the origin.
void Game::CreateLauncherBalls() {
    GameUnitFactory* factory = GameUnitFactory::Instance();
    const engine::Vec3 at = aim.character ? aim.character->GetObject()->WorldPosition() : engine::Vec3{};
    volley.dummyBall = factory->CreateBall_Dummy<Ball>(at, 0.0f, volley.ballContainer_mgr.Get(), false, volley.m_defaultballsize, 1);
    // This ball hangs under the aim's muzzle_refelct node, while the other two go under the ball
    // container's manager.
    volley.refelctBall = factory->CreateBall_Refelct<Ball>(at, 0.0f, aim.muzzle_refelct.Get(), false, volley.m_defaultballsize, 1);
    volley.waitingBall = factory->CreateBall_Waiting<Ball>(at, 0.0f, volley.ballContainer_mgr.Get(), false, volley.m_defaultballsize, 1);
    // The flag becomes Initialize's isStartBall argument, which is true for the waiting ball
    // alone.
    const std::pair<Ball*, bool> balls[] = {{volley.dummyBall.Get(), false}, {volley.refelctBall.Get(), false}, {volley.waitingBall.Get(), true}};
    for (const auto& [ball, isStartBall] : balls) {
        // The factory may hand back no ball. That one is skipped and the others are still set up.
        if (ball == nullptr) continue;
        ball->Initialize(BallType::Normal, 0.0f, -1, volley.m_defaultballsize, 0, isStartBall, false);
        ball->OnOff();
    }
}

// The rewarded ad is asked for once and the answer decides the whole bar, so the plain buttons and
// their ad versions cannot show together. m_thisstage_adload keeps the same answer for later use.
void Game::SetUpItemBar() {
    const bool rewardedReady = AdMgr::Instance()->CheckRewardAD();
    SetActive(ObjectOf(ballplusbtn), !rewardedReady);
    SetActive(ObjectOf(ballthunderbtn), !rewardedReady);
    SetActive(ballplus_ani_cover.Get(), !rewardedReady);
    SetActive(ballplus_ad.Get(), rewardedReady);
    SetActive(ballplus_ani_ad.Get(), rewardedReady);
    // Needs a ready ad, stage mode and a stage above 80: stage 80 hides the button, stage 81 can
    // show it.
    SetActive(ObjectOf(linedestroy_btn),
              rewardedReady && _gamemode == PlayMode::Stage && Account::Instance()->select_stagenum > 80);
    m_thisstage_adload = rewardedReady;
    m_thisstage_adload_buyball = false;
    ItemReseting(7);
    if (m_my_carat) m_my_carat->SetText(std::to_string(Account::Instance()->m_myqelvo));
    SetActive(ObjectOf(ballCountText_L), false);
    SetActive(ObjectOf(ballCountText_R), true);
    if (changeairplane_tweenalpha_R) changeairplane_tweenalpha_R->SetEnabled(false);
    if (changeairplane_tweenalpha_L) changeairplane_tweenalpha_L->SetEnabled(false);
    // The covers are made fully transparent rather than switched off.
    if (board.brickBoardCover) board.brickBoardCover->SetAlpha(0.0f);
    if (board.wallBoardCover) board.wallBoardCover->SetAlpha(0.0f);
    board.screenblockcount = 0;
}

// Runs the setup in an order that later steps rely on: layout before node binding, launcher
// position before ball creation, and the state change last, because ChangeState runs the new
// routine's first step at once.
void Game::OnBegin() {
    Account* account = Account::Instance();
    account->m_clear_video = false;
    LayOutForScreen();
    BindBoardNodesForPlay();
    volley.Initialize_Ball();
    volley.BallHitEMgr.clear();
    volley.BallHitEMgr_Delete.clear();
    volley.BallHitEMgr_count = 0;
    // Has to come before CreateLauncherBalls, which reads the figure's position. The other modes
    // keep the x of the scene.
    if (_gamemode == PlayMode::HundredBall) MoveLauncherToLocalX(engine::Random::Rf(-200.0f, 200.0f));
    CalCulateFireBallCount();
    ChangeBallSize();

    level = 0;
    prefs::PreferenceStore& settings = prefs::Current();
    cumulativePlayTime = settings.GetFloat("CumulativePlayTime", 0.0f);
    gameSpeed = settings.GetFloat("GameSpeed", 1.0f);
    dragSensitivity = settings.GetFloat("DragSensitivity", 1.0f);
    SetUpMode();

    account->_StreamBG_Accel = 10.0f;
    if (Character* figure = aim.character.Get()) figure->ChangeState(Character::State::Idle);
    volley._GameFireState = GameFireType::None;
    isballreturn = false;
    // The starting score step, and the value TakeTurnScoreBack returns to when a turn is
    // cancelled.
    addscore = 10;
    currentscore = 0;
    currentturn_addscore = 0;
    scene_refs::SetText(ballplustext, scene_refs::TimesText(account->m_myplusballcount));
    scene_refs::SetText(ballthundertext, scene_refs::TimesText(account->m_mythunderballcount));
    SetUpHeader();

    for (const engine::Ref<ui::Sprite>& star : stars) SetActive(ObjectOf(star), false);
    SetActive(ObjectOf(star_GageInner), false);
    starcount = 0;
    SetActive(noclickobj.Get(), false);
    // Stopping the tween can leave the button at a size from the middle of a pulse, so its scale
    // is put back to 1 as well.
    if (ui::TweenScale* pulse = ballresetBtn_scale.Get()) {
        pulse->SetEnabled(false);
        pulse->GetObject()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    SetActive(ballthunder_cover.Get(), false);
    SetActive(ballplus_cover.Get(), false);
    SetActive(btngroup1.Get(), true);
    SetActive(btngroup2.Get(), false);
    // The two modes without stages pass this 1 on to the pause panel. A new stage passes the
    // selected number instead, and a continued one sets the number from its save.
    current_stage = 1;
    board.start_stage = false;
    volley.fireballcount = 0;
    volley.fireballcounttype = 0;
    volley.firedBalls.clear();
    volley.removedBalls.clear();
    volley.removedBalls2.clear();
    volley.clonedBalls.clear();
    volley.touchedItems.clear();

    CreateLauncherBalls();
    isballplus = false;
    isstart = true;
    isthunder = false;
    SetUpItemBar();

    if (_gamemode != PlayMode::Stage) {
        if (gamePausePanel) gamePausePanel->PreSetting(current_stage, _gamemode);
        ChangeState(State::Ready);
        return;
    }
    // The shared pointer is copied before the flag is cleared, so the save stays alive through the
    // rebuild whatever the account does with its own pointer. Clearing the flag lets one load
    // serve one start.
    const std::shared_ptr<Save_Stage> kept = account->m_loadstage_success ? account->m_loadstage_data : nullptr;
    account->m_loadstage_success = false;
    // Covers both a start with no loaded stage and a load flag that came without data; either one
    // begins the stage afresh.
    if (kept == nullptr) {
        if (gamePausePanel) gamePausePanel->PreSetting(account->select_stagenum, PlayMode::Stage);
        // Comes before the state change, since Ready takes its first step inside ChangeState.
        StartTutorialGuide(account->select_stagenum);
        ChangeState(State::Ready);
        return;
    }
    RestoreKeptStage(CheckedKeptStage(*kept));
}

// Rebuilds in layers: progress and score, launcher and ball counts, then the board, its counters
// and the snapshot. The Ready phase is skipped, so whatever Control needs must be in place before
// the last line.
void Game::RestoreKeptStage(const Save_Stage& kept) {
    const Account* account = Account::Instance();
    board.start_stage = true;
    // The start rows were shown when the stage was first played: no drop-in, and every Ready phase
    // writes the stage again.
    board.m_startblockanditem_start_check = true;
    if (StageName) StageName->SetText(account->score_label_stage_key + "  " + std::to_string(kept.stagenum));
    current_stage = kept.stagenum;
    currentscore = kept.stage_score;
    UpdateScore(currentscore);
    isballplus = kept.isballplus;
    islinedestroy = kept.islinedestroy;
    start_plusballcount = kept.start_plusballcount;
    MoveLauncherToLocalX(kept.Dummy_X);

    // For now this holds the turn's base count, which the pass calculation below needs. It becomes
    // the count of the coming volley further down.
    basicBallCount = kept.before_ballcount;
    _ballpass = kept.ispassball;
    m_passballcount = static_cast<float>(basicBallCount);
    m_buyball_count = kept.m_buyball_count;
    m_beforepassballcount = kept.m_beforepassballcount;
    m_passballison = kept.m_passballison;
    // An active pass recalculates its count and ignores the saved one. Otherwise a saved pass flag
    // brings the saved count back: base 20 with a saved 30 gives 30, and without the flag the
    // count stays at 20.
    if (_ballpass >= 1) {
        m_beforepassballcount = basicBallCount;
        m_passballcount = turn_ball_count::PassBallCount(BoardFamily::InPlay(), _ballpass, basicBallCount);
        m_passballison = true;
    } else if (kept.m_passballison) {
        m_beforepassballcount = basicBallCount;
        m_passballcount = kept.m_passballcount;
    }
    before_ballcount = kept.before_ballcount;
    // RecallVolley sends flying balls to before_firepos, so a turn cancelled right after
    // continuing needs it. The z is flattened to 0.
    if (Ball* ball = volley.dummyBall.Get()) {
        const engine::Vec3 position = ball->GetObject()->WorldPosition();
        volley.before_firepos = {position.x, position.y, 0.0f};
        volley.before_firerot = ball->GetObject()->WorldRotation();
    }
    // From here basicBallCount is the volley's total, with bought balls passed in as well. The
    // base stays available in before_ballcount. The size and badge calls below come after this so
    // that they see the new total.
    basicBallCount = turn_ball_count::VolleyBallCount(0.0f, m_passballcount, m_buyball_count);

    Change_ContinueStageStart_Star();
    Change_ContinueStageStart_Bottom();
    CalCulateFireBallCount();
    ChangeBallSize();
    PlaceBadgesAtLauncher();
    ShowBallCountBadges(basicBallCount);

    board.stage_lastcreateblockcount = kept.stage_lastcreateblockcount;
    board.stage_nextcreateline = kept.stage_nextcreateline;
    board.stage_maxcreateblockcount = kept.stage_maxcreateblockcount;
    // Only the height was saved, so x and z stay as the scene has them.
    if (engine::Object* moving = board.brickBoard.Get()) {
        const engine::Vec3 local = moving->LocalPosition();
        moving->SetLocalPosition({local.x, kept.BirckBoard_Y, local.z});
    }
    // Both grids are emptied whatever the stage's width, so no entry from before remains when the
    // kept pieces are put in.
    board.m_screen_brick_array_9 = {};
    board.m_screen_brick_array_11 = {};
    board.RestoreKeptPieces(kept);
    board.Change_ContinueStageStart_TurnChange();

    temp_remain_line = kept.temp_remain_line;
    if (m_remain_line) m_remain_line->SetText("[5D8BFF]" + std::to_string(temp_remain_line));
    // Assigned after the pieces are rebuilt, so the saved counts are the ones that stand.
    board.blockcount = kept.remainblockcount;
    board.before_blockcount = kept.before_blockcount;

    board.RefreshWarning(true, false, false, true);
    board.ChangeColorBlock(true, false, true, false);
    // Taken once pieces and counters are final, so that cancelling the first volley returns to
    // this board.
    board.save_current_blockstate();
    if (gamePausePanel) gamePausePanel->PreSetting(current_stage, _gamemode);
    ChangeState(State::Control);
}
