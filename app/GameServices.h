#pragma once
// GameServices: the services a desktop run of the game is wired to, made once at start-up: crash
// reports and analytics, the games service with the cloud saved game, the consent step and the ad
// manager with its upkeep, the store and the purchase report, the reminders, the game's texts, the
// mission table and the calendar, and the profile's links to them. It only makes and wires them: the
// start scenes start them at their steps (StartManager::KeptObjects).

#include <filesystem>
#include <memory>

#include "core/tables/DBMgr.h"
#include "core/time/GlobalVariables.h"
#include "platform/text/Localization.h"
#include "services/ads/desktop/HouseAdNetwork.h"
#include "services/analytics/DesktopAnalyticsServices.h"
#include "services/consent/desktop/DesktopConsentModule.h"
#include "services/games/desktop/DesktopGamesService.h"
#include "services/notifications/desktop/DesktopNotifications.h"
#include "platform/net/CurlHttpClient.h"
#include "services/store/BillingMgr.h"
#include "services/store/StoreManager.h"
#include "services/store/desktop/DesktopTestStore.h"
#include "ui/store/PurchaseConfirmScreen.h"
#include "ui/ads/HouseAdScreen.h"
#include "ui/consent/ConsentFormScreen.h"
#include "ui/start/StartManager.h"

namespace settings {
class Settings;
}

class GameServices {
public:
    // After the engine, the settings and the preference store exist; arms the crash reports.
    GameServices(const std::filesystem::path& dataDirectory, const settings::Settings& configuration);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Reads the game's texts and links the profile to the mission table, the calendar, analytics
    // and the texts. Before the first scene.
    void LinkProfile();
    // What the start scene's service loader starts: the calendar, the mission table, the store.
    StartManager::KeptObjects KeptObjects();

private:
    DesktopAnalyticsServices analytics;
    games::DesktopGamesService gamesService;
    // The house ads and the consent form, drawn by the game's own screens.
    HouseAdScreen::Presenter houseAds;
    HouseAdNetwork adNetwork;
    ConsentFormScreen::Presenter consentForm;
    DesktopConsentModule consent;
    std::unique_ptr<DesktopNotifications> notifications;
    // Purchases: the desktop test store, its confirmation, and the purchase report over HTTPS.
    net::CurlHttpClient purchaseHttp;
    BillingMgr billing;
    PurchaseConfirmScreen::Presenter purchaseConfirmation;
    DesktopTestStore testStore;
    StoreManager store;
    text::Localization texts;
    DBMgr missions;
    GlobalVariables calendar;
};
