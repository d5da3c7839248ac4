// The cloud snapshot text (the profile as JSON) from the device's cloud save.
#include "core/profile/Account.h"
#include "core/profile/SaveData_Cloud.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<SaveData_Cloud> loaded = SaveData_Cloud::FromJson(fuzz::Text(data, size));
    if (!loaded) return 0;
    loaded->AttendanceTime();
    // The profile takes the snapshot in as the cloud load does.
    Account profile;
    profile.ApplySnapshot(*loaded, DateTime::Calendar(2026, 12, 27));
    // A snapshot that reads is written back to a text that reads the same.
    const std::optional<SaveData_Cloud> again = SaveData_Cloud::FromJson(loaded->ToJson());
    fuzz::Require(again == loaded, "a written snapshot reads the same");
    return 0;
}
