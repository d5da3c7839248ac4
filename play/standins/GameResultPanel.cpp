/*
 * Creates the continue offer under the UI root and, on Open, keeps the continue count and the ad
 * choice before showing the game-over banner.
 */
#include "play/standins/GameResultPanel.h"

#include <string>

#include "platform/engine/Object.h"
#include "play/standins/StageEndBanner.h"

GameResultPanel* GameResultPanel::Create(engine::Object& uiRoot) {
    return engine::CreateObject(std::string(kName), &uiRoot)->AddComponent<GameResultPanel>();
}

void GameResultPanel::Open(int /*result*/, int continue_count, bool continue_ad) {
    shownContinueCount = continue_count;
    adOffered = continue_ad;
    stage_end_banner::Show(*GetObject(), stage_end_banner::kGameOverTitle, "The bricks reached the bottom line");
}
