#pragma once
// What the ranking exchanges show: the loading overlay, the warning toast, the nickname popup's
// close, the rank lists and the my-rank boxes. The ui installs its screens; until it does, every
// call only logs what would have been shown.

#include <string_view>

class RankingScreens {
public:
    virtual ~RankingScreens() = default;

    // The input-blocking loading overlay. Opening it while it is open keeps the one overlay;
    // closing it when it is closed does nothing.
    virtual void OpenLoading() = 0;
    virtual void CloseLoading() = 0;
    // The warning toast; `textKey` is its localised text ("rank" + code), empty for a code that
    // has none (the toast then keeps the text it had).
    virtual void ShowWarning(int code, std::string_view textKey) = 0;
    // Closes the nickname popup when it is open.
    virtual void CloseNicknamePopup() = 0;
    // The rank list of the screen showing: the lobby's in "Title", the result screen's in "Game".
    virtual void OpenRankList(std::string_view scene) = 0;
    // That screen's my-rank box, after a new list arrived (nothing when the screen is not there).
    virtual void UpdateMyRank(std::string_view scene) = 0;

    // The installed screens, or nullptr. Not owned.
    static RankingScreens* Installed() { return Slot(); }
    static void Install(RankingScreens* screens) { Slot() = screens; }
    // The installed screens, or the ones that only log.
    static RankingScreens& Current();

private:
    static RankingScreens*& Slot() {
        static RankingScreens* installed = nullptr;
        return installed;
    }
};
