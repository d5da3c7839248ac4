#include "ui/GameResultPanel.h"

#include <string>
#include <utility>

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "play/Game.h"
#include "services/ads/AdMgr.h"
#include "ui/StageEndBanner.h"

GameResultPanel* GameResultPanel::Create(engine::Object& parent) {
    return engine::CreateObject(std::string(kName), &parent)->AddComponent<GameResultPanel>();
}

void GameResultPanel::Open(int /*result*/, int continue_count, bool continue_ad) {
    logging::WriteOnce(logging::Level::Info,
                       "GameResultPanel.Open: the continue offer's shop, +30 video and countdown are not built yet; "
                       "an end panel offers carats, a video or giving up");
    shownContinueCount = continue_count;
    adOffered = continue_ad;
    price = Game::ContinuePrice(continue_count);
    isOpen = true;
    videoPending = false;
    videoClosed = false;
    stage_end_banner::Show(*GetObject(), stage_end_banner::kGameOverTitle, "A brick passed the last line");
    stage_end_banner::SetStars(*GetObject(), -1);
    ShowChoices();
}

void GameResultPanel::ShowChoices() {
    const int balance = Account::Instance()->m_myqelvo;
    stage_end_banner::SetNote(*GetObject(), "You have " + std::to_string(balance) + " carats");
    const bool videoReady = AdMgr::Instance()->CheckRewardAD();
    stage_end_banner::SetChoices(
        *GetObject(),
        {{"Button_Carats", "button_green", "Continue  " + std::to_string(price) + " carats", [this] { OnClickResume(); },
          balance >= price},
         {"Button_Video", "button_purple", videoReady ? "Continue by video" : "No video ready", [this] { OnClickVideo(); },
          videoReady},
         {"Button_GiveUp", "button_orange", "Give up", [this] { OnClickClose(); }}});
}

void GameResultPanel::OnClickResume() {
    if (!isOpen || videoPending) return;
    // The game scene charges the carats; a balance that does not cover the price gets no continue.
    if (Account::Instance()->m_myqelvo < price) {
        stage_end_banner::SetNote(*GetObject(), "Not enough carats for this continue");
        return;
    }
    Answer(MessageResult::Yes);
}

void GameResultPanel::OnClickVideo() {
    if (!isOpen || videoPending) return;
    AdMgr* ads = AdMgr::Instance();
    if (!ads->CheckRewardAD()) return;
    videoPending = true;
    ads->ShowRewardAd(
        [this](AdMgr::ADRewardType answer) {
            if (answer == AdMgr::ADRewardType::Close) {
                videoClosed = true;
                sinceVideoClosed = 0.0f;
            } else if (answer != AdMgr::ADRewardType::Playing) {
                videoPending = false;
            }
        },
        kVideoSpot);
}

void GameResultPanel::OnClickClose() {
    if (!isOpen || videoPending) return;
    Answer(MessageResult::No);
}

void GameResultPanel::OnFrame() {
    if (!videoClosed) return;
    // The reward is raised with the close or just after it.
    sinceVideoClosed += engine::Time::RealDeltaTime();
    if (sinceVideoClosed <= kRewardReadDelay) return;
    videoClosed = false;
    videoPending = false;
    Account* account = Account::Instance();
    if (!account->m_videoview_result) {
        ShowChoices();
        return;
    }
    account->m_videoview_result = false;
    Answer(MessageResult::ADOk);
}

void GameResultPanel::Answer(MessageResult result) {
    if (!isOpen) return;
    isOpen = false;
    GetObject()->SetActive(false);
    if (auto report = std::move(callback)) {
        callback = nullptr;
        report(result);
    }
}
