#include "ui/GameResultPanel.h"

#include <string>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "ui/StageEndBanner.h"

GameResultPanel* GameResultPanel::Create(engine::Object& parent) {
    return engine::CreateObject(std::string(kName), &parent)->AddComponent<GameResultPanel>();
}

void GameResultPanel::Open(int /*result*/, int continue_count, bool continue_ad) {
    logging::WriteOnce(logging::Level::Info,
                       "GameResultPanel.Open: the continue offer is not built yet; a banner says the game is over");
    shownContinueCount = continue_count;
    adOffered = continue_ad;
    stage_end_banner::Show(*GetObject(), stage_end_banner::kGameOverTitle, "The bricks reached the bottom line");
}
