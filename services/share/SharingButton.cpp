/*
 * Shares the game's invitation. shareText fetches the localised title and InvitationText, and
 * ShareAndroidText packs both into a ShareRequest for the current share sheet. The click sound is
 * separate: OnClickButton plays it and shares nothing.
 */
#include "services/share/SharingButton.h"

#include "core/sound/SoundManager.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "services/share/ShareSheet.h"

std::string SharingButton::InvitationText() {
    const std::string storeLink = settings::Current().GetString("store.appUrl");
    // A missing link only draws a warning; the message is still shared and then ends with the line
    // break.
    if (storeLink.empty()) logging::WriteOnce(logging::Level::Warning, "Share > store.appUrl is not set; shared without a link");
    return text::CurrentLocalization().Get(kMessageKey) + "\n" + storeLink;
}

void SharingButton::shareText() { ShareAndroidText(text::CurrentLocalization().Get(kTitleKey), InvitationText()); }

void SharingButton::ShareAndroidText(const std::string& title, const std::string& text) {
    ShareRequest request;
    request.chooserTitle = std::string(kChooserTitle);
    request.mimeType = "text/plain";
    request.subject = title;
    request.title = title;
    request.text = text;
    if (!ShareSheet::Current().Share(request)) logging::Info("Share > nothing on this device could share the invitation");
}

void SharingButton::OnClickButton() { SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_btn_nomal); }
