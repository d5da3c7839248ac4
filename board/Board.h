#pragma once
// Board: the board of a game in play. Its scene objects (the moving brick board, the containers of
// bricks, items and walls, the covers), the markers and screen grids of both families, the stage
// build's progress and brick counters, the start-row drop-in, the turn-cancel snapshot's cells, the
// warning, and the effects of the turn; and what is done with them: the stage build and the line
// move of each turn, the brick pass, fixed blocks, the visible band and the warning, blasts, colour
// tiers, the start-row drop-in, the snapshot and the kept stage. It reaches the game controller
// only through its BoardContext.
//
// One class split by concern:
//   board/Board_Stage.cpp       CreateStage_9 / _11: the stage build and the line move of a turn
//   board/Board_BrickPass.cpp   the brick pass
//   board/Board_FixedBlocks.cpp pieces held on fixed blocks, the board line's height
//   board/Board_VisibleBand.cpp the visible band, the warning, the last-line tests
//   board/Board_Blasts.cpp      bomb blasts, damage effects, the lowest and highest pieces
//   board/Board_ColourTiers.cpp ChangeColorBlock
//   board/Board_StartRows.cpp   the start-row drop-in
//   board/Board_TurnChange.cpp  the clip after a line move
//   board/Board_Placement.cpp   placing a new piece, the walls' layer, the turn's effects
//   board/Board_SavedStage.cpp  the turn-cancel snapshot and the kept stage
//   board/Board_ClassicLines.cpp classic mode's random lines

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "platform/engine/Routine.h"
#include "board/BoardFamily.h"
#include "board/Cstartblockanditem.h"
#include "board/pools/PooledRef.h"
#include "core/stages/SaveData_Stage.h"
#include "core/stages/StateIn.h"

class BoardContext;
class Brick;
class BrickMissilePlusManager;
class Item_Get;
class NonVisualEffect;
class NonVisualEffect_Effect_Item;
class VisualEffect;
class VisualEffect_Effect_Item;
namespace classic_lines {
struct Line;
}

class Board {
public:
    static constexpr int BOARD_ROW_COUNT = 11;
    static constexpr int BOARD_COLUMN_COUNT = 9;
    // A row blast reaches this many cells from one cell left of the board.
    static constexpr int BOARD_COLUMN_COUNT_BOMB = 17;
    // Board units per second of a line move.
    static constexpr int BOARD_MOVE_SPEED = 500;
    static constexpr int START_ROW_COUNT = 1;
    // The start-row drop-in: the bottom row falls this long after the capture.
    static constexpr float m_startblockanditem_firstdown = 0.5f;
    static constexpr float m_blockdistance = 0.015f;

    // The controller the board reports to; set once by the controller's constructor.
    void SetContext(BoardContext& context) { this->context = &context; }

    // ---- Placement, walls, the turn's effects (Board_Placement.cpp) ----
    // Lifts a newly created piece one cell at a time until no other piece stands on its cell and
    // returns its final local position.
    engine::Vec2 CheckCreateBlockPos(const BoardFamily& family, engine::Object* _brick, float _currentX, float _currentY);
    engine::Vec2 CheckCreateBlockPos(engine::Object* _brick, float _currentX, float _currentY);
    engine::Vec2 CheckCreateBlockPos_11(engine::Object* _brick, float _currentX, float _currentY);
    // The walls object, its children and grandchildren go on the wall layer.
    void ChangeLayer();
    // Every per-turn effect goes back to its pool.
    void ReleaseObj_Effect();

    // ---- The lowest and highest pieces, blasts (Board_Blasts.cpp) ----
    // The lowest brick of the board, and the lowest or highest piece (none when the board is empty).
    engine::Object* GetBlockChildFirst();
    engine::Object* GetBlockChildFirst2(bool updown);
    engine::Object* GetBlockChildFirst2(bool updown, bool checkactive);
    // A broken bomb's blast (the bricks' blast callback).
    void OnBrickDestroyRange(Brick* d_brick);
    // After a hit that did not break the brick: its damage animation and hit particles.
    void PlayDamageEffect(Brick* hitbrick, float changep_scale);

    // ---- The visible band and the warning (Board_VisibleBand.cpp) ----
    // Hides pieces above the start line and reveals those below it (`addcheck`: the coming row too),
    // unless `onlysound`; shows or hides the warning; returns the pieces revealed.
    int RefreshWarning(bool _check, bool addcheck, bool onlysound, bool warningonoff);
    // The warning's sound, repeated while the warning shows.
    void PlayWarningSound();
    // The grid row of the lowest bricks (-1 for none); the world y of a grid row's marker (0 for
    // another row).
    int Check_LastLine_9();
    int Check_LastLine_11();
    float Get_Y_Value_9(int _request_ynum);
    float Get_Y_Value_11(int _request_ynum);

    // ---- The turn (Board_Stage.cpp, Board_TurnChange.cpp, Board_ColourTiers.cpp) ----
    // The turn routine (stage building and the line move of each turn); the controller starts it
    // and waits for it.
    engine::Routine CreateStage(const BoardFamily& family, std::string stagenum, bool plusturn, bool linedestroy_lastline);
    engine::Routine CreateStage_9(std::string stagenum, bool plusturn, bool linedestroy_lastline);
    engine::Routine CreateStage_11(std::string stagenum, bool plusturn, bool linedestroy_lastline);
    // The per-turn flips of the turn-change bricks.
    void TurnChangeAni();
    void ChangeColorBlock(bool check_, bool onlystart_, bool imgchange, bool lastblock_firstchange);

    // ---- Classic mode's random lines (Board_ClassicLines.cpp) ----
    // `rowCount` random lines of `level` (turns played) made above the board, each brought into view
    // by a move of one line (none at level 0 or in a cancelled turn); `itemLine` when the level
    // carries a line-damage item. Draws from the engine's random source.
    engine::Routine CreateClassicLines(int rowCount, int level, bool itemLine);

    // ---- Brick pass (Board_BrickPass.cpp) ----
    // How many lines to pass, the pass itself, and the extra balls it carried below the deadline.
    int DecideBrickPass(const BoardFamily& family, const engine::Object* lastblock, bool plusturn);
    engine::Routine BrickPass(const BoardFamily& family, int passcount);
    void CollectPassedBalls();

    // ---- Fixed blocks (Board_FixedBlocks.cpp) ----
    // Moving the pieces held on fixed blocks for a line move, and giving them back after.
    engine::Routine ChangeBlock_();
    void ReturnHeldPieces();
    // The world height of `cellHeight` board units as the brick container now stands: one line of
    // the board on any screen, whatever the UI root's fit and the anchor's squeeze made of it.
    float BoardLineHeight(float cellHeight) const;

    // ---- Start-row drop-in (Board_StartRows.cpp) ----
    // Capture the start rows, one step of the drop per frame, one piece's fall.
    void Startblockanditem_Capture();
    void Startblockanditem_Start(const BoardFamily& family);
    void Startblockanditem_Start_9();
    void Startblockanditem_Start_11();
    bool MovePos(engine::Object* moveobj, float beforepos_y, int blocktype);

    // ---- Turn-cancel snapshot and the kept stage ("SaveData_Stage") (Board_SavedStage.cpp) ----
    // The board cells of every shown piece into saveddata_forreturn, and the screen grid of the
    // board in play.
    void save_current_blockstate();
    // A cancelled turn: every shown piece goes and the board is rebuilt from saveddata_forreturn,
    // each piece with its hit points, place, flip and colour tier; a ball item comes back only
    // above the game-over line.
    void RebuildFromTurnSnapshot();
    // The board's part of the kept stage: creation progress, the board's height, its pieces, the
    // brick counters.
    void FillKeptStage(Save_Stage& record);
    std::vector<Save_Stage_Object> Set_SaveStage();
    int Set_SaveStage_GetAniItemCount();
    static void Save_Stage_Clean();
    static std::optional<Save_Stage> Load_Stage();
    // The pieces of a kept stage rebuilt on the board, and the turn-change bricks' looks.
    void RestoreKeptPieces(const Save_Stage& kept);
    void Change_ContinueStageStart_TurnChange();
    // The map line of a kept brick from its local y, and whether its row is in view.
    static int RestoredLineOf(float localY, const BoardFamily& family);
    static bool RestoredPieceVisible(float localY, const BoardFamily& family);

    // ---- Per-turn effect lists ----
    // Handles for one use: an entry whose piece went back to its pool (and maybe out again for
    // something else) is skipped, never driven again.
    std::vector<PooledRef<VisualEffect>> m_thisturn_useeffect;
    std::vector<PooledRef<NonVisualEffect>> m_thisturn_useeffect2;
    std::vector<PooledRef<BrickMissilePlusManager>> m_thisturn_useeffect3;
    std::vector<PooledRef<Item_Get>> m_thisturn_useeffect4;
    std::vector<PooledRef<VisualEffect_Effect_Item>> m_thisturn_useeffect5;
    std::vector<PooledRef<NonVisualEffect_Effect_Item>> m_thisturn_useeffect6;

    // ---- Board objects, markers and grids ----
    engine::Ref<engine::Object> board;
    engine::Ref<engine::Object> brickBoard, brickContainer, itemContainer, wallContainer, WallsContainer;
    engine::Vec3 brickPosition;
    engine::Ref<engine::Object> blockstartline_9, blockstartline_11;
    engine::Ref<engine::Object> warningline_tf, lastline_tf, ballcheckline_tf;
    engine::Ref<engine::Object> m_LastLine, m_LastLine1, m_LastLine2;
    engine::Ref<engine::Object> m_PassLine, m_PassLine3, m_PassLine4, m_PassLine5, m_PassLine6, m_PassLine7,
        m_PassLine8, m_PassLine9;
    engine::Ref<engine::Object> WarningPosition_9, WarningPosition_11;
    engine::Ref<engine::Object> m_Item_Ball_Get_Line;
    // Screen-grid markers. Columns: "SaveStart_9/1_1" .. "1_9" (index c is column c). Rows:
    // "SaveStart_9/1_1", "2_1" .. "11_1" (index r is grid row r, row 0 at the top); the first
    // entry of each is the same marker.
    std::array<engine::Ref<engine::Object>, 9> m_savestart_pos_9_columns;
    std::array<engine::Ref<engine::Object>, 11> m_savestart_pos_9_rows;
    std::array<engine::Ref<engine::Object>, 11> m_savestart_pos_11_columns;
    std::array<engine::Ref<engine::Object>, 14> m_savestart_pos_11_rows;
    // The turn-cancel snapshot's cells, and the kept stage's working list.
    std::vector<StateIn> saveddata_forreturn;
    std::vector<StateIn> saveddata_forreturn_savestage;
    // Pieces by (column, row) as the last snapshot found them.
    std::array<std::array<engine::Ref<engine::Object>, 11>, 9> m_screen_brick_array_9;
    std::array<std::array<engine::Ref<engine::Object>, 14>, 11> m_screen_brick_array_11;

    // ---- Stage build progress, brick pass, brick counters ----
    bool start_stage = false;
    int stage_lastcreateblockcount = 0;
    int stage_maxcreateblockcount = 0;
    int stage_nextcreateline = 0;
    int blockcount = 0;
    int blockhpcount = 0;
    int before_blockcount = 0;
    int before_blockhpcount = 0;
    int screenblockcount = 0;
    int turncount = 0;
    int linedestroy_tocreateline = 0;
    bool m_onoff_start = false;
    int newBLOCK_1 = 0, newBLOCK_2 = 0, newBLOCK_3 = 0, newBLOCK_4 = 0, newBLOCK_5 = 0, newBLOCK_6 = 0,
        newBLOCK_7 = 0, newBLOCK_8 = 0;
    float effect_XYAttack1_YPos = -0.05f;

    // ---- Start-row drop-in ----
    bool m_startblockanditem_start_check = false;
    bool m_startblockanditem_start = false;
    float m_startblockanditem_starttime = 0.0f;
    bool m_startblockanditem_allaniend = false;
    std::vector<Cstartblockanditem> m_startblockanditem_1, m_startblockanditem_2, m_startblockanditem_3,
        m_startblockanditem_4, m_startblockanditem_5, m_startblockanditem_6, m_startblockanditem_7,
        m_startblockanditem_8;

    engine::Ref<ui::Sprite> brickBoardCover, wallBoardCover;
    engine::Ref<ui::TweenAlpha> m_coverani_board, m_coverani_wall;
    engine::Ref<engine::Animation> m_warningobj;
    engine::Ref<ui::Label> m_warningtxt;

private:
    // The turn routine's parts (Board_Stage.cpp).
    void CreateStageCells(const BoardFamily& family, const std::vector<StateIn>& stagedata);
    int LinesToRevealHidden(float cell) const;
    engine::Routine MoveBrickBoardDown(float distance, float speed);
    // The family's start line and warning marker.
    engine::Object* StartLineOf(const BoardFamily& family) const;
    engine::Object* WarningMarkerOf(const BoardFamily& family) const;
    // A new piece's score and blast callbacks.
    void OnBrokenBrickScore(Brick* brick, bool counted);
    // A brick the board puts back (kept stage, cancelled turn), with those callbacks and without
    // its appear clip; none for a kind that names no brick or an empty pool.
    Brick* RestoreBrick(int kind, int hitPoints, engine::Vec3 position, engine::Object* parent, short line,
                        bool reverse_onoff, bool visible);
    // The pieces of a drawn classic line on their cells (Board_ClassicLines.cpp).
    void PlaceClassicLine(const classic_lines::Line& line, int level, int row);

    BoardContext* context = nullptr;
};
