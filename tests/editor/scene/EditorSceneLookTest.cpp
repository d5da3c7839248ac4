// The editor as the designer sees it, drawn by the game's renderer offscreen: every picture found,
// pictures centred on their cells, toolbar buttons apart from each other and from the board, and
// the editor's triangles turned as their kinds say. Set QELVO_SCREENS_DIR=dir to keep the pictures
// as dir/editor-*.png.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/board/PictureTable.h"
#include "editor/scene/EditorArt.h"
#include "editor/scene/ToolbarButtons.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteCatalogue.h"
#include "platform/ui/Sprite.h"
#include "tests/editor/scene/EditorSceneFixture.h"

namespace {

// Every kind the picture table draws, a line apiece from line 1 up, columns from 1.
BoardSnapshot EveryKind() {
    // Each list holds nine kinds, which fills the nine-column board and leaves columns 10 and 11
    // free for the eleven-column test to add its own.
    const std::vector<std::vector<std::pair<BrickType, int>>> lines = {
        {{BrickType::Normal, 5}, {BrickType::Normal, -10}, {BrickType::Triangle_RB, 3}, {BrickType::Triangle_LB, 3},
         {BrickType::Triangle_LT, 3}, {BrickType::Triangle_RT, 3}, {BrickType::NormalHp2, 4}, {BrickType::NormalBonus, 6},
         {BrickType::Triangle_LB, -12}},
        {{BrickType::HorizontalBomb, 2}, {BrickType::VerticalBomb, 2}, {BrickType::SurroundBomb, 2},
         {BrickType::HoriVerticalBomb, 2}, {BrickType::NMNormal, 8}, {BrickType::NMTriangle_RB, 8},
         {BrickType::NMTriangle_LT, 8}, {BrickType::NMNormal_ND, 0}, {BrickType::NMTriangle_RT_ND, 0}},
        {{BrickType::TurnChange, 1}, {BrickType::TurnChange_NM, 1}, {BrickType::TurnChange_Close, 1},
         {BrickType::TurnChange_NM_Close, 1}, {BrickType::ItemPlus1, 0}, {BrickType::HorizontalDamage, 0},
         {BrickType::VerticalDamage, 0}, {BrickType::HoriVerticalDamage, 0}, {BrickType::Spread, 0}},
    };
    BoardSnapshot records;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (std::size_t column = 0; column < lines[line].size(); ++column) {
            const auto [kind, hp] = lines[line][column];
            // A negative number here marks a doubled brick of that many hit points.
            records[static_cast<int>(line) + 1].emplace_back(kind, hp < 0 ? -hp : hp, static_cast<float>(column),
                                                             static_cast<float>(line), hp < 0 ? 2 : 0);
        }
    }
    for (int line = 4; line <= 9; ++line) {
        for (int column = 1; column <= 9; column += line % 2 + 1) {
            records[line].emplace_back(BrickType::Normal, line * 3, static_cast<float>(column - 1), static_cast<float>(line - 1));
        }
    }
    return records;
}

// Gives each test an offscreen canvas of the editor's screen size, the editor's art and the game's
// scene renderer. While frames are drawn, a listener notes the pictures that could not be found,
// and Draw turns such a note into a failure. The scene itself is built by the test, after SetUp.
class EditorSceneLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = render::Canvas::OpenOffscreen(EditorScene::kScreenWidth, EditorScene::kScreenHeight);
        ASSERT_NE(canvas, nullptr);
        // The art is made with the canvas's fonts, so the canvas has to be open first. The canvas
        // then takes the catalogue, and the renderer is built last from both.
        catalogue = std::make_unique<render::SpriteCatalogue>(editor_art::EditorArt(&canvas->Fonts()));
        ASSERT_TRUE(canvas->UseCatalogue(*catalogue));
        renderer = std::make_unique<render::SceneRenderer>(*canvas, *catalogue);
        // The listener runs for each draw call and only collects names. It captures this fixture,
        // whose set keeps a name once however often it is drawn.
        canvas->SetDrawListener([this](const render::DrawCall& call) {
            if (call.missing) missing.insert(std::string(call.name));
        });
    }

    // Draws the frame, fails on any picture drawn as a placeholder, and keeps it when asked.
    void Draw(const char* fileName) {
        renderer->DrawFrame();
        // The message is built only when the check fails, so begin() is read only when the set
        // holds a name. The set is not emptied between frames: a picture missed once fails later
        // Draw calls in the same test too.
        EXPECT_TRUE(missing.empty()) << "drawn without a picture: " << *missing.begin();
        if (const char* folder = std::getenv("QELVO_SCREENS_DIR")) {
            EXPECT_TRUE(canvas->SaveScreenshot((std::filesystem::path(folder) / fileName).string()));
        }
    }

    // Asks the renderer's own placing rule for the rectangle, so the checks compare where things
    // are drawn rather than how the widgets are set up.
    render::Rect Placed(engine::Object* object) const {
        const ui::Widget* widget = object->GetComponent<ui::Widget>();
        EXPECT_NE(widget, nullptr) << object->Path();
        return render::SceneRenderer::Place(*widget, EditorScene::kScreenWidth, EditorScene::kScreenHeight).rect;
    }

    // The content picture stands on the middle of the cell's background.
    void ExpectCentredOnItsCell(EditorSceneFixture& scene, const char* grid, int line, int column) {
        const std::string cell = grid + EditorBoard::CellName(line, column);
        const render::Rect content = Placed(scene.Find(cell + "/Sprite_BodyS"));
        const render::Rect background = Placed(scene.Find(cell + "/Sprite_Body"));
        EXPECT_NEAR(content.CentreX(), background.CentreX(), 0.5f) << cell;
        EXPECT_NEAR(content.CentreY(), background.CentreY(), 0.5f) << cell;
    }

    // Members are destroyed from the last to the first, so the renderer goes before the catalogue
    // and the canvas it was built from. Keep this order when adding members.
    std::unique_ptr<render::Canvas> canvas;
    std::unique_ptr<render::SpriteCatalogue> catalogue;
    std::unique_ptr<render::SceneRenderer> renderer;
    std::set<std::string> missing;
};

// Rectangles that only share an edge do not overlap: with one ending at x 10 and the other
// starting at x 10, 10 < 10 is false.
bool Overlap(const render::Rect& a, const render::Rect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

TEST_F(EditorSceneLookTest, TheEmptyBoardAndAToolbarWhoseButtonsStandApart) {
    EditorSceneFixture scene;
    Draw("editor-empty-9.png");

    const render::Rect board = Placed(scene.Find("UI Root/BoardView"));
    std::vector<std::pair<std::string, render::Rect>> buttons;
    for (const ToolbarGroup& group : toolbar::Groups()) {
        for (const ToolbarButton& button : group.buttons) {
            const std::string path = "UI Root/NewMapTool/" + std::string(group.name) + "/" + std::string(button.name);
            buttons.emplace_back(path, Placed(scene.Find(path)));
        }
    }
    // The two inputs join the list so that they are held to the same rules as the buttons: off the
    // board, inside the screen and apart from everything else.
    buttons.emplace_back("stage input", Placed(scene.Find("UI Root/Inputs/m_inputfield")));
    buttons.emplace_back("factor input", Placed(scene.Find("UI Root/Inputs/m_inputfield_percent")));
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const auto& [name, rect] = buttons[index];
        EXPECT_FALSE(Overlap(rect, board)) << name;
        EXPECT_TRUE(rect.x >= 0.0f && rect.y >= 0.0f && rect.Right() <= EditorScene::kScreenWidth &&
                    rect.Bottom() <= EditorScene::kScreenHeight)
            << name;
        // Starting after the current index compares each pair once and never a rectangle with
        // itself.
        for (std::size_t other = index + 1; other < buttons.size(); ++other) {
            EXPECT_FALSE(Overlap(rect, buttons[other].second)) << name << " and " << buttons[other].first;
        }
    }
}

TEST_F(EditorSceneLookTest, APaintedNineColumnBoard) {
    EditorSceneFixture scene;
    scene.session.board.ClearMap();
    DrawRecords(scene.session.board, EveryKind(), BoardFamily::Nine);
    // The records change the board's cells; a frame runs before drawing so that the scene's
    // objects can take over the new contents.
    scene.world.RunFrames(1);
    Draw("editor-painted-9.png");
    ExpectCentredOnItsCell(scene, EditorSceneFixture::kGrid9, 1, 3);   // a triangle
    ExpectCentredOnItsCell(scene, EditorSceneFixture::kGrid9, 3, 5);   // an item
    ExpectCentredOnItsCell(scene, EditorSceneFixture::kGrid9, 8, 9);   // on the warning line
}

TEST_F(EditorSceneLookTest, AnElevenColumnBoard) {
    EditorSceneFixture scene;
    // The family is set before the board is cleared and painted, so that both steps and the scene
    // work on the eleven-column grid.
    scene.session.board.SetFamily(BoardFamily::Eleven);
    scene.session.board.ClearMap();
    BoardSnapshot records = EveryKind();
    for (int line = 1; line <= 10; ++line) {
        records[line].emplace_back(BrickType::Triangle_LT, 9, 9.0f, static_cast<float>(line - 1));
        records[line].emplace_back(BrickType::Normal, 11, 10.0f, static_cast<float>(line - 1));
    }
    DrawRecords(scene.session.board, records, BoardFamily::Eleven);
    scene.world.RunFrames(1);
    Draw("editor-11.png");
    ExpectCentredOnItsCell(scene, EditorSceneFixture::kGrid11, 4, 11);
    // A plain brick's picture must be exactly as wide as the cell's background, not merely centred
    // on it.
    EXPECT_EQ(Placed(scene.Find(std::string(EditorSceneFixture::kGrid11) + "Brick_line4_11/Sprite_BodyS")).width,
              Placed(scene.Find(std::string(EditorSceneFixture::kGrid11) + "Brick_line4_11/Sprite_Body")).width);
}

// At turn 0 a triangle picture is the LB kind: its right angle at the bottom left.
TEST_F(EditorSceneLookTest, TrianglePicturesHaveTheirRightAngleBottomLeftAtTurnZero) {
    for (const char* triangle : {"brick_5_1", "brick_8_1", "brick_lock_6_1", "brick_lock_0_1"}) {
        const render::SpriteInfo* info = catalogue->Find(triangle);
        ASSERT_NE(info, nullptr) << triangle;
        // Samples lie a fifth of the width in from the edges: for a picture 100 pixels wide, inner
        // is 20 and outer is 79. Rows count from the top, so (inner, outer) is near the bottom
        // left. The width serves for both directions, which takes the pictures to be square.
        const int inner = info->width / 5;
        const int outer = info->width - 1 - inner;
        // The top byte of a pixel is its alpha: near 255 is solid, near 0 is clear.
        auto alpha = [&](int x, int y) { return catalogue->SpritePixel(triangle, x, y) >> 24; };
        EXPECT_GT(alpha(inner, outer), 200u) << triangle << ": the bottom left corner is solid";
        EXPECT_LT(alpha(outer, inner), 20u) << triangle << ": the top right corner is clear";
    }
}

TEST_F(EditorSceneLookTest, EveryPictureTheTableAndTheToolbarNameIsPainted) {
    std::vector<std::string> names = {"brick_warning", "Finger", "ingame_clear_icon_re"};
    // Walks plain numbers rather than named kinds. LookOf gives nothing for a number without a
    // picture, and such numbers are skipped. A kind added above 105 is not covered until this
    // limit is raised.
    for (int kind = 0; kind <= 105; ++kind) {
        for (bool doubled : {false, true}) {
            if (auto look = picture_table::LookOf(static_cast<BrickType>(kind), doubled)) names.emplace_back(look->picture);
        }
    }
    for (const ToolbarGroup& group : toolbar::Groups()) {
        for (const ToolbarButton& button : group.buttons) {
            if (!button.picture.empty()) names.emplace_back(button.picture);
        }
    }
    // Only the catalogue is asked here, without building a scene, so a picture that no other test
    // draws is still checked. A name listed twice is simply looked up twice.
    for (const std::string& name : names) EXPECT_NE(catalogue->Find(name), nullptr) << name;
}

}  // namespace
