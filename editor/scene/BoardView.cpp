/*
 * Builds the widgets of both grids once and afterwards only brings them in line with the session.
 * Build has to run first, because Refresh does nothing until the tool is set. The click and drag
 * handlers change no widget themselves: a click is passed to the tool, a drag moves the session's
 * scroll offset, and the next Refresh shows the outcome. Most widget values are compared before
 * they are written, so an unchanged board causes little work per frame.
 */
#include "editor/scene/BoardView.h"

#include <optional>
#include <string>

#include "board/templates/TemplateParts.h"
#include "editor/NewMapTool.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Sprite.h"

namespace {

using engine::Object;
using namespace template_parts;

constexpr engine::Color kBackdrop{0.06f, 0.07f, 0.11f, 1.0f};
constexpr engine::Color kCellBackground{1.0f, 1.0f, 1.0f, 0.3f};
constexpr engine::Color kDoubledLabel{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kMarkerColour{1.0f, 0.85f, 0.2f, 0.45f};
// The line whose cells carry the warning background: a brick there is one line from the bottom.
constexpr int kWarningLine = 8;

// The depths run from back to front, which lets the half-transparent marker tint the picture and
// label of the cell it stands on.
constexpr int kBackdropDepth = 0;
constexpr int kCellBackgroundDepth = 1;
constexpr int kContentDepth = 2;
constexpr int kLabelDepth = 3;
constexpr int kMarkerDepth = 4;

// Dragging the board moves it up and down while scrolling is on (the "BtnScroll" switch).
class BoardDrag : public engine::Component, public ui::PointerHandler {
public:
    explicit BoardDrag(NewMapTool& tool) : tool(tool) {}
    void OnDrag(engine::Vec2 screenDelta) override {
        EditorSession& session = tool.Session();
        if (!session.scrollOn) return;
        // The scroll node sits below the zoom node, so its offset is scaled on screen. Dividing by
        // the same scale as in RefreshView keeps the board under the pointer: at camera size 6 the
        // scale is 0.5, and a drag of 10 adds 20 to scrollY, which shows as 10 again. A camera
        // size of 0 or less counts as scale 1.
        const float scale = session.cameraSize > 0.0f ? BoardView::kUnscaledCameraSize / session.cameraSize : 1.0f;
        session.scrollY += screenDelta.y / scale;
    }

private:
    NewMapTool& tool;
};

// Accepts null and leaves an object alone that already has the wanted state.
void Show(Object* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

void BoardView::Build(NewMapTool& owner) {
    // Set before the grids are built, since BuildGrid reads the board through it and hands it to
    // the handlers of each cell.
    tool = &owner;
    Object* view = GetObject();
    auto* panel = view->AddComponent<ui::Panel>();
    panel->SetClipping(ui::Clipping::SoftClip);
    panel->SetClipRegion({0.0f, 0.0f, kViewWidth, kViewHeight});
    AddSprite(view, "white", kViewWidth, kViewHeight, kBackdrop)->SetDepth(kBackdropDepth);

    zoom = Child(view, "Zoom");
    scroll = Child(zoom.Get(), "m_Scroll");
    // The shift puts the middle of the board at the origin of the zoom node, so zooming scales
    // around the middle and not around the left edge.
    container = Child(scroll.Get(), "GridContainer", {-kBoardMiddleX, 0.0f, 0.0f});
    BuildGrid(BoardFamily::Nine);
    BuildGrid(BoardFamily::Eleven);

    // The marker hangs under the container, beside the grids, so one marker serves both families.
    marker = Child(container.Get(), "Select_ClickObj");
    AddSprite(marker.Get(), "white", 1.0f, 1.0f, kMarkerColour)->SetDepth(kMarkerDepth);
    marker->SetActive(false);
    Refresh();
}

void BoardView::BuildGrid(BoardFamily family) {
    const BoardGeometry& geometry = GeometryOf(family);
    // The line count is read once. RefreshGrid and CellObject later match these cells with the
    // live board by index, so the board has to keep the number of lines it had here.
    const int lines = tool->Session().board.LineCount();
    Grid& grid = GridOf(family);
    grid.object = Child(container.Get(), family == BoardFamily::Nine ? "Grid9" : "Grid11");
    grid.cells.reserve(static_cast<std::size_t>(lines * geometry.columns));
    for (int line = 1; line <= lines; ++line) {
        for (int column = 1; column <= geometry.columns; ++column) {
            Object* cell = Child(grid.object.Get(), EditorBoard::CellName(line, column),
                                 {geometry.ColumnX(column), geometry.LineY(line), 0.0f});
            cell->AddComponent<ui::Collider>()->size = {geometry.cellSize, geometry.cellSize};
            // The click handler copies the tool pointer, line and column, so it does not depend on
            // this component or on the loop variables. The tool has to outlive the cells.
            NewMapTool* clicks = tool;
            cell->AddComponent<ui::Button>()->onClick.push_back(
                ui::ClickEntry::Call([clicks, line, column] { clicks->onBtnEvent(line, column); }));
            cell->AddComponent<BoardDrag>(*tool);

            AddSprite(Child(cell, "Sprite_Body"), line == kWarningLine ? "brick_warning" : "brick_1", geometry.cellSize,
                      geometry.cellSize, kCellBackground)
                ->SetDepth(kCellBackgroundDepth);
            Object* content = Child(cell, "Sprite_BodyS");
            ui::Sprite* picture = AddSprite(content, "brick_1", geometry.cellSize, geometry.cellSize);
            picture->SetDepth(kContentDepth);
            // Picture and label start hidden; RefreshGrid shows them once the board says so.
            content->SetActive(false);

            Object* text = Child(cell, "TextMesh", {0.0f, -3.0f, 0.0f});
            ui::Label* label = AddLabel(text, "1", kFontSize);
            label->SetOverflow(ui::LabelOverflow::ResizeFreely);
            label->SetEffect(ui::LabelEffect::Outline);
            label->SetEffectDistance({0.5f, 0.5f});
            label->SetDepth(kLabelDepth);
            text->SetActive(false);
            // The push order, columns within lines, is what the index arithmetic in CellObject and
            // RefreshGrid relies on.
            grid.cells.push_back({cell, picture, label});
        }
    }
}

engine::Object* BoardView::CellObject(BoardFamily family, int line, int column) const {
    if (tool == nullptr || !tool->Session().board.Contains(family, line, column)) return nullptr;
    const Grid& grid = GridOf(family);
    return grid.cells[static_cast<std::size_t>((line - 1) * ColumnsOf(family) + column - 1)].object.Get();
}

void BoardView::Refresh() {
    if (tool == nullptr) return;
    const BoardFamily family = tool->Session().board.Family();
    // Both grids are visited so that a change of family hides the old one in the same pass that
    // shows the new one.
    for (BoardFamily each : {BoardFamily::Nine, BoardFamily::Eleven}) Show(GridOf(each).object.Get(), each == family);
    // Only the grid in use is updated. The hidden one may hold old content, which is replaced here
    // when its family comes back.
    RefreshGrid(family);
    RefreshMarker();
    RefreshView();
}

void BoardView::RefreshGrid(BoardFamily family) {
    const EditorBoard& board = tool->Session().board;
    Grid& grid = GridOf(family);
    const int columns = ColumnsOf(family);
    for (std::size_t index = 0; index < grid.cells.size(); ++index) {
        const int line = static_cast<int>(index) / columns + 1;
        const int column = static_cast<int>(index) % columns + 1;
        const EditorCell& cell = board.Cell(family, line, column);
        CellWidgets& widgets = grid.cells[index];
        if (ui::Sprite* picture = widgets.content.Get()) {
            Show(picture->GetObject(), cell.pictureShown);
            // A hidden picture keeps its last sprite, size and turn; they are set again in the
            // pass that shows it.
            if (cell.pictureShown) {
                picture->SetSpriteName(cell.picture);
                picture->SetSize(cell.width, cell.height);
                if (picture->GetObject()->LocalRotation() != static_cast<float>(cell.turn)) {
                    picture->GetObject()->SetLocalRotation(static_cast<float>(cell.turn));
                }
            }
        }
        if (ui::Label* label = widgets.label.Get()) {
            Show(label->GetObject(), cell.labelShown);
            if (cell.labelShown) {
                if (label->Text() != cell.label) label->SetText(cell.label);
                const engine::Color colour = cell.labelGreen ? kDoubledLabel : engine::Color::White();
                if (!(label->GetColor() == colour)) label->SetColor(colour);
            }
        }
    }
}

void BoardView::RefreshMarker() {
    const std::optional<CellPlace> place = tool->Marker();
    const BoardFamily family = tool->Session().board.Family();
    // No marked place, or a place outside the current family's grid, gives null and hides the
    // marker.
    Object* cell = place ? CellObject(family, place->line, place->column) : nullptr;
    Show(marker.Get(), cell != nullptr);
    if (cell == nullptr) return;
    const float size = GeometryOf(family).cellSize;
    // Copying the cell's local position works because the grid object adds no offset of its own
    // between the container and its cells.
    marker->SetLocalPosition(cell->LocalPosition());
    // The sprite was made 1 by 1, and the cell size differs by family, so the size is set along
    // with the position.
    if (ui::Sprite* sprite = marker->GetComponent<ui::Sprite>()) sprite->SetSize(size, size);
}

void BoardView::RefreshView() {
    const EditorSession& session = tool->Session();
    const float scale = session.cameraSize > 0.0f ? kUnscaledCameraSize / session.cameraSize : 1.0f;
    // Comparing x is enough, since x and y are always set to the same scale. Camera size 6 gives
    // 0.5 and 1.5 gives 2.
    if (zoom->LocalScale().x != scale) zoom->SetLocalScale({scale, scale, 1.0f});
    if (scroll->LocalPosition().y != session.scrollY) scroll->SetLocalPosition({0.0f, session.scrollY, 0.0f});
}
