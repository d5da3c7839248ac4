#pragma once
// Board: the board of a game in play. Its scene objects (the moving brick board, the containers of
// bricks, items and walls, the covers), the markers and screen grids of both families, the stage
// build's progress and brick counters, the start-row drop-in, the turn-cancel snapshot's cells, the
// warning, and the effects of the turn.

#include <array>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "board/Cstartblockanditem.h"
#include "board/PooledRef.h"
#include "core/stages/StateIn.h"

class BrickMissilePlusManager;
class Item_Get;
class NonVisualEffect;
class NonVisualEffect_Effect_Item;
class VisualEffect;
class VisualEffect_Effect_Item;

class Board {
public:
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
};
