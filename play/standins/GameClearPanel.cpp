#include "play/standins/GameClearPanel.h"

void GameClearPanel::Open(int, int, bool, int, int, int, int, int, int) { isOpen = true; }

bool GameClearPanel::IsShopClose() {
    if (shopOpen) {
        shopOpen = false;
        return true;
    }
    return popupOpen;
}

bool GameClearPanel::ClearClose() {
    if (!sequenceAtLastStep) return false;
    isOpen = false;
    if (auto report = std::move(callback)) {
        callback = nullptr;
        report(MessageBox::ResultType::ClearHome);
    }
    return true;
}
