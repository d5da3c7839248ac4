// The lobby's buttons: the game starts and the close that leaves for the game, the shop, the
// settings, the missions, the ranking and the maker's other games.

#include <algorithm>
#include <array>
#include <string>

#include "core/profile/Account.h"
#include "core/stages/PlayMode.h"
#include "core/stages/StageIdText.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Tween.h"
#include "play/GameRun.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseMgr.h"
#include "ui/ShopPanel.h"
#include "ui/lobby/TitlePanel.h"
#include "ui/missions/AchieveMentPanel.h"
#include "ui/ranking/RankingEntry.h"
#include "ui/settings/GameSettingPanel.h"

namespace {

// The stages whose start from the lobby is also logged on its own.
constexpr std::array<int, 7> kLoggedStarts{10, 20, 30, 40, 50, 80, 100};
// The maker's page in the app store.
constexpr std::string_view kMoreGamesSetting = "store.developerUrl";
// The cover of a reload lies over the settings (the popups stand at 60), below the overlays.
constexpr int kReloadCoverDepth = 65;

}  // namespace

// Takes the one start the lobby allows: the first caller gets true and later ones false, so a
// second press during the fade cannot change the mode or begin another start. Nothing in these
// handlers lowers m_stagestart again.
bool TitlePanel::BeginStart() {
    if (m_stagestart) return false;
    m_stagestart = true;
    return true;
}

// Tests the latch without taking it, because a stage that cannot be played must leave the start
// buttons working; BeginStart runs once the stage has passed. Its result needs no check there, as
// the test at the top has already settled it.
void TitlePanel::OnMoveStage(int stage) {
    if (m_stagestart) return;
    std::string failure;
    if (!GameRun::StageCanBePlayed(stage, &failure)) {
        logging::Warning("TitlePanel > {0}", failure);
        return;
    }
    Account* account = Account::Instance();
    // InternalClose hands this number to GameRun::EnterGame, so it is set before the close begins.
    account->select_stagenum = stage;
    const std::string number = StageIdText(stage);
    // Only the listed stages get an event of their own: 50 does, 60 does not.
    if (std::find(kLoggedStarts.begin(), kLoggedStarts.end(), stage) != kLoggedStarts.end()) Log("stage" + number + "_start");
    if (FirebaseMgr::Exists()) FirebaseMgr::Instance()->FireBaseLog_StageStart_Lobby(number);
    account->m_gameplay_replay = false;
    account->GameMode(StoredNumberOf(PlayMode::Stage));
    BeginStart();
    StartRoutine(DelayClose());
    PlayButtonSound();
}

void TitlePanel::OnClickPlay() { OnMoveStage(NextStage()); }

void TitlePanel::OnClickClassicMode() {
    // Nothing further down can refuse this start, so the latch is taken first. select_stagenum
    // keeps its earlier value and still goes to EnterGame beside the classic mode.
    if (!BeginStart()) return;
    Log("classic_start_lobby");
    Account::Instance()->GameMode(StoredNumberOf(PlayMode::Classic));
    StartRoutine(DelayClose());
    PlayButtonSound();
}

void TitlePanel::OnClick100ballMode() {
    if (!BeginStart()) return;
    Log("ball_100_start_lobby");
    Account::Instance()->GameMode(StoredNumberOf(PlayMode::HundredBall));
    StartRoutine(DelayClose());
    PlayButtonSound();
}

// Both ways out of the lobby, the game start and the scene reload, run through this routine;
// m_isreload tells InternalClose which one it is. The cover fades in from alpha 0 to 1 and the
// wait lasts as long as the fade, so the lobby closes behind a full cover. A missing cover or
// tween only drops the fade.
engine::Routine TitlePanel::DelayClose() {
    if (engine::Object* cover = m_screen.Get()) cover->SetActive(true);
    if (ui::TweenAlpha* fade = m_screen_ta.Get()) {
        fade->delay = 0.0f;
        fade->from = 0.0f;
        fade->to = 1.0f;
        fade->duration = kDelayCloseSeconds;
        fade->PlayForward();
        fade->ResetToBeginning();
    }
    co_await engine::Wait::RealSeconds(kDelayCloseSeconds);
    Close();
    co_await engine::Wait::NextFrame();
}

bool TitlePanel::Close() {
    // A refused close keeps the banner, which goes only with a lobby that really closes.
    if (!Panel::Close()) return false;
    if (AdMgr::Exists()) AdMgr::Instance()->Destroy_banner(false);
    return true;
}

void TitlePanel::InternalClose() {
    Panel::InternalClose();
    // The reload has to return here, or the game would be entered as well.
    if (m_isreload) {
        engine::Scenes::LoadScene(std::string(kSceneName));
        return;
    }
    // The game scene starts from the profile's choice; a kept board of that stage continues.
    Account* account = Account::Instance();
    GameRun::EnterGame(PlayModeOf(account->GameMode()), account->select_stagenum);
}

void TitlePanel::ReLoadScene() {
    if (engine::Object* cover = m_screen.Get()) {
        if (ui::Panel* panel = cover->GetComponent<ui::Panel>()) {
            panel->SetDepth(kReloadCoverDepth);
            panel->SetSortingOrder(0);
        }
    }
    // Raised before the routine starts, since InternalClose would otherwise enter the game.
    m_isreload = true;
    StartRoutine(DelayClose());
}

void TitlePanel::OnClickStore() { OpenShop(1); }

void TitlePanel::OnClickStore_Package() { OpenShop(2); }

// The shop (made once and kept) on `tab`: 1 the carats, 2 the packages.
void TitlePanel::OpenShop(int tab) {
    PlayButtonSound();
    // The member hides the class of the same name, so the class is written ::ShopPanel. The shop
    // becomes a sibling of the lobby, under the same parent.
    if (!ShopPanel) ShopPanel = ::ShopPanel::Create(*GetObject()->Parent());
    ::ShopPanel* shop = ShopPanel.Get();
    if (shop == nullptr) return;
    shop->Open(tab);
    shopopen = true;
    engine::Ref<TitlePanel> self(this);
    // Holds a Ref, so an answer that comes after the lobby is gone does nothing. The balance is
    // shown afresh after any answer, while shopopen falls only on Yes.
    shop->SetCallback([self](MessageResult answer) {
        TitlePanel* lobby = self.Get();
        if (lobby == nullptr) return;
        if (answer == MessageResult::Yes) lobby->shopopen = false;
        lobby->ShowBalance();
    });
}

void TitlePanel::OnClickSettingPanel() {
    GameSettingPanel* settings = m_PanelSetting.Get();
    if (settings == nullptr) return;
    AdMgr::Instance()->Destroy_banner(false);
    AdMgr::Instance()->ShowSquareBannerAd(false);
    Log("setting");
    settingpanelon = true;
    // The answer is set before the panel opens: a panel that answers at once still reaches it.
    engine::Ref<TitlePanel> self(this);
    settings->SetCallback([self](MessageResult answer) {
        // Undoes the swap made when the settings opened. It comes before the lobby is looked up,
        // so the banner returns even if the lobby is gone.
        AdMgr::Instance()->Destroy_Squarebanner(false);
        AdMgr::Instance()->ShowBannerAd(false);
        TitlePanel* lobby = self.Get();
        if (lobby == nullptr) return;
        if (answer == MessageResult::ReturnLobbyScene) lobby->ReLoadScene();
        if (answer == MessageResult::Yes) lobby->settingpanelon = false;
    });
    settings->Open();
    PlayButtonSound();
}

void TitlePanel::OnClickAchieveMentPanel() {
    if (!m_PanelAchieveMent) m_PanelAchieveMent = AchieveMentPanel::Create(*GetObject()->Parent());
    AchieveMentPanel* missions = m_PanelAchieveMent.Get();
    if (missions == nullptr) return;
    achievementpanelon = true;
    Log("btn_AchieveMent_lobby");
    engine::Ref<TitlePanel> self(this);
    missions->SetCallback([self](MessageResult answer) {
        TitlePanel* lobby = self.Get();
        // The missions panel reports Yes when it closes. Claims may have changed both missions and
        // carats by then, so both displays are refreshed.
        if (lobby == nullptr || answer != MessageResult::Yes) return;
        lobby->achievementpanelon = false;
        lobby->CheckAchievement();
        lobby->ShowBalance();
    });
    missions->Open(1);
    PlayButtonSound();
}

void TitlePanel::OnClickRanking() {
    if (RankingEntry* entry = ranking.Get()) entry->ShowRanking();
}

void TitlePanel::OnMoreGamesBtn() {
    Log("btn_MoreGames_lobby");
    PlayButtonSound();
    const std::string link = settings::Current().GetString(kMoreGamesSetting);
    // Without a link the handler stops before the ad flag is raised, as the player stays in the
    // app.
    if (link.empty()) {
        logging::Warning("TitlePanel > no link to the maker's other games (setting {0})", kMoreGamesSetting);
        return;
    }
    // The player leaves the app: no app-open ad when they come back.
    Account::Instance()->m_ad_ShowFullScreenAd_ison = true;
    if (!device::Current().OpenUrl(link)) logging::Warning("TitlePanel > the maker's page {0} could not be opened", link);
}
