#pragma once
// StageMap: the lobby's stage map over every stage, four stage cells a row, as a vertical recycling
// list of 14 rows in a scroll view: only those rows exist, and a row is refilled when it comes into
// view. A pressed playable cell reports its stage.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/lobby/LobbyLayout.h"
#include "ui/lobby/PackedStages.h"

namespace engine {
class Object;
}
namespace ui {
class ScrollView;
class WrapList;
}  // namespace ui
class DataWrapList;

class StageMap : public engine::Component {
public:
    static constexpr int kRows = 14;
    static constexpr float kRowHeight = 168.0f;
    // The map's rows by data index: 11 the first stage row, 12 and 13 the ground below it, and one
    // row above the last stage row for what comes after it.
    static constexpr int kLowestRowIndex = 13;
    static constexpr int kHighestRowIndex = 11 - 3000;
    // The scroll panel's start position, and the lobby's momentum for the design screen's shape.
    static constexpr float kPanelStartY = -3433.0f;
    static constexpr float kMomentum = 80.0f;
    // The number of wrap steps that places every row whatever the view's start (the lobby's fade-in).
    static constexpr int kPlacingSteps = 240;

    // Builds the map's scroll panel "Panel_Map" (its visible area `viewSize`, centred on `parent`'s
    // origin) with "Drag contents" and its rows under `parent`, and the map on the panel.
    // `onStage` gets the stage of a pressed playable cell.
    static StageMap* Build(engine::Object& parent, engine::Vec2 viewSize, std::function<void(int stage)> onStage);

    // Places and fills every row (the lobby's fade-in runs it once).
    void PlaceAllRows();
    // The lobby's first scroll: springs the map to the player's row.
    void ScrollToProgress(const LobbyLayout& layout);
    // Refills every row from the profile.
    void Refresh();
    // True once the player has dragged the map (the lobby's hint finger goes then).
    bool WasDragged() const;
    // Where the hint finger over stage 1 stands, in the scroll panel's space.
    engine::Vec3 FirstStageFingerPosition() const;
    // The scroll panel "Panel_Map" (the hint finger is made under it).
    engine::Object* ScrollPanel() const;

    // The stages packed with the game, gathered when the map was built.
    const PackedStages& Packed() const { return packed; }
    // Tests and tools may give the map another set (the rows are refilled).
    void SetPacked(PackedStages stages);
    ui::ScrollView* View() const { return view.Get(); }
    ui::WrapList* List() const { return list.Get(); }
    DataWrapList* RowFill() const { return fill.Get(); }
    // The row object showing data index `index` now, or nullptr when no row is there.
    engine::Object* RowShowing(int index) const;

    std::function<void(int stage)> onStage;

private:
    // One map row, named by its place in the list (the tree CScrollBar_Stage fills).
    static void BuildRow(engine::Object* contents, int place, ui::ScrollView* view, const engine::Ref<StageMap>& map);
    static void MakeTouchable(engine::Object* object, engine::Vec2 size, ui::ScrollView* view, const engine::Ref<StageMap>& map);

    PackedStages packed;
    engine::Ref<ui::ScrollView> view;
    engine::Ref<ui::WrapList> list;
    engine::Ref<DataWrapList> fill;
    engine::Ref<engine::Object> contents;
    bool dragged = false;
};
