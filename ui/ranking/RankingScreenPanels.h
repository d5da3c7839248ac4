#pragma once
// The ranking exchanges' screens as the game shows them: the loading overlay ("loading", made once
// per scene and opened again), the warning toast and the nickname popup's close (the ranking's
// popups), and the rank list and my-rank box of the lobby or of the game scene's result screen.

#include <string_view>

#include "platform/engine/Ref.h"
#include "services/ranking/RankingScreens.h"

class LoadingPanel;

class RankingScreenPanels final : public RankingScreens {
public:
    // Registers the ranking's panel templates with the engine's templates.
    static void RegisterTemplates();

    void OpenLoading() override;
    void CloseLoading() override;
    void ShowWarning(int code, std::string_view textKey) override;
    void CloseNicknamePopup() override;
    void OpenRankList(std::string_view scene) override;
    void UpdateMyRank(std::string_view scene) override;

private:
    engine::Ref<LoadingPanel> loading;
};
