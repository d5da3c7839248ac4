#pragma once
// The editor's scene in a fresh engine on its own screen, with a session and a tool of the test's,
// and clicks played through scripted input at the centre of an object's click area.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "editor/EditorCommands.h"
#include "editor/EditorSession.h"
#include "editor/NewMapTool.h"
#include "editor/scene/EditorScene.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/ui/Collider.h"
#include "platform/ui/DrawOrder.h"

class EditorSceneFixture {
public:
    explicit EditorSceneFixture(std::optional<EditorCommands> commands = std::nullopt)
        : tool(session, commands ? std::move(*commands) : AllEditorCommands()) {
        world->SetScreenSize(EditorScene::kScreenWidth, EditorScene::kScreenHeight);
        world.LoadScene(std::string(EditorScene::kName), [this] { EditorScene::Build(tool); });
        world.RunFrames(1);  // the scene's start
    }

    static constexpr const char* kToolbar = "UI Root/NewMapTool/";
    static constexpr const char* kGrid9 = "UI Root/BoardView/Zoom/m_Scroll/GridContainer/Grid9/";
    static constexpr const char* kGrid11 = "UI Root/BoardView/Zoom/m_Scroll/GridContainer/Grid11/";

    // Found among inactive objects too.
    engine::Object* Find(const std::string& path) const {
        engine::Object* root = engine::FindObject("UI Root");
        const std::string prefix = "UI Root/";
        return root == nullptr ? nullptr : root->Find(path.substr(prefix.size()));
    }

    // Where the object's click area is on the screen, in pixels from the bottom left.
    engine::Vec2 ScreenPointOf(const std::string& path) const {
        engine::Object* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        const ui::Collider* collider = object != nullptr ? object->GetComponent<ui::Collider>() : nullptr;
        EXPECT_NE(collider, nullptr) << path;
        return collider != nullptr ? ui::UiWorldToScreen(collider->WorldCenter()) : engine::Vec2{};
    }

    // A press and a release there, played as the player's input, and the frame after.
    void ClickAt(engine::Vec2 screen) {
        const long long next = static_cast<long long>(engine::Time::FrameCount()) + 1;
        world.Script().Press(next, screen);
        world.Script().Release(next + 1);
        world.RunFrames(3);
    }
    void Click(const std::string& path) { ClickAt(ScreenPointOf(path)); }
    void Type(const std::string& text) {
        world.Script().Type(static_cast<long long>(engine::Time::FrameCount()) + 1, text);
        world.RunFrames(2);
    }

    // The object that takes a touch at the screen point (null when none).
    static engine::Object* HitAt(engine::Vec2 screen) {
        ui::Collider* hit = ui::TopColliderAt(ui::ScreenToUiWorld(screen));
        return hit != nullptr ? hit->GetObject() : nullptr;
    }

    engine::testing::TestEngine world;
    EditorSession session;
    NewMapTool tool;
};
