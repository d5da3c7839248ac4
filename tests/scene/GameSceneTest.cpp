/*
 * Checks the freshly loaded game scene before its first own frame: the objects the controller
 * binds, the metrics it takes from the screen, and the board's lines and grid markers. Most tests
 * call LoadGame and compare marker heights with cells turned into world positions through the
 * brick container, so a moved marker or container shows up as a broken rule. The nine-column board
 * uses cells of 78 and the eleven-column one cells of 64; the latter is laid out by a
 * BoardPlacement call before its markers are compared. The last test drives the search for a free
 * cell in a column.
 */
#include <cmath>
#include <string>
#include <vector>

#include "board/pieces/WallLayer.h"
#include "board/BoardLayout.h"
#include "play/BoardPlacement.h"
#include "ball/Character.h"
#include "platform/log/Log.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

// The conditions are worked out while the table is built and then reported one by one under their
// names, so one run lists all the groups that failed to bind. For the grids the last entries are
// probed: 9 columns by 11 rows, and 11 by 14.
TEST_F(GameSceneFixture, OnCreateBindsEveryPathOfTheScene) {
    Game* game = LoadGame();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->BindingComplete());

    const std::vector<std::pair<const char*, bool>> bound{
        {"gamePausePanel", game->gamePausePanel.Get() != nullptr},
        {"brickBoardCover + fade", game->board.brickBoardCover && game->board.m_coverani_board},
        {"wallBoardCover + fade", game->board.wallBoardCover && game->board.m_coverani_wall},
        {"brickContainer", game->board.brickContainer && game->board.brickContainer->Parent() == game->board.brickBoard.Get()},
        {"itemContainer", game->board.itemContainer && game->board.itemContainer->Parent() == game->board.brickBoard.Get()},
        {"wallContainer", game->board.wallContainer.Get() != nullptr},
        {"WallsContainer", game->board.WallsContainer && game->board.WallsContainer->ChildCount() == 4},
        {"acceliconobj + clip", game->volley.acceliconobj_alpha && game->volley.acceliconobj_alpha->HasClip("accelicon")},
        {"acceliconobj_up", game->volley.acceliconobj_up_sprite && game->volley.acceliconobj_up_alpha},
        {"markers", game->board.warningline_tf && game->board.lastline_tf && game->board.ballcheckline_tf && game->board.blockstartline_9 &&
                        game->board.blockstartline_11},
        {"muzzle", game->aim.muzzleDotSprite && game->aim.muzzleDot2Sprite && game->aim.muzzle_refelct},
        {"ball counts", game->ballCountText_R && game->ballCountText_L && game->changeairplane_tweenalpha_R &&
                            game->changeairplane_tweenalpha_L},
        {"top and bottom", game->m_coverani_top && game->m_coverani_bottom && game->m_objtop_panel &&
                               game->m_objbottom_panel},
        {"score labels", game->score_label_normal && game->score_label_100ball && game->score_label_classic &&
                             game->score_label_classic_best && game->StageName && game->m_my_carat},
        {"stars", game->stars[0] && game->stars[1] && game->stars[2] && game->star_GageInner},
        {"bars", game->btngroup1_tweenscale && game->btngroup1_tweenalpha && game->btngroup2_tweenscale &&
                     game->btngroup2_tweenalpha},
        {"item buttons", game->ballplusbtn && game->ballthunderbtn && game->ballplusbtn_ad && game->linedestroy_btn &&
                             game->ballresetBtn && game->ballreturnBtn && game->ballresetBtn_scale},
        {"line destroy", game->linedestroy_carat_label && game->linedestroy_linecount_sprite &&
                             game->linedestroy_linecount_ts && game->linedestroy_linefx_ta && game->linedestroy_linefx_ts},
        {"warning", game->board.m_warningobj && game->board.m_warningtxt},
        {"pass lines", game->board.m_PassLine && game->board.m_PassLine3 && game->board.m_PassLine9 && game->board.m_LastLine2},
        {"grid 9", game->board.m_savestart_pos_9_columns[8] && game->board.m_savestart_pos_9_rows[10]},
        {"grid 11", game->board.m_savestart_pos_11_columns[10] && game->board.m_savestart_pos_11_rows[13]},
        {"cover set in the scene", game->m_uiroot && game->m_screen && game->m_screen_ta},
    };
    // A non-fatal check lets the loop go on after a failure, and the name says which group is
    // missing.
    for (const auto& [what, ok] : bound) EXPECT_TRUE(ok) << what;

    // What OnCreate does besides binding.
    EXPECT_EQ(game->board.m_savestart_pos_9_rows[0], game->board.m_savestart_pos_9_columns[0]);
    // Both warning positions and the weapon must start hidden.
    EXPECT_FALSE(game->board.WarningPosition_9->ActiveSelf());
    EXPECT_FALSE(game->board.WarningPosition_11->ActiveSelf());
    EXPECT_FALSE(game->aim.weapon->ActiveSelf());
    EXPECT_NE(game->aim.character.Get(), nullptr);
    // A mask has one bit set, at the layer's number: layer 3 would give 8. The first two masks
    // hold the wall layer and the third the brick layer.
    EXPECT_EQ(game->aim.muzzleCollisionLayerMask, 1 << WallLayer::kLayer);
    EXPECT_EQ(game->aim.muzzleCollisionLayerMask2, 1 << WallLayer::kLayer);
    EXPECT_EQ(game->aim.muzzleCollisionLayerMask3, 1 << Game::kBrickLayer);
    EXPECT_TRUE(game->m_screen->ActiveSelf());
    EXPECT_TRUE(game->m_ingamestart);
    EXPECT_TRUE(game->m_uiroot->m_check_UpdateScale);
    // brickPosition has to hold where the container stood in world space at creation.
    EXPECT_EQ(game->board.brickPosition, game->board.brickContainer->WorldPosition());
}

TEST_F(GameSceneFixture, AMissingPathIsReportedByName) {
    // The capture has to exist before the scene loads, since the missing path is logged during the
    // load.
    logging::Capture log;
    world.LoadScene("Game", [] {
        engine::Object* root = GameScene::Build();
        // The marker is renamed while the scene is being built, before the controller looks up its
        // paths. The object still exists, so what fails is the lookup by name. LoadGame offers no
        // room for this step, hence the direct LoadScene.
        root->Find("Panel_Game/Anchor_Center/Board/Deadline")->name = "Moved";
    });
    Game* game = Game::instance.Get();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->BindingComplete());
    // The failure message shows the first captured line, and the empty check keeps front() from
    // being called on an empty log.
    EXPECT_TRUE(log.Contains("Board/Deadline")) << (log.Lines().empty() ? "" : log.Lines().front());
    EXPECT_EQ(game->board.lastline_tf.Get(), nullptr);
    // The rest is still bound.
    EXPECT_NE(game->board.warningline_tf.Get(), nullptr);
    EXPECT_NE(game->board.m_Item_Ball_Get_Line.Get(), nullptr);
}

// The factors grow with the aspect relative to 16:9 on the tall screen. 2400 / 1080 is 1.25 times
// 1280 / 720, so 640 becomes 800 and 2150 becomes 2687.5.
TEST_F(GameSceneFixture, ScreenMetricsFollowTheScreen) {
    struct Row {
        int width, height;
        float changeMaxY, dotScale;
    };
    const std::vector<Row> rows{
        {720, 1280, 640.0f, 2150.0f},     // exactly 16:9 keeps the factor
        {1080, 2400, 800.0f, 2687.5f},    // taller: stretched by the aspect
    };
    for (const Row& row : rows) {
        // The size is set before the load because the metrics are worked out when the controller
        // is created.
        world->SetScreenSize(row.width, row.height);
        Game* game = LoadGame();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->change_maxY, row.changeMaxY) << row.width;
        // One 78-unit cell over the half height gives the step of a move: 78 / 640 = 0.121875 on
        // the first screen and 78 / 800 = 0.0975 on the second.
        EXPECT_EQ(game->movetick_y, 78.0f / row.changeMaxY) << row.width;
        EXPECT_NEAR(game->aim.muzzleDotScaleFactor, row.dotScale, 0.05f) << row.width;
    }
}

// A brick at a cell of the board, through the real containers.
float CellWorldY(Game& game, float localY) {
    // Going through the container's own transform means its position and scale count too, so the
    // tests follow the board if it is laid out anew.
    return game.board.brickContainer->TransformPoint({0.0f, localY, 0.0f}).y;
}

// The marker is used without a null check, so it must have been bound.
float MarkerY(const engine::Ref<engine::Object>& marker) { return marker->WorldPosition().y; }

// Map rows are turned into local heights by row * 78 - 504: row 0 lies at -504, row 6 at -36 and
// row 7, the first hidden one, at 42. Each height is then held against the scene's lines.
TEST_F(GameSceneFixture, NineColumnMarkersKeepTheBoardRules) {
    Game* game = LoadGame();
    ASSERT_NE(game, nullptr);
    // The start line is raised by one cell in world units, 78 / 640, the same step as movetick_y
    // on a 720 by 1280 screen.
    const float reveal = 0.121875f;
    const float start = MarkerY(game->board.blockstartline_9);
    struct Row {
        int mapRow;        // 0 bottom visible .. 6 top visible, 7 first hidden, -1 one move below
        bool shown;        // at or below the start line
        bool revealedEarly;  // at or below the start line raised for the coming row
        bool endsGame;     // below the deadline
        bool warns;        // between the warning line and the deadline
        bool turnWarns;    // above "LastLine1": the turn routine's warning flag
        int passLines;     // brick pass from the pass lines, top down
    };
    const std::vector<Row> rows{
        {-1, true, true, true, false, false, 0}, {0, true, true, false, true, false, 0},
        {1, true, true, false, false, true, 0},  {6, true, true, false, false, true, 0},
        {7, false, true, false, false, true, 2}, {8, false, false, false, false, true, 3},
        {9, false, false, false, false, true, 4}, {10, false, false, false, false, true, 5},
        {14, false, false, false, false, true, 5},
    };
    // The order matters, because the loop below stops at the first line the row reaches. Row 8
    // misses the lines worth 5 and 4 and stops at the one worth 3. Listed from the bottom up, row
    // 14 would stop at 2 instead of 5.
    const std::vector<std::pair<engine::Ref<engine::Object>, int>> passLines{
        {game->board.m_PassLine6, 5}, {game->board.m_PassLine5, 4}, {game->board.m_PassLine4, 3}, {game->board.m_PassLine3, 2}};
    for (const Row& row : rows) {
        const float y = CellWorldY(*game, row.mapRow * 78.0f - 504.0f);
        EXPECT_EQ(y <= start, row.shown) << row.mapRow;
        EXPECT_EQ(y <= start + reveal, row.revealedEarly) << row.mapRow;
        EXPECT_EQ(y < MarkerY(game->board.lastline_tf), row.endsGame) << row.mapRow;
        // Both comparisons are strict and the deadline is the lower bound, so a row below it ends
        // the game and does not warn as well. Row 0 warns; row -1 does not.
        EXPECT_EQ(y < MarkerY(game->board.warningline_tf) && y > MarkerY(game->board.lastline_tf), row.warns) << row.mapRow;
        EXPECT_EQ(MarkerY(game->board.m_LastLine1) < y, row.turnWarns) << row.mapRow;
        int passed = 0;
        for (const auto& [line, count] : passLines) {
            if (y >= MarkerY(line)) {
                passed = count;
                break;
            }
        }
        EXPECT_EQ(passed, row.passLines) << row.mapRow;
    }
}

// The rows are 64 apart: 8 is the top visible one, 72 and 136 are the two above it, and -440 and
// -376 are the two lowest.
TEST_F(GameSceneFixture, ElevenColumnLinesShowTheirRowsAndWarnOnTheBottomOne) {
    Game* game = LoadGame();
    ASSERT_NE(game, nullptr);
    // Hundred-ball mode: the 11-column containers under the scene's own lines.
    BoardPlacement::PlaceElevenColumnContainers(*game->board.board);
    const float start = MarkerY(game->board.blockstartline_11);
    const float top = CellWorldY(*game, 8.0f);
    const float firstHidden = CellWorldY(*game, 72.0f);
    const float bottom = CellWorldY(*game, -440.0f);
    EXPECT_LE(top, start);
    EXPECT_GT(firstHidden, start);
    // The row at 72 is hidden but falls within the raised start line, so it is revealed early; the
    // row at 136 must stay beyond it.
    EXPECT_LE(firstHidden, start + 0.121875f);
    EXPECT_GT(CellWorldY(*game, 136.0f), start + 0.121875f);
    EXPECT_LT(bottom, MarkerY(game->board.warningline_tf));
    // Just the bottom row warns: the next one up, at -376, must be above the warning line.
    EXPECT_GT(CellWorldY(*game, -376.0f), MarkerY(game->board.warningline_tf));
}

TEST_F(GameSceneFixture, GridMarkersStandOnTheirCells) {
    Game* game = LoadGame();
    ASSERT_NE(game, nullptr);
    struct Family {
        const char* name;
        int columns, rows;
        float cell, firstX, bottomRowY;  // bottom row: one move below the bottom visible row
        // These point at the first element of the game's own arrays. The counts beside them are
        // the bounds for indexing, and the pointers hold as long as the game does.
        const engine::Ref<engine::Object>* columnMarkers;
        const engine::Ref<engine::Object>* rowMarkers;
    };
    const Family families[] = {
        {"9", 9, 11, 78.0f, 22.0f, -582.0f, game->board.m_savestart_pos_9_columns.data(), game->board.m_savestart_pos_9_rows.data()},
        {"11", 11, 14, 64.0f, 14.0f, -504.0f, game->board.m_savestart_pos_11_columns.data(),
         game->board.m_savestart_pos_11_rows.data()},
    };
    // The nine-column family has to come first, because the eleven-column layout is applied to the
    // same board and would move it away from the nine-column markers.
    for (const Family& family : families) {
        // The 11-column grid stands on the 11-column board, which the scene start lays out.
        if (family.columns == 11) BoardPlacement::PlaceElevenColumnStage(*game->board.board);
        // The top row is found by going up from the bottom one: -582 + 10 * 78 = 198 for nine
        // columns and -504 + 13 * 64 = 328 for eleven.
        const float topY = family.bottomRowY + (family.rows - 1) * family.cell;
        for (int column = 0; column < family.columns; ++column) {
            // Columns are checked by x alone, so the top row can stand in for the others.
            const engine::Vec3 cell = game->board.brickContainer->TransformPoint({family.firstX + column * family.cell, topY, 0});
            EXPECT_NEAR(family.columnMarkers[column]->WorldPosition().x, cell.x, 0.0001f) << family.name << " c" << column;
        }
        for (int row = 0; row < family.rows; ++row) {
            // Row markers are numbered from the top down, so index 0 is the highest cell.
            const float y = CellWorldY(*game, topY - row * family.cell);
            EXPECT_NEAR(family.rowMarkers[row]->WorldPosition().y, y, 0.0001f) << family.name << " r" << row;
        }
    }
}

// A piece asked to stand at 42 goes up in steps of 78 until its cell is free. With 42 and 120
// taken it ends at 198, while a piece at 120 alone leaves 42 free and nothing moves.
TEST_F(GameSceneFixture, CheckCreateBlockPosLiftsAPieceToTheFirstFreeCell) {
    Game* game = LoadGame();
    ASSERT_NE(game, nullptr);
    struct Row {
        const char* what;
        std::vector<float> takenRows;  // local y of pieces already on column 0 (brick, wall or item)
        float expectedY;
    };
    const std::vector<Row> rows{
        {"alone", {}, 42.0f},
        {"one below it", {42.0f}, 120.0f},
        {"two stacked", {42.0f, 120.0f}, 198.0f},
        {"one cell apart does not count", {120.0f}, 42.0f},
    };
    for (const Row& row : rows) {
        std::vector<engine::Object*> made;
        for (std::size_t index = 0; index < row.takenRows.size(); ++index) {
            // Blockers alternate between the brick and item containers, so the stacked row passes
            // only if pieces from both are seen in the same column.
            engine::Object* container = index % 2 == 0 ? game->board.brickContainer.Get() : game->board.itemContainer.Get();
            engine::Object* other = engine::CreateObject("other", container);
            other->SetLocalPosition({22.0f, row.takenRows[index], 0.0f});
            made.push_back(other);
        }
        engine::Object* piece = engine::CreateObject("piece", game->board.brickContainer.Get());
        // The piece already stands in the brick container at the cell being asked for. The "alone"
        // row shows that it must not count itself as a blocker.
        piece->SetLocalPosition({22.0f, 42.0f, 0.0f});
        made.push_back(piece);
        const engine::Vec2 placed = game->board.CheckCreateBlockPos(piece, 22.0f, 42.0f);
        // The cell returned and the piece's own position are both checked, since the call has to
        // move the piece as well as report the place.
        EXPECT_EQ(placed, engine::Vec2(22.0f, row.expectedY)) << row.what;
        EXPECT_EQ(piece->LocalPosition().y, row.expectedY) << row.what;
        // Detaching the objects empties the column again; left in place, they would block the
        // cells of the next row of the table.
        for (engine::Object* object : made) object->SetParent(nullptr);
    }
    // The 11-column variant climbs by 64.
    engine::Object* below = engine::CreateObject("other", game->board.wallContainer.Get());
    // This blocker stands in the wall container, which the loop above does not use. From 72 the
    // piece climbs one cell to 72 + 64 = 136.
    below->SetLocalPosition({14.0f, 72.0f, 0.0f});
    engine::Object* piece = engine::CreateObject("piece", game->board.brickContainer.Get());
    piece->SetLocalPosition({14.0f, 72.0f, 0.0f});
    EXPECT_EQ(game->board.CheckCreateBlockPos_11(piece, 14.0f, 72.0f), engine::Vec2(14.0f, 136.0f));
}

}  // namespace
