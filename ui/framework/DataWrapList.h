#pragma once
// DataWrapList: the data-driven fill of a recycling list (ui::WrapList). Every row carries an
// IScrollBar filler; the list keeps the data index of the first row in view (MemNowIndex) and the
// row that shows it (MemStartIdx), and at each wrap step refills the rows that came into view.
// Row r of the list (in position order) always shows a data index that equals r modulo the row
// count, so a row's content matches the place the list moves it to.
//
//   auto* fill = DataWrapList::AddTo(*wrapList);
//   fill->MemNowIndex = 40;
//   fill->MemStartIdx = 40 % fill->RowCount();
//   fill->UpdateScrollBar();

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Object;
}
namespace ui {
class WrapList;
}
class IScrollBar;

class DataWrapList : public engine::Component {
public:
    // How many rows past the first in view a step refills, for `rows` rows: the rows a list of that
    // many holds below its top edge (10 for the 14 rows of a vertical list, 9 for the 11 of a
    // horizontal one).
    static constexpr int VerticalLookAhead(int rows) { return rows - 4; }
    static constexpr int HorizontalLookAhead(int rows) { return rows - 2; }

    // MemNowIndex at the previous wrap step.
    int MemOldIndex = 0;
    // The data index of the first row in view.
    int MemNowIndex = 0;
    // The row (in the list's position order) that shows MemNowIndex.
    int MemStartIdx = 0;

    // Adds the fill to the list's object and hooks it into the list's wrap step; a vertical list's
    // rows are also refilled whenever the list moves one.
    static DataWrapList* AddTo(ui::WrapList& list);

    // Refills every row: from MemStartIdx on with MemNowIndex, MemNowIndex + 1, ..., then the rows
    // before it continue the count.
    void UpdateScrollBar();
    // The addition to the wrap step, with the visible corners in the list's space (bottom left, top
    // left, top right, bottom right), before the list moves any row.
    void OnWrapStart(const std::array<engine::Vec2, 4>& corners);

    int RowCount();
    // The filler of the row at `position` in the list's position order, or nullptr.
    IScrollBar* FillerAt(int position);
    ui::WrapList* List() const { return list.Get(); }

private:
    // Takes the new first index in view and refills the rows that came into view since the last step.
    void StepTo(int firstInView, int lookAhead);
    void Fill(int position, int dataIndex);
    // Takes the list's rows again when they are not those taken last.
    void RefreshFillers();

    engine::Ref<ui::WrapList> list;
    std::vector<engine::Ref<engine::Object>> takenRows;
    std::vector<engine::Ref<IScrollBar>> fillers;
};
