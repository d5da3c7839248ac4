#pragma once
// Game: the controller of the game scene "Game". One lives on the scene's root node while the scene
// is loaded and everything in play reaches it through Game::instance. It runs the state machine and
// the turn loop, the frame step, score and stars, the boosters and the item bar, the stage end and
// the screens it opens; it composes the board (`board`, board/Board.h), the volley (`volley`,
// ball/Volley.h) and the aim (`aim`, ball/Aim.h), which reach it back only through the narrow
// interfaces BoardContext, VolleyContext, AimContext and BallFlightContext. Where other code calls
// one of their routines by its name on the controller, a one-line forward here passes it on
// (play/README.md maps every name to its class).
//
// One class split by concern over several sources:
//   play/Game.cpp                 construction, OnCreate (scene binding), OnTeardown
//   play/Game_State.cpp           ChangeState
//   play/Game_Frame.cpp           OnFrame, the frame step in its fixed order
//   play/Game_Release.cpp         ReleaseObj, ReleaseObj_Effect
//   play/Game_Pause.cpp           the pause button, the app pause and resume, the pause menu's answers, the
//                                 panel draw-order switches, the screens
//   play/Game_Start.cpp           OnBegin and the restore of a kept stage
//   play/Game_Ready.cpp           the Ready phase of stage and hundred-ball modes, the turn's ball count
//   play/Game_ReadyClassic.cpp    the Ready phase of classic mode, its levels and its random line
//   play/Game_Score.cpp           OnRovivOcore, UpdateScore, the star gauge
//   play/Game_KeptStage.cpp       Save_StageData and the restore of the kept stage's stars and boosters
//   play/Game_ButtonBars.cpp      the swaps of the button bars
//   play/Game_BoardContext.cpp    what the board asks of the controller, and the board's forwards
//   play/Game_VolleyContext.cpp   what the volley and the aim ask of the controller, and their forwards
//   play/Game_FlightContext.cpp   what one ball's flight asks of the game scene
//   play/Game_StageClear.cpp      the clear machine, the ranking wait and the result screen's answers
//   play/Game_GameOver.cpp        the game-over machine, the continue and the give-up
//   play/Game_SceneChange.cpp     leaving the stage: next, replay and home, and the pause menu's
//                                 restart and home
//   play/Game_PlusBalls.cpp       the plus balls, bought or by video
//   play/Game_Thunder.cpp         the thunder
//   play/Game_LineDestroy.cpp     the line destroy
//   play/Game_TurnCancel.cpp      the turn cancel and its short-balance notice
//   play/Game_BoosterCharges.cpp  the carat label and the charge of a booster cut short
//   play/Game_ItemBar.cpp         the item buttons' labels
//   play/Game_ShopHandOff.cpp     the shop opened from the game, and its close
//   play/Game_TutorialHints.cpp   the hint finger and the aiming guide of the first stages

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "ball/Aim.h"
#include "ball/flight/BallFlightContext.h"
#include "ball/flight/CombineCast.h"
#include "ball/Volley.h"
#include "ball/VolleyContext.h"
#include "board/Board.h"
#include "board/BoardContext.h"
#include "ball/FireTypes.h"
#include "core/stages/PlayMode.h"
#include "core/stages/SaveData_Stage.h"
#include "core/stages/StateIn.h"
#include "board/Cstartblockanditem.h"
#include "board/pools/PooledRef.h"
#include "play/BoosterCharges.h"
#include "play/screens/MessageResult.h"

class Ball;
class Ball_HitE;
class Brick;
class BrickMissilePlusManager;
class Character;
class ClearScreen;
class ContinueScreen;
class GameScreens;
class Item;
class Item_Get;
class NonVisualEffect;
class NonVisualEffect_Effect_Item;
class PauseScreen;
class ShopScreen;
class StageScore;
class StateIn;
class VisualEffect;
class VisualEffect_Effect_Item;


class Game : public engine::Component {
public:
    enum class State : int { None = 0, Ready = 1, Ready_Classic = 2, Control = 3, Waiting = 4, GameOver = 5, GameClear = 6 };

    // The hundred-ball maps, by number 1..10 (stage ids "ball100_1" .. "ball100_10").
    static constexpr std::array<std::string_view, 10> _100ballstagelist = {
        "ball100_1", "ball100_2", "ball100_3", "ball100_4", "ball100_5",
        "ball100_6", "ball100_7", "ball100_8", "ball100_9", "ball100_10"};

    // The running controller; none between game scenes (cleared by the teardown of the controller
    // it points to). Code outside the game checks that the active scene is "Game" first.
    static inline engine::Ref<Game> instance;

    // ---- Constants ----
    // The cell of each board family (BoardFamily), for the launcher's and the flight's geometry.
    static constexpr int BRICK_WIDTH_9 = BoardFamily::kNine.BRICK_WIDTH;
    static constexpr int BRICK_HEIGHT_9 = BoardFamily::kNine.BRICK_HEIGHT;
    static constexpr int BRICK_WIDTH_11 = BoardFamily::kEleven.BRICK_WIDTH;
    static constexpr int BRICK_HEIGHT_11 = BoardFamily::kEleven.BRICK_HEIGHT;
    static constexpr float WEAPON_MUZZLE_ANGLE_LIMIT = 85.0f;
    static constexpr float MAX_MUZZLE_DISTANCE = 3.0f;
    static constexpr float ITEM_SPREAD_ANGLE = 60.0f;
    static constexpr float BALL_WANDERING_CHECK_TIMEOUT = 4.0f;
    static constexpr float muzzleDotSprite_width = 24.0f;
    static constexpr float muzzleDotSprite_2_maxdis = 480.0f;
    static constexpr int m_ballmaxcount1 = 100;
    static constexpr int m_fireball_type_Max = 50;
    static constexpr float BALL_RADIUS2 = 0.015625f;
    static constexpr float ACHIEVEMENTS_CONDITION_CHECK_CYCLE = 0.5f;
    static constexpr float CONNECTION_CHECK_CYCLE = 0.5f;

    // The ball size classes are ball/BallSizeClass.h's records; the launcher's base height is
    // Volley::m_container_y.

    // Physics layers of the board: the walls go on "Wall" at play start.
    static constexpr int kWallLayer = 9;
    static constexpr int kBrickLayer = 8;

    // ---- Hooks ----
    Game();
    ~Game() override;
    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool hasFocus) override;
    void OnTeardown() override;

    // ---- State machine and release ----
    void ChangeState(State newState);
    // Stops the state routine, gives every piece, ball and per-turn effect back to the pools and
    // keeps the pools across the scene change. Safe to run twice.
    void ReleaseObj();
    void ReleaseObj_Effect();

    // ---- Board ----
    // What the board asks of the controller (play/Game_BoardContext.cpp); the constructor hands it
    // to `board`.
    std::unique_ptr<BoardContext> boardContext;
    static std::unique_ptr<BoardContext> MakeBoardContext(Game& game);
    // Forwards for the ball code, which reaches the board through the controller.
    int RefreshWarning(bool _check, bool addcheck, bool onlysound, bool warningonoff);
    void PlayDamageEffect(Brick* hitbrick, float changep_scale);

    // ---- Pause, panels (button bars and popups) ----
    // Where the game gets its pause menu, result screen, continue offer and shop: installed by the
    // start-up. ScreensFor answers it, and when none is installed says once in the log that the game
    // plays on without `screen`.
    static inline const GameScreens* screens = nullptr;
    static const GameScreens* ScreensFor(std::string_view screen);
    void OnClickPause();
    void OnPauseResult(MessageResult result);
    void ChangePanelStopMode();
    void ChangePanelGameMode();
    // The pause menu's Restart and Home: charge a booster cut short, release the board, leave.
    engine::Routine PauseClick_Restart(int m_stagenum);
    engine::Routine PauseClick_Home(int m_stagenum);

    // ---- The button bars (play/Game_ButtonBars.cpp) ----
    // The in-flight bar's button: the swap from the item bar to the in-flight bar.
    void ChangeBtnGroup1();
    engine::Routine ChangeBtnPlay1();
    engine::Routine ChangeBtnPlay2();

    // ---- Boosters (play/Game_PlusBalls.cpp, Game_Thunder.cpp, Game_LineDestroy.cpp,
    // Game_TurnCancel.cpp) ----
    // The item bar's buttons.
    void BallBuy();
    void BallBuy_AD();
    void BallBuyAni_AD_Install();
    void BallThunder();
    void Item_LineDestroy();
    void BallReturn();
    // Their routines.
    engine::Routine BallBuyAni();
    engine::Routine BallBuyAni_AD();
    engine::Routine FireBomb();
    engine::Routine LineDestroyAni();
    // Destroys the bricks of screen-grid row `lastlinenum` (`first_lastline` is not read).
    engine::Routine LastLineDestroyAni_AD(int first_lastline, int lastlinenum);
    engine::Routine BallReturning();
    engine::Routine BallReturning_WarnNeedRuby(std::string message);
    // The line destroy's steps for a stage of `stageLines` lines after `turnsBegun` turns (0 or 1):
    // a fifth or three tenths of the lines in single precision, halves up.
    static int LineDestroyLines(int stageLines, int turnsBegun);
    // 100 carats in the first turn, 200 in the second.
    static int LineDestroyPrice(int turnsBegun);
    // The price of every booster under way (play/BoosterCharges.h).
    BoosterCharges charges;
    // The top bar's carat label shows `carats` (the balance less a price about to be taken, or the
    // balance itself).
    void ShowCarats(int carats);

    // ---- The item bar, the shop hand-offs and the hints (play/Game_ItemBar.cpp,
    // Game_ShopHandOff.cpp, Game_TutorialHints.cpp) ----
    // The plus-ball (2), thunder (1) or both (7) buttons' labels; `_temp` shows one unit fewer.
    void ItemReseting(int type);
    void ItemReseting_temp(int type);
    // Charges a booster cut short by the pause menu's Home or Restart (only what is still unpaid).
    void ItemReseting_Pause();
    void OnClickShop(bool btnclick);
    void OnClickShop2(bool btnclick);
    void OnClickShop_inner();
    void Check_Finger_ReturnAni(bool changestate);
    void StartTutorialGuide(int stagenum);
    void StopTutorialGuide();

    // ---- Brick callbacks: score and stars ----
    void OnRovivOcore(Brick* brick);

    // ---- Routines of the states and of the frame step (bodies come with their own work) ----
    engine::Routine ProcessReady_9();
    engine::Routine ProcessReady_11();
    engine::Routine ProcessReady_Classic();
    // Classic mode: `rowCount` random lines of the level made and brought into view (the Ready
    // phase makes one a turn).
    engine::Routine GenerateBrick(int rowCount);
    // Classic mode: the level goes up by `amount` (a played turn, a continue after a game over).
    void IncreaseLevel(int amount);
    void ProcessGameClear_New();
    void ProcessGameOver_New();
    void ProcessGameOver2_New();
    void ChangeBasicBallCount(int state);
    void UpdateUI();
    // Counts revealed lines off the remaining-lines counter (turn ball count).
    void Calculate_LineCount(bool plusorminus, int value, bool overdown);
    // The score label of the current mode: the score (or level) word, two blanks, the number.
    void UpdateScore(int score);

    // ---- The kept stage ("SaveData_Stage") ----
    // Writes the running stage (stage mode only); `isturnon` stores no line destroy and no bought
    // balls, as at the start of a turn.
    void Save_StageData(bool isturnon);
    // The restore of a kept stage: stars and gauge, the item bar.
    void Change_ContinueStageStart_Star();
    void Change_ContinueStageStart_Bottom();
    // The kept stage with its ball counts checked: a damaged record's turn without balls is
    // logged and goes on with one ball.
    static Save_Stage CheckedKeptStage(Save_Stage kept);

    // Where the game start finds each stage's star thresholds; installed by the start scene (none
    // keeps the thresholds 4000 and 20000, logged).
    static inline const StageScore* stageScores = nullptr;

    // ---- The volley and the aim (ball/Volley.h, ball/Aim.h): forwards for the scene's buttons and
    // touch panel and for the turn loop (play/Game_VolleyContext.cpp) ----
    void CalCulateFireBallCount();
    void ChangeBallSize();
    // The play field's touch collider: press (true) and release (false).
    void OnPress(bool pressed);
    void BallAccelBoost();
    void BallReset();
    // The swap from the item bar to the in-flight bar as a volley starts.
    engine::Routine ProcessFire2();

    // ---- Fields: singleton and state ----
    State state = State::None;
    engine::RoutineHandle stateCoroutine;
    // State changes so far: a state routine's first step may change the state again.
    unsigned stateChanges = 0;
    PlayMode _gamemode = PlayMode::Stage;
    int current_stage = 0;
    int level = 0;
    float gameSpeed = 0.0f;
    float cumulativePlayTime = 0.0f;
    float dragSensitivity = 0.0f;

    // ---- Score and stars ----
    int addscore = 0;
    int currentscore = 0;
    int currentturn_addscore = 0;
    int first_star = 4000;
    int second_star = 20000;
    int starcount = 1;
    engine::Ref<engine::Object> ModeNormal, Mode100ball, ModeClassic;
    engine::Ref<ui::Label> score_label_normal, score_label_100ball, score_label_classic, score_label_classic_best;
    engine::Ref<ui::Label> StageName;
    engine::Ref<engine::Object> starsgroup;
    std::array<engine::Ref<ui::Sprite>, 3> stars;
    engine::Ref<ui::Sprite> star_GageInner;

    // ---- Turn ball count ----
    int basicBallCount = 0;
    int m_startball = 0;
    int before_ballcount = 0;
    int arrivedballcount = 0;
    int touchgroundcount = 0;
    int playbonusballcount = 0;
    int m_sum_playbonusballcount = 0;
    int m_buyball_count = 0;
    float m_passballcount = 0.0f;
    int m_beforepassballcount = 0;
    bool m_passballison = false;
    int _ballpass = 0;
    int m_addlastplusballcount = 0;
    float m_destroylineballcount = 0.0f;
    float ballcountspeed = 0.0f;
    int _100ballstage = 0;
    int _100ballcount = 0;
    int next_classicitem_line = 0;
    engine::Ref<engine::Object> ballCountObj_R, ballCountObj_L;
    engine::Ref<ui::Label> ballCountText_R, ballCountText_L;
    engine::Ref<ui::TweenAlpha> changeairplane_tweenalpha_R, changeairplane_tweenalpha_L;

    // ---- Stage end and continue ----
    bool isgameclear_playing = false;
    int m_process_gameclear_state = 0;
    float m_process_gameclear_time = 0.0f;
    bool isgameover_playing = false;
    int m_process_gameover_state = 0;
    bool isgameover2_playing = false;
    int m_process_gameover2_state = 0;
    float m_process_gameover2_time = 0.0f;
    MessageResult m_process_gameover2_Result = MessageResult::None;
    int m_process_gameover2_count_start = 0;
    int continue_count = 0;
    bool continue_ad = true;
    engine::Ref<PauseScreen> gamePausePanel;
    engine::Ref<ContinueScreen> gameResultPanel;
    engine::Ref<ClearScreen> gameClearPanel;
    bool isgameResultPanelOn = false;
    bool isgameClearPanelOn = false;

    // ---- The end of a stage (play/Game_StageClear.cpp, Game_GameOver.cpp, Game_SceneChange.cpp) ----
    // Opens the result screen once a due ranking refresh has ended (cleared stages and stage give-ups).
    engine::Routine CheckMyRankData(int addstar, bool isclear, int beforecount_mode0, int addstart_before,
                                    int pluscarat_mode0);
    void UpdateClearCheckAchievement();
    void UpdateClearMyRankUI();
    // The continue offer's answer: arms the continue machine.
    void OnContinueAnswer(MessageResult result);
    // The carats a continue costs after `continues` continues of this game.
    static int ContinuePrice(int continues);
    // The stars a classic give-up pays at `levelShown` (level + 1).
    static int ClassicGiveUpStars(int levelShown);
    // The result screen's choices: each raises the black cover and leaves for the next scene.
    engine::Routine ClearClick_Next(bool iscleared);
    engine::Routine ClearClick_Replay(bool iscleared, int m_current_stage);
    engine::Routine ClearClick_Home(bool iscleared, int m_current_stage);
    void m_LastFaceStart();

    // ---- Boosters and item bar ----
    bool isitem = false;
    bool isballplus = false;
    bool isballplus_changepanel = false;
    bool isthunder = false;
    bool islinedestroy = false;
    bool islinedestroy_aniplay = false;
    bool spenditem = false;
    bool isadplayend_start_plusball = false;
    int start_plusballcount = 0;
    bool isresetclick = false;
    bool isballreturn = false;
    bool WarnNeedRuby_playon = false;
    bool m_thisstage_adload = true;
    bool m_thisstage_adload_buyball = false;
    bool shopopen = false;
    engine::Ref<ShopScreen> ShopPanel;
    engine::Ref<engine::Object> btngroup1, btngroup2;
    engine::Ref<ui::TweenScale> btngroup1_tweenscale, btngroup2_tweenscale;
    engine::Ref<ui::TweenAlpha> btngroup1_tweenalpha, btngroup2_tweenalpha;
    bool ischangebtnplay_1to2 = false;
    bool ischangebtnplay_2to1 = false;
    engine::Ref<ui::Collider> ballplusbtn, ballthunderbtn, ballplusbtn_ad, linedestroy_btn, ballresetBtn, ballreturnBtn;
    engine::Ref<ui::Label> ballplustext, ballthundertext;
    engine::Ref<engine::Object> ballplus_ruby, ballthunder_ruby;
    engine::Ref<engine::Object> ballplus_cover, ballthunder_cover, linedestroy_cover, ballplus_ani_cover;
    engine::Ref<engine::Object> ballplus_ad, ballplus_ani_ad;
    engine::Ref<ui::Label> linedestroy_carat_label;
    engine::Ref<ui::Sprite> linedestroy_linecount_sprite;
    engine::Ref<ui::TweenScale> linedestroy_linecount_ts;
    engine::Ref<ui::TweenAlpha> linedestroy_linefx_ta;
    engine::Ref<ui::TweenScale> linedestroy_linefx_ts;
    engine::Ref<ui::TweenScale> ballresetBtn_scale;
    engine::Ref<engine::Object> m_Button_Shop_cover;
    engine::Ref<ui::Label> m_my_carat;

    // ---- Layout and panels ----
    engine::Ref<engine::Object> gamePanel, _anchor_center;
    engine::Ref<engine::Object> m_objtop, m_objbottom;
    engine::Ref<ui::Panel> m_objtop_panel, m_objbottom_panel;
    engine::Ref<engine::Animation> m_coverani_top, m_coverani_bottom;
    engine::Ref<engine::Object> m_remain_linecount;
    engine::Ref<ui::Label> m_remain_line;
    int temp_remain_line = 0;
    engine::Ref<engine::Object> noclickobj;
    engine::Ref<engine::Object> _airplanepanel, _temppanel;
    engine::Ref<ui::UIRoot> m_uiroot;  // set by the scene
    engine::Ref<engine::Camera> uiCamera;
    float fX = 0.0f, fTemp = 0.0f, fY = 0.0f, fY_Reverse = 0.0f;
    bool iswide = false;
    int aosapi = 34;
    float change_maxY = 0.0f;
    float movetick_y = 0.0f;

    // ---- Play start, video follow-ups and the black cover ----
    engine::Ref<engine::Object> m_screen;        // set by the scene
    engine::Ref<ui::TweenAlpha> m_screen_ta;     // set by the scene
    bool m_ingamestart = false;
    bool isstart = false;
    float starttime = 0.0f;
    int m_playstart_ani_state = 0;
    float m_playstart_ani_time = 0.0f;
    float m_playstart_ani_nexttime = 0.0f;
    bool m_viewvideo_end = false;
    bool m_viewvideo_true_pass = false;
    float m_viewvideo_cooltime = 0.0f;
    bool m_viewvideo_end_startad = false;
    float m_viewvideo_startad_cooltime = 0.0f;

    // ---- Tutorial hints ----
    engine::Ref<engine::Object> tutorial_finger;
    engine::Ref<engine::Animation> tutorial_finger_animator;
    engine::Ref<engine::Object> _fingerobj_return;
    bool _fingerobj_return_state = false;
    float _fingerobj_return_starttime = 0.0f;
    engine::Ref<engine::Object> _tutorialguide_obj;
    // "Stage1" .. "Stage10": index 0 is _tutorialguide_stage1.
    std::array<engine::Ref<engine::Object>, 10> _tutorialguide_stage;
    engine::Ref<engine::Object> _turorialguild_line, _turorialguild_line_Angle;
    engine::Ref<engine::Object> _tutorialguile_target, _tutorialguile_target_line;
    bool _tutorialguile_state = false;

    // ---- The board, the volley and the aim ----
    Board board;
    Volley volley;
    Aim aim;

    // ---- Our own bookkeeping ----
    // Set by ReleaseObj: a scene change has begun, so the frame step does no play work and the pause
    // cannot open any more.
    bool sceneReleased = false;

private:
    // The frame step's parts, in the order OnFrame runs them.
    bool StepBackKey();
    void StepStartDelay(float dt);
    void StepBalanceLabels();
    void StepPlayStart(float dt);
    void StepItemButtons();
    void StepBlackCover(float dt);
    void StepRewardedPlusBall(float dt);
    void StepSpeedUpHint(float dt);
    void StepStartRowDropIn(float dt);
    void StepStageEndMachines();
    // The end of a stage's parts.
    enum class ClearAnswerKind { StageClear, StageFail, HundredBall, HundredBallOver, Classic };
    void OnClearAnswer(ClearAnswerKind kind, MessageResult result);
    ClearScreen* CreateClearScreen();
    void HideLauncherForEnd();
    void ShowTopBannerUnlessWide();
    void HideTopBannerUnlessWide();
    void ProcessHundredBallClear();
    void ProcessStageClearRecord();
    void OpenContinueOffer();
    void OpenHundredBallResult();
    void ContinueTheGame();
    void ClearLowestLines();
    void StartCountUp();
    void StepCountUp();
    void ResumeAfterContinue();
    void ClassicGiveUp();
    // `waitFirst` runs before the routine's own work, once the cover has faded in.
    engine::Routine LeaveStage(std::string scene, std::function<void()> ownWork, engine::Routine waitFirst = {});
    void StartLeaving(engine::Routine routine);
    // Whether the menu opened.
    bool OpenPausePanel(bool withSound);
    // Set while the pause menu was opened by the app going to the background: its return closes it.
    bool pausedByApp = false;

    // ---- Private parts of the pause and the bars (Game_Pause.cpp, Game_ButtonBars.cpp) ----
    void ResumeFromAppPause();
    void ResumeAfterPause();
    // A due ranking refresh on the way home, and the wait for a ranking request under way.
    static engine::Routine WaitForRankingRefresh();

    // ---- Private parts of the plus balls and the thunder (Game_PlusBalls.cpp, Game_Thunder.cpp) ----
    // The carat price of the plus balls and of the thunder, when no unit is owned.
    static constexpr int kBoosterCarats = 100;
    // A booster button is heeded only while the player aims, the input cover is down and no
    // booster runs.
    bool BoosterPressAllowed() const;
    // Plus balls of either kind are offered once a turn, and never while a turn cancel runs.
    bool PlusBallsPressAllowed() const;
    // The plus-ball effect at the launcher ball, or none when its pool is empty.
    VisualEffect* ShowPlusBallEffect();
    // The ball-count badges count up from `countStart` to the turn's balls in a third of a second.
    engine::Routine CountPlusBallsUp(int countStart);
    engine::Routine AddPlusBalls(int ballCountCode, bool Game::*followUp);
    // Every brick of the board, each once.
    std::vector<engine::Ref<Brick>> BricksToStrike() const;

    // ---- Private parts of the line destroy and the turn cancel (Game_LineDestroy.cpp,
    // Game_TurnCancel.cpp) ----
    // The steps of a line destroy now, on the stage in play.
    int LineDestroyLinesNow() const;
    // A step's sweep of the items on the ball-item row below the game-over line: ball items are
    // picked up, the others go.
    void SweepItemsAtBallRow(bool eleven);
    // A step left a brick below the game-over line: nothing is charged and the game is over.
    void EndLineDestroyInGameOver();
    // A volley flies: its balls leave or gather (Control with the sequencer busy, or Waiting).
    bool VolleyInFlight() const;
    void SetInFlightButtonsEnabled(bool enabled);
    // The turn cancel's parts: the balls called back, the turn's score and stars taken back.
    void RecallVolley();
    void TakeTurnScoreBack();
    void RedrawStarsFromScore();

    // ---- Private parts of the item bar, the shop hand-offs and the hints (Game_ItemBar.cpp,
    // Game_ShopHandOff.cpp, Game_TutorialHints.cpp) ----
    // Both labels of `type` (as ItemReseting) for the owned counts less `spent`.
    void ShowItemCounts(int type, int spent);
    // Opens the shop on `tab` over the game, unless play is under way (`bottomCheck`: also unless
    // nothing is on the board or something has reached the last line).
    void OpenShopOverGame(int tab, bool bottomCheck);
    bool ShopRefused(bool bottomCheck);
    void OnShopClosed(MessageResult result);
    // The guide's target mark and line: made the first time, shown again after.
    engine::Object* ShowGuidePiece(engine::Ref<engine::Object>& piece, const char* name, engine::Object* parent);

    // The volley's and the aim's view of this controller, and the flight's
    // (play/Game_VolleyContext.cpp, play/Game_FlightContext.cpp); connected by the constructor.
    friend class GameBallContext;
    void ConnectBallLayer();
    std::unique_ptr<BallFlightContext> MakeFlightContext();
    std::unique_ptr<VolleyContext> ballContext;
    std::unique_ptr<BallFlightContext> flightContext;
    // The game start's parts (play/Game_Start.cpp).
    void LayOutForScreen();
    void BindBoardNodesForPlay();
    void SetUpMode();
    void SetUpHeader();
    void CreateLauncherBalls();
    void SetUpItemBar();
    void MoveLauncherToLocalX(float x);
    void MoveLinesToElevenColumnLayout();
    void RestoreKeptStage(const Save_Stage& kept);
    static void SetLocalScaleOf(engine::Object* object, engine::Vec3 scale);
    // The Ready phase's parts (play/Game_Ready.cpp).
    engine::Routine ProcessReadyOfFamily(const BoardFamily& family);
    void CollectExtraBallItem(Item& item);
    // A picked-up ball "Item_Ball_Get" rises from `item` to the pick-up line and drops to the
    // launcher (none when the pool is empty: the ball still counts).
    void FlyPickedBallToLauncher(const Item& item);
    void CollectItemsBelowLastLine(bool removeOtherKinds);
    bool StageHasBricksToBreak() const;
    void PutLauncherBack();
    void PlaceBadgesAtLauncher();
    // Both ball-count badges at board x `x`, the one on the side that fits shown with its count.
    void PlaceBadgesAt(float x);
    // Both ball-count badges show `count`.
    void ShowBallCountBadges(int count);
    static constexpr float kBadgeSideSwitchX = 250.0f;
    void SettleTurnBookkeeping();
    void AddBallsPickedUpInFlight();
    void ApplyPassBonus(const BoardFamily& family);
    // A brick stands below the last line: the game is over.
    bool LowestBrickBelowLastLine();
    // The base count and the launcher ball's place and turn that a turn cancel comes back to.
    void RememberTurnStart();
    void FadeInFadedBadges();
    engine::Routine CountBallBadgesUp();
    // What every turn start resets and enables, in all modes.
    void ResetForPlayerTurn();
    void StartPlayerTurn();
    // The classic Ready phase's parts (play/Game_ReadyClassic.cpp): every item below the last line
    // goes, extra balls counted first (returns how many); the best level shown; the turn start.
    int RemoveItemsBelowLastLine();
    void ShowClassicBest();
    void StartClassicTurn();
    // The star gauge and stars after a score (play/Game_Score.cpp).
    void UpdateStarGauge();
    static std::string ScoreWord(const std::string& caption);

    // OnCreate's binding: finds `path` below `parent`, logs the missing path by name.
    engine::Object* Bind(engine::Object* parent, std::string_view path);
    template <typename T>
    T* BindComponent(engine::Object* parent, std::string_view path);
    bool bindingComplete = true;

public:
    // Whether OnCreate found every path it binds (a missing one is logged by name).
    bool BindingComplete() const { return bindingComplete; }
};
