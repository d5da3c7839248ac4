#include "ui/GamePausePanel.h"

#include <utility>

#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "play/Game.h"
#include "services/ads/AdMgr.h"
#include "ui/StageEndBanner.h"

namespace {

void PlaySound(SoundManager::EffectType effect) { SoundManager::Instance()->PlayEffect(effect); }

}  // namespace

void GamePausePanel::Open(int stagenum, PlayMode gamemode) {
    if (open) return;
    logging::WriteOnce(logging::Level::Info,
                       "GamePausePanel.Open: the pause menu's sound and pass toggles and its help pages are not built "
                       "yet; a card offers resume, restart and home");
    open = true;
    PlaySound(SoundManager::EffectType::sound_popup);
    PreSetting(stagenum, gamemode);
    ShowCard();
    if (Game* game = Game::instance.Get()) game->ChangePanelStopMode();
    AdMgr* ads = AdMgr::Instance();
    ads->Destroy_banner(false);
    ads->ShowSquareBannerAd(false);
    TimeManager::Instance()->Pause();
}

void GamePausePanel::ShowCard() {
    engine::Object& panel = *GetObject();
    stage_end_banner::Show(panel, kTitle, stageLabel);
    stage_end_banner::SetStars(panel, -1);
    stage_end_banner::SetNote(panel, "");
    stage_end_banner::SetChoices(panel, {
                                            {"Button_Resume", "button_green", "Resume", [this] { OnClickResume(); }},
                                            {"Button_Restart", "button_blue", "Restart", [this] { OnClickRestart(); }},
                                            {"Button_Home", "button_orange", "Home", [this] { OnClickHome(); }},
                                        });
}

void GamePausePanel::SetCallback(ScreenCallback callback) {
    onResult = std::move(callback);
    result = MessageResult::Yes;
}

bool GamePausePanel::Close() {
    if (!open) return false;
    open = false;
    helpOpen = false;
    smallPopupOpen = false;
    GetObject()->SetActive(false);
    TimeManager::Instance()->Resume();
    ScreenCallback callback = std::move(onResult);
    onResult = nullptr;
    if (callback) callback(result);
    return true;
}

void GamePausePanel::OnTeardown() {
    if (!open) return;
    // The scene went away with the menu up: nobody is left to answer, but the time must run again.
    open = false;
    onResult = nullptr;
    logging::Info("GamePausePanel > torn down while open; the game time runs again");
    TimeManager::Instance()->Resume();
}

void GamePausePanel::OnClickResume() {
    if (!open) return;
    result = MessageResult::Yes;
    Close();
    PlaySound(SoundManager::EffectType::sound_btn_cancel);
}

void GamePausePanel::OnClickRestart() { Leave(MessageResult::StageReStart); }
void GamePausePanel::OnClickHome() { Leave(MessageResult::StageHome); }

void GamePausePanel::Leave(MessageResult outcome) {
    if (!open) return;
    logging::WriteOnce(logging::Level::Info,
                       "GamePausePanel: the restart and home confirmations are not built yet; the choice is taken at once");
    AdMgr::Instance()->Destroy_Squarebanner(false);
    if (Game* game = Game::instance.Get()) game->m_LastFaceStart();
    PlaySound(SoundManager::EffectType::sound_btn_nomal);
    result = outcome;
    Close();
}

void GamePausePanel::PreSetting(int stagenum, PlayMode gamemode) {
    const bool stageMode = gamemode == PlayMode::Stage;
    shownStage = stageMode ? stagenum : 0;
    stageLabel = stageMode ? Account::Instance()->score_label_stage_key + " " + std::to_string(stagenum) : std::string();
    if (open) ShowCard();
}

bool GamePausePanel::HelpClose() {
    logging::WriteOnce(logging::Level::Info, "GamePausePanel.HelpClose: the help pages are not built yet");
    if (!helpOpen) return false;
    helpOpen = false;
    return true;
}

bool GamePausePanel::SmallPopupClose() {
    logging::WriteOnce(logging::Level::Info,
                       "GamePausePanel.SmallPopupClose: the restart and home confirmations are not built yet");
    if (!smallPopupOpen) return false;
    smallPopupOpen = false;
    return true;
}
