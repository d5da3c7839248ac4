#include "ui/start/ProfileLoader.h"

#include "core/profile/Account.h"
#include "platform/log/Log.h"

// Stand-in until the loader is built: the device path only, and a new profile's first start.
engine::Routine ProfileLoader::LoadData() {
    logging::Info("ProfileLoader > stand-in: the device record only, no cloud read");
    Account* account = Account::Instance();
    if (account->LoadStoredProfile(DateTime::Now()) == ProfileSource::FirstRun) CreateDefaultData();
    account->isLoadDelay = true;  // also when the profile was loaded earlier in this run
    co_return;
}
void ProfileLoader::CloseOverlay() {}
void ProfileLoader::CreateDefaultData() {
    Account::Instance()->m_firstAttendance = true;
    Account::Instance()->isLoadDelay = true;
}
void ProfileLoader::ResetData(const SaveData_Cloud*) {}
