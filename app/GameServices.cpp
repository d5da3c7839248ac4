#include "app/GameServices.h"

#include "core/profile/Account.h"
#include "core/profile/GlobalDefine.h"
#include "platform/device/DeviceFacilities.h"
#include "core/tables/Cryptography.h"
#include "core/tables/CsvReader.h"
#include "platform/engine/Assets.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/consent/Admgr_UMP.h"
#include "services/games/GooglePlayMgr.h"
#include "services/notifications/PushMgr.h"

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
}

GameServices::~GameServices() {
    if (CloudSave::Installed() == static_cast<CloudSave*>(GooglePlayMgr::Exists() ? GooglePlayMgr::Instance() : nullptr)) {
        CloudSave::Install(nullptr);
    }
    games::GamesService::Install(nullptr);
    AdsSdk::Install(nullptr);
    ConsentModule::Install(nullptr);
    PushMgr::UseCalendar(nullptr);
    LocalNotifications::Install(nullptr);
    PurchaseReportResend::Install(nullptr);
    if (Account::Exists()) Account::Instance()->links = AccountLinks{};
    text::SetCurrentLocalization(nullptr);
}

void GameServices::LinkProfile() {
    if (const auto table = engine::Assets::ReadText("Localization/texts.tsv"); table && texts.LoadText(*table)) {
        text::SetCurrentLocalization(&texts);
    } else {
        logging::Warning("GameServices > the game's texts could not be read: the screens show their keys");
    }
    const TextResourceLoader packedText = [](const std::string& path) { return engine::Assets::ReadText(path); };
    missions.SetCsvReader(CsvReader(packedText, Cryptography(settings::Current().GetString("dataTables.textKey"))));
    missions.LoadDataBase();
    calendar.Initialize();
    PushMgr::UseCalendar(&calendar);

    AccountLinks& links = Account::Instance()->links;
    links.missions = &missions;
    links.logEvent = [](std::string_view name) { FirebaseMgr::Instance()->FirebaseLog(name); };
    links.currentLanguage = [] { return text::CurrentLocalization().Language(); };
    links.localize = [](std::string_view key) { return text::CurrentLocalization().Get(key); };
    links.dayStateDates = [this] { return DayStateDates{calendar.GetNextBonusDate(), calendar.GetLastAttendanceDate()}; };
    links.setAttendance = [this](DateTime time) { calendar.SetAttendance(time); };
}

void GameServices::StartUp() {
    Admgr_UMP::Instance();
    AdMgr* ads = AdMgr::Instance();
    ads->upkeep.globalVariables = &calendar;
    ads->StartAdsLoad();
    store.Initialize(std::vector<std::string>(GlobalDefine::IAP_PRODUCT_IDS.begin(), GlobalDefine::IAP_PRODUCT_IDS.end()),
                     std::vector<std::string>(GlobalDefine::IAP_PRODUCT_PACKAGE_IDS.begin(),
                                              GlobalDefine::IAP_PRODUCT_PACKAGE_IDS.end()));
    ads->LoadData_purchase();
    if (Account::Instance()->UserID().empty()) ads->start_CsNameCreate();
    // The kept stage is taken by the game run itself (GameRun::TakeKeptStage) until the lobby offers it.
    // A new profile gets its reminders, as the first-run profile of the start scene does.
    if (Account::Instance()->profileSource == ProfileSource::FirstRun) PushMgr::Instance()->SendPush_GetFreeBox(false);

    GooglePlayMgr::Instance()->activePlayGame();
    CloudSave::Install(GooglePlayMgr::Instance());
    Account::Instance()->m_playtime_checkstart = true;
}
