#pragma once
// PurchaseConfirmation: the desktop store's "buy this?" question, drawn by the screens layer. The
// answer comes once: true for buy, false for cancel.

#include <functional>

#include "services/store/PurchaseService.h"

class PurchaseConfirmation {
public:
    virtual ~PurchaseConfirmation() = default;
    // False when it cannot be shown (no screen, or a question is up already); `answer` never runs then.
    virtual bool Ask(const StoreProduct& product, std::function<void(bool buy)> answer) = 0;
};
