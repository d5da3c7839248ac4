/*
 * Runs the consent scene as a chain of routines. OnBegin sets off the sign-in and the permission
 * request, brings up the consent and ad managers and starts LoadEnd_UMP, which polls once a frame
 * until the consent step has ended or its time is used up; LoadDelayCo and StartNext then prepare
 * the profile and change the scene. Use has to come before OnBegin, which looks for the permission
 * link only once. The permission answer runs beside this chain and never holds it up.
 */
#include "ui/start/GDPRManager.h"

#include <string>
#include <utility>

#include "core/profile/Account.h"
#include "core/time/GlobalVariables.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UIRoot.h"
#include "services/ads/AdMgr.h"
#include "services/consent/Admgr_UMP.h"
#include "services/games/GooglePlayMgr.h"
#include "ui/consent/ConsentFormScreen.h"

namespace {

constexpr float kDefaultStepLimitSeconds = 30.0f;
// The first ball skin, which every profile owns.
constexpr int kFirstBallSkin = 2;

// Built on the first call. Until Use has run both links are empty, which OnBegin and
// OnNotificationPermission each test for.
GDPRManager::Links& InstalledLinks() {
    static GDPRManager::Links links;
    return links;
}

float StepLimitSeconds() {
    return settings::Current().GetPositiveFloat("startScenes.consentStepLimitSeconds", kDefaultStepLimitSeconds);
}

// A manager that does not exist counts as a step not yet ended, so LoadEnd_UMP keeps waiting up to
// its limit.
bool ConsentStepEnded() { return Admgr_UMP::Exists() && Admgr_UMP::Instance()->m_init; }

// The player is reading the game's consent form: that wait is theirs.
bool ConsentFormUp() { return ConsentFormScreen::Exists() && ConsentFormScreen::Instance()->FormShown() != nullptr; }

}  // namespace

void GDPRManager::Use(Links links) { InstalledLinks() = std::move(links); }

void GDPRManager::OnBegin() {
    if (ui::UIRoot* root = m_uiroot.Get()) root->m_check_UpdateScale = true;
    GooglePlayMgr::Instance()->activePlayGame();
    if (const auto& ask = InstalledLinks().askNotificationPermission) ask(&GDPRManager::OnNotificationPermission);
    // The consent manager, then the ad manager, which runs the consent step from the next frame on
    // (only once per run: both are kept).
    Admgr_UMP::Instance();
    AdMgr::Instance();
    StartRoutine(LoadEnd_UMP());
}

// Static, and it touches nothing but the calendar link, so an answer that arrives after the scene
// has changed needs no live controller.
void GDPRManager::OnNotificationPermission(bool granted) {
    GlobalVariables* calendar = InstalledLinks().calendar;
    if (calendar == nullptr || !calendar->IsInitialized()) {
        logging::Info("GDPRManager > notification permission {0} before the reminders' switch was read; the switch "
                      "keeps its stored value",
                      granted ? "granted" : "denied");
        return;
    }
    if (granted) {
        calendar->AlarmOn();
    } else {
        calendar->AlarmOff();
    }
}

engine::Routine GDPRManager::LoadEnd_UMP() {
    const float limit = StepLimitSeconds();
    float waited = 0.0f;
    while (!ConsentStepEnded()) {
        co_await engine::Wait::NextFrame();
        // Only frames without the form count. With a limit of 30 s, 10 s of waiting followed by a
        // minute of reading still leaves 20 s once the form closes.
        if (!ConsentFormUp()) waited += engine::Time::RealDeltaTime();
        if (waited >= limit) {
            logging::Warning("GDPRManager > the consent step has not ended after {0} s; going on to the start scene",
                             limit);
            break;
        }
    }
    StartRoutine(LoadDelayCo());
}

engine::Routine GDPRManager::LoadDelayCo() {
    co_await engine::Wait::EndOfFrame();
    StartNext();
}

void GDPRManager::StartNext() {
    Account* account = Account::Instance();
    if (account->RankingFlag == 0) account->CheckFlagLanguage();
    // Zero means no skip is possible: the skin has not been chosen yet. A profile that already has
    // one keeps it.
    if (account->m_use_millile == 0) {
        account->m_use_millile = kFirstBallSkin;
        account->m_shop_millile_2 = true;
    }
    engine::Scenes::LoadScene(std::string(kNextScene));
}

void GDPRManager::OnFrame() {
    if (engine::Engine::Current().Input().BackKeyDown()) device::Current().Quit();
}

void GDPRManager::OpenLink_policy_gdpr() {
    const std::string link = settings::Current().GetString("links.consentPolicy");
    if (link.empty() || !device::Current().OpenUrl(link)) {
        logging::Warning("GDPRManager > the consent policy \"{0}\" could not be opened", link);
    }
}
