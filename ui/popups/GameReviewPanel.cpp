/*
 * Shows the rating invitation and notes in the profile how far the player went. Open presets No
 * and clears the offer flag without saving; the store press does save.
 */
#include "ui/popups/GameReviewPanel.h"

#include <string>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "ui/popups/AnalyticsEvent.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "ui/popups/PopupButtons.h"
#include "ui/popups/PopupSound.h"

void GameReviewPanel::OnCreate() {
    Panel::OnCreate();
    BindPopupButton(*GetObject(), "Group_Content/Sprite_Background/Button_store", [this] { OnClickStore(); });
    BindPopupButton(*GetObject(), "Group_Content/Sprite_Background/Button_exit", [this] { OnClickExit(); });
}

bool GameReviewPanel::Open() {
    Panel::Open();
    result = MessageResult::No;
    popup_sound::Opened();
    Account::Instance()->_ReviewOn = false;
    return true;
}

void GameReviewPanel::OnClickStore() {
    if (!isOpened) return;
    popup_sound::Confirmed();
    Account* account = Account::Instance();
    LogPopupEvent("btn_Review");
    account->m_seereview = true;
    // Called before the link is opened, so the save does not depend on the player coming back. The
    // ad flag below is set after it.
    SaveDataUtility::Save();
    // Leaving for the store: the app-open ad must not greet the player on the way back.
    account->m_ad_ShowFullScreenAd_ison = true;
    const std::string link = settings::Current().GetString(kStoreLinkSetting);
    // An empty link is never passed to OpenUrl. Either failure is only logged, and the popup still
    // closes with Yes.
    if (link.empty() || !device::Current().OpenUrl(link)) {
        logging::Warning("GameReviewPanel > the store page \"{0}\" could not be opened", link);
    }
    CloseWith(MessageResult::Yes);
}

void GameReviewPanel::OnClickExit() {
    if (!isOpened) return;
    popup_sound::Cancelled();
    CloseWith(MessageResult::Yes);
}
