#include "ui/GameClearPanel.h"

#include <string>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "ui/StageEndBanner.h"

GameClearPanel* GameClearPanel::Create(engine::Object& parent) {
    return engine::CreateObject(std::string(kName), &parent)->AddComponent<GameClearPanel>();
}

void GameClearPanel::Open(int, int, bool isclear, PlayMode, int clearscore, int current_stage, int, int, int) {
    logging::WriteOnce(logging::Level::Info,
                       "GameClearPanel.Open: the result screen is not built yet; a banner says how the stage ended");
    isOpen = true;
    const std::string detail = "Stage " + std::to_string(current_stage) + "   Score " + std::to_string(clearscore);
    stage_end_banner::Show(*GetObject(), isclear ? stage_end_banner::kClearTitle : stage_end_banner::kGameOverTitle,
                           detail);
}

bool GameClearPanel::IsShopClose() {
    logging::WriteOnce(logging::Level::Info,
                       "GameClearPanel.IsShopClose: the result screen's shop and popups are not built yet");
    if (shopOpen) {
        shopOpen = false;
        return true;
    }
    return popupOpen;
}

bool GameClearPanel::ClearClose() {
    logging::WriteOnce(logging::Level::Info,
                       "GameClearPanel.ClearClose: the opening sequence is not built yet; the back key leaves it up");
    if (!sequenceAtLastStep) return false;
    isOpen = false;
    if (auto report = std::move(callback)) {
        callback = nullptr;
        report(MessageResult::ClearHome);
    }
    return true;
}

void GameClearPanel::CheckAchievement() {
    logging::WriteOnce(logging::Level::Info,
                       "GameClearPanel.CheckAchievement: the missions notice is not built yet");
}

void GameClearPanel::UpdateMyRankUI() {
    logging::WriteOnce(logging::Level::Info, "GameClearPanel.UpdateMyRankUI: the ranking summary is not built yet");
}
