#pragma once
// WrapList: a recycling list. A fixed set of child rows under a scroll view's panel; as the view
// scrolls, rows that leave one end are moved to the other and refilled through onInitializeItem,
// so that a list of thousands of entries needs only the rows that fit on screen.
//
// Rows stand itemSize apart: downwards from the list's origin (vertical) or to the right
// (horizontal). A row's data index is its distance from the origin in rows, 0 for the first.
// With minIndex < maxIndex rows are only moved to data indices within those limits.

#include <array>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class Object;
}

namespace ui {

class Panel;
class ScrollView;

enum class ListOrientation { Horizontal, Vertical };

class WrapList : public engine::Component {
public:
    int itemSize = 100;
    ListOrientation orientation = ListOrientation::Vertical;
    int minIndex = 0;
    int maxIndex = 0;
    // Hide rows that are outside the visible area.
    bool cullContent = false;
    // A row was placed: the row, its position among the children, its data index.
    std::function<void(engine::Object* row, int wrapIndex, int realIndex)> onInitializeItem;
    // At the start of each wrap step, with the panel's visible corners in the list's local space
    // (bottom left, top left, top right, bottom right), before any row moves.
    std::function<void(const std::array<engine::Vec2, 4>& corners)> onWrapStart;

    // The rows in position order (first row first).
    const std::vector<engine::Object*>& Rows() const { return rows; }

    // Takes the children in their position order and lays them out from the origin, filling each.
    void SortBasedOnScrollMovement();
    // The wrap step: moves the rows that have left the visible area to the other end.
    void WrapContent();

    void OnBegin() override;
    void OnLateFrame() override;

private:
    Panel* FindListPanel() const;
    void UpdateItem(engine::Object* row, int wrapIndex);
    int DataIndexAt(float position) const;

    std::vector<engine::Object*> rows;
    bool firstTime = true;
    engine::Vec2 lastClipOffset;
    engine::Vec3 lastPanelPosition;
};

}  // namespace ui
