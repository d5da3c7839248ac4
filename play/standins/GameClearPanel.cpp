/*
 * Puts the stage result on the panel's own object as a banner and answers the back key from flags
 * kept on the panel.
 */
#include "play/standins/GameClearPanel.h"

#include <string>

#include "platform/engine/Object.h"
#include "play/standins/StageEndBanner.h"

GameClearPanel* GameClearPanel::Create(engine::Object& uiRoot) {
    return engine::CreateObject(std::string(kName), &uiRoot)->AddComponent<GameClearPanel>();
}

void GameClearPanel::Open(int, int, bool isclear, int, int clearscore, int current_stage, int, int, int) {
    isOpen = true;
    const std::string detail = "Stage " + std::to_string(current_stage) + "   Score " + std::to_string(clearscore);
    stage_end_banner::Show(*GetObject(), isclear ? stage_end_banner::kClearTitle : stage_end_banner::kGameOverTitle,
                           detail);
}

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
    // The callback is taken out and cleared before it runs, so it is called once and a callback
    // set during the report stays in place.
    if (auto report = std::move(callback)) {
        callback = nullptr;
        report(MessageBox::ResultType::ClearHome);
    }
    return true;
}
