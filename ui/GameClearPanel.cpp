#include "ui/GameClearPanel.h"

#include <string>
#include <utility>
#include <vector>

#include "core/profile/Account.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "play/Game.h"
#include "services/ranking/RankingMgr.h"
#include "ui/StageEndBanner.h"

namespace {

std::string RewardNote(int pluscarat) {
    return pluscarat != 0 ? "The star bank is full: +20 carats" : "";
}

}  // namespace

GameClearPanel* GameClearPanel::Create(engine::Object& parent) {
    return engine::CreateObject(std::string(kName), &parent)->AddComponent<GameClearPanel>();
}

void GameClearPanel::Open(int clearstar, int, bool isclear, PlayMode gamemode, int clearscore, int current_stage, int,
                          int, int pluscarat) {
    logging::WriteOnce(logging::Level::Info,
                       "GameClearPanel.Open: the result screen's rewards, rankings and missions are not built yet; "
                       "an end panel shows the result");
    isOpen = true;
    mode = gamemode;
    cleared = isclear;
    stage = current_stage;
    openFor = 0.0f;
    sequenceAtLastStep = false;
    // The stage's score stays with the game; the other modes hand theirs over.
    const Game* game = Game::instance.Get();
    const int score = clearscore != 0 || game == nullptr ? clearscore : game->currentscore;
    const char* scoreWord = gamemode == PlayMode::Classic ? "   Level " : "   Score ";
    const std::string where = gamemode == PlayMode::Stage ? "Stage " + std::to_string(current_stage)
                              : gamemode == PlayMode::HundredBall ? std::string("100 balls")
                                                                  : std::string("Classic");
    engine::Object& panel = *GetObject();
    stage_end_banner::Show(panel, isclear ? stage_end_banner::kClearTitle : stage_end_banner::kGameOverTitle,
                           where + scoreWord + std::to_string(score));
    stage_end_banner::SetStars(panel, gamemode == PlayMode::Stage && isclear ? clearstar : -1);
    stage_end_banner::SetNote(panel, RewardNote(pluscarat));

    std::vector<stage_end_banner::Choice> choices;
    if (isclear && gamemode == PlayMode::Stage) {
        choices.push_back({"Button_Next", "button_green", "Next", [this] { Answer(MessageResult::ClearNext); }});
    }
    choices.push_back({"Button_Replay", "button_blue", "Replay", [this] { Answer(MessageResult::ClearReplay); }});
    choices.push_back({"Button_Home", "button_orange", "Leave", [this] { Answer(MessageResult::ClearHome); }});
    stage_end_banner::SetChoices(panel, choices);
    progressReportDue = gamemode == PlayMode::Stage && isclear;
}

void GameClearPanel::OnFrame() {
    if (!isOpen) return;
    openFor += engine::Time::DeltaTime();
    if (openFor > kOpeningSeconds) sequenceAtLastStep = true;
    if (progressReportDue && openFor > kProgressReportDelay) {
        progressReportDue = false;
        SendProgressWhenDue();
    }
}

// The player's progress after a cleared stage, unless this game's own ranking refresh failed.
void GameClearPanel::SendProgressWhenDue() {
    const Account* account = Account::Instance();
    if (account->m_manual_sendreflashserver > 1 || mode != PlayMode::Stage || !cleared) return;
    if (account->RankingNickname.empty() || !device::Current().IsInternetReachable()) return;
    logging::Info("GameClearPanel > the progress after stage {0} goes to the ranking server", stage);
    RankingMgr::Instance()->Check_SendServer_RequestReflashRankList();
}

void GameClearPanel::Answer(MessageResult result) {
    if (!isOpen) return;
    isOpen = false;
    if (auto report = std::move(callback)) {
        callback = nullptr;
        report(result);
    }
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
    if (!sequenceAtLastStep) return false;
    Answer(MessageResult::ClearHome);
    return true;
}

void GameClearPanel::CheckAchievement() {
    logging::WriteOnce(logging::Level::Info,
                       "GameClearPanel.CheckAchievement: the missions notice is not built yet");
}

void GameClearPanel::UpdateMyRankUI() {
    logging::WriteOnce(logging::Level::Info, "GameClearPanel.UpdateMyRankUI: the ranking summary is not built yet");
}
