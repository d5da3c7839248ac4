#include "ui/ranking/RankingPopups.h"

#include <string>

#include "platform/log/Log.h"

// (being built: each says so once in the log)

namespace ranking_popups {

void OpenCreateNickname(ScreenCallback /*onClose*/) {
    logging::WriteOnce(logging::Level::Info, "ranking: the nickname popup is not built yet");
}

void CloseCreateNickname() {}

void OpenFlagPicker(ScreenCallback /*onClose*/) {
    logging::WriteOnce(logging::Level::Info, "ranking: the flag picker is not built yet");
}

void ShowWarning(int code, std::string_view textKey) {
    logging::Info("ranking: warning {0} ({1}) would show", code, std::string(textKey));
}

}  // namespace ranking_popups
