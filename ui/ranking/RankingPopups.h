#pragma once
// The ranking's small popups as the rank list, the lobby and the ranking exchanges open them: the
// nickname popup, the flag picker and the warning toast. Each is made once in the scene that shows
// it and opened again from then on.

#include <string_view>

#include "platform/engine/Ref.h"
#include "play/screens/ScreenCallback.h"

class UIRankListPanel;

namespace ranking_popups {

// The nickname popup, opened; `onClose` gets its answer once when it closes.
void OpenCreateNickname(ScreenCallback onClose);
// The rank list, made once into the opener's `cache` and opened again from then on; `onClose` gets
// its answer once (Yes when the back key closes it). False when it could not be made (the maker has
// said why).
bool OpenRankList(engine::Ref<UIRankListPanel>& cache, ScreenCallback onClose);
// Closes the nickname popup when it is open (a nickname made, or the player blocked).
void CloseCreateNickname();
// The flag picker, opened; `onClose` is called once when it closes (the chosen flag is then the
// profile's RankingFlag, saved).
void OpenFlagPicker(ScreenCallback onClose);
// The warning toast for `code`; `textKey` is its localised text ("rank" + code), empty for a code
// that has none (the toast keeps the text it had).
void ShowWarning(int code, std::string_view textKey);

}  // namespace ranking_popups
