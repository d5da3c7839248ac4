/*
 * Prepares layout and language for the run, then holds the first scene until the version check has
 * ended or timed out. OnCreate installs the default server calls, so a replacement has to be set
 * after it and before OnBegin. OnBegin starts the check and SceneToGame, or goes straight to
 * SceneToGame2 when offline. OnFrame and SceneToGame share one flag in Account: while it is up,
 * the dots run and the answers are polled. The start call must therefore raise it before
 * SceneToGame first tests it, or the wait is skipped.
 */
#include "ui/start/VersionCheckManager.h"

#include "core/profile/Account.h"
#include "core/profile/GlobalDefine.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/text/LabelLocalization.h"
#include "platform/text/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/UIRoot.h"
#include "services/ranking/Client.h"
#include "services/ranking/RankingMgr.h"
#include "ui/settings/LanguageChoice.h"

namespace {

constexpr float kDefaultCheckLimitSeconds = 20.0f;

float CheckLimitSeconds() {
    return settings::Current().GetPositiveFloat("startScenes.versionCheckLimitSeconds", kDefaultCheckLimitSeconds);
}

// The store page of the game, as the start-up set it, else the setting.
std::string StoreLink() {
    if (!GlobalDefine::APP_STORE_URL.empty()) return GlobalDefine::APP_STORE_URL;
    return settings::Current().GetString("store.appUrl");
}

}  // namespace

void VersionCheckManager::OnCreate() {
    if (ui::UIRoot* root = m_uiroot.Get()) root->m_check_UpdateScale = true;
    serverCheck.start = [] { RankingMgr::Instance()->start_CheckServerVersion(); };
    serverCheck.poll = [] { Client::Instance()->GetDataConnect(); };
}

void VersionCheckManager::OnBegin() {
    Calculate_SafeArea();
    // The language is picked before the first CheckingText, which looks its key up in the current
    // localisation.
    CheckLanguage();
    m_LoadingTotalSec = 0.0f;
    loading_message = std::string(kCheckingTextKey);
    if (device::Current().IsInternetReachable()) {
        if (ui::Label* label = m_LoadingLabel.Get()) label->SetText(CheckingText());
        if (serverCheck.start) serverCheck.start();
        StartRoutine(SceneToGame());
    } else {
        StartRoutine(SceneToGame2());
    }
}

void VersionCheckManager::OnFrame() {
    if (!Account::Instance()->m_Receive_First_ConnectServer) return;
    m_LoadingTotalSec += engine::Time::RealDeltaTime();
    // A full cycle is 4 * 0.5 = 2 s, and at 1.2 s the line carries two dots. On the wrap the frame
    // returns early, so the three dots stay for one more frame before the bare text.
    if (m_LoadingTotalSec >= static_cast<float>(kDotSteps) * kDotSeconds) {
        m_LoadingTotalSec = 0.0f;
        return;
    }
    std::string line = CheckingText();
    for (int dot = static_cast<int>(m_LoadingTotalSec / kDotSeconds); dot > 0; --dot) line += " .";
    if (ui::Label* label = m_LoadingLabel.Get()) label->SetText(line);
}

engine::Routine VersionCheckManager::SceneToGame() {
    const double limit = CheckLimitSeconds();
    const double startedAt = engine::Time::RealTime();
    while (Account::Instance()->m_Receive_First_ConnectServer) {
        if (engine::Time::RealTime() - startedAt >= limit) {
            logging::Warning("VersionCheckManager > the version check has not ended after {0} s; going on without it",
                             limit);
            break;
        }
        if (serverCheck.poll) serverCheck.poll();
        co_await engine::Wait::Seconds(kPollSeconds);
    }
    // Also reached after the time limit. Any value other than a refusal, a missing answer
    // included, goes on to the next scene.
    if (Account::Instance()->Connected_Server == kVersionRefused) {
        ShowPopup();
        co_return;
    }
    StartRoutine(SceneToGame2());
}

engine::Routine VersionCheckManager::SceneToGame2() {
    engine::Scenes::LoadScene(std::string(kNextScene));
    // Nothing depends on the length of this wait, but a C++ function is a coroutine only if its
    // body has a co_ keyword, and this is the one here.
    co_await engine::Wait::Seconds(kPollSeconds);
}

void VersionCheckManager::ShowPopup() {
    logging::Info("VersionCheckManager > this version of the game is no longer served; asking for the update");
    if (ui::Label* label = m_LoadingLabel.Get()) label->SetText("");
    engine::Object* popup = m_OnePopup.Get();
    if (popup == nullptr) return;
    popup->SetActive(true);
    popup->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// Being active is not enough, since the popup is parked off the origin until shown. The exact
// comparison works because ShowPopup writes plain zeros.
bool VersionCheckManager::IsPopupShown() const {
    const engine::Object* popup = m_OnePopup.Get();
    return popup != nullptr && popup->ActiveInHierarchy() && popup->LocalPosition() == engine::Vec3{};
}

void VersionCheckManager::ClickBtn() {
    const std::string link = StoreLink();
    // An empty link is never passed to OpenUrl. The game quits whether or not the page opened.
    if (link.empty() || !device::Current().OpenUrl(link)) {
        logging::Warning("VersionCheckManager > the store page \"{0}\" could not be opened", link);
    }
    device::Current().Quit();
}

void VersionCheckManager::Calculate_SafeArea() {
    const device::DeviceFacilities& device = device::Current();
    const float safeHeight = device.GetSafeArea().height;
    const float screenHeight = static_cast<float>(device.Screen().height);
    if (device.ApiLevel() < ui::UIRoot::kSafeAreaApiLevel) return;
    if (safeHeight <= 0.0f || screenHeight <= 0.0f || safeHeight == screenHeight) return;
    Account* account = Account::Instance();
    // A screen 2400 high with a safe height of 2280 gives a scale of 0.95 and a move of 60, half
    // the lost height. The early returns above leave both account values as they were.
    account->m_safearea_changescale = safeHeight / screenHeight;
    account->m_safearea_ingamemove = (screenHeight - safeHeight) * 0.5f;
}

void VersionCheckManager::CheckLanguage() {
    const device::DeviceLocale locale = device::Current().Locale();
    Account::Instance()->DeviceLanguage = locale.country;
    text::Localization& texts = text::CurrentLocalization();
    const std::string key = LanguageChoice::StartLanguage(locale, texts);
    // A key without a matching language leaves the current one in place.
    if (texts.HasLanguage(key)) texts.SetLanguage(key);
}

std::string VersionCheckManager::CheckingText() const {
    return text::LocalizeLabel(text::CurrentLocalization(), loading_message, ui::LocalizedLabel::LastLanguage()).text;
}
