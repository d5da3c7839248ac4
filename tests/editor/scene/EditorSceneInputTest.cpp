// Clicks and typing reach the editor through the real scene and input: toolbar buttons by their
// names, cells by (line, column) on the grid of the family in use only, the two inputs into the
// session and back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/scene/ToolbarButtons.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "tests/editor/scene/EditorSceneFixture.h"

namespace {

// Commands that only note which button ran them.
EditorCommands Recording(std::vector<std::string>& pressed, const std::vector<std::string_view>& buttons) {
    EditorCommands commands;
    for (std::string_view button : buttons) {
        // The command holds a reference to the list and a view of the name, not copies. The list
        // must therefore outlive the tool that runs the command, and the text behind the names
        // must stay in place.
        commands.Add(std::string(button), [&pressed, button](EditorSession&) { pressed.emplace_back(button); });
    }
    return commands;
}

// Names come out in toolbar order, whatever the order of the groups asked for. A group name the
// toolbar lacks adds nothing and raises no error.
std::vector<std::string_view> ButtonsOf(std::initializer_list<std::string_view> groups) {
    std::vector<std::string_view> buttons;
    for (const ToolbarGroup& group : toolbar::Groups()) {
        if (std::find(groups.begin(), groups.end(), group.name) == groups.end()) continue;
        for (const ToolbarButton& button : group.buttons) buttons.push_back(button.name);
    }
    return buttons;
}

TEST(EditorSceneInputTest, EveryFileAndGeneratorButtonRunsTheCommandOfItsName) {
    // Declared before the scene so that it is destroyed after it; the scene's commands write into
    // it.
    std::vector<std::string> pressed;
    EditorSceneFixture scene(Recording(pressed, ButtonsOf({"File", "Generator"})));

    std::vector<std::string> expected;
    for (const ToolbarGroup& group : toolbar::Groups()) {
        if (group.name != "File" && group.name != "Generator") continue;
        for (const ToolbarButton& button : group.buttons) {
            scene.Click(EditorSceneFixture::kToolbar + std::string(group.name) + "/" + std::string(button.name));
            expected.emplace_back(button.name);
        }
    }
    // Both lists follow the order of the clicks, so this fails when a button does nothing, runs
    // twice or runs another button's command.
    EXPECT_EQ(pressed, expected);
}

TEST(EditorSceneInputTest, TheToolbarHoldsNoButtonThatSavesAsEmptyOrSpansCells) {
    std::vector<std::string_view> names = ButtonsOf({"Brushes", "Items", "Steps", "Modes", "Commands", "File", "Generator"});
    for (std::string_view left : {"Btn_Brick71", "Btn_Brick72", "Btn_Brick73", "Btn_Brick0_1_2", "Btn_Brick0_1_6"}) {
        EXPECT_EQ(std::find(names.begin(), names.end(), left), names.end()) << left;
    }
    // Only equal neighbours are found by adjacent_find, so the names must be sorted first. Names
    // have to be unique across groups because a command is looked up by the button name alone.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a button name twice";
}

TEST(EditorSceneInputTest, OnlyTheGridOfTheFamilyInUseTakesClicks) {
    EditorSceneFixture scene;
    // Both points are taken once and reused after the family changes. Find reaches inactive
    // objects, so the cell on the grid not in use has a point too.
    const engine::Vec2 nineCell = scene.ScreenPointOf(std::string(EditorSceneFixture::kGrid9) + "Brick_line3_9");
    const engine::Vec2 elevenCell = scene.ScreenPointOf(std::string(EditorSceneFixture::kGrid11) + "Brick_line3_10");

    ASSERT_NE(EditorSceneFixture::HitAt(nineCell), nullptr);
    EXPECT_EQ(EditorSceneFixture::HitAt(nineCell)->Path(), std::string(EditorSceneFixture::kGrid9) + "Brick_line3_9");
    // The two grids cover much the same area, so this point may fall on a nine-column cell or on
    // nothing. The check only rules out a hit on the grid not in use.
    const engine::Object* overEleven = EditorSceneFixture::HitAt(elevenCell);
    EXPECT_TRUE(overEleven == nullptr || overEleven->Path().find("Grid11") == std::string::npos);

    scene.session.board.SetFamily(BoardFamily::Eleven);
    // The family is changed on the board, not in the scene; a frame runs before the hits are asked
    // for again so that the scene can follow.
    scene.world.RunFrames(1);
    ASSERT_NE(EditorSceneFixture::HitAt(elevenCell), nullptr);
    EXPECT_EQ(EditorSceneFixture::HitAt(elevenCell)->Path(), std::string(EditorSceneFixture::kGrid11) + "Brick_line3_10");
    const engine::Object* overNine = EditorSceneFixture::HitAt(nineCell);
    EXPECT_TRUE(overNine == nullptr || overNine->Path().find("Grid9") == std::string::npos);
}

TEST(EditorSceneInputTest, TypedInputsGoIntoTheSessionAndCommandsWriteThemBack) {
    EditorCommands commands;
    // The command changes only the session and never touches the input field, so the text checked
    // at the end must have been carried over by the scene.
    commands.Add("Btn_Right", [](EditorSession& session) { session.fileName = "151"; });
    EditorSceneFixture scene(std::move(commands));
    const std::string stageField = "UI Root/Inputs/m_inputfield";
    const std::string factorField = "UI Root/Inputs/m_inputfield_percent";
    // Before anything is typed, the label shows this prompt in place of a stage number.
    EXPECT_EQ(scene.Find(stageField + "/Label")->GetComponent<ui::Label>()->Text(), "MapID");

    scene.Click(stageField);
    scene.Type("150");
    EXPECT_EQ(scene.session.fileName, "150");
    scene.Click(factorField);  // the stage field lets go: typing goes to the factor only
    scene.Type("1.5");
    EXPECT_EQ(scene.session.fileName, "150");
    EXPECT_EQ(scene.session.fileName_percent, "1.5");

    // The field still holds the typed 150 here, so finding 151 afterwards proves that the
    // session's value replaced it.
    scene.Click(std::string(EditorSceneFixture::kToolbar) + "File/Btn_Right");
    EXPECT_EQ(scene.Find(stageField)->GetComponent<ui::InputField>()->Text(), "151");
    EXPECT_EQ(scene.Find(stageField + "/Label")->GetComponent<ui::Label>()->Text(), "151");
}

// Needs the editing tools: with their stand-in a brush button chooses nothing.
TEST(EditorSceneInputTest, ABrushButtonThenACellClickPaintsThatCell) {
    EditorSceneFixture scene;
    scene.Click(std::string(EditorSceneFixture::kToolbar) + "Brushes/Btn_Brick0");
    if (!scene.tool.Tools().isselecteditem) GTEST_SKIP() << "the brushes are not built yet";
    scene.Click(std::string(EditorSceneFixture::kGrid9) + "Brick_line2_3");

    // The cell is read with its family given, so the check does not depend on which board is in
    // use.
    const EditorCell& cell = scene.session.board.Cell(BoardFamily::Nine, 2, 3);
    EXPECT_TRUE(cell.pictureShown);
    EXPECT_EQ(cell.picture, "brick_1");
    // The next cell on the same line stays hidden: one click paints one cell.
    EXPECT_FALSE(scene.session.board.Cell(BoardFamily::Nine, 2, 4).pictureShown);
}

}  // namespace
