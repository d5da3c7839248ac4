#pragma once
// SharingButton: shares the game's invitation (a short localised message and the store page) from
// the settings panel and the pause menu. The caller raises AdMgr::appopening_share_click first, so
// that coming back shows no app-open ad. Reports nothing back.
//
// Settings: store.appUrl (the store page of the game).

#include <string>
#include <string_view>

class SharingButton {
public:
    static constexpr std::string_view kTitleKey = "sharename";
    static constexpr std::string_view kMessageKey = "sharemessage2";
    static constexpr std::string_view kChooserTitle = "Share Via";

    void shareText();
    // Shares `text` as plain text with `title` as its subject and title.
    void ShareAndroidText(const std::string& title, const std::string& text);
    // The button's click sound.
    void OnClickButton();

    // The localised message, one line break, then the store link.
    static std::string InvitationText();
};
