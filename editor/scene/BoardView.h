#pragma once
// The board as the designer sees it: both grids of cells in one container, each cell a click area
// with its background, content picture and hit-point label. Every frame it shows the session's
// board as it stands: only the grid of the family in use is shown (the other is hidden and takes
// no clicks), the selection marker stands on the marked cell, and the session's page and zoom move
// and scale the board inside its clipped view. A click on a cell goes to NewMapTool::onBtnEvent.
//
// Tree: BoardView (clipping panel)/Zoom/m_Scroll/GridContainer/{Grid9, Grid11}/Brick_line<l>_<c>/
// {Sprite_Body, Sprite_BodyS, TextMesh}, and GridContainer/Select_ClickObj.

#include <vector>

#include "editor/board/BoardFamily.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class NewMapTool;

namespace engine {
class Object;
}
namespace ui {
class Label;
class Sprite;
}  // namespace ui

class BoardView : public engine::Component {
public:
    static constexpr float kViewWidth = 760.0f;
    static constexpr float kViewHeight = 880.0f;
    // The zoom at which the board is drawn one screen pixel per board unit; a larger camera size
    // shows more of the board.
    static constexpr float kUnscaledCameraSize = 3.0f;
    // Board units from the container's origin to the middle of either grid.
    static constexpr float kBoardMiddleX = 334.0f;
    static constexpr int kFontSize = 30;

    // Makes both grids of `tool`'s board under this component's object and binds their clicks.
    void Build(NewMapTool& tool);

    // The cell object of (family, line, column), or null off the board.
    engine::Object* CellObject(BoardFamily family, int line, int column) const;

    // Shows the session as it stands now (also called every frame, after the clicks).
    void Refresh();
    void OnLateFrame() override { Refresh(); }

private:
    struct CellWidgets {
        engine::Ref<engine::Object> object;
        engine::Ref<ui::Sprite> content;
        engine::Ref<ui::Label> label;
    };
    struct Grid {
        engine::Ref<engine::Object> object;
        std::vector<CellWidgets> cells;  // line-major from line 1, column 1
    };

    void BuildGrid(BoardFamily family);
    Grid& GridOf(BoardFamily family) { return family == BoardFamily::Nine ? nine : eleven; }
    const Grid& GridOf(BoardFamily family) const { return family == BoardFamily::Nine ? nine : eleven; }
    void RefreshGrid(BoardFamily family);
    void RefreshMarker();
    void RefreshView();

    NewMapTool* tool = nullptr;
    engine::Ref<engine::Object> zoom;
    engine::Ref<engine::Object> scroll;
    engine::Ref<engine::Object> container;
    engine::Ref<engine::Object> marker;
    Grid nine;
    Grid eleven;
};
