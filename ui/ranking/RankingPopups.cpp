#include "ui/ranking/RankingPopups.h"

#include <string>
#include <utility>

#include "platform/engine/Ref.h"
#include "platform/engine/Templates.h"
#include "ui/framework/PanelUtility.h"
#include "ui/ranking/RankingPopupTemplates.h"
#include "ui/ranking/UIChangeFlagPanel.h"
#include "ui/ranking/UIRankCreatePopup.h"
#include "ui/ranking/UIRankListPanel.h"
#include "ui/ranking/WarningPanel.h"

namespace ranking_popups {

namespace {

// Each popup is made once in the scene that shows it; the handles empty when the scene goes.
engine::Ref<UIRankCreatePopup>& NicknamePopup() {
    static engine::Ref<UIRankCreatePopup> popup;
    return popup;
}
engine::Ref<UIChangeFlagPanel>& FlagPicker() {
    static engine::Ref<UIChangeFlagPanel> picker;
    return picker;
}
engine::Ref<WarningPanel>& Toast() {
    static engine::Ref<WarningPanel> toast;
    return toast;
}

// Makes the popup from its template (registered on first need), or opens the one made before.
template <typename T>
T* MadeOrOpened(engine::Ref<T>& kept) {
    if (kept) {
        kept->Open();
        return kept.Get();
    }
    const std::string path = std::string(PanelUtility::kTemplateFolder) + std::string(T::kTemplate);
    if (engine::Templates::Find(path) == nullptr) RegisterRankingPopupTemplates();
    kept = PanelUtility::CreatePanel<T>(std::string(T::kTemplate));
    return kept.Get();
}

}  // namespace

void OpenCreateNickname(ScreenCallback onClose) {
    if (UIRankCreatePopup* popup = MadeOrOpened(NicknamePopup())) popup->SetCallback(std::move(onClose));
}

bool OpenRankList(engine::Ref<UIRankListPanel>& cache, ScreenCallback onClose) {
    if (!cache) {
        cache = PanelUtility::CreatePanel<UIRankListPanel>(std::string(UIRankListPanel::kTemplate));
        if (!cache) return false;
    } else {
        cache->Open();
    }
    cache->SetCallback(std::move(onClose), MessageResult::Yes);
    return true;
}

void CloseCreateNickname() {
    if (UIRankCreatePopup* popup = NicknamePopup().Get()) popup->Close();
}

void OpenFlagPicker(ScreenCallback onClose) {
    if (UIChangeFlagPanel* picker = MadeOrOpened(FlagPicker())) picker->SetCallback(std::move(onClose));
}

void ShowWarning(int /*code*/, std::string_view textKey) {
    // The toast plays again for every warning, the one already showing too.
    if (WarningPanel* toast = MadeOrOpened(Toast())) toast->OpenWithText(textKey);
}

}  // namespace ranking_popups
