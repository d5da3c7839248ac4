#pragma once
// StageMap: the lobby's stage map over every stage, four stage cells a row, as a vertical recycling
// list of 14 rows in a scroll view: only those rows exist, and a row is refilled when it comes into
// view. A pressed playable cell reports its stage.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "ui/lobby/LobbyLayout.h"

namespace engine {
class Object;
}

class StageMap : public engine::Component {
public:
    static constexpr int kRows = 14;
    static constexpr float kRowHeight = 168.0f;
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

    std::function<void(int stage)> onStage;
};
