#include "app/GameServices.h"

#include "core/profile/Account.h"
#include "core/tables/Cryptography.h"
#include "core/tables/CsvReader.h"
#include "platform/engine/Assets.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "services/analytics/FirebaseMgr.h"

void GameServices::Start() {
    const TextResourceLoader packedText = [](const std::string& path) { return engine::Assets::ReadText(path); };
    missions.SetCsvReader(CsvReader(packedText, Cryptography(settings::Current().GetString("dataTables.textKey"))));
    missions.LoadDataBase();
    calendar.Initialize();

    AccountLinks& links = Account::Instance()->links;
    links.missions = &missions;
    links.logEvent = [](std::string_view name) { FirebaseMgr::Instance()->FirebaseLog(name); };
    links.currentLanguage = [] { return text::CurrentLocalization().Language(); };
    links.localize = [](std::string_view key) { return text::CurrentLocalization().Get(key); };
    links.dayStateDates = [this] { return DayStateDates{calendar.GetNextBonusDate(), calendar.GetLastAttendanceDate()}; };
}

void GameServices::Stop() {
    if (!Account::Exists()) return;
    Account::Instance()->links = AccountLinks{};
}
