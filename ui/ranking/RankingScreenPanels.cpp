/*
 * Passes the screen requests of the ranking exchanges on to the panels that show them. The loading
 * overlay is kept here, while the warning and the nickname popup go to ranking_popups. The rank
 * list and the my-rank box depend on the scene: the lobby's RankingEntry or the game's
 * GameClearPanel takes them, and a scene with neither is just logged.
 */
#include "ui/ranking/RankingScreenPanels.h"

#include <string>

#include "platform/log/Log.h"
#include "ui/GameClearPanel.h"
#include "ui/framework/PanelUtility.h"
#include "ui/lobby/TitlePanel.h"
#include "ui/popups/LoadingPanel.h"
#include "ui/ranking/RankingEntry.h"
#include "ui/ranking/RankingPopups.h"
#include "ui/ranking/UIRankListPanel.h"

void RankingScreenPanels::RegisterTemplates() { UIRankListPanel::RegisterTemplate(); }

void RankingScreenPanels::OpenLoading() {
    if (!loading) {
        // A newly made panel needs no Open call. If the making fails, the handle stays empty and
        // the next call tries again.
        loading = PanelUtility::CreatePanel<LoadingPanel>(std::string(LoadingPanel::kTemplate));
        return;
    }
    loading->Open();
}

void RankingScreenPanels::CloseLoading() {
    if (loading) loading->Close();
}

void RankingScreenPanels::ShowWarning(int code, std::string_view textKey) { ranking_popups::ShowWarning(code, textKey); }

void RankingScreenPanels::CloseNicknamePopup() { ranking_popups::CloseCreateNickname(); }

void RankingScreenPanels::OpenRankList(std::string_view scene) {
    RankingEntry* lobby = RankingEntry::Current();
    // The scene's name and a living entry are both required; without the entry the call falls
    // through to the log line.
    if (scene == TitlePanel::kSceneName && lobby != nullptr) {
        lobby->Open_RankList();
        return;
    }
    GameClearPanel* result = GameClearPanel::instance.Get();
    if (scene == "Game" && result != nullptr) {
        result->Open_RankList();
        return;
    }
    logging::WriteOnce(logging::Level::Info, "ranking: the rank list of the scene \"" + std::string(scene) + "\" is not built yet");
}

void RankingScreenPanels::UpdateMyRank(std::string_view scene) {
    RankingEntry* lobby = RankingEntry::Current();
    // Chooses the target in the same way as OpenRankList, so the list and the box belong to the
    // same screen.
    if (scene == TitlePanel::kSceneName && lobby != nullptr) {
        lobby->UpdateMyRankUI();
        return;
    }
    GameClearPanel* result = GameClearPanel::instance.Get();
    if (scene == "Game" && result != nullptr) {
        result->UpdateMyRankUI();
        return;
    }
    logging::WriteOnce(logging::Level::Info, "ranking: the my-rank box of the scene \"" + std::string(scene) + "\" is not built yet");
}
