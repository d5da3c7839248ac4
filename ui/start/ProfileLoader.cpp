#include "ui/start/ProfileLoader.h"

#include "core/profile/Account.h"

// Stand-in until the loader is built: the device path only.
engine::Routine ProfileLoader::LoadData() {
    Account::Instance()->LoadStoredProfile(DateTime::Now());
    co_return;
}
void ProfileLoader::CloseOverlay() {}
void ProfileLoader::CreateDefaultData() { Account::Instance()->isLoadDelay = true; }
void ProfileLoader::ResetData(const SaveData_Cloud*) {}
