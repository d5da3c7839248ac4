/*
 * Shows the stages as a vertical map made from a fixed set of rows that a wrap list moves about
 * and reuses. Build creates the clipped panel, the rows of four cells and the list; PlaceAllRows
 * then settles the rows, and ScrollToProgress springs the view to the player's last cleared stage.
 * What a row shows follows from its height alone: its index is -y / kRowHeight, rounded, and its
 * CScrollBar_Stage is filled by that index. Presses on playable cells leave through onStage, and
 * drags are noted in one flag.
 */
#include "ui/lobby/StageMap.h"

#include <cmath>
#include <string>
#include <utility>
#include <variant>

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickListener.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WrapList.h"
#include "ui/framework/DataWrapList.h"
#include "ui/lobby/CScrollBar_Stage.h"
#include "ui/lobby/StageMapScroll.h"

namespace {

using engine::Object;

// In the panel's own coordinates, which Build shifts so that this point lands on the parent's
// origin.
constexpr float kClipCenterY = stage_map_scroll::kDesignClipCenterY;
// The spring of the first scroll.
constexpr float kFirstScrollStrength = 1000.0f;
// The cells' x across the 720-wide row, and the cell's size.
constexpr float kCellX[] = {-240.0f, -80.0f, 80.0f, 240.0f};
// Must match the steps between the entries of kCellX, such as -80 - (-240) = 160, because the line
// pieces and the touch areas are sized by it.
constexpr float kCellSpacing = 160.0f;
constexpr float kCellSize = 112.0f;
constexpr float kLineWidth = 14.0f;
// The first stage row sits a row and a half above the view's bottom on the first scroll.
constexpr float kFirstRowAboveBottom = 1.5f * StageMap::kRowHeight;

Object* Child(Object* parent, const std::string& name, engine::Vec3 position = {}) {
    Object* child = engine::CreateObject(name, parent);
    child->SetLocalPosition(position);
    return child;
}

ui::Sprite* AddSprite(Object* object, const char* name, float width, float height, int depth) {
    auto* sprite = object->AddComponent<ui::Sprite>();
    sprite->SetSpriteName(name);
    sprite->SetSize(width, height);
    sprite->SetDepth(depth);
    return sprite;
}

ui::Label* AddLabel(Object* object, int fontSize, float width, float height, int depth) {
    auto* label = object->AddComponent<ui::Label>();
    label->SetFontSize(fontSize);
    label->SetSize(width, height);
    label->SetDepth(depth);
    label->SetEffect(ui::LabelEffect::Outline);
    label->SetEffectColor({0.05f, 0.08f, 0.2f, 0.8f});
    return label;
}

// Draws a base line with its separately named lit pieces on top, at depth 1 over 0. A horizontal
// piece covers one gap between cells; a vertical one covers the whole line.
void BuildLine(Object* line, float length, bool vertical, const std::vector<std::pair<const char*, engine::Vec3>>& marks) {
    const float width = vertical ? kLineWidth : length;
    const float height = vertical ? length : kLineWidth;
    AddSprite(line, "qelvo_intitle_line", width, height, 0)->SetType(ui::SpriteType::Sliced);
    for (const auto& [name, at] : marks) {
        Object* mark = Child(line, name, at);
        AddSprite(mark, "qelvo_intitle_line_on", vertical ? kLineWidth : kCellSpacing, vertical ? length : kLineWidth, 1)
            ->SetType(ui::SpriteType::Sliced);
    }
}

}  // namespace

// Touches on any part of a row scroll the map; a drag also tells the map it was dragged.
void StageMap::MakeTouchable(Object* object, engine::Vec2 size, ui::ScrollView* view, const engine::Ref<StageMap>& map) {
    // A cell's touch area lies over the ground's, so ground and cells each need a collider and
    // drag surface of their own for a drag to work wherever it starts.
    object->AddComponent<ui::Collider>()->size = size;
    object->AddComponent<ui::DragSurface>()->scrollView = view;
    ui::ClickListener::Get(object)->onDrag = [map](Object*, engine::Vec2) {
        if (StageMap* owner = map.Get()) owner->dragged = true;
    };
}

void StageMap::BuildRow(Object* contents, int place, ui::ScrollView* view, const engine::Ref<StageMap>& map) {
    // A row is named after the place it is built at, and place n starts n rows below the top of
    // the contents. The name stays when the list moves the row, so it does not tell which stages
    // the row shows later.
    Object* row = Child(contents, std::to_string(place), {0.0f, -kRowHeight * static_cast<float>(place), 0.0f});

    Object* ground = Child(row, "Stage-0");
    AddSprite(ground, "qelvo_intitle_map_ground", 720.0f, kRowHeight, 0);
    MakeTouchable(ground, {720.0f, kRowHeight}, view, map);

    // The distance is 240 - (-240) = 480, three gaps of 160. The lit pieces are centred between
    // neighbouring cells, at -160, 0 and 160, and together cover the line.
    const float across = kCellX[3] - kCellX[0];
    BuildLine(Child(row, "line_1"), across, false,
              {{"line_on_1", {kCellX[0] + kCellSpacing * 0.5f, 0, 0}},
               {"line_on_2", {kCellX[1] + kCellSpacing * 0.5f, 0, 0}},
               {"line_on_3", {kCellX[2] + kCellSpacing * 0.5f, 0, 0}}});
    // Centred half a row up and one row long, the line runs from this row's middle to the middle
    // of the row above. There is one at the last column and one at the first, so a row can be
    // joined upwards on either side.
    BuildLine(Child(row, "line_2", {kCellX[3], kRowHeight * 0.5f, 0}), kRowHeight, true, {{"line_on_4", {}}});
    BuildLine(Child(row, "line_3", {kCellX[0], kRowHeight * 0.5f, 0}), kRowHeight, true, {{"line_on_5", {}}});

    for (int cell = 0; cell < 4; ++cell) {
        // Cells count from 1 because "Stage-0" is the ground.
        Object* stage = Child(row, "Stage-" + std::to_string(cell + 1), {kCellX[cell], 0.0f, 0.0f});
        Object* button = Child(stage, "StageBtn");
        AddSprite(button, "qelvo_intitle_stage_bg_2", kCellSize, kCellSize, 3);
        AddSprite(Child(button, "fx_stage_ing"), "qelvo_intitle_stage_glow", 200.0f, 200.0f, 2);
        Object* stars = Child(button, "Star", {0.0f, -kCellSize * 0.5f - 4.0f, 0.0f});
        for (int star = 0; star < 3; ++star) {
            // The stars stand at -32, 0 and 32, with the middle one 4 units lower.
            AddSprite(Child(stars, std::to_string(star + 1), {-32.0f + 32.0f * static_cast<float>(star), star == 1 ? -4.0f : 0.0f, 0.0f}),
                      "icon_star", 34.0f, 34.0f, 5);
        }
        AddSprite(Child(stage, "stage_lock"), "qelvo_intitle_stage_lock", kCellSize, kCellSize, 3);
        Object* name = Child(stage, "Name", {0.0f, 4.0f, 0.0f});
        AddLabel(Child(name, "Label_time"), 40, kCellSize - 8.0f, 56.0f, 6);
        Object* soon = Child(name, "Label_soon", {0.0f, -30.0f, 0.0f});
        AddLabel(soon, 18, kCellSize - 8.0f, 24.0f, 6)->SetColor({0.85f, 0.87f, 0.92f, 1.0f});
        soon->AddComponent<ui::LocalizedLabel>()->key = "stagemap_not_yet";
        soon->SetActive(false);

        // Each cell takes touches over its full 160 units and the row's height, so neighbouring
        // areas meet without a gap, from -320 to 320. Beyond that the ground takes them.
        MakeTouchable(stage, {kCellSpacing, kRowHeight}, view, map);
        stage->AddComponent<ui::Button>()->pressedScale = {0.92f, 0.92f, 1.0f};
        // Only a playable cell carries its stage as the listener's parameter.
        ui::ClickListener::Get(stage)->onClick = [map](Object*, const ui::Argument& parameter) {
            StageMap* owner = map.Get();
            // Yields null when the parameter holds no int, so a press on a cell that was given no
            // stage ends here.
            const int* chosen = std::get_if<int>(&parameter);
            if (owner != nullptr && chosen != nullptr && owner->onStage) owner->onStage(*chosen);
        };
    }
    // Placed on the row object itself, where Refresh looks for it.
    row->AddComponent<CScrollBar_Stage>()->map = map;
}

StageMap* StageMap::Build(Object& parent, engine::Vec2 viewSize, std::function<void(int stage)> onStage) {
    // The panel keeps the design's coordinates (the first scroll's constants are in them): a frame
    // lifts it so that its visible area is centred on the parent's origin.
    Object* frame = Child(&parent, "Map", {0.0f, -kPanelStartY - kClipCenterY, 0.0f});
    // The offsets cancel out: the frame's -kPanelStartY - kClipCenterY, the panel's kPanelStartY
    // and the clip centre kClipCenterY add up to 0, which centres the view on the parent.
    Object* panelObject = Child(frame, "Panel_Map", {0.0f, kPanelStartY, 0.0f});
    auto* panel = panelObject->AddComponent<ui::Panel>();
    panel->SetClipping(ui::Clipping::SoftClip);
    panel->SetClipRegion({0.0f, kClipCenterY, viewSize.x, viewSize.y});
    panel->SetClipSoftness({0.0f, 24.0f});
    auto* scroll = panelObject->AddComponent<ui::ScrollView>();
    scroll->movement = ui::Movement::Vertical;
    scroll->momentumAmount = kMomentum;

    StageMap* map = panelObject->AddComponent<StageMap>();
    map->onStage = std::move(onStage);
    map->view = scroll;
    // The stage folders are read once per map. The result stays as it is until SetPacked replaces
    // it.
    map->packed = PackedStages::Gather();

    // Drag contents: the first stage row a row and a half above the view's bottom at the design's
    // first scroll.
    const float designCentre = kClipCenterY + (kPanelStartY - stage_map_scroll::kFirstRowY);
    // Half the view's height leads down to its lower edge, and a row and a half up from there is
    // the row's centre. For a view 680 high that is designCentre - 340 + 1.5 rows, so another view
    // size keeps the row at the same distance from the bottom.
    const float firstRowY = designCentre - viewSize.y * 0.5f + kFirstRowAboveBottom;
    // The row at place kFirstRowIndex hangs that many rows below the contents' origin. Raising the
    // contents by the same amount brings it to firstRowY.
    Object* contents = Child(panelObject, "Drag contents",
                             {0.0f, firstRowY + kRowHeight * static_cast<float>(stage_row::kFirstRowIndex), 0.0f});
    map->contents = contents;
    const engine::Ref<StageMap> self(map);
    for (int place = 0; place < kRows; ++place) {
        BuildRow(contents, place, scroll, self);
    }
    auto* wrapList = contents->AddComponent<ui::WrapList>();
    // The list counts in whole units, so kRowHeight has to be a whole number or the list's steps
    // would differ from the spacing used by BuildRow.
    wrapList->itemSize = static_cast<int>(kRowHeight);
    wrapList->orientation = ui::ListOrientation::Vertical;
    // Indices grow downwards, so the topmost row of the map has the smallest index and the lowest
    // row the largest.
    wrapList->minIndex = kHighestRowIndex;
    wrapList->maxIndex = kLowestRowIndex;
    wrapList->cullContent = true;
    map->list = wrapList;
    map->fill = DataWrapList::AddTo(*wrapList);
    // A spring that ends past either end of the map (the first scroll of a player at the last
    // stage) comes back over the rows, as a drag that ends there does: once the rows stand where
    // the spring left the view.
    scroll->onSpringFinished = [self] {
        StageMap* owner = self.Get();
        ui::ScrollView* scrollView = owner != nullptr ? owner->view.Get() : nullptr;
        ui::WrapList* rows = owner != nullptr ? owner->list.Get() : nullptr;
        if (scrollView == nullptr || rows == nullptr) return;
        // The rows are moved first, because the bounds the view is brought back to depend on where
        // they stand.
        rows->WrapContent();
        if (scrollView->restrictWithinPanel) scrollView->RestrictWithinBounds(false);
    };
    return map;
}

// Sorts only if the list has not collected its rows yet, then wraps a fixed number of times, so
// the loop ends whatever the rows do. Without a list nothing happens.
void StageMap::PlaceAllRows() {
    ui::WrapList* wrapList = list.Get();
    if (wrapList == nullptr) return;
    if (wrapList->Rows().empty()) wrapList->SortBasedOnScrollMovement();
    for (int step = 0; step < kPlacingSteps; ++step) wrapList->WrapContent();
    if (auto* panel = GetObject()->GetComponent<ui::Panel>()) {
        // The region is read, changed and written back so that only its sideways centre is reset;
        // the vertical centre and the size stay as they are.
        ui::ClipRegion region = panel->GetClipRegion();
        region.centerX = 0.0f;
        panel->SetClipRegion(region);
    }
}

// The target is worked out from the current clip centre and height, so it follows the size of the
// view as well as the player's progress. Without a panel there is no scroll.
void StageMap::ScrollToProgress(const LobbyLayout& layout) {
    const auto* panel = GetObject()->GetComponent<ui::Panel>();
    if (panel == nullptr) return;
    const stage_map_scroll::FirstScroll scroll = stage_map_scroll::FirstScrollOf(
        Account::Instance()->Last_ClearStageNum(), layout, {panel->GetClipRegion().centerY, panel->GetClipRegion().height});
    if (ui::ScrollView* scrollView = view.Get()) scrollView->SpringTo(scroll.target, kFirstScrollStrength);
    if (DataWrapList* rowFill = fill.Get()) {
        // Both indices are set before UpdateScrollBar, so that the update works from the new
        // position.
        rowFill->MemNowIndex = scroll.memNowIndex;
        rowFill->MemStartIdx = scroll.memStartIdx;
        rowFill->UpdateScrollBar();
    }
}

// Finds the row by where it stands, since a reused row's name no longer tells its index. Returns
// null when no row stands at that index at the moment.
engine::Object* StageMap::RowShowing(int index) const {
    const ui::WrapList* wrapList = list.Get();
    if (wrapList == nullptr) return nullptr;
    for (engine::Object* row : wrapList->Rows()) {
        // A row at y = -3 * kRowHeight gives 3, and one two rows above the origin gives -2.
        // Rounding absorbs small float errors in the position, which a plain cast could turn into
        // the neighbouring index.
        const float rowsDown = -row->LocalPosition().y / kRowHeight;
        if (std::lround(rowsDown) == index) return row;
    }
    return nullptr;
}

// Refills the rows in place, with the same index rule as RowShowing. Nothing moves, so it can be
// called when only the data has changed.
void StageMap::Refresh() {
    const ui::WrapList* wrapList = list.Get();
    if (wrapList == nullptr) return;
    for (engine::Object* row : wrapList->Rows()) {
        if (auto* filler = row->GetComponent<CScrollBar_Stage>()) {
            filler->UpdateData(static_cast<int>(std::lround(-row->LocalPosition().y / kRowHeight)));
        }
    }
}

void StageMap::SetPacked(PackedStages stages) {
    // The new set is stored before the refill, so the rows are redrawn with it in place.
    packed = std::move(stages);
    Refresh();
}

// Raised by the drag handlers that MakeTouchable installs on the ground and the cells.
bool StageMap::WasDragged() const { return dragged; }

// Gives the position in the scroll panel's coordinates by adding the heights of the contents and
// the row. The cell's x is enough sideways, because contents and rows are both built at x 0, and
// its own y in the row is 0. The row is looked up by its built name, not by the index it shows, so
// the answer means the first stage while that row still shows it. A missing part gives the zero
// position.
engine::Vec3 StageMap::FirstStageFingerPosition() const {
    const Object* rows = contents.Get();
    const Object* first = rows != nullptr ? rows->Find(std::to_string(stage_row::kFirstRowIndex)) : nullptr;
    const Object* cell = first != nullptr ? first->Find("Stage-1") : nullptr;
    if (cell == nullptr) return {};
    return {cell->LocalPosition().x, rows->LocalPosition().y + first->LocalPosition().y, 0.0f};
}

// The component sits on "Panel_Map" itself, next to the panel and the scroll view, so its own
// object is the one that scrolls.
engine::Object* StageMap::ScrollPanel() const { return GetObject(); }
