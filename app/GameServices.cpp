/*
 * Wires the desktop services together and publishes them through static Install and UseCalendar
 * calls, so that code elsewhere can reach them without knowing this class. The constructor
 * publishes the platform services, LinkProfile then adds the texts, the calendar and the account's
 * links, and the destructor withdraws what it lists while the members are still alive. The
 * published pointers lead into this object, which therefore has to outlive their users.
 */
#include "app/GameServices.h"

#include "core/profile/Account.h"
#include "platform/device/DeviceFacilities.h"
#include "core/tables/Cryptography.h"
#include "core/tables/CsvReader.h"
#include "platform/engine/Assets.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/games/GooglePlayMgr.h"
#include "services/notifications/PushMgr.h"
#include "ui/lobby/LobbyRewards.h"

// Members are built in the order the class declares them, not the order written here. Several take
// a reference to an earlier one (adNetwork to houseAds, billing to purchaseHttp, store to
// testStore and billing), so moving a declaration can hand out an object that is not built yet.
GameServices::GameServices(const std::filesystem::path& dataDirectory, const settings::Settings& configuration)
    : analytics(dataDirectory),
      gamesService(dataDirectory, configuration),
      adNetwork(houseAds, HouseAdNetwork::Config::FromSettings(configuration)),
      consent(consentForm, DesktopConsentModule::Config::FromSettings(configuration)),
      notifications(DesktopNotifications::FromSettings(dataDirectory, configuration)),
      purchaseHttp(configuration.GetString("purchaseServer.caFile")),
      billing(purchaseHttp, configuration.GetString("purchaseServer.baseUrl"), device::Current().ApplicationId(),
              BillingMgr::Limits::FromSettings()),
      testStore(engine::Assets::ReadText(configuration.GetString("store.desktop.catalogue")).value_or(""),
                device::Current().ApplicationId()),
      store(testStore, billing) {
    testStore.confirmation = &purchaseConfirmation;
    PurchaseReportResend::Install(&billing);
    games::GamesService::Install(&gamesService);
    AdsSdk::Install(&adNetwork);
    ConsentModule::Install(&consent);
    LocalNotifications::Install(notifications.get());
    notifications->StartWatching();
    // The profile's snapshot goes to the games service's saved game; the profile load decides
    // whether this run may write it (a cloud that could not be read is not written over).
    CloudSave::Install(GooglePlayMgr::Instance());
}

GameServices::~GameServices() {
    // Withdraws the cloud save only if it is still the one installed here. Exists() is asked first
    // so that the teardown does not call Instance() on a manager that is not there.
    if (CloudSave::Installed() == static_cast<CloudSave*>(GooglePlayMgr::Exists() ? GooglePlayMgr::Instance() : nullptr)) {
        CloudSave::Install(nullptr);
    }
    games::GamesService::Install(nullptr);
    AdsSdk::Install(nullptr);
    ConsentModule::Install(nullptr);
    PushMgr::UseCalendar(nullptr);
    LobbyRewards::UseCalendar(nullptr);
    LocalNotifications::Install(nullptr);
    PurchaseReportResend::Install(nullptr);
    // The links hold lambdas that capture `this` and a pointer to `missions`, so they are emptied
    // before those go away.
    if (Account::Exists()) Account::Instance()->links = AccountLinks{};
    text::SetCurrentLocalization(nullptr);
}

void GameServices::LinkProfile() {
    // Both the read and the parse must succeed before `texts` is published; the links below are
    // set either way.
    if (const auto table = engine::Assets::ReadText("Localization/texts.tsv"); table && texts.LoadText(*table)) {
        text::SetCurrentLocalization(&texts);
    } else {
        logging::Warning("GameServices > the game's texts could not be read: the screens show their keys");
    }
    // The mission table is read and the calendar initialised by the start scene's steps.
    const TextResourceLoader packedText = [](const std::string& path) { return engine::Assets::ReadText(path); };
    missions.SetCsvReader(CsvReader(packedText, Cryptography(settings::Current().GetString("dataTables.textKey"))));
    PushMgr::UseCalendar(&calendar);
    LobbyRewards::UseCalendar(&calendar);
    AdMgr::Instance()->upkeep.globalVariables = &calendar;

    AccountLinks& links = Account::Instance()->links;
    links.missions = &missions;
    links.logEvent = [](std::string_view name) { FirebaseMgr::Instance()->FirebaseLog(name); };
    links.currentLanguage = [] { return text::CurrentLocalization().Language(); };
    links.localize = [](std::string_view key) { return text::CurrentLocalization().Get(key); };
    // The dates are fetched at each call, so the account sees the calendar as it is then, not as
    // it was when linked.
    links.dayStateDates = [this] { return DayStateDates{calendar.GetNextBonusDate(), calendar.GetLastAttendanceDate()}; };
    links.setAttendance = [this](DateTime time) { calendar.SetAttendance(time); };
}

StartManager::KeptObjects GameServices::KeptObjects() { return {&calendar, &missions, &store}; }
