// The scene shows the session as it stands: cells as the board holds them, the marker-free view
// moved and scaled by the page and zoom numbers, a drag moving the board only while scrolling is
// on, and the status line red after a failure.

#include <gtest/gtest.h>

#include <string>

#include "editor/board/PictureTable.h"
#include "editor/scene/BoardView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "tests/editor/scene/EditorSceneFixture.h"

namespace {

// Each test builds its own scene fixture, changes the session or board directly or through the
// tool, runs frames, and then reads the resulting objects by path. The frames matter, since the
// scene picks up a change only while it runs, so an assertion made straight after a change would
// see the old picture. Cells are found by joining a grid's path prefix with the board's name for a
// line and column, both counted from 1 in the expectations here.
std::string CellPath(const char* grid, int line, int column) { return grid + EditorBoard::CellName(line, column); }

TEST(EditorSceneViewTest, CellsShowTheirPictureTurnSizeAndLabel) {
    EditorSceneFixture scene;
    BoardSnapshot records;
    records[2] = {StateIn_Map(BrickType::Triangle_RT, 7, 2.0f, 1.0f, 2), StateIn_Map(BrickType::ItemPlus1, 0, 4.0f, 1.0f)};
    records[3] = {StateIn_Map(BrickType::NMNormal_ND, 0, 0.0f, 2.0f)};
    // Clearing first keeps whatever the fixture's board held from mixing with the three records,
    // which the empty-cell check further down relies on.
    scene.session.board.ClearMap();
    DrawRecords(scene.session.board, records, BoardFamily::Nine);
    scene.world.RunFrames(1);

    struct Expected {
        int line, column;
        const char* picture;
        float turn, size;
        bool labelShown;
        const char* label;
        bool green;
    };
    for (const Expected& cell : {Expected{2, 3, "brick_8_1", 180.0f, 74.0f, true, "7", true},
                                 Expected{2, 5, "item_plus1", 0.0f, 44.0f, false, "", false},
                                 Expected{3, 1, "brick_lock_0", 0.0f, 74.0f, false, "", false}}) {
        SCOPED_TRACE(cell.picture);
        const std::string path = CellPath(EditorSceneFixture::kGrid9, cell.line, cell.column);
        engine::Object* content = scene.Find(path + "/Sprite_BodyS");
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(content->ActiveSelf());
        const ui::Sprite* picture = content->GetComponent<ui::Sprite>();
        EXPECT_EQ(picture->SpriteName(), cell.picture);
        EXPECT_EQ(content->LocalRotation(), cell.turn);
        EXPECT_EQ(picture->Width(), cell.size);
        engine::Object* text = scene.Find(path + "/TextMesh");
        EXPECT_EQ(text->ActiveSelf(), cell.labelShown);
        if (cell.labelShown) {
            const ui::Label* label = text->GetComponent<ui::Label>();
            EXPECT_EQ(label->Text(), cell.label);
            // Only the red channel is compared: 0 for a green label, 1 otherwise.
            EXPECT_EQ(label->GetColor().r, cell.green ? 0.0f : 1.0f);
        }
    }
    EXPECT_FALSE(scene.Find(CellPath(EditorSceneFixture::kGrid9, 2, 4) + "/Sprite_BodyS")->ActiveSelf());

    // The same cell that was shown above must go dark again, label included, so a reused cell
    // keeps nothing of its former brick.
    scene.session.board.ClearMap();
    scene.world.RunFrames(1);
    EXPECT_FALSE(scene.Find(CellPath(EditorSceneFixture::kGrid9, 2, 3) + "/Sprite_BodyS")->ActiveSelf());
    EXPECT_FALSE(scene.Find(CellPath(EditorSceneFixture::kGrid9, 2, 3) + "/TextMesh")->ActiveSelf());
}

TEST(EditorSceneViewTest, LineEightCarriesTheWarningBackgroundInBothGrids) {
    EditorSceneFixture scene;
    for (const char* grid : {EditorSceneFixture::kGrid9, EditorSceneFixture::kGrid11}) {
        for (int line : {7, 8, 9}) {
            const ui::Sprite* background = scene.Find(CellPath(grid, line, 2) + "/Sprite_Body")->GetComponent<ui::Sprite>();
            EXPECT_EQ(background->SpriteName(), line == 8 ? "brick_warning" : "brick_1") << grid << line;
            EXPECT_FLOAT_EQ(background->Alpha(), 0.3f);
        }
    }
}

TEST(EditorSceneViewTest, PageZoomAndDragMoveTheBoard) {
    EditorSceneFixture scene;
    const std::string cell = CellPath(EditorSceneFixture::kGrid9, 1, 1);
    const float startY = scene.ScreenPointOf(cell).y;

    scene.tool.PageMove(false);  // the board a page up
    scene.world.RunFrames(1);
    const float pagedY = scene.ScreenPointOf(cell).y;
    EXPECT_GT(pagedY, startY);

    scene.session.cameraSize = 2.0f * scene.session.cameraSize;  // twice as much of the board in view
    scene.world.RunFrames(1);
    const float top = scene.ScreenPointOf(CellPath(EditorSceneFixture::kGrid9, 2, 1)).y;
    const float scale = BoardView::kUnscaledCameraSize / scene.session.cameraSize;  // screen pixels a board unit
    EXPECT_NEAR(top - scene.ScreenPointOf(cell).y, kNineGeometry.pitch * scale, 0.01f);

    const float beforeDrag = scene.session.scrollY;
    // The drag is scheduled from the next frame and spans 11 frame numbers, next to next + 10, so
    // the 12 frames run below cover it whole.
    const long long next = static_cast<long long>(engine::Time::FrameCount()) + 1;
    const engine::Vec2 from = scene.ScreenPointOf(CellPath(EditorSceneFixture::kGrid9, 5, 5));
    scene.world.Script().Drag(next, next + 10, from, {from.x, from.y + 100.0f});
    scene.world.RunFrames(12);
    // Screen pixels are divided by the scale to get board units: at a scale of 0.5, a drag of 100
    // pixels scrolls 200 units. The board thus keeps up with the pointer at any zoom.
    EXPECT_NEAR(scene.session.scrollY - beforeDrag, 100.0f / scale, 0.5f);

    scene.session.scrollOn = false;
    const float frozen = scene.session.scrollY;
    const long long later = static_cast<long long>(engine::Time::FrameCount()) + 1;
    // The starting point is a plain screen position, so it can be reused although the board has
    // moved under it.
    scene.world.Script().Drag(later, later + 10, from, {from.x, from.y + 100.0f});
    scene.world.RunFrames(12);
    // Exact equality is meant here: with scrolling off, not even a rounding-sized movement is
    // allowed.
    EXPECT_EQ(scene.session.scrollY, frozen);
    EXPECT_EQ(scene.Find("UI Root/NewMapTool/Commands/BtnScroll/Label")->GetComponent<ui::Label>()->Text(), "Scroll Off");
}

TEST(EditorSceneViewTest, TheStatusLineShowsTheLastOutcomeRedWhenItFailed) {
    EditorSceneFixture scene;
    const ui::Label* status = scene.Find("UI Root/StatusLine/Status")->GetComponent<ui::Label>();
    scene.session.Report("Saved 150.txt");
    scene.world.RunFrames(1);
    EXPECT_EQ(status->Text(), "Saved 150.txt");
    const engine::Color plain = status->GetColor();

    scene.session.Report("Cannot save: the server refused the login", true);
    scene.world.RunFrames(1);
    EXPECT_EQ(status->Text(), "Cannot save: the server refused the login");
    // The failure colour is checked by its character, more red than green, and by differing from
    // the plain one, so its exact shade can change without breaking the test.
    EXPECT_GT(status->GetColor().r, status->GetColor().g);
    EXPECT_FALSE(status->GetColor() == plain);
}

}  // namespace
