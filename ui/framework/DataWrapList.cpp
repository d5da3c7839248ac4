#include "ui/framework/DataWrapList.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/ui/WrapList.h"
#include "ui/framework/IScrollBar.h"

DataWrapList* DataWrapList::AddTo(ui::WrapList& wrapList) {
    auto* fill = wrapList.GetObject()->AddComponent<DataWrapList>();
    fill->list = &wrapList;
    // The wrap-start hook lives on the same object as the fill, so it never outlives it.
    wrapList.onWrapStart = [fill](const std::array<engine::Vec2, 4>& corners) { fill->OnWrapStart(corners); };
    if (wrapList.orientation == ui::ListOrientation::Vertical) {
        wrapList.onInitializeItem = [](engine::Object* row, int, int realIndex) {
            if (auto* filler = row->GetComponent<IScrollBar>()) filler->UpdateData(realIndex);
        };
    }
    return fill;
}

void DataWrapList::RefreshFillers() {
    const ui::WrapList* wrapList = list.Get();
    if (wrapList == nullptr) {
        takenRows.clear();
        fillers.clear();
        return;
    }
    const std::vector<engine::Object*>& rows = wrapList->Rows();
    bool same = rows.size() == takenRows.size();
    for (std::size_t index = 0; same && index < rows.size(); ++index) same = takenRows[index].Get() == rows[index];
    if (same) return;
    takenRows.assign(rows.begin(), rows.end());
    fillers.clear();
    for (engine::Object* row : rows) fillers.emplace_back(row->GetComponent<IScrollBar>());
}

int DataWrapList::RowCount() {
    RefreshFillers();
    return static_cast<int>(fillers.size());
}

IScrollBar* DataWrapList::FillerAt(int position) {
    RefreshFillers();
    if (position < 0 || position >= static_cast<int>(fillers.size())) return nullptr;
    return fillers[static_cast<std::size_t>(position)].Get();
}

void DataWrapList::Fill(int position, int dataIndex) {
    if (IScrollBar* filler = FillerAt(position)) filler->UpdateData(dataIndex);
}

void DataWrapList::UpdateScrollBar() {
    const int rows = RowCount();
    int shown = 0;
    for (int position = MemStartIdx; position < rows; ++position) {
        if (position < 0) continue;  // a start before the first row counts from the first row
        Fill(position, MemNowIndex + shown);
        ++shown;
    }
    for (int position = 0; position < MemStartIdx && position < rows; ++position) {
        Fill(position, position + rows + MemNowIndex - MemStartIdx);
    }
}

void DataWrapList::OnWrapStart(const std::array<engine::Vec2, 4>& corners) {
    const ui::WrapList* wrapList = list.Get();
    if (wrapList == nullptr || wrapList->itemSize == 0 || RowCount() == 0) return;
    const int rows = RowCount();
    const auto size = static_cast<float>(wrapList->itemSize);
    if (wrapList->orientation == ui::ListOrientation::Vertical) {
        // Rows go down from the list's origin, so the data index at the top edge grows as it sinks.
        const int rowsUp = static_cast<int>(corners[2].y / size);
        StepTo(rowsUp < 0 ? -rowsUp : -rowsUp - 1, VerticalLookAhead(rows));
    } else {
        StepTo(-static_cast<int>(corners[2].x / size), HorizontalLookAhead(rows));
    }
}

namespace {
// The row that shows the data index `offset` rows past the one shown by row `start`.
int RowAfter(int start, int offset, int rows) {
    const int position = (start + offset) % rows;
    return position < 0 ? position + rows : position;
}
}  // namespace

void DataWrapList::StepTo(int firstInView, int lookAhead) {
    const int rows = RowCount();
    MemNowIndex = firstInView;
    MemStartIdx = MemNowIndex % rows;
    if (MemNowIndex > MemOldIndex) {
        // Forward: the rows that came in at the far end.
        const int moved = std::min(rows, MemNowIndex - MemOldIndex);
        for (int offset = lookAhead; offset > lookAhead - moved; --offset) {
            Fill(RowAfter(MemStartIdx, offset, rows), MemNowIndex + offset);
        }
    } else if (MemNowIndex < MemOldIndex) {
        // Backward: the rows that came in at the near end.
        const int moved = std::min(rows, MemOldIndex - MemNowIndex);
        for (int offset = 0; offset < moved; ++offset) Fill(RowAfter(MemStartIdx, offset, rows), MemNowIndex + offset);
    }
    MemOldIndex = MemNowIndex;
}
