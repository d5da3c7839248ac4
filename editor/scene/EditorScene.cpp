/*
 * Lays out the level editor's screen and wires its parts to one NewMapTool. A toolbar click goes
 * either to the session's board or to the tool, and then the input fields are written back; the
 * readout picks up the outcome on its next late frame. Build must create the toolbar before it
 * looks up the scroll caption inside it.
 */
#include "editor/scene/EditorScene.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "editor/NewMapTool.h"
#include "editor/scene/BoardView.h"
#include "editor/scene/EditorInputs.h"
#include "editor/scene/EditorReadout.h"
#include "editor/scene/ToolbarButtons.h"
#include "editor/scene/ToolbarView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"

namespace {

using engine::Object;
using namespace template_parts;

// Coordinates run from the screen's centre, x from -800 to 800 and y from -500 to 500. That puts
// kLeft at -780, kStripY at 470, kToolbarTop at 440 and kStatusY at -472.
constexpr float kLeft = -EditorScene::kScreenWidth / 2.0f + 20.0f;
constexpr float kTop = EditorScene::kScreenHeight / 2.0f;
constexpr float kBoardCentreX = kLeft + BoardView::kViewWidth / 2.0f;
constexpr float kToolbarLeft = 0.0f;
constexpr float kStripY = kTop - 30.0f;
constexpr float kToolbarTop = kTop - 60.0f;
constexpr float kStatusY = -kTop + 28.0f;

// The scene's start, once its objects are there: the page and zoom steps of the scene start.
class EditorSceneStart : public engine::Component {
public:
    explicit EditorSceneStart(NewMapTool& tool) : tool(tool) {}
    void OnBegin() override {
        tool.PageMove(false);
        tool.ScaleMove(true);
        tool.ScaleMove(true);
    }

private:
    NewMapTool& tool;
};

}  // namespace

void EditorScene::Register(NewMapTool& tool) {
    // The callback holds a reference, so the tool must live as long as this registration can still
    // build the scene.
    engine::Scenes::Register(std::string(kName), [&tool] { Build(tool); });
}

engine::Object* EditorScene::Build(NewMapTool& tool) {
    Object* root = engine::CreateObject("UI Root");
    // 2 / 1000 = 0.002 per pixel, so the screen's 1000 pixels of height span 2 units.
    const float unit = 2.0f / static_cast<float>(kScreenHeight);
    root->SetLocalScale({unit, unit, unit});
    ui::UIRoot* uiRoot = root->AddComponent<ui::UIRoot>();
    uiRoot->manualWidth = kScreenWidth;
    uiRoot->manualHeight = kScreenHeight;

    Object* boardObject = Child(root, "BoardView", {kBoardCentreX, 0.0f, 0.0f});
    boardObject->AddComponent<BoardView>()->Build(tool);

    Object* inputs = Child(root, "Inputs", {kToolbarLeft, kStripY, 0.0f});
    EditorInputs* fields = inputs->AddComponent<EditorInputs>();
    fields->Build(tool.Session());

    Object* toolbarObject = Child(root, "NewMapTool", {kToolbarLeft, 0.0f, 0.0f});
    toolbar::Build(toolbarObject, kToolbarTop, [&tool, fields](std::string_view button) {
        if (button == toolbar::kClearUpperLines) {
            tool.Session().board.ClearMap2();
        } else {
            tool.onBtnEvent_Make(button);
        }
        fields->WriteBack();
    });

    Object* counts = Child(root, "Counts", {kLeft, kStripY, 0.0f});
    Object* status = Child(root, "StatusLine", {kLeft, kStatusY, 0.0f});
    // The path joins a group and a button name from ToolbarButtons.cpp with the caption object
    // made in ToolbarView.cpp. If one of them is renamed, the lookup no longer matches and the
    // readout gets no scroll caption.
    Object* scrollButton = toolbarObject->Find("Commands/BtnScroll/Label");
    ui::Label* scrollCaption = scrollButton != nullptr ? scrollButton->GetComponent<ui::Label>() : nullptr;
    root->AddComponent<EditorReadout>()->Build(tool, counts, status, scrollCaption);
    root->AddComponent<EditorSceneStart>(tool);
    return root;
}
