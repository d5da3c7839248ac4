/*
 * Lays a fixed set of child rows out along one axis and moves them by whole list lengths to follow
 * the panel's visible area. OnBegin sorts, places and fills the rows; afterwards OnLateFrame runs
 * the wrap step only when the panel has moved or its clip offset has changed. Data indices are
 * computed from row positions, so a row must be placed before it is filled.
 */
#include "platform/ui/WrapList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"

namespace ui {

// Starts at the parent, so a panel on the list's own object is not considered.
Panel* WrapList::FindListPanel() const {
    for (const engine::Object* at = GetObject()->Parent(); at != nullptr; at = at->Parent()) {
        if (Panel* panel = at->GetComponent<Panel>()) return panel;
    }
    return nullptr;
}

// Vertical rows run towards negative y, hence the sign flip: with itemSize 100, y -300 and x 300
// both give index 3. Rounding absorbs small float errors in the position.
int WrapList::DataIndexAt(float position) const {
    if (itemSize == 0) return 0;
    const float rowsAway = position / static_cast<float>(itemSize);
    return static_cast<int>(std::lround(orientation == ListOrientation::Vertical ? -rowsAway : rowsAway));
}

void WrapList::UpdateItem(engine::Object* row, int wrapIndex) {
    if (!onInitializeItem) return;
    const engine::Vec3 position = row->LocalPosition();
    onInitializeItem(row, wrapIndex, DataIndexAt(orientation == ListOrientation::Vertical ? position.y : position.x));
}

// The stable sort keeps the child order of rows at equal positions. Each row then gets an exact
// slot, the third at 200 for itemSize 100, with its z kept and the cross axis set to 0.
void WrapList::SortBasedOnScrollMovement() {
    engine::Object& object = Transform();
    rows.clear();
    for (int index = 0; index < object.ChildCount(); ++index) rows.push_back(object.Child(index));
    // Position order: top first for a vertical list, left first for a horizontal one.
    std::stable_sort(rows.begin(), rows.end(), [this](const engine::Object* a, const engine::Object* b) {
        return orientation == ListOrientation::Vertical ? a->LocalPosition().y > b->LocalPosition().y
                                                        : a->LocalPosition().x < b->LocalPosition().x;
    });
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const float offset = static_cast<float>(index) * static_cast<float>(itemSize);
        const engine::Vec3 previous = rows[index]->LocalPosition();
        rows[index]->SetLocalPosition(orientation == ListOrientation::Vertical ? engine::Vec3{0.0f, -offset, previous.z}
                                                                               : engine::Vec3{offset, 0.0f, previous.z});
    }
    // Makes the wrap step fill rows that do not move as well.
    firstTime = true;
    WrapContent();
    firstTime = false;
}

void WrapList::WrapContent() {
    Panel* panel = FindListPanel();
    if (panel == nullptr || rows.empty()) return;
    engine::Object& object = Transform();
    std::array<engine::Vec2, 4> corners = panel->WorldCorners();
    // Row positions are local to the list, so the panel's corners must be too.
    for (engine::Vec2& corner : corners) corner = object.InverseTransformPoint(engine::Vec3(corner)).XY();
    if (onWrapStart) onWrapStart(corners);

    // Half the list's length: five rows of 100 give extents 250 and span 500.
    const float extents = static_cast<float>(itemSize) * static_cast<float>(rows.size()) * 0.5f;
    const float span = extents * 2.0f;
    const engine::Vec2 center = (corners[0] + corners[2]) * 0.5f;
    const bool vertical = orientation == ListOrientation::Vertical;
    const bool limited = minIndex < maxIndex;
    // Turns false once a limit refuses a move; its inverse goes to the scroll view's
    // restrictWithinPanel at the end.
    bool allWithinRange = true;

    for (std::size_t index = 0; index < rows.size(); ++index) {
        engine::Object* row = rows[index];
        engine::Vec3 position = row->LocalPosition();
        // A reference into position, so writing along also changes the vector set on the row
        // below.
        float& along = vertical ? position.y : position.x;
        const float middle = vertical ? center.y : center.x;
        const float distance = along - middle;
        // A jump further than the list's length (a spring across the whole list) moves a row by
        // as many lengths at once, as far as the limits let it go.
        int lengths = 0;
        // With extents 250 and span 500, a row at distance -300 moves one length to 200, and one
        // at -900 moves two lengths to 100.
        if (distance < -extents) lengths = static_cast<int>(std::ceil((-distance - extents) / span));
        else if (distance > extents) lengths = -static_cast<int>(std::ceil((distance - extents) / span));
        const float start = along;
        while (lengths != 0) {
            along = start + span * static_cast<float>(lengths);
            const int dataIndex = DataIndexAt(along);
            if (!limited || (dataIndex >= minIndex && dataIndex <= maxIndex)) break;
            allWithinRange = false;
            // Tries one length less until the index fits or no move remains. With five rows and
            // minIndex 0, index 7 moved two lengths back would be -3, so one length is used,
            // giving 2.
            lengths += lengths > 0 ? -1 : 1;
        }
        if (lengths != 0) {
            row->SetLocalPosition(position);
            // The wrap index is the row's place from the last sort; moving a row does not reorder
            // rows.
            UpdateItem(row, static_cast<int>(index));
        } else if (firstTime) {
            UpdateItem(row, static_cast<int>(index));
        }
        if (cullContent) {
            // One item of margin keeps partly visible rows active: a visible range of -300..300
            // with itemSize 100 keeps rows strictly between -400 and 400.
            const float low = (vertical ? corners[0].y : corners[0].x) - static_cast<float>(itemSize);
            const float high = (vertical ? corners[2].y : corners[2].x) + static_cast<float>(itemSize);
            const float at = vertical ? row->LocalPosition().y : row->LocalPosition().x;
            row->SetActive(at > low && at < high);
        }
    }
    // Past the limits, the scroll view keeps the content inside instead.
    if (ScrollView* view = panel->GetObject()->GetComponent<ScrollView>()) view->restrictWithinPanel = !allWithinRange;
}

void WrapList::OnBegin() {
    SortBasedOnScrollMovement();
    if (Panel* panel = FindListPanel()) {
        lastClipOffset = panel->ClipOffset();
        lastPanelPosition = panel->GetObject()->LocalPosition();
    }
}

void WrapList::OnLateFrame() {
    Panel* panel = FindListPanel();
    if (panel == nullptr) return;
    // Only when the view has moved, as a scroll does.
    if (panel->ClipOffset() == lastClipOffset && panel->GetObject()->LocalPosition() == lastPanelPosition) return;
    // Stored before the wrap, so a view moved by a callback during it is noticed next frame.
    lastClipOffset = panel->ClipOffset();
    lastPanelPosition = panel->GetObject()->LocalPosition();
    WrapContent();
}

}  // namespace ui
