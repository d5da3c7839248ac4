// The player record "SaveData" from the preference store.
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SaveDataUtility::LoadResult loaded = SaveDataUtility::Decode({data, size});
    if (loaded.status != SaveDataUtility::LoadStatus::Ok) return 0;
    // The profile takes the record in as the game's start does.
    Account profile;
    profile.ApplyRecord(loaded.record, DateTime::Calendar(2026, 12, 27));
    // ...and writes its cloud snapshot after the next carat grant.
    SaveDataUtility::MakeSnapshot(profile, DayStateDates{}).ToJson();
    // A record that reads whole is written back to bytes that read the same.
    const ByteCodec::Bytes written = SaveDataUtility::Encode(loaded.record);
    const SaveDataUtility::LoadResult again = SaveDataUtility::Decode(written);
    fuzz::Require(again.status == SaveDataUtility::LoadStatus::Ok, "a written record reads whole");
    fuzz::Require(SaveDataUtility::Encode(again.record) == written, "a written record reads the same");
    return 0;
}
