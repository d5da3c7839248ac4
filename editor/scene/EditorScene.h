#pragma once
// The level editor's scene "NewMapTool", built by code on a landscape screen: the board view on the
// left, the inputs and the toolbar on the right, the counts above the board and the status line at
// the bottom. The scene draws the tool's session and feeds it clicks; the session and the tool are
// the caller's and outlive the scene.
//
// Tree: UI Root/{BoardView (BoardView.h), Counts, StatusLine, Inputs (EditorInputs.h),
// NewMapTool/<group>/<button> (ToolbarView.h)}. The toolbar's buttons lie under "NewMapTool" and the
// cells under the board's container, so that a cell is never also a toolbar button.
//
// At its start the view steps once a page up and twice a zoom step out, as the toolbar would.

#include <string_view>

class NewMapTool;

namespace engine {
class Object;
}

class EditorScene {
public:
    static constexpr std::string_view kName = "NewMapTool";
    // The screen the layout is made for, in pixels: one UI unit a pixel.
    static constexpr int kScreenWidth = 1600;
    static constexpr int kScreenHeight = 1000;

    // Registers the scene under "NewMapTool" for `tool`.
    static void Register(NewMapTool& tool);
    // Makes the scene's objects in the active scene (the scene builder); returns the UI root.
    static engine::Object* Build(NewMapTool& tool);
};
