#include "services/ranking/RankingScreens.h"

#include "platform/log/Log.h"

namespace {

// Stands in while the ui has installed no ranking screens: one line per call, nothing shown.
class LoggedRankingScreens final : public RankingScreens {
public:
    void OpenLoading() override { logging::Info("ranking > (no ranking screens) the loading overlay opens"); }
    void CloseLoading() override { logging::Info("ranking > (no ranking screens) the loading overlay closes"); }
    void ShowWarning(int code, std::string_view textKey) override {
        logging::Info("ranking > (no ranking screens) warning {0}, text \"{1}\"", code, textKey);
    }
    void CloseNicknamePopup() override { logging::Info("ranking > (no ranking screens) the nickname popup closes"); }
    void OpenRankList(std::string_view scene) override {
        logging::Info("ranking > (no ranking screens) the rank list opens in \"{0}\"", scene);
    }
    void UpdateMyRank(std::string_view scene) override {
        logging::Info("ranking > (no ranking screens) the my-rank box refreshes in \"{0}\"", scene);
    }
};

}  // namespace

RankingScreens& RankingScreens::Current() {
    static LoggedRankingScreens logged;
    // Read afresh on each call; a caller that kept the result would miss a later Install.
    RankingScreens* installed = Installed();
    return installed != nullptr ? *installed : logged;
}
