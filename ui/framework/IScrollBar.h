#pragma once
// IScrollBar: the row filler of a data-driven recycling list (DataWrapList). Each row of such a
// list carries one; the list tells it which data index to show, and the filler shows it.

#include "platform/engine/Component.h"

class IScrollBar : public engine::Component {
public:
    // The data index the row shows; -1 until it is first filled.
    int MemIndex = -1;

    // Shows data index `idx`. A filler overrides it to fill its row and calls this base to record it.
    virtual void UpdateData(int idx) { MemIndex = idx; }
};
